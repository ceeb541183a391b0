// The scrolling list panel: the saved games, where a line is chosen, and a
// long comment, which is only read.

#include "app/listpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const PanelStyle style{Color(0, 0, 0, 0), Color(255, 255, 255, 0), VOREL_BUILD_DIR "/timrom.ttf"};

SDL_Event key(SDLKey sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event button(Uint8 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

std::vector<std::string> numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("game " + std::to_string(i));
    return lines;
}

TEST(ListPanel, KeysMoveTheMarkAndKeepItInView) {
    ListPanel panel("Saved games", numbered(50), true, style, 800, 600);
    const size_t rows = panel.rowsShown();
    ASSERT_GT(rows, 5u);
    ASSERT_LT(rows, 50u);
    const struct {
        SDLKey sym;
        size_t mark, first;
    } steps[] = {
        {SDLK_UP, 0, 0},                       // nothing above the first
        {SDLK_DOWN, 1, 0},
        {SDLK_PAGEDOWN, 1 + rows, 2},          // the page scrolls to keep it shown
        {SDLK_END, 49, 50 - rows},
        {SDLK_DOWN, 49, 50 - rows},            // nothing below the last
        {SDLK_PAGEUP, 49 - rows, 49 - rows},
        {SDLK_HOME, 0, 0},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(panel.handle(key(s.sym)));
        EXPECT_EQ(panel.marked(), s.mark) << SDL_GetKeyName(s.sym);
        EXPECT_EQ(panel.firstShown(), s.first) << SDL_GetKeyName(s.sym);
    }
    panel.handle(key(SDLK_DOWN));
    panel.handle(key(SDLK_DOWN));
    EXPECT_FALSE(panel.handle(key(SDLK_RETURN)));
    EXPECT_EQ(panel.chosen(), 2u);
}

TEST(ListPanel, EscapeChoosesNothingAndAnEmptyListOpensNothing) {
    ListPanel panel("Saved games", numbered(3), true, style, 800, 600);
    panel.handle(key(SDLK_DOWN));
    EXPECT_FALSE(panel.handle(key(SDLK_ESCAPE)));
    EXPECT_FALSE(panel.chosen());
    ListPanel empty("No saved games", {}, true, style, 800, 600);
    EXPECT_FALSE(empty.handle(key(SDLK_RETURN)));
    EXPECT_FALSE(empty.chosen());
}

TEST(ListPanel, AClickMarksADoubleClickOpensOnItsRelease) {
    ListPanel panel("Saved games", numbered(10), true, style, 800, 600);
    const int third = 96 + 2 * 24 + 12;  // the margins and the title, then 24 pixels a line
    EXPECT_TRUE(panel.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, third)));
    EXPECT_TRUE(panel.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, third)));
    EXPECT_EQ(panel.marked(), 2u);
    EXPECT_FALSE(panel.chosen());
    // The second press opens; the panel stays until the release, which
    // must reach no button under it.
    EXPECT_TRUE(panel.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, third)));
    EXPECT_FALSE(panel.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, third)));
    EXPECT_EQ(panel.chosen(), 2u);
    // A click below the last line marks none.
    ListPanel few("Saved games", numbered(2), true, style, 800, 600);
    few.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, third));
    EXPECT_EQ(few.marked(), 0u);
}

TEST(ListPanel, AReadOnlyTextScrollsAndTheWheelToo) {
    ListPanel panel("Move 10", numbered(40), false, style, 800, 600);
    const size_t top = 40 - panel.rowsShown();
    const struct {
        SDL_Event event;
        size_t first;
    } steps[] = {
        {key(SDLK_DOWN), 1},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 300, 300), 4},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 300, 300), 1},
        {key(SDLK_END), top},
        {key(SDLK_PAGEDOWN), top},  // the last line stays at the bottom
        {key(SDLK_HOME), 0},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(panel.handle(s.event));
        EXPECT_EQ(panel.firstShown(), s.first);
    }
    // Return only closes: nothing is chosen in a text.
    EXPECT_FALSE(panel.handle(key(SDLK_RETURN)));
    EXPECT_FALSE(panel.chosen());
}

}  // namespace
