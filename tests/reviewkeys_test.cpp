// Which move each stepping key and the wheel lead to.

#include "app/reviewkeys.h"

#include <gtest/gtest.h>

namespace {

SDL_Event key(SDLKey sym, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event press(Uint8 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

TEST(StepTarget, EachKeyAndTheWheelWithinTheLine) {
    const struct {
        SDL_Event event;
        size_t viewed, last;
        bool overBoard;
        std::optional<size_t> target;
    } cases[] = {
        {key(SDLK_LEFT), 37, 180, false, 36},
        {key(SDLK_RIGHT), 37, 180, false, 38},
        {key(SDLK_PAGEUP), 37, 180, false, 27},
        {key(SDLK_PAGEDOWN), 37, 180, false, 47},
        {key(SDLK_HOME), 37, 180, false, 0},
        {key(SDLK_END), 37, 180, false, 180},
        // Held within the line at both ends.
        {key(SDLK_LEFT), 0, 180, false, 0},
        {key(SDLK_PAGEUP), 4, 180, false, 0},
        {key(SDLK_PAGEDOWN), 175, 180, false, 180},
        {key(SDLK_RIGHT), 0, 0, false, 0},
        // The wheel over the board: back up, forward down; its release and a turn elsewhere do nothing.
        {press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP), 37, 180, true, 36},
        {press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN), 37, 180, true, 38},
        {press(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN), 37, 180, true, std::nullopt},
        {press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN), 37, 180, false, std::nullopt},
        {press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 37, 180, true, std::nullopt},
        // Other keys, and the arrows with a modifier, step nothing.
        {key(SDLK_a), 37, 180, false, std::nullopt},
        {key(SDLK_LEFT, KMOD_LALT), 37, 180, false, std::nullopt},
        {key(SDLK_LEFT, KMOD_NUM), 37, 180, false, 36},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepTarget(c.event, c.viewed, c.last, c.overBoard), c.target)
            << "event " << int(c.event.type) << " at " << c.viewed;
}

}  // namespace
