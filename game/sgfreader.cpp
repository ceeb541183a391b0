/*
 * Turns a parsed SGF tree into a flat SgfGame. readSgf and readSgfFile differ in where the tree
 * comes from, and both hand it to mainLine, which takes the root's facts first and then walks the
 * steps to the end of the main line, sorting them into setup stones and moves. A setup step after
 * the first move ends the reading with an SgfError. The file variant then looks at the first two
 * bytes again to tell whether engines can load the file.
 */
#include "game/sgfreader.h"

#include <array>
#include <fstream>
#include <sstream>

#include "gametypes/board.h"
#include "record/sgfinfo.h"
#include "record/sgfposition.h"
#include "record/sgfreader.h"
#include "record/sgfvalue.h"

namespace {

// The written text is kept when it reads as the same number that sgfKomi gives, and also when
// sgfKomi gives none. Only when the two differ is the number printed instead, as with KM[375],
// which becomes "7.5".
std::string komiText(const SgfTree& tree) {
    const std::string written = sgfRootText(tree, "KM");
    const auto komi = sgfKomi(tree);
    if (!komi || sgfReal(written) == komi) return written;
    std::ostringstream text;
    text << *komi;
    return text.str();
}

SgfGame mainLine(SgfRead read) {
    const SgfTree& tree = read.tree;
    SgfGame game;
    game.warnings = std::move(read.warnings);
    game.size = sgfBoardSize(tree);
    game.komi = komiText(tree);
    game.handicap = sgfRootText(tree, "HA");
    game.facts = RecordFacts{sgfRootText(tree, "PB"), sgfRootText(tree, "BR"), sgfRootText(tree, "PW"),
                             sgfRootText(tree, "WR"), sgfRootText(tree, "RE"), game.komi, sgfRootText(tree, "DT")};
    const SgfNodeId end = sgfMainLineEnd(tree);
    // The colour the setup left on each point, row by row.
    std::array<unsigned char, MAXBOARDSIZE * MAXBOARDSIZE> setup{};
    for (const SgfStep& step : sgfPath(tree, end).steps) {
        if (step.kind == SgfStep::MOVE) {
            // Moves and moveTimes grow together, a time for each move even when it holds nothing,
            // so that one index serves both.
            game.moves.push_back({step.vertex, step.black});
            MoveTime time;
            time.seconds = sgfTimeLeft(tree, step.node, step.black);
            time.count = sgfPeriodsLeft(tree, step.node, step.black);
            game.moveTimes.push_back(time);
            continue;
        }
        // Stones set up between moves would have to be replayed among them;
        // games carry them (handicap) only before the first move.
        if (!game.moves.empty())
            throw SgfError("stones set up (" + std::string(step.kind == SgfStep::ADD_BLACK   ? "AB"
                                                           : step.kind == SgfStep::ADD_WHITE ? "AW"
                                                                                             : "AE") +
                           ") after the first move, at move " + std::to_string(game.moves.size() + 1) +
                           ": only the whole game tree can hold them");
        // A later setup of the same point replaces the earlier one: AB and then AE on it leaves no
        // stone, and no point can end up in both colour lists. The stride is MAXBOARDSIZE whatever
        // the game's size, and the loop below must use the same.
        setup[step.vertex.row() * MAXBOARDSIZE + step.vertex.col()] = step.kind == SgfStep::ADD_BLACK ? Board::BLACK
                                                                      : step.kind == SgfStep::ADD_WHITE
                                                                          ? Board::WHITE
                                                                          : Board::EMPTY;
    }
    for (unsigned char r = 0; r < game.size; ++r)
        for (unsigned char c = 0; c < game.size; ++c) {
            const unsigned char colour = setup[r * MAXBOARDSIZE + c];
            if (colour == Board::BLACK) game.addBlack.push_back(Vertex(r, c));
            if (colour == Board::WHITE) game.addWhite.push_back(Vertex(r, c));
        }
    game.blackToMove = sgfBlackToMove(tree, end);
    return game;
}

}  // namespace

namespace {

std::string named(const std::string& name, const std::string& rank) {
    const std::string shown = name.empty() ? "?" : name;
    return rank.empty() ? shown : shown + " " + rank;
}

}  // namespace

std::string RecordFacts::players() const {
    if (black.empty() && white.empty()) return "";
    return named(black, blackRank) + " – " + named(white, whiteRank);
}

std::string RecordFacts::summary() const {
    std::string text = players();
    // The comma goes in only when something precedes it: without players, a result "B+2" and a
    // komi "0" give "B+2, komi 0".
    const auto add = [&](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
    };
    add(result);
    add(komi.empty() ? "" : "komi " + komi);
    add(date);
    return text;
}

SgfGame readSgf(const std::string& text) { return mainLine(readSgfTree(text)); }

SgfGame readSgfFile(const std::string& path) {
    SgfGame game = mainLine(readSgfTreeFile(path));
    // GTP engines read records as bytes of an ASCII-based encoding: a
    // UTF-16 file, whose every other byte is zero, is nothing to them.
    char start[2] = {};
    // A file shorter than two bytes leaves zeros in 'start', which match neither byte order mark,
    // so it counts as readable.
    std::ifstream(path, std::ios::binary).read(start, 2);
    game.enginesCanRead = !((start[0] == '\xFF' && start[1] == '\xFE') || (start[0] == '\xFE' && start[1] == '\xFF'));
    return game;
}
