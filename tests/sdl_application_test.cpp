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
        settings("white 0\n");
    }
    void settings(const std::string& more) {
        writeFile(dir.path + "/.Vorel", "boardsize 9\nblack 0\ncontroller 1\ncomputer1 " +
                                            scriptedEngine(dir, "referee") + "\ngraphics simple.vgf\n" + more);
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

    // The records kept so far, by name.
    std::vector<std::string> records() {
        std::vector<std::string> files;
        if (!std::filesystem::exists(games)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(games)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir dir;
    WorkingDirectory inDir{dir.path};
    const std::string games = dir.path + "/games";  // relative in the settings: "records games"
    EnvironmentVariable noUserSettings{"XDG_CONFIG_HOME", dir.path.c_str()};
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

TEST_F(ApplicationTest, EveryMoveAndPassIsRecordedAndNewStartsAnotherRecord) {
    settings("white 0\nrecords games\n");
    SDL_Application app;
    app.init();
    SDL_Event e = user(BUTTON_NEW);
    app.handleEvent(e);  // an empty game leaves no record
    EXPECT_TRUE(records().empty());
    e = user(BOARD_CLICK, new Vertex(3, 3));  // D4
    app.handleEvent(e);
    ASSERT_EQ(records().size(), 1u);
    const std::string first = records()[0];
    EXPECT_NE(readFile(first).find(";B[df])"), std::string::npos) << readFile(first);
    e = user(BUTTON_PASS);
    app.handleEvent(e);
    e = user(BOARD_CLICK, new Vertex(4, 4));  // E5
    app.handleEvent(e);
    const std::string text = readFile(first);
    EXPECT_NE(text.find("SZ[9]"), std::string::npos) << text;
    EXPECT_NE(text.find("PB[Human]PW[Human]RU[Japanese]"), std::string::npos) << text;
    EXPECT_NE(text.find("\n;B[df];W[];B[ee])\n"), std::string::npos) << text;
    e = user(BUTTON_NEW);
    app.handleEvent(e);
    e = user(BOARD_CLICK, new Vertex(2, 2));  // C3
    app.handleEvent(e);
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(readFile(first), text);
    const std::string second = records()[0] == first ? records()[1] : records()[0];
    EXPECT_NE(readFile(second).find("\n;B[cg])"), std::string::npos) << readFile(second);
}

TEST_F(ApplicationTest, ARecordOpensToPlayOnAndGoesOnInANewRecord) {
    settings("white 0\nrecords games\n");
    const std::string opened = dir.path + "/old.sgf", text = "(;FF[4]SZ[13]KM[6.5];B[dd])\n";
    writeFile(opened, text);
    SDL_Application app;
    app.setRecordToOpen(opened);
    app.init();
    EXPECT_TRUE(refereeGot("boardsize 13"));  // the record's size, not the settings'
    EXPECT_TRUE(refereeGot("loadsgf " + opened));
    EXPECT_TRUE(records().empty());  // nothing played yet
    SDL_Event e = user(BOARD_CLICK, new Vertex(3, 3));  // D4: white's move
    app.handleEvent(e);
    EXPECT_TRUE(refereeGot("is_legal white D4"));
    ASSERT_EQ(records().size(), 1u);
    const std::string record = readFile(records()[0]);
    EXPECT_NE(record.find("SZ[13]"), std::string::npos) << record;
    EXPECT_NE(record.find("KM[6.5]"), std::string::npos) << record;
    EXPECT_NE(record.find("\n;B[dd];W[dj])"), std::string::npos) << record;
    EXPECT_EQ(readFile(opened), text);
}

TEST_F(ApplicationTest, AfterARecordTheSideToMoveIsTheOneItLeaves) {
    // White is the referee's engine, which passes when asked.
    const struct {
        const char* record;
        bool whiteThinks;
    } cases[] = {
        {"(;SZ[9];B[ee])", true},
        {"(;SZ[9]AB[cc][gg]PL[W])", true},
        {"(;SZ[9];B[ee];W[cc])", false},
        {"(;SZ[9])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        settings("white 1\nrecords off\n");
        writeFile(dir.path + "/game.sgf", c.record);
        testing::internal::CaptureStdout();
        {
            SDL_Application app;
            app.setRecordToOpen(dir.path + "/game.sgf");
            app.init();
            SDL_Event idle = user(IDLE_EVENT);
            app.handleEvent(idle);
        }
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(trace.find(" genmove_white\n") != std::string::npos, c.whiteThinks) << trace;
        SDL_Init(SDL_INIT_VIDEO);
    }
    EXPECT_FALSE(std::filesystem::exists(games));
}

TEST_F(ApplicationTest, ABadRecordStopsBeforeAnyEngineStarts) {
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"empty.sgf", "", "the file is empty"},
        {"notes.sgf", "a game I played", "byte 1: not an SGF record"},
        {"cut.sgf", "(;SZ[9];B[e", "the record ends inside a property value"},
        {"big.sgf", "(;SZ[25])", "a board of 25 lines"},
        {"off.sgf", "(;SZ[9];B[ej])", "the point \\[ej\\] is off the board of 9 lines"},
        {"with blank.sgf", "(;SZ[9])", "engines take no blank or control character in a file name"},
        {"new\nline.sgf", "(;SZ[9])", "engines take no blank or control character in a file name"},
        {"missing.sgf", nullptr, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.path + "/" + c.name;
        if (c.text) writeFile(file, c.text);
        EXPECT_EXIT(
            {
                SDL_Application app;
                app.setRecordToOpen(file);
                app.init();
            },
            testing::ExitedWithCode(1), "vorel: the game record \".*/" + std::string(c.name) + "\" cannot be opened: .*" + c.reason);
        EXPECT_FALSE(std::filesystem::exists(dir.path + "/referee.log")) << c.name;
    }
}

}  // namespace
