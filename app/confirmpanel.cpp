#include "app/confirmpanel.h"

bool ConfirmPanel::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDLKey key = event.key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_y) {
            yes = true;
            return false;
        }
        return key != SDLK_ESCAPE;
    }
    // A click says no: its press and its release, so that the release reaches no button.
    if (event.type == SDL_MOUSEBUTTONDOWN) pressed = true;
    return !(event.type == SDL_MOUSEBUTTONUP && pressed);
}
