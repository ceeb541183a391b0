// Going to another position of a game on 19 x 19 at move 200, GNU Go
// refereeing, as the flow does it: every engine brought there (undo or
// afresh, whichever is fewer commands), the board the one read before, the
// view redrawn and copied to the screen. One step back or forward, and a
// jump of 100 moves; then the same with KataGo (../shared/engines/katago)
// as the analyst, analysing, which follows every step.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "game/gameflow.h"
#include "game/reviewline.h"
#include "scattered.h"
#include "screen.h"
#include "settings/options.h"

namespace {

const std::string KATAGO_DIR = VOREL_SOURCE_DIR "/../shared/engines/katago";

// What the program's window does with what the flow shows: the board view
// redrawn and its dirty rectangle copied to the screen.
struct ScreenView : GameView {
    Datafile view{"default.vgf"};
    ScreenSurface& screen = benchScreen();
    ScreenView() {
        view.setBoardSize(19);
        view.repaint();
        view.updateScreen(screen);
    }
    void showBoard(const Board& board, const Vertex& last) override {
        view.updateBoard(board, last);
        view.updateScreen(screen);
        SDL_PumpEvents();
    }
    void showResult(const std::string&, const Board*) override {}
    void clearResult(bool) override {}
};

struct Scene {
    Options options;
    ScreenView view;
    GameRecords records{""};
    std::unique_ptr<GameFlow> flow;
    std::vector<SgfNodeId> line;  // the root, then the node of each move

    explicit Scene(bool analyst) {
        if (chdir(VOREL_BUILD_DIR) != 0) std::abort();
        std::string settings = "boardsize 19\nblack 0\nwhite 0\ncontroller 1\ncomputer1 gnugo-fast\n";
        if (analyst) {
            setenv("KATAGO", (KATAGO_DIR + "/katago").c_str(), 1);
            setenv("KATAGO_MODEL", (KATAGO_DIR + "/g170-b6c96.bin.gz").c_str(), 1);
            setenv("KATAGO_CONFIG", (KATAGO_DIR + "/gtp.cfg").c_str(), 1);
            settings += "analyst 2\ncomputer2 katago\n";
        }
        std::istringstream text(settings);
        options.load(text);
        flow = std::make_unique<GameFlow>(options, view, records);
        flow->begin();
        line.push_back(flow->record().current());
        for (const Vertex& v : scatteredMoves()) {
            if (line.size() > 200) break;
            flow->click(v);  // an illegal one is refused and the next tried
            if (flow->record().current() != line.back()) line.push_back(flow->record().current());
        }
        if (analyst) flow->toggleAnalysis();
        settle();
    }
    // Untimed: the engines' answers read, as the passes of the loop do.
    void settle() {
        for (int n = 0; n < 1000; ++n) {
            const GameFlow::Waiting work = flow->waiting();
            std::vector<pollfd> fds;
            for (int fd : work.descriptors) fds.push_back({fd, POLLIN, 0});
            if (!work.now && poll(fds.data(), fds.size(), 0) <= 0) return;
            flow->step();
        }
    }
};

bool kataGoHere() { return std::filesystem::exists(KATAGO_DIR + "/katago") && std::filesystem::exists(KATAGO_DIR + "/g170-b6c96.bin.gz"); }

// Back from move 200 and forward again, one step each time; or, with
// 'jump', between move 100 and move 200.
void backAndForth(benchmark::State& state, bool analyst, bool jump) {
    if (analyst && !kataGoHere()) {
        state.SkipWithError("no KataGo at ../shared/engines/katago");
        return;
    }
    Scene scene(analyst);
    bool back = true;
    for (auto _ : state) {
        if (jump) scene.flow->goTo(scene.line[back ? 100 : 200]);
        else if (back) scene.flow->stepBack();
        else scene.flow->stepForward();
        scene.flow->step();
        back = !back;
        state.PauseTiming();
        scene.settle();
        state.ResumeTiming();
    }
}

// The same as the window steps while reviewing: the node of the move asked
// for found on the line, the line's length for the status, the comment and
// the other variations read for the room beside the board and the marks.
void reviewStep(benchmark::State& state, size_t by) {
    Scene scene(false);
    bool back = true;
    size_t marks = 0;
    for (auto _ : state) {
        const size_t at = scene.flow->moveNumber();
        scene.flow->goTo(nodeAtMove(scene.flow->record(), back ? at - by : at + by));
        scene.flow->step();
        marks += lineLength(scene.flow->record()) + shownComment(scene.flow->record()).size() +
                 otherMoves(scene.flow->record()).size();
        back = !back;
        state.PauseTiming();
        scene.settle();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(marks);
}

void BM_PositionStep(benchmark::State& state) { backAndForth(state, false, false); }
void BM_ReviewStep(benchmark::State& state) { reviewStep(state, 1); }
void BM_ReviewJump100(benchmark::State& state) { reviewStep(state, 100); }
void BM_PositionJump100(benchmark::State& state) { backAndForth(state, false, true); }
void BM_PositionStepKataGo(benchmark::State& state) { backAndForth(state, true, false); }
void BM_PositionJump100KataGo(benchmark::State& state) { backAndForth(state, true, true); }

}  // namespace

BENCHMARK(BM_PositionStep);
BENCHMARK(BM_ReviewStep);
BENCHMARK(BM_ReviewJump100);
BENCHMARK(BM_PositionJump100);
BENCHMARK(BM_PositionStepKataGo);
BENCHMARK(BM_PositionJump100KataGo);
