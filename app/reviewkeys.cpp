/*
 * Gathers relative steps from keys and wheel in one signed offset, clamped at the end, while Home
 * and End return their target directly.
 */
#include "app/reviewkeys.h"

#include <algorithm>

std::optional<size_t> stepTarget(const SDL_Event& event, size_t viewed, size_t last, bool overBoard) {
    long by = 0;
    // Num Lock and Caps Lock count as no modifier.
    if (event.type == SDL_KEYDOWN && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_META))) {
        switch (event.key.keysym.sym) {
        case SDLK_LEFT: by = -1; break;
        case SDLK_RIGHT: by = 1; break;
        case SDLK_PAGEUP: by = -10; break;
        case SDLK_PAGEDOWN: by = 10; break;
        case SDLK_HOME: return 0;
        case SDLK_END: return last;
        default: return std::nullopt;
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN && overBoard &&
               (event.button.button == SDL_BUTTON_WHEELUP || event.button.button == SDL_BUTTON_WHEELDOWN)) {
        by = event.button.button == SDL_BUTTON_WHEELUP ? -1 : 1;
    } else {
        return std::nullopt;
    }
    // Signed, so a step back may pass zero before the clamp: Page Up at move 4 gives -6, then 0. A
    // step past either end yields that end, not nullopt.
    return static_cast<size_t>(std::clamp(static_cast<long>(viewed) + by, 0L, static_cast<long>(last)));
}
