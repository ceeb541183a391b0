// Fuzzes the game record reader with arbitrary file contents. A record it
// accepts must hold only points of its board, and must read back the same
// from the text the record writer makes of it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gametypes/board.h"
#include "game/sgfreader.h"
#include "game/sgfrecord.h"

namespace {

bool onBoard(const Vertex& v, unsigned char size) { return v.row() < size && v.col() < size; }

bool same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) { return a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SgfGame game;
    try {
        game = readSgf(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const SgfError&) {
        return 0;  // a refused record is what bad input should give
    }
    if (game.size < 5 || game.size > MAXBOARDSIZE) std::abort();
    for (const Move& m : game.moves)
        if (m.vertex.isValid() && !onBoard(m.vertex, game.size)) std::abort();
    for (const auto* stones : {&game.addBlack, &game.addWhite})
        for (const Vertex& v : *stones)
            if (!onBoard(v, game.size)) std::abort();

    RecordHeader header;
    header.size = game.size;
    header.addBlack = game.addBlack;
    header.addWhite = game.addWhite;
    header.komi = game.komi;
    header.handicap = game.handicap;
    SgfGame again = readSgf(sgfText(header, game.moves));  // throws, and fails, if the writer's text is bad
    if (again.size != game.size || again.moves.size() != game.moves.size() || !same(again.addBlack, game.addBlack) ||
        !same(again.addWhite, game.addWhite) || again.komi != game.komi || again.handicap != game.handicap)
        std::abort();
    for (size_t n = 0; n < game.moves.size(); ++n)
        if (again.moves[n].vertex != game.moves[n].vertex || again.moves[n].black != game.moves[n].black)
            std::abort();
    return 0;
}
