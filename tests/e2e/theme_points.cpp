// Prints where a theme puts board points and buttons, using the program's own
// loader, so the end-to-end tests click where a player would.
// Usage (in a directory holding the theme and timrom.ttf):
//   theme_points THEME[@WxH] SIZE [VERTEX|button:N|status|status-end|above|comment|comment-end]...
// where @WxH lays the theme out for a window of that size, as the program does.
// prints one line "NAME X Y" per argument: the centre of the black stone's
// rectangle of a vertex, of a button's push rectangle, or of the room above
// the buttons (where the clocks are drawn); the upper-left and the
// lower-right corner of the room for the status below the buttons, and of
// the room above them (where the comment is drawn when no clock is set).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "board/datafile.h"

namespace {
Point centre(const Rect& r) {
    return Point((r.getUpperLeft().getX() + r.getLowerRight().getX()) / 2,
                 (r.getUpperLeft().getY() + r.getLowerRight().getY()) / 2);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: theme_points THEME SIZE [VERTEX|button:N|above]...\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    std::ostringstream out;
    {
        std::string file = argv[1];
        int width = 0, height = 0;
        const std::size_t at = file.rfind('@');
        if (at != std::string::npos) {
            if (std::sscanf(file.c_str() + at + 1, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::cerr << "theme_points: " << file << " names no window size\n";
                return 2;
            }
            file.erase(at);
        }
        Datafile theme(file);
        if (width > 0) theme.fitTo(static_cast<unsigned short>(width), static_cast<unsigned short>(height));
        std::streambuf* saved = std::cout.rdbuf(std::cerr.rdbuf());  // the special-size note
        theme.setBoardSize(static_cast<unsigned char>(std::atoi(argv[2])));
        std::cout.rdbuf(saved);
        for (int i = 3; i < argc; ++i) {
            const std::string name = argv[i];
            Rect r;
            if (name == "status" || name == "status-end" || name == "comment" || name == "comment-end") {
                const Rect room = name.rfind("status", 0) == 0 ? theme.belowButtons() : theme.aboveButtons();
                const Point corner = name.find("-end") == std::string::npos ? room.getUpperLeft() : room.getLowerRight();
                out << name << ' ' << corner.getX() << ' ' << corner.getY() << '\n';
                continue;
            }
            if (name.rfind("button:", 0) == 0) {
                r = theme.getButtonRect(static_cast<unsigned char>(std::atoi(name.c_str() + 7)));
            } else if (name == "above") {
                r = theme.aboveButtons();
            } else {
                Vertex v;
                if (!parseVertex(name, v)) {
                    std::cerr << "theme_points: " << name << " is no vertex\n";
                    return 2;
                }
                r = theme.getStones().getStoneRect(v, true);
            }
            const Point c = centre(r);
            out << name << ' ' << c.getX() << ' ' << c.getY() << '\n';
        }
    }
    std::cout << out.str();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
