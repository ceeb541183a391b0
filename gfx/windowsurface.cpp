#include "gfx/windowsurface.h"

#include <dlfcn.h>

#include <cstring>

namespace {

// The parts of SDL 2's structures read here, as its stable ABI lays them
// out. SDL 2's headers cannot share a file with SDL 1.2's, and the program
// never links SDL 2: it is the compatibility layer's, opened by it.
struct Sdl2Rect {
    int x, y, w, h;
};
struct Sdl2PixelFormat {
    Uint32 format;
    void* palette;
    Uint8 bitsPerPixel, bytesPerPixel, padding[2];
    Uint32 rmask, gmask, bmask, amask;
};
struct Sdl2Surface {  // the leading fields only; never allocated here
    Uint32 flags;
    Sdl2PixelFormat* format;
    int w, h, pitch;
    void* pixels;
};
struct Sdl2RendererInfo {  // written whole by SDL_GetRendererInfo
    const char* name;
    Uint32 flags, numTextureFormats, textureFormats[16];
    int maxTextureWidth, maxTextureHeight;
};

}  // namespace

struct WindowSurface::Functions {
    void* (*getWindow)();
    const char* (*currentVideoDriver)();
    void* (*getRenderer)(void* window);
    int (*getRendererInfo)(void* renderer, Sdl2RendererInfo* info);
    Sdl2Surface* (*getWindowSurface)(void* window);
    int (*updateWindowSurfaceRects)(void* window, const Sdl2Rect* rects, int count);
};

namespace {

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// SDL 2 as the compatibility layer loaded it (RTLD_NOLOAD: the same copy,
// never a second one); null members when anything is missing.
const WindowSurface::Functions* sdl2Functions() {
    static const WindowSurface::Functions* found = []() -> const WindowSurface::Functions* {
        static WindowSurface::Functions f{};
        void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOLOAD | RTLD_NOW);
        bool all = sdl2 && find(RTLD_DEFAULT, "SDL12COMPAT_GetWindow", f.getWindow) &&
                   find(sdl2, "SDL_GetCurrentVideoDriver", f.currentVideoDriver) &&
                   find(sdl2, "SDL_GetRenderer", f.getRenderer) &&
                   find(sdl2, "SDL_GetRendererInfo", f.getRendererInfo) &&
                   find(sdl2, "SDL_GetWindowSurface", f.getWindowSurface) &&
                   find(sdl2, "SDL_UpdateWindowSurfaceRects", f.updateWindowSurfaceRects);
        return all ? &f : nullptr;
    }();
    return found;
}

// Whether the window surface holds the screen's pixels one to one: the same
// size and the same colour masks in 32 bits (the alpha byte is not shown).
bool matches(const Sdl2Surface* window, const SDL_Surface& screen) {
    return window && window->w == screen.w && window->h == screen.h && window->format->bytesPerPixel == 4 &&
           screen.format->BytesPerPixel == 4 && window->format->rmask == screen.format->Rmask &&
           window->format->gmask == screen.format->Gmask && window->format->bmask == screen.format->Bmask;
}

}  // namespace

std::unique_ptr<WindowSurface> WindowSurface::open(const SDL_Surface& screen) {
    const Functions* f = sdl2Functions();
    if (!f) return nullptr;
    void* window = f->getWindow();
    const char* driver = f->currentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return nullptr;
    // Another renderer (OpenGL, when the user asks for it) draws without
    // the window surface; asking for that surface would fight it.
    Sdl2RendererInfo info{};
    void* renderer = f->getRenderer(window);
    if (!renderer || f->getRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0)
        return nullptr;
    if (!matches(f->getWindowSurface(window), screen)) return nullptr;
    return std::unique_ptr<WindowSurface>(new WindowSurface(*f, window));
}

bool WindowSurface::show(const SDL_Surface& screen, const Rect& r) const {
    // Asked again each time: SDL 2 makes a new one when the window changes.
    Sdl2Surface* target = functions.getWindowSurface(window);
    if (!matches(target, screen)) return false;
    const int x = r.getUpperLeft().getX(), y = r.getUpperLeft().getY(), w = r.width(), h = r.height();
    if (w <= 0 || h <= 0) return true;
    const auto* from = static_cast<const Uint8*>(screen.pixels) + y * screen.pitch + x * 4;
    auto* to = static_cast<Uint8*>(target->pixels) + y * target->pitch + x * 4;
    for (int row = 0; row < h; ++row, from += screen.pitch, to += target->pitch) std::memcpy(to, from, size_t(w) * 4);
    const Sdl2Rect rect{x, y, w, h};
    return functions.updateWindowSurfaceRects(window, &rect, 1) == 0;
}
