// Copying the view's dirty rectangle to the screen through Surface::blit,
// against memcpy of the same rows between the same two pixel buffers.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/surface.h"
#include "screen.h"

namespace {

// A rectangle centred on the screen, of the width and height in the arguments.
Rect centred(const benchmark::State& state) {
    int w = state.range(0), h = state.range(1);
    return Rect((800 - w) / 2, (600 - h) / 2, w, h);
}

void BM_DirtyBlit(benchmark::State& state) {
    ScreenSurface& screen = benchScreen();
    Surface view(800, 600, Pixelformat(32));
    view.fill(Color(200, 150, 90, 0));
    Rect r = centred(state);
    for (auto _ : state) {
        view.blit(screen, r, r.getUpperLeft());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * r.width() * r.height() * 4);
}

void BM_DirtyMemcpy(benchmark::State& state) {
    ScreenSurface& screen = benchScreen();
    Surface view(800, 600, Pixelformat(32));
    view.fill(Color(200, 150, 90, 0));
    Rect r = centred(state);
    const SDL_Surface* src = view.getSurface();
    SDL_Surface* dst = screen.getSurface();
    const size_t rowBytes = r.width() * 4;
    const int x = r.getUpperLeft().getX(), y = r.getUpperLeft().getY();
    for (auto _ : state) {
        for (int row = y; row < y + r.height(); ++row)
            std::memcpy(static_cast<char*>(dst->pixels) + row * dst->pitch + x * 4,
                        static_cast<const char*>(src->pixels) + row * src->pitch + x * 4, rowBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * rowBytes * r.height());
}

}  // namespace

// Figure 4: one stone, the area a typical move changes, the whole screen.
#define DIRTY_SIZES Args({27, 27})->Args({120, 90})->Args({800, 600})
BENCHMARK(BM_DirtyMemcpy)->DIRTY_SIZES;
BENCHMARK(BM_DirtyBlit)->DIRTY_SIZES;
