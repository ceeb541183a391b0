// The board view and the screen: one move's redraw and copy against a full
// repaint (figure 3), the copy of a dirty rectangle against memcpy of the
// same rows (figure 4), loading the theme against reading its bytes
// (figure 10), a window of 1600 x 1200: one move there against one at
// 800 x 600, and laying the view out for that size (figure 14), and the
// stone under the pointer moved against one move's redraw (figure 15). The
// view is the real one, loaded from the default theme.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "board/pointerstone.h"
#include "game/game.h"
#include "scattered.h"
#include "screen.h"
#include "settings/options.h"

namespace {

// The build directory holds the themes and the font, as an installation does.
const std::string THEME = "default.vgf";

struct InBuildDir {
    InBuildDir() {
        if (chdir(VOREL_BUILD_DIR) != 0) std::abort();
    }
};

// The screen, a loaded view of the 19 x 19 board and a game refereed by the
// instant scripted engine, so that moves cost the engine next to nothing.
struct Scene {
    InBuildDir dir;
    ScreenSurface& screen;
    Datafile view{THEME};
    std::unique_ptr<Game> game;

    // In a window of width x height, the theme laid out for it.
    explicit Scene(int width = 800, int height = 600) : screen(benchScreen(width, height)) {
        Options options;
        std::istringstream settings("boardsize 19\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " VOREL_SCRIPTED_ENGINE "\n");
        options.load(settings);
        view.setBoardSize(19);
        if (width != 800 || height != 600) view.fitTo(static_cast<unsigned short>(width), static_cast<unsigned short>(height));
        game = std::make_unique<Game>(options);
        view.repaint();
        show();
    }

    // What the program does after every pass (the same call): copy the
    // dirty rectangle and update that part of the screen; then the next
    // pass's poll, where SDL may present.
    void show() {
        view.updateScreen(screen);
        SDL_PumpEvents();
    }
};

// One move at a time, redrawn and shown.
void playMoves(benchmark::State& state, Scene& scene) {
    const std::vector<Vertex> moves = scatteredMoves();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i == 300) {  // a fresh board before this one fills up
            scene.game->newGame();
            scene.view.updateBoard(scene.game->getBoard(), scene.game->getLast());
            scene.show();
            i = 0;
        }
        scene.game->blackM(moves[i++]);
        state.ResumeTiming();
        scene.view.updateBoard(scene.game->getBoard(), scene.game->getLast());
        scene.show();
    }
}

void BM_ViewMove(benchmark::State& state) {
    Scene scene;
    playMoves(state, scene);
}

void BM_ViewMoveLarge(benchmark::State& state) {
    Scene scene(1600, 1200);
    playMoves(state, scene);
}

// The view laid out anew for a window resized between 1600 x 1200 and
// 1599 x 1199, its pictures scaled: what one resize costs.
void BM_FitView(benchmark::State& state) {
    Scene scene;
    bool odd = false;
    for (auto _ : state) {
        scene.view.fitTo(odd ? 1599 : 1600, odd ? 1199 : 1200);
        odd = !odd;
    }
}

// The stone under the pointer moved on to the next point of a row, as a
// pointer moving over the board draws it: the old point restored, the new
// one drawn, the rectangle copied.
void BM_PointerStoneMove(benchmark::State& state) {
    Scene scene;
    PointerStone pointer(scene.view);
    int i = 0;
    for (auto _ : state) {
        const int walked = i++ % (19 * 19);
        const int row = walked / 19, step = walked % 19;
        pointer.show(Vertex(static_cast<unsigned char>(row), static_cast<unsigned char>(row % 2 ? 18 - step : step)), true);
        scene.show();
    }
}

void BM_ViewRepaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.view.repaint();
        scene.show();
    }
}

// A rectangle centred on the screen, of the width and height in the arguments.
Rect centred(const benchmark::State& state) {
    int w = state.range(0), h = state.range(1);
    return Rect((800 - w) / 2, (600 - h) / 2, w, h);
}

void BM_DirtyBlit(benchmark::State& state) {
    Scene scene;
    Surface* picture = scene.view.getSurface();
    Rect r = centred(state);
    for (auto _ : state) {
        picture->blit(scene.screen, r, r.getUpperLeft());
        benchmark::ClobberMemory();
    }
}

void BM_DirtyMemcpy(benchmark::State& state) {
    Scene scene;
    const SDL_Surface* src = scene.view.getSurface()->getSurface();
    SDL_Surface* dst = scene.screen.getSurface();
    Rect r = centred(state);
    const size_t rowBytes = r.width() * 4;
    const int x = r.getUpperLeft().getX(), y = r.getUpperLeft().getY();
    for (auto _ : state) {
        for (int row = y; row < y + r.height(); ++row)
            std::memcpy(static_cast<char*>(dst->pixels) + row * dst->pitch + x * 4,
                        static_cast<const char*>(src->pixels) + row * src->pitch + x * 4, rowBytes);
        benchmark::ClobberMemory();
    }
}

void BM_LoadTheme(benchmark::State& state) {
    InBuildDir dir;
    benchScreen();
    for (auto _ : state) Datafile view(THEME);
}

void BM_ReadThemeBytes(benchmark::State& state) {
    InBuildDir dir;
    for (auto _ : state) {
        std::ifstream in(THEME, std::ios::binary | std::ios::ate);
        std::string bytes(in.tellg(), '\0');
        in.seekg(0).read(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
}

}  // namespace

// Figure 3.
BENCHMARK(BM_ViewRepaint);
BENCHMARK(BM_ViewMove);
BENCHMARK(BM_PointerStoneMove);
// Figure 4: one stone, the area a typical move changes, the whole screen.
#define DIRTY_SIZES Args({27, 27})->Args({120, 90})->Args({800, 600})
BENCHMARK(BM_DirtyMemcpy)->DIRTY_SIZES;
BENCHMARK(BM_DirtyBlit)->DIRTY_SIZES;
// Figure 10.
BENCHMARK(BM_ReadThemeBytes);
BENCHMARK(BM_LoadTheme);
// Figure 14, last: its screen replaces the 800 x 600 one.
BENCHMARK(BM_FitView);
BENCHMARK(BM_ViewMoveLarge);
