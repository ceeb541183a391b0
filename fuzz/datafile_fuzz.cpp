// Loads fuzzed theme files and draws a little with every layer. A clear
// stop of the program (a theme it cannot use) is an answer, not a fault: the
// stop handler throws and the exception ends the input. A failed check is a
// finding: the reader must refuse every theme the layers cannot draw.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "board/datafile.h"
#include "core/check.h"
#include "gfx/ttfont.h"

namespace {

const char* const kFont = VOREL_BUILD_DIR "/timrom.ttf";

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
    vorel::setStopHandler(vorel::throwingStopHandler);
    // Spares each input the opening of the label font. Made after the font
    // cache, it is destroyed before it.
    static TTFont keepFontOpen(kFont, 30);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        Datafile d(in, kFont);
        exercise(d);
    } catch (const vorel::StopError& e) {
        if (e.kind == vorel::StopKind::Check) std::abort();
    }
    return 0;
}
