#include "match/matchgame.h"

#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "core/check.h"
#include "game/gameflow.h"
#include "game/gamerecords.h"
#include "record/sgferror.h"
#include "record/sgfreader.h"
#include "record/sgfwriter.h"
#include "settings/options.h"

const char* const GAME_RECORD = "game.sgf";

namespace {

using SteadyClock = std::chrono::steady_clock;

// The game shows nothing; it tells when it has ended, and how.
class EndWatch : public GameView {
public:
    void showBoard(const Board&, const Vertex&) override {}
    void showResult(const std::string& text, const Board*) override {
        result = text;
        ended = true;
    }
    void clearResult(bool) override {}

    bool ended = false;
    std::string result;
};

// A start script for an engine's command line: the game starts engines by
// a file's path, and the shell's exec leaves no shell between the game and
// the engine, so that ending the engine's process ends the engine.
std::string startScript(const std::string& work, const std::string& name, const std::string& command) {
    const std::string path = work + "/" + name;
    std::ofstream script(path);
    script << "#!/bin/sh\n# The arguments the game passes are not the engine's.\nexec " << command << "\n";
    script.close();
    if (!script || chmod(path.c_str(), 0700) != 0) vorel::fatal("cannot write the start script " + path);
    return path;
}

double secondsSince(SteadyClock::time_point since) {
    return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

// The record names each engine by its command line rather than by its script.
void nameEngines(const std::string& file, const std::string& black, const std::string& white) {
    try {
        SgfTree tree = readSgfTreeFile(file).tree;
        tree.setText(tree.root(), "PB", black);
        tree.setText(tree.root(), "PW", white);
        std::ofstream out(file, std::ios::trunc);
        out << writeSgf(tree);
        out.close();
        if (!out) vorel::fatal("cannot write the game record " + file);
    } catch (const SgfError& e) {
        vorel::fatal("the game record " + file + " cannot be read back: " + e.what());
    }
}

}  // namespace

ResultRow playMatchGame(const MatchPlan& plan, int game, const std::string& work, const volatile std::sig_atomic_t& stop) {
    const bool firstBlack = plan.firstIsBlack(game);
    ResultRow row;
    row.game = game;
    row.black = firstBlack ? plan.first : plan.second;
    row.white = firstBlack ? plan.second : plan.first;
    const std::string blackPath = startScript(work, "black", row.black);
    const std::string whitePath = startScript(work, "white", row.white);
    const std::string refereePath = plan.referee.empty() ? "" : startScript(work, "referee", plan.referee);

    Options options;
    for (const std::string& line : plan.settingsLines(blackPath, whitePath, refereePath))
        options.loadLine(line, "in the match's settings");
    const std::string opening = plan.opening(game);
    SgfGame opened;
    if (!opening.empty()) opened = GameFlow::readRecord(opening);

    const SteadyClock::time_point start = SteadyClock::now();
    EndWatch watch;
    GameRecords records(work);
    GameFlow flow(options, watch, records);
    if (opening.empty()) flow.begin();
    else flow.begin(opening, &opened);
    const size_t openingMoves = flow.moveNumber();
    // Engines that never pass would play on for ever: far more moves than
    // any real game has is a fault of the engines.
    const size_t moveLimit = openingMoves + 4 * size_t(plan.size) * plan.size;

    while (!watch.ended) {
        const bool wasThinking = flow.engineThinking();
        const bool blackThinks = flow.blackToMove();
        flow.step();
        if (wasThinking && !flow.engineThinking()) {
            const double thought = secondsSince(flow.thinkingSince());
            (blackThinks ? row.blackThinking : row.whiteThinking) += thought;
        }
        if (stop) vorel::fatal("the game was interrupted");
        if (flow.moveNumber() > moveLimit)
            vorel::fatal("the game had no end after " + std::to_string(moveLimit - openingMoves) + " moves");
        if (watch.ended) break;
        const GameFlow::Waiting waiting = flow.waiting();
        if (waiting.now) continue;
        std::vector<pollfd> fds;
        for (int fd : waiting.descriptors) fds.push_back({fd, POLLIN, 0});
        // The stop is looked at at least once a second.
        const int timeout = waiting.wakeInMs < 0 ? 1000 : std::min(waiting.wakeInMs, 1000);
        poll(fds.data(), fds.size(), timeout);
    }
    row.result = watch.result;
    row.winner = winnerOf(row.result, game);
    row.moves = int(flow.moveNumber() - openingMoves);
    row.seconds = secondsSince(start);
    if (row.result.empty()) row.error = "the referee gave no result";

    const std::string& file = records.currentFile();
    if (file.empty()) vorel::fatal("the game left no record");
    nameEngines(file, row.black, row.white);
    if (std::rename(file.c_str(), (work + "/" + GAME_RECORD).c_str()) != 0)
        vorel::fatal("cannot rename the game record " + file);
    return row;
}
