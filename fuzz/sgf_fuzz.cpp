// Fuzzes the game record reader with arbitrary file contents. A tree it
// accepts must lead to positions of points of its board only, and the text
// the writer makes of it must read back as the same tree; the main-line
// reader must agree with the tree's main line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/check.h"
#include "game/sgfreader.h"
#include "gametypes/board.h"
#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfwriter.h"

namespace {

bool onBoard(const Vertex& v, unsigned char size) { return v.row() < size && v.col() < size; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SgfRead read;
    try {
        read = readSgfTree(bytes);
    } catch (const SgfError&) {
        return 0;  // a refused record is what bad input should give
    }
    const SgfTree& tree = read.tree;
    const unsigned char boardSize = sgfBoardSize(tree);
    if (boardSize < MINBOARDSIZE || boardSize > MAXBOARDSIZE) std::abort();
    // Every node's path (a failed check in it stops the fuzzer too).
    for (std::uint32_t n = 0; n < tree.size(); ++n)
        for (const SgfStep& step : sgfPath(tree, SgfNodeId(n)).steps)
            if ((step.vertex.isValid() || step.kind != SgfStep::MOVE) && !onBoard(step.vertex, boardSize))
                std::abort();

    const std::string written = writeSgf(tree);
    const SgfRead again = readSgfTree(written);  // throws, and fails, if the writer's text is bad
    if (!(again.tree == tree) || writeSgf(again.tree) != written || !again.warnings.empty()) std::abort();

    SgfGame game;
    try {
        game = readSgf(bytes);
    } catch (const SgfError&) {
        return 0;  // setup among the moves, which only the tree holds
    }
    const SgfPath line = sgfPath(tree, sgfMainLineEnd(tree));
    size_t moves = 0;
    for (const SgfStep& step : line.steps)
        if (step.kind == SgfStep::MOVE) {
            if (moves >= game.moves.size() || game.moves[moves].vertex != step.vertex ||
                game.moves[moves].black != step.black)
                std::abort();
            ++moves;
        }
    if (moves != game.moves.size() || game.size != boardSize || game.blackToMove != line.blackToMove) std::abort();
    return 0;
}
