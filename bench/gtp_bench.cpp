// The cost of the GTP client and the game controller over the engine itself:
// the same questions to the same GNU Go, once through GTP and Game, once
// through a raw blocking write and read. Run pinned to one core (the harness
// does), so that both sides pay the same wake-ups.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/gtp.h"
#include "game/game.h"
#include "rawengine.h"
#include "settings/options.h"

namespace {

const std::string GNUGO = VOREL_SOURCE_DIR "/engines/gnugo-fast";
// The same GNU Go behind vorel-gtp2, which sits beside it in the build tree.
const std::string GNUGO_GTP2 = VOREL_BUILD_DIR "/gnugo-gtp2";
const Vertex POINT(3, 3);  // D4 on an empty board

// One question again and again, through the client and raw, on a fresh 19 x 19 board.
template <class Ask>
void throughGtp(benchmark::State& state, Ask ask) {
    GTP gtp(GNUGO);
    gtp.boardsize(19);
    for (auto _ : state) benchmark::DoNotOptimize(ask(gtp));
    gtp.quit();
}

void raw(benchmark::State& state, const std::string& question) {
    RawEngine engine(GNUGO);
    engine.ask("boardsize 19");
    for (auto _ : state) benchmark::DoNotOptimize(engine.ask(question));
}

void BM_GtpColor(benchmark::State& state) { throughGtp(state, [](GTP& g) { return g.cmd_getVertex(POINT); }); }
void BM_RawColor(benchmark::State& state) { raw(state, "color D4"); }
void BM_GtpIsLegal(benchmark::State& state) { throughGtp(state, [](GTP& g) { return g.cmd_blackLegal(POINT); }); }
void BM_RawIsLegal(benchmark::State& state) { raw(state, "is_legal black D4"); }

// Black stones only, row by row: every move is legal and quiet (nothing is
// captured), and the board is cleared, untimed, before it fills up.
constexpr int MOVES_PER_GAME = 300;
constexpr int SIZE = 19;

Vertex nthMove(int i) { return Vertex(i / SIZE, i % SIZE); }

// The points the colour walk asks after a quiet move: the point, then its
// neighbours on the board, in the walk's order.
std::vector<Vertex> walked(const Vertex& v) {
    std::vector<Vertex> points{v};
    if (v.row() > 0) points.push_back(v.above());
    if (v.col() > 0) points.push_back(v.left());
    if (v.row() < SIZE - 1) points.push_back(v.below());
    if (v.col() < SIZE - 1) points.push_back(v.right());
    return points;
}

void BM_GameBlackM(benchmark::State& state) {
    Options options;
    std::istringstream settings("boardsize 19\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " + GNUGO + "\n");
    options.load(settings);
    Game game(options);
    int i = 0;
    for (auto _ : state) {
        if (i == MOVES_PER_GAME) {
            state.PauseTiming();
            game.newGame();
            i = 0;
            state.ResumeTiming();
        }
        if (!game.blackM(nthMove(i++))) state.SkipWithError("an illegal move");
    }
}

void BM_RawBlackM(benchmark::State& state) {
    RawEngine raw(GNUGO);
    raw.ask("boardsize 19");
    int i = 0;
    for (auto _ : state) {
        if (i == MOVES_PER_GAME) {
            state.PauseTiming();
            raw.ask("boardsize 19");
            i = 0;
            state.ResumeTiming();
        }
        Vertex v = nthMove(i++);
        if (raw.ask("is_legal black " + toString(v)) != "1") state.SkipWithError("an illegal move");
        raw.ask("black " + toString(v));
        for (const Vertex& p : walked(v)) benchmark::DoNotOptimize(raw.ask("color " + toString(p)));
    }
}

// A seat's round trip: the opponent's move told, a move generated, both taken
// back untimed so that every round starts from the same position.
void seatRoundTrip(benchmark::State& state, const std::string& engine, const char* play, const char* genmove) {
    RawEngine raw(engine);
    raw.ask("boardsize 19");
    raw.ask("clear_board");
    for (auto _ : state) {
        raw.ask(play);
        benchmark::DoNotOptimize(raw.ask(genmove));
        state.PauseTiming();
        raw.ask("undo");
        raw.ask("undo");
        state.ResumeTiming();
    }
}

void BM_RawSeat(benchmark::State& state) { seatRoundTrip(state, GNUGO, "black Q16", "genmove_white"); }
void BM_Gtp2Seat(benchmark::State& state) { seatRoundTrip(state, GNUGO_GTP2, "black Q16", "genmove_white"); }

// The adapter's own cost, where the engine's work is least: a colour question.
void BM_Gtp2Color(benchmark::State& state) {
    RawEngine raw(GNUGO_GTP2);
    raw.ask("boardsize 19");
    for (auto _ : state) benchmark::DoNotOptimize(raw.ask("color D4"));
}

}  // namespace

// Figure 1: a waiting question.
BENCHMARK(BM_RawColor);
BENCHMARK(BM_GtpColor);
BENCHMARK(BM_RawIsLegal);
BENCHMARK(BM_GtpIsLegal);
// Figure 2: a human move.
BENCHMARK(BM_RawBlackM);
BENCHMARK(BM_GameBlackM);
// Figure 11: through vorel-gtp2.
BENCHMARK(BM_RawSeat);
BENCHMARK(BM_Gtp2Seat);
BENCHMARK(BM_Gtp2Color);
