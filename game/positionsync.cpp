// Game's position sync: what each engine holds, the fewer commands that
// bring it to any position (undo, or the game afresh), and the boards of
// the positions read so far.

#include <algorithm>
#include <cstddef>
#include <optional>

#include "core/check.h"
#include "game/game.h"

void Game::startAfresh(GTP& engine) {
    startPosition(engine);
    // A record's setup stones stand as moves: GTP has no other way to put
    // a stone of either colour, and no engine undoes past the start.
    for (const Vertex& v : setupBlack) engine.moveBlack(v);
    for (const Vertex& v : setupWhite) engine.moveWhite(v);
    if (handicapStones.empty()) return;
    if (&engine == controller) controller->cmd_fixedHandicap(setup.handicap, boardSize);
    else engine.setFreeHandicap(handicapStones);
}

size_t Game::startCommands(const GTP& engine) const {
    return 2 + (toldOf(engine) == TimeTold::Nothing || !clock ? 0 : 1) + setupBlack.size() + setupWhite.size() +
           (handicapStones.empty() ? 0 : 1);
}

size_t Game::slotOf(const GTP& engine) const {
    const auto slot = std::find_if(programs.begin(), programs.end(), [&](const auto& p) { return p.get() == &engine; });
    VOREL_CHECK(slot != programs.end());
    return size_t(slot - programs.begin());
}

void Game::told(const GTP& engine, const Move& move) {
    if (auto& moves = held[slotOf(engine)]) moves->push_back(move);
}

bool Game::knowsUndo(GTP& engine) {
    // Asked at the first take back that would use it, so that a game
    // without one sends what it always did.
    std::optional<bool>& known = undoKnown[slotOf(engine)];
    if (!known) known = engine.knows("undo");
    return *known;
}

std::string Game::positionKey(const std::vector<Move>& line) {
    std::string key;
    key.reserve(line.size() * 3);
    for (const Move& m : line) {
        key += m.black ? 'B' : 'W';
        key += m.vertex.isValid() ? char(m.vertex.row()) : char(0x7f);
        key += m.vertex.isValid() ? char(m.vertex.col()) : char(0x7f);
    }
    return key;
}

void Game::follow(GTP& engine, const std::vector<Move>& line) {
    std::optional<std::vector<Move>>& holds = held[slotOf(engine)];
    // How far what the engine holds is the line: passes it was never told
    // are no difference, its own are in its history.
    size_t matched = 0, kept = 0;
    if (holds) {
        while (matched < line.size()) {
            const Move& m = line[matched];
            if (kept < holds->size() && (*holds)[kept].vertex == m.vertex && (*holds)[kept].black == m.black) ++kept;
            else if (m.vertex.isValid()) break;
            ++matched;
        }
    }
    const auto stones = [&](size_t from) {
        return size_t(std::count_if(line.begin() + std::ptrdiff_t(from), line.end(),
                                    [](const Move& m) { return m.vertex.isValid(); }));
    };
    const size_t undos = holds ? holds->size() - kept : 0;
    const bool byUndo =
        holds && (undos == 0 || (undos + stones(matched) < startCommands(engine) + stones(0) && knowsUndo(engine)));
    if (byUndo) {
        for (; holds->size() > kept; holds->pop_back()) engine.undo();
    } else {
        startAfresh(engine);
        matched = 0;
    }
    for (size_t n = matched; n < line.size(); ++n) {
        const Move& m = line[n];
        if (!m.vertex.isValid()) continue;
        if (m.black) engine.moveBlack(m.vertex);
        else engine.moveWhite(m.vertex);
        told(engine, m);
    }
}

std::string Game::positionSeen(bool blackToMove) const {
    std::string key;
    key.reserve(std::size_t(boardSize) * boardSize + 3);
    for (unsigned char r = 0; r < boardSize; ++r)
        for (unsigned char c = 0; c < boardSize; ++c) key += char('0' + board->getVertex(Vertex(r, c)));
    key += blackToMove ? 'B' : 'W';
    if (moves.empty() || !moves.back().vertex.isValid()) return key;
    const auto before = boards.find(positionKey(std::vector<Move>(moves.begin(), moves.end() - 1)));
    std::optional<Vertex> taken;
    if (before != boards.end()) {
        int count = 0;
        for (unsigned char r = 0; r < boardSize; ++r)
            for (unsigned char c = 0; c < boardSize; ++c)
                if (before->second.getVertex(Vertex(r, c)) != Board::EMPTY && board->getVertex(Vertex(r, c)) == Board::EMPTY) {
                    ++count;
                    taken = Vertex(r, c);
                }
        if (count != 1) return key;
    }
    const Vertex ko = taken ? *taken : moves.back().vertex;
    key += char(ko.row());
    key += char(ko.col());
    return key;
}

bool Game::placeAnalyst(const std::vector<Move>& line) {
    if (!analyst || analyst == controller) return false;
    follow(*analyst, line);
    analystAway = true;
    return true;
}

void Game::analystHome() {
    if (!analystAway) return;
    analystAway = false;
    follow(*analyst, moves);
}

void Game::goTo(const std::vector<Move>& line) {
    VOREL_CHECK(lastCommand == -1);
    count.reset();
    result.clear();
    resignation.reset();
    // An analyst away on another position stays there: analystHome brings
    // it to the game's when it is next needed, and its search goes on.
    for (auto& program : programs)
        if (program && !(analystAway && program.get() == analyst)) follow(*program, line);
    moves = line;
    const auto known = boards.find(positionKey(moves));
    if (known != boards.end()) {
        *board = known->second;
    } else {
        readPosition(*controller);
        keepBoard();
    }
    last = moves.empty() ? Vertex() : moves.back().vertex;
    if (isOver()) count = std::make_unique<Count>(*controller, *board);  // a position after two passes
}
