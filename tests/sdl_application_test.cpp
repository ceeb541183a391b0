// The application controller in process, on SDL's dummy video driver: the
// events a player causes and what reaches the engines.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/sdl_application.h"
#include "app/userevents.h"
#include "enginetesting.h"
#include "themefile_writer.h"

namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(VOREL_BUILD_DIR "/timrom.ttf", dir.path + "/timrom.ttf");
        theme::writeFile(dir.path + "/simple.vgf", theme::simpleTheme(false));
        writeFile(dir.path + "/.Vorel", "boardsize 9\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " +
                                            scriptedEngine(dir, "referee") + "\ngraphics simple.vgf\n");
    }
    // The application shuts SDL down when it goes; the other tests need it.
    void TearDown() override { SDL_Init(SDL_INIT_VIDEO); }

    static SDL_Event user(int code, void* data = nullptr) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        e.user.data1 = data;
        return e;
    }
    static SDL_Event key(Uint8 type, SDLKey sym, SDLMod mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    bool refereeGot(const std::string& line) {
        std::vector<std::string> got = received(dir, "referee");
        return std::any_of(got.begin(), got.end(), [&](const std::string& l) {
            return l.size() > line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0;
        });
    }

    TempDir dir;
    WorkingDirectory inDir{dir.path};
};

bool fullscreen() { return (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0; }

TEST_F(ApplicationTest, ReturnReleasedWithAModifierTogglesFullScreen) {
    SDL_Application app;
    app.init();
    ASSERT_FALSE(fullscreen());
    for (SDL_Event e : {key(SDL_KEYUP, SDLK_RETURN, KMOD_NONE), key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
                        key(SDL_KEYUP, SDLK_a, KMOD_LALT)}) {
        app.handleEvent(e);
        EXPECT_FALSE(fullscreen());
    }
    SDL_Event chord = key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(app.handleEvent(chord));
    EXPECT_TRUE(fullscreen());
    chord = key(SDL_KEYUP, SDLK_RETURN, KMOD_RCTRL);
    app.handleEvent(chord);
    EXPECT_FALSE(fullscreen());
}

TEST_F(ApplicationTest, PassGivesTheOtherSideTheMoveAndTheSpareButtonsDoNothing) {
    SDL_Application app;
    app.init();
    SDL_Event click = user(BOARD_CLICK, new Vertex(3, 3));  // D4, black
    EXPECT_TRUE(app.handleEvent(click));
    SDL_Event pass = user(BUTTON_PASS);  // white passes
    EXPECT_TRUE(app.handleEvent(pass));
    for (int code : {BUTTON_DONE, BUTTON_OPTIONS, BUTTON_ABOUT, IDLE_EVENT}) {
        SDL_Event e = user(code);
        EXPECT_FALSE(app.handleEvent(e));
    }
    click = user(BOARD_CLICK, new Vertex(4, 4));  // E5, black again
    app.handleEvent(click);
    EXPECT_TRUE(refereeGot("black D4"));
    EXPECT_TRUE(refereeGot("is_legal black E5"));
    EXPECT_FALSE(refereeGot("is_legal white E5"));
}

TEST_F(ApplicationTest, AnIllegalClickKeepsTheSideToMove) {
    SDL_Application app;
    app.init();
    SDL_Event e = user(BOARD_CLICK, new Vertex(3, 3));
    app.handleEvent(e);  // black D4
    e = user(BOARD_CLICK, new Vertex(3, 3));
    app.handleEvent(e);  // white on D4: refused
    e = user(BOARD_CLICK, new Vertex(5, 5));
    app.handleEvent(e);  // still white: F6
    EXPECT_TRUE(refereeGot("is_legal white D4"));
    EXPECT_TRUE(refereeGot("is_legal white F6"));
    EXPECT_TRUE(refereeGot("white F6"));
}

// New while black's engine thinks returns at once; the passes of the loop
// collect the move, tell it to the referee, and only then start the new game.
TEST_F(ApplicationTest, NewWhileAnEngineThinksLeavesTheLoopRunning) {
    writeFile(dir.path + "/.Vorel", "boardsize 9\nblack 2\nwhite 0\ncontroller 1\ncomputer1 " +
                                        scriptedEngine(dir, "referee") + "\ncomputer2 " +
                                        scriptedEngine(dir, "thinker", "genmove_black \\d\\d=%n C3\\n\\n\n") +
                                        "\ngraphics simple.vgf\n");
    auto sizes = [&] {
        std::vector<std::string> got = received(dir, "referee");
        return std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.find(" boardsize 9") != std::string::npos; });
    };
    SDL_Application app;
    app.init();
    SDL_Event e = user(IDLE_EVENT);
    app.handleEvent(e);  // black's move starts
    SDL_Event press = user(BUTTON_NEW);
    EXPECT_TRUE(app.handleEvent(press));
    EXPECT_EQ(sizes(), 2) << "New waited for the engine";
    for (int pass = 0; pass < 2000 && sizes() < 3; ++pass) {
        e = user(IDLE_EVENT);
        app.handleEvent(e);
        SDL_Delay(1);
    }
    std::vector<std::string> got = received(dir, "referee");
    auto told = std::find_if(got.begin(), got.end(), [](const std::string& l) { return l.find(" black C3") != std::string::npos; });
    auto size = std::find_if(told, got.end(), [](const std::string& l) { return l.find(" boardsize 9") != std::string::npos; });
    EXPECT_NE(size, got.end()) << "the move was not told to the referee before the new game";
}

}  // namespace
