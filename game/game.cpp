#include "game/game.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <vector>

#include "core/check.h"
#include "game/settingsmistakes.h"

Game::Game(const Options& opt) {
    explain(boardsizeMistake(opt));
    VOREL_CHECK((opt.getBoardsize() >= 5) && (opt.getBoardsize() <= 25));
    explain(playerMistake(opt));
    VOREL_CHECK(opt.getController() > 0);
    VOREL_CHECK(opt.getComputer(opt.getController()) != "");
    VOREL_CHECK((opt.getBlackplayer() == 0) || (opt.getComputer(opt.getBlackplayer()) != ""));
    VOREL_CHECK((opt.getWhiteplayer() == 0) || (opt.getComputer(opt.getWhiteplayer()) != ""));

    int black = opt.getBlackplayer();
    int white = opt.getWhiteplayer();
    controller = start(opt.getComputer(opt.getController()));
    if (black != 0) programB = black == opt.getController() ? controller : start(opt.getComputer(black));
    if (white != 0) {
        if (white == opt.getController()) programW = controller;
        else if (white == black) programW = programB;
        else programW = start(opt.getComputer(white));
    }
    for (auto& program : programs)
        if (program) program->boardsize(opt.getBoardsize());
    boardSize = opt.getBoardsize();
    board = std::make_unique<Board>(boardSize);
}

Game::~Game() {
    for (auto& program : programs) {
        if (!program) continue;
        program->quit();
        program.reset();
    }
}

GTP* Game::start(const std::string& program) {
    // The controller and two seats never need more than the three slots.
    auto slot = std::find(programs.begin(), programs.end(), nullptr);
    *slot = std::make_unique<GTP>(program);
    return slot->get();
}

bool Game::blackM(const Vertex& v) { return humanMove(v, true); }
bool Game::whiteM(const Vertex& v) { return humanMove(v, false); }

bool Game::humanMove(const Vertex& v, bool black) {
    if (!(black ? controller->cmd_blackLegal(v) : controller->cmd_whiteLegal(v))) return false;
    tellOthers(v, black, nullptr);
    updateBoard(v);
    last = v;
    moves.push_back({v, black});
    return true;
}

void Game::tellOthers(const Vertex& v, bool black, const GTP* except) {
    for (auto& program : programs) {
        if (!program || program.get() == except) continue;
        if (black) program->moveBlack(v);
        else program->moveWhite(v);
    }
}

void Game::blackP() {
    last = Vertex();
    moves.push_back({last, true});
}

void Game::whiteP() {
    last = Vertex();
    moves.push_back({last, false});
}

void Game::blackC() {
    VOREL_CHECK(programB != NULL);
    startComputer(programB, true);
}

void Game::whiteC() {
    VOREL_CHECK(programW != NULL);
    startComputer(programW, false);
}

void Game::startComputer(GTP* program, bool black) {
    VOREL_CHECK(lastCommand == -1);
    lastCommand = black ? program->cmd_genmoveBlack() : program->cmd_genmoveWhite();
    lastProgram = program;
    lastIsBlack = black ? 1 : 0;
}

bool Game::computerFinished() {
    if (lastCommand == -1) return true;
    Vertex v;
    if (!lastProgram->res_genmove(lastCommand, v)) return false;
    if (v.isValid() && (v.col() >= boardSize || v.row() >= boardSize)) {
        // An engine playing on another board size: its move reaches nobody.
        std::cerr << "vorel: the engine \"" << lastProgram->getProgram() << "\" played " << v
                  << ", off the board of size " << int(boardSize) << "; taken as a pass" << std::endl;
        v = Vertex();
    }
    if (v.isValid()) {
        tellOthers(v, lastIsBlack == 1, lastProgram);
        updateBoard(v);
    }
    last = v;
    moves.push_back({v, lastIsBlack == 1});
    lastCommand = -1;
    return true;
}

void Game::awaitComputer() {
    while (!computerFinished()) lastProgram->awaitOutput();
}

void Game::newGame() {
    for (auto& program : programs)
        if (program) program->boardsize(boardSize);
    board->clearBoard();
    moves.clear();
}

void Game::loadSGF(std::string file, const std::vector<Move>& recorded) {
    for (auto& program : programs)
        if (program && !program->loadSGF(file)) return;
    // The referee judges every point, so the board shows what it holds.
    for (unsigned char r = 0; r < boardSize; ++r)
        for (unsigned char c = 0; c < boardSize; ++c)
            board->setVertex(Vertex(r, c), controller->cmd_getVertex(Vertex(r, c)));
    moves = recorded;
    last = moves.empty() ? Vertex() : moves.back().vertex;
}

void Game::updateBoard(const Vertex& v) {
    std::vector<bool> changed(std::size_t(boardSize) * boardSize);
    walk(v, changed);
}

void Game::walk(const Vertex& v, std::vector<bool>& changed) {
    unsigned char colour = controller->cmd_getVertex(v);
    if (board->getVertex(v) == colour) return;
    // A referee that answers the same point alike changes it at most once;
    // one that does not would keep the walk going until the stack overflows.
    std::vector<bool>::reference seen = changed[std::size_t(v.row()) * boardSize + v.col()];
    if (seen)
        vorel::fatal("the engine \"" + controller->getProgram() + "\" gave " + toString(v) +
                     " two colours while the board was read");
    seen = true;
    board->setVertex(v, colour);
    if (v.row() > 0) walk(v.above(), changed);
    if (v.col() > 0) walk(v.left(), changed);
    if (v.row() < boardSize - 1) walk(v.below(), changed);
    if (v.col() < boardSize - 1) walk(v.right(), changed);
}
