// Loads fuzzed theme files and draws a little with every layer. A stop of
// the program (a failed check or a clear message) is an answer, not a
// fault: the stop handler throws and the exception ends the input.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "board/datafile.h"
#include "core/check.h"
#include "gfx/ttfont.h"

namespace {

std::string path;

void exercise(Datafile& d) {
    Surface target(64, 64, Pixelformat(32));
    const Rect area(0, 0, 64, 64);
    d.getBackground().draw(target, area);
    d.getPanel().draw(target, area);
    for (unsigned char nr = 0; nr < MAXBUTTONS; ++nr) d.getPanel().pressButton(target, nr);

    auto stonesOn = [&](unsigned char size) {
        d.getBoardLines().draw(target, area);
        Stones& stones = d.getStones();
        const Vertex corner(0, 0), middle(static_cast<unsigned char>(size / 2), static_cast<unsigned char>(size / 2));
        stones.putStone(target, corner, true, 0, 1, 2, 0);
        stones.putStone(target, middle, false, 1, 2, 1, 2);
        stones.setMarker(target, middle);
        stones.getStoneRect(corner, false);
        stones.getVertex(Point(32, 32));
    };
    d.getBoardLines().setBoardSize(9);
    d.getStones().setBoardSize(9);
    stonesOn(9);
    for (unsigned char size = 1; size <= MAXBOARDSIZE; ++size)
        if (d.getSpecialPos(size) != 0) {
            d.readSpecialSize(size);
            stonesOn(size);
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    if (chdir(VOREL_BUILD_DIR) != 0) std::abort();  // "timrom.ttf" lives there
    vorel::setStopHandler(vorel::throwingStopHandler);
    // Spares each input the opening of the label font. Made after the font
    // cache, it is destroyed before it.
    static TTFont keepFontOpen("timrom.ttf", 30);
    path = "/tmp/vorel-datafile-fuzz-" + std::to_string(getpid());
    std::atexit([] { std::remove(path.c_str()); });  // the loader reads a file; leave none behind
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        Datafile d(path);
        exercise(d);
    } catch (const vorel::StopError&) {
    }
    return 0;
}
