// The application controller in process, on SDL's dummy video driver: the
// events a player causes and what reaches the engines.

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/sdl_application.h"
#include "app/userevents.h"
#include "board/datafile.h"
#include "enginetesting.h"
#include "theme_fixtures.h"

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

    void settings(const std::string& seats, const std::string& script) {
        writeFile(dir.path + "/.Vorel", "boardsize 9\n" + seats + "controller 1\ncomputer1 " +
                                            scriptedEngine(dir, "referee", script) + "\ngraphics simple.vgf\n");
    }
    size_t refereeCount(const std::string& command) {
        std::vector<std::string> got = received(dir, "referee");
        return std::count_if(got.begin(), got.end(), [&](const std::string& l) {
            return l.size() > command.size() && l.compare(l.size() - command.size(), command.size(), command) == 0;
        });
    }
    // Idle passes of the event loop until the referee has been asked 'command'.
    void idleUntil(SDL_Application& app, const std::string& command) {
        for (int n = 0; n < 5000 && refereeCount(command) == 0; ++n) idle(app);
    }
    static void idle(SDL_Application& app) {
        SDL_Event e = user(IDLE_EVENT);
        app.handleEvent(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Idle passes until the loop would sleep with nothing to wake it: every
    // answer collected and drawn, a human to move or the game over.
    static void settle(SDL_Application& app) {
        for (int n = 0; n < 5000; ++n) {
            const Application::Pending work = app.pending();
            if (!work.passNow && work.wakeOn.empty()) return;
            idle(app);
        }
        ADD_FAILURE() << "the event loop never came to rest";
    }
    static void click(SDL_Application& app, unsigned char row, unsigned char col) {
        SDL_Event e = user(BOARD_CLICK, new Vertex(row, col));
        app.handleEvent(e);
    }
    static void press(SDL_Application& app, int button) {
        SDL_Event e = user(button);
        app.handleEvent(e);
    }
    static void backspace(SDL_Application& app) {
        SDL_Event e = key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE);
        EXPECT_TRUE(app.handleEvent(e));
    }
    // Black D4, two passes, and the passes of the loop until the count is in.
    void playToTheCount(SDL_Application& app) {
        click(app, 3, 3);
        press(app, BUTTON_PASS);
        press(app, BUTTON_PASS);
        idleUntil(app, "final_status_list white_territory");
        settle(app);
    }
    static std::string caption() {
        char* title = nullptr;
        SDL_WM_GetCaption(&title, nullptr);
        return title ? title : "";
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

// A window the user resized: the screen takes its size (never below 640 x
// 480 for a theme of 800 x 600), a click lands on the point drawn under it, and full screen and
// back gives the window its size again.
TEST_F(ApplicationTest, AResizedWindowIsDrawnAndClickedAtItsSize) {
    SDL_Application app;
    app.init();
    const auto resize = [&](int w, int h) {
        SDL_Event e{};
        e.type = SDL_VIDEORESIZE;
        e.resize.w = w;
        e.resize.h = h;
        EXPECT_TRUE(app.handleEvent(e));
    };
    const auto size = [] { return std::make_pair(SDL_GetVideoSurface()->w, SDL_GetVideoSurface()->h); };
    resize(100, 80);
    EXPECT_EQ(size(), std::make_pair(640, 480));
    resize(1000, 900);
    EXPECT_EQ(size(), std::make_pair(1000, 900));

    std::ifstream bytes("simple.vgf", std::ios::binary);
    Datafile laidOut(bytes, "timrom.ttf");
    laidOut.setBoardSize(9);
    laidOut.fitTo(1000, 900);
    const Rect d4 = laidOut.getStones().getStoneRect(Vertex(3, 3), true);
    for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Uint16>((d4.getUpperLeft().getX() + d4.getLowerRight().getX()) / 2);
        e.button.y = static_cast<Uint16>((d4.getUpperLeft().getY() + d4.getLowerRight().getY()) / 2);
        app.handleEvent(e);
    }
    EXPECT_TRUE(refereeGot("black D4"));

    SDL_Event chord = key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    app.handleEvent(chord);
    EXPECT_TRUE(fullscreen());
    resize(1200, 1000);  // full screen keeps the display's size
    app.handleEvent(chord);
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(size(), std::make_pair(1000, 900));
}

TEST_F(ApplicationTest, PassGivesTheOtherSideTheMoveAndAnIdlePassDoesNothing) {
    SDL_Application app;
    app.init();
    SDL_Event click = user(BOARD_CLICK, new Vertex(3, 3));  // D4, black
    EXPECT_TRUE(app.handleEvent(click));
    SDL_Event pass = user(BUTTON_PASS);  // white passes
    EXPECT_TRUE(app.handleEvent(pass));
    SDL_Event e = user(IDLE_EVENT);
    EXPECT_FALSE(app.handleEvent(e));
    click = user(BOARD_CLICK, new Vertex(4, 4));  // E5, black again
    app.handleEvent(click);
    EXPECT_TRUE(refereeGot("black D4"));
    EXPECT_TRUE(refereeGot("is_legal black E5"));
    EXPECT_FALSE(refereeGot("is_legal white E5"));
}

TEST_F(ApplicationTest, DoneTakesBackAsBackspaceDoes) {
    SDL_Application app;
    app.init();
    SDL_Event click = user(BOARD_CLICK, new Vertex(3, 3));  // D4, black
    app.handleEvent(click);
    const size_t starts = refereeCount("boardsize 9");
    SDL_Event done = user(BUTTON_DONE);
    EXPECT_TRUE(app.handleEvent(done));
    click = user(BOARD_CLICK, new Vertex(4, 4));
    app.handleEvent(click);
    EXPECT_TRUE(refereeGot("is_legal black E5")) << "black is to move again";
    // Read by the referee before the question it has answered.
    EXPECT_EQ(refereeCount("boardsize 9"), starts + 1) << "the referee starts afresh without D4";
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

const char* const COUNT =
    "final_score =%n W+7.5\\n\\n\nfinal_status_list =%n\\n\\n\n"
    "final_status_list =%n A1\\n\\n\nfinal_status_list =%n\\n\\n\n";

// Two engines that always pass: two generated moves, then none, the count.
TEST_F(ApplicationTest, TwoPassesEndTheGameAndTheResultIsShown) {
    settings("black 1\nwhite 1\n", COUNT);
    testing::internal::CaptureStdout();
    {
        SDL_Application app;
        app.init();
        idleUntil(app, "final_status_list white_territory");
        for (int n = 0; n < 100; ++n) idle(app);
        EXPECT_EQ(caption(), "Vorel: W+7.5");
        app.done();
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(refereeCount("genmove_black"), 1u);
    EXPECT_EQ(refereeCount("genmove_white"), 1u);
    EXPECT_EQ(refereeCount("final_score"), 1u);
    EXPECT_NE(out.find("\n  result W+7.5\n"), std::string::npos) << out;
}

// The record follows the game: its result once counted, and a take back.
// The record is the game's whole tree: a take back removes the result and
// keeps the moves, and a move played in their place is a variation.
TEST_F(ApplicationTest, TheRecordGetsTheResultAndKeepsWhatIsTakenBack) {
    settings("black 0\nwhite 0\nrecords games\n", COUNT);
    testing::internal::CaptureStdout();
    {
        SDL_Application app;
        app.init();
        playToTheCount(app);
        ASSERT_EQ(records().size(), 1u);
        EXPECT_NE(readFile(records()[0]).find("RE[W+7.5]"), std::string::npos) << readFile(records()[0]);
        backspace(app);
        std::string text = readFile(records()[0]);
        EXPECT_EQ(text.find("RE["), std::string::npos) << text;
        EXPECT_NE(text.find("\n;B[df];W[];B[])"), std::string::npos) << text;
        backspace(app);
        backspace(app);
        click(app, 4, 4);  // E5 in place of D4
        ASSERT_EQ(records().size(), 1u);
        text = readFile(records()[0]);
        EXPECT_NE(text.find("\n(;B[df];W[];B[])\n(;B[ee]))"), std::string::npos) << text;
        app.done();
    }
    testing::internal::GetCapturedStdout();
}

// After the end clicks and Pass do nothing; Backspace takes back the last
// pass and play goes on; New clears the result.
TEST_F(ApplicationTest, AfterTheEndOnlyTakeBackAndNewPlayOn) {
    settings("black 0\nwhite 0\n", COUNT);
    testing::internal::CaptureStdout();
    {
        SDL_Application app;
        app.init();
        playToTheCount(app);
        EXPECT_EQ(caption(), "Vorel: W+7.5");
        click(app, 4, 4);
        press(app, BUTTON_PASS);
        EXPECT_EQ(refereeCount("is_legal white E5") + refereeCount("is_legal black E5"), 0u);
        backspace(app);  // black's pass: black is to move
        EXPECT_EQ(caption(), "Vorel");
        click(app, 4, 4);
        EXPECT_EQ(refereeCount("is_legal black E5"), 1u);
        backspace(app);  // E5
        backspace(app);  // white's pass
        backspace(app);  // D4
        backspace(app);  // nothing left: nothing happens
        click(app, 5, 5);
        EXPECT_EQ(refereeCount("is_legal black F6"), 1u);
        press(app, BUTTON_PASS);
        press(app, BUTTON_PASS);
        idleUntil(app, "final_status_list white_territory");
        press(app, BUTTON_NEW);
        EXPECT_EQ(caption(), "Vorel");
        app.done();
    }
    testing::internal::GetCapturedStdout();
    // Start, the two take backs of a stone (a pass reached no engine, and
    // the referee knows no undo), New.
    EXPECT_EQ(refereeCount("boardsize 9"), 2u + 2u + 1u);
}

// Against an engine, take back goes back to the human's turn: the engine's
// move and the human's before it.
TEST_F(ApplicationTest, TakeBackAgainstAnEngineGivesTheHumanTheMoveAgain) {
    settings("black 0\nwhite 1\n", "play-first-empty\n");
    testing::internal::CaptureStdout();
    {
        SDL_Application app;
        app.init();
        click(app, 3, 3);  // black D4; white answers A1
        idleUntil(app, "genmove_white");
        settle(app);
        backspace(app);
        click(app, 4, 4);
        idleUntil(app, "black E5");
        app.done();
    }
    testing::internal::GetCapturedStdout();
    std::vector<std::string> got = received(dir, "referee");
    auto has = [](const char* text) {
        return [text](const std::string& l) { return l.find(text) != std::string::npos; };
    };
    auto restart = std::find_if(std::find_if(got.begin(), got.end(), has("genmove_white")), got.end(),
                                has(" boardsize 9"));
    ASSERT_NE(restart, got.end());
    // No stone is replayed (the komi is told again), and the board is the
    // one read when the position was on screen: no point is asked again.
    auto legal = std::find_if(restart, got.end(), has("is_legal black E5"));
    ASSERT_NE(legal, got.end());
    EXPECT_EQ(std::count_if(restart, legal, has(" color ")), 0);
    EXPECT_EQ(legal - restart, 2);
}

// What the event loop may sleep on between inputs: nothing while a human is
// to move, the engine's answer pipe while it thinks, no sleep at all while an
// engine move is due.
TEST_F(ApplicationTest, IdlePassesArePendingWhileAnEngineMoveIsDueOrOut) {
    writeFile(dir.path + "/.Vorel", "boardsize 9\nblack 1\nwhite 0\ncontroller 1\ncomputer1 " +
                                        scriptedEngine(dir, "referee") + "\ngraphics simple.vgf\n");
    SDL_Application app;
    app.init();
    EXPECT_TRUE(app.pending().passNow);  // black's engine move is due
    SDL_Event idle = user(IDLE_EVENT);
    app.handleEvent(idle);  // starts it
    Application::Pending thinking = app.pending();
    EXPECT_FALSE(thinking.passNow);
    ASSERT_EQ(thinking.wakeOn.size(), 1u);
    // As the loop does: sleep on the pipe, then pass, until the move is in
    // (the answers to the board sizes come on the same pipe first).
    for (int pass = 0; pass < 10 && !app.pending().wakeOn.empty(); ++pass) {
        pollfd answer{thinking.wakeOn[0], POLLIN, 0};
        ASSERT_EQ(poll(&answer, 1, 10000), 1);
        app.handleEvent(idle);
    }
    EXPECT_TRUE(refereeGot("genmove_black"));
    Application::Pending human = app.pending();  // white, a human, to move
    EXPECT_FALSE(human.passNow);
    EXPECT_TRUE(human.wakeOn.empty());
}

// The referee's count after two passes is collected as a move is: the loop
// sleeps on the referee's pipe until the answers are in, then not at all.
TEST_F(ApplicationTest, WhileTheRefereeCountsTheLoopWaitsOnItsPipe) {
    settings("black 0\nwhite 0\n", COUNT);
    testing::internal::CaptureStdout();
    {
        SDL_Application app;
        app.init();
        press(app, BUTTON_PASS);
        press(app, BUTTON_PASS);
        for (int pass = 0; pass < 20 && caption() != "Vorel: W+7.5"; ++pass) {
            Application::Pending counting = app.pending();
            if (!counting.passNow) {
                ASSERT_EQ(counting.wakeOn.size(), 1u);
                pollfd answer{counting.wakeOn[0], POLLIN, 0};
                ASSERT_EQ(poll(&answer, 1, 10000), 1);
            }
            idle(app);
        }
        EXPECT_EQ(caption(), "Vorel: W+7.5");
        Application::Pending ended = app.pending();
        EXPECT_FALSE(ended.passNow);
        EXPECT_TRUE(ended.wakeOn.empty());
        app.done();
    }
    testing::internal::GetCapturedStdout();
}

// A panel pauses the flow (its clocks stand) until it closes; while it is
// open the loop waits on nothing of the game.
TEST_F(ApplicationTest, APanelPausesTheGameUntilItCloses) {
    settings("white 0\ntime 60\n");
    SDL_Application app;
    app.init();
    ASSERT_EQ(app.gameFlow().state(), FlowState::HumanToMove);
    for (int button : {BUTTON_ABOUT, BUTTON_OPTIONS}) {
        SDL_Event open = user(button);
        app.handleEvent(open);
        EXPECT_EQ(app.gameFlow().state(), FlowState::Paused) << button;
        const auto shown = app.gameFlow().now();
        SDL_Delay(20);
        EXPECT_EQ(app.gameFlow().now(), shown) << "the flow's time ran behind the panel";
        SDL_Event escape = key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE);
        app.handleEvent(escape);
        EXPECT_EQ(app.gameFlow().state(), FlowState::HumanToMove) << button;
    }
}

// New while black's engine thinks returns at once; the passes of the loop
// collect the move, tell it to the referee, and only then start the new game.
// The engine answers only once New has been handled (its gate opens then).
TEST_F(ApplicationTest, NewWhileAnEngineThinksLeavesTheLoopRunning) {
    const std::string gate = dir.path + "/answer-now";
    writeFile(dir.path + "/.Vorel", "boardsize 9\nblack 2\nwhite 0\ncontroller 1\ncomputer1 " +
                                        scriptedEngine(dir, "referee") + "\ncomputer2 " +
                                        scriptedEngine(dir, "thinker", "gate " + gate + "\ngenmove_black \\g=%n C3\\n\\n\n") +
                                        "\ngraphics simple.vgf\n");
    // The board sizes the program has sent to its engines: its own trace,
    // written as each command is sent (what the referee has read so far
    // may lag behind).
    std::string trace;
    auto sizes = [&] {
        trace += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        size_t count = 0;
        for (const std::string& line : lines(trace)) count += line.size() > 12 && line.compare(line.size() - 12, 12, " boardsize 9") == 0;
        return count;
    };
    testing::internal::CaptureStdout();
    SDL_Application app;
    app.init();
    SDL_Event e = user(IDLE_EVENT);
    app.handleEvent(e);  // black's move starts
    const size_t started = sizes();
    SDL_Event press = user(BUTTON_NEW);
    EXPECT_TRUE(app.handleEvent(press));
    EXPECT_EQ(sizes(), started) << "New waited for the engine";
    writeFile(gate, "");
    for (int pass = 0; pass < 5000 && sizes() == started; ++pass) {
        e = user(IDLE_EVENT);
        app.handleEvent(e);
        SDL_Delay(1);
    }
    EXPECT_GT(sizes(), started) << "the new game did not begin once the move came";
    testing::internal::GetCapturedStdout();
    for (int wait = 0; wait < 5000 && refereeCount(" boardsize 9") < 3; ++wait) SDL_Delay(1);  // the referee reads on
    std::vector<std::string> got = received(dir, "referee");
    auto told = std::find_if(got.begin(), got.end(), [](const std::string& l) { return l.find(" black C3") != std::string::npos; });
    auto size = std::find_if(told, got.end(), [](const std::string& l) { return l.find(" boardsize 9") != std::string::npos; });
    EXPECT_NE(size, got.end()) << "the move was not told to the referee before the new game";
}

}  // namespace
