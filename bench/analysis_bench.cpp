// One analysis update as the program makes it: a KataGo line of ten
// candidates and 361 ownership values parsed, the marks and the ownership
// map drawn where they changed, the dirty rectangle copied to the screen.
// Each reading differs from the one before (other win rates, the best move
// moving, ownership drifting), as a live stream does. Set against the full
// repaint of BM_ViewRepaint.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/analysisview.h"
#include "board/datafile.h"
#include "game/analysis.h"
#include "screen.h"

namespace {

// A line of the stream's shape for reading number n.
std::string kataGoLine(int n) {
    static const char* moves[] = {"D4", "Q16", "Q4", "D16", "R14", "C10", "K10", "O3", "F17", "R9"};
    std::string line;
    for (int i = 0; i < 10; ++i) {
        const int visits = 400 / (i + 1) + (n * 7 + i) % 13;
        line += "info move " + std::string(moves[(i + n) % 10]) + " visits " + std::to_string(visits) +
                " edgeVisits " + std::to_string(visits) + " utility -0.05 winrate 0." + std::to_string(450 + (n + i) % 90) +
                " scoreMean -0.4 scoreStdev 14.3 scoreLead -0." + std::to_string(n % 9) + " prior 0.08 lcb 0.46 order " +
                std::to_string(i) + " pv " + moves[(i + n) % 10] + " D5 E7 D7 D8 E6 F6 E8 ";
    }
    line += "ownership";
    for (int p = 0; p < 361; ++p) line += " " + std::to_string(std::sin(p * 0.37 + n * 0.05) * 0.9);
    return line;
}

void BM_AnalysisUpdate(benchmark::State& state) {
    if (chdir(VOREL_BUILD_DIR) != 0) std::abort();
    ScreenSurface& screen = benchScreen();
    Datafile view("default.vgf");
    view.setBoardSize(19);
    view.repaint();
    view.updateScreen(screen);
    AnalysisView marks(view, 19);
    const Board board(19);
    std::vector<std::string> lines;
    for (int n = 0; n < 64; ++n) lines.push_back(kataGoLine(n));
    size_t n = 0;
    for (auto _ : state) {
        AnalysisReading reading;
        parseAnalysis(lines[n++ % lines.size()], 19, true, false, reading);
        std::vector<AnalysisMark> shown;
        for (const auto& c : reading.shown()) shown.push_back({c.move, std::to_string(int(c.winrate * 100)), shown.empty()});
        marks.show(shown, reading.ownership, board, true);
        view.updateScreen(screen);
        SDL_PumpEvents();
    }
}

}  // namespace

BENCHMARK(BM_AnalysisUpdate);
