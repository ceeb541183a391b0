#include "app/application.h"
#include "app/programdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// A child that records the events it is offered and answers as told.
class Probe : public Widget {
public:
    Probe(Widget* parent, std::string n, std::vector<std::string>* log, bool consume = false,
          const Rect& r = Rect(0, 0, 10, 10))
        : Widget(parent, r), name(std::move(n)), seen(log), consumes(consume) {}
    bool handleEvent(SDL_Event&) override {
        seen->push_back(name);
        return consumes;
    }
    Widget* sibling() const { return next; }

private:
    std::string name;
    std::vector<std::string>* seen;
    bool consumes;
};

SDL_Event userEvent(int code) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    return e;
}

TEST(Widget, WithoutChildrenNothingIsConsumed) {
    Widget root(nullptr, Rect());
    SDL_Event e = userEvent(3);
    EXPECT_FALSE(root.handleEvent(e));
}

TEST(Widget, ChildrenSeeEventsInTheOrderAddedUntilOneConsumes) {
    std::vector<std::string> log;
    Widget root(nullptr, Rect());
    Probe a(&root, "A", &log), b(&root, "B", &log, true), c(&root, "C", &log);
    SDL_Event e = userEvent(3);
    EXPECT_TRUE(root.handleEvent(e));
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

    // The list is circular: the last child leads back to the first.
    EXPECT_EQ(a.sibling(), &b);
    EXPECT_EQ(b.sibling(), &c);
    EXPECT_EQ(c.sibling(), &a);
}

TEST(Widget, AnOnlyChildIsOfferedTheEventOnce) {
    std::vector<std::string> log;
    Widget root(nullptr, Rect());
    Probe a(&root, "A", &log);
    EXPECT_EQ(a.sibling(), &a);
    SDL_Event e = userEvent(3);
    EXPECT_FALSE(root.handleEvent(e));
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

// A root that notes the user events reported to it, and whether a child's
// handleEvent was still running at the time.
class RecordingRoot : public Widget {
public:
    RecordingRoot() : Widget(nullptr, Rect()) {}
    bool handleEvent(SDL_Event& e) override {
        codes.push_back(e.user.code);
        return Widget::handleEvent(e);
    }
    std::vector<int> codes;
};

class Reporter : public Widget {
public:
    Reporter(Widget* parent, const RecordingRoot* r) : Widget(parent, Rect(0, 0, 5, 5)), root(r) {}
    bool handleEvent(SDL_Event& e) override {
        if (e.user.code != 0) return false;
        SDL_Event report = userEvent(11);
        processEvent(report);
        reachedRootBeforeReturn = root->codes.size() == 2 && root->codes[1] == 11;
        return true;
    }
    const RecordingRoot* root;
    bool reachedRootBeforeReturn = false;
};

TEST(Widget, ProcessEventReachesTheRootSynchronously) {
    RecordingRoot root;
    Widget middle(&root, Rect(100, 100, 50, 50));
    Reporter leaf(&middle, &root);
    SDL_Event e = userEvent(0);
    root.handleEvent(e);
    EXPECT_TRUE(leaf.reachedRootBeforeReturn);
    EXPECT_EQ(root.codes, (std::vector<int>{0, 11}));
}

TEST(Widget, OnWidgetUsesScreenCoordinatesAndExcludesTheFarEdges) {
    Widget root(nullptr, Rect(500, 500, 10, 10));  // the root's own area never counts
    Widget child(&root, Rect(10, 20, 30, 40));
    Widget grandchild(&child, Rect(5, 5, 10, 10));
    EXPECT_TRUE(child.onWidget(Point(10, 20)));
    EXPECT_TRUE(child.onWidget(Point(39, 59)));
    EXPECT_FALSE(child.onWidget(Point(40, 30)));
    EXPECT_FALSE(child.onWidget(Point(20, 60)));
    EXPECT_TRUE(grandchild.onWidget(Point(15, 25)));
    EXPECT_FALSE(grandchild.onWidget(Point(25, 35)));
}

// An application that quits on the third pass and records what it saw.
class CountingApp : public Application {
public:
    explicit CountingApp(bool idleWork = true) : idleWork(idleWork) {}
    Pending pending() override {
        Pending work;
        work.passNow = idleWork;
        return work;
    }
    bool handleEvent(SDL_Event& e) override {
        types.push_back(e.type);
        codes.push_back(e.type == SDL_USEREVENT ? e.user.code : 0);
        if (types.size() == 3) quit();
        return false;
    }
    void open() { setVideoMode(32, 32, 32); }
    bool idleWork;
    std::vector<int> types, codes;
};

// The dummy driver has no X connection to sleep on: an application with
// nothing pending gets its idle passes all the same.
TEST(Application, LoopMakesIdleEventsAndStopsAfterTheQuitPass) {
    for (bool idleWork : {true, false}) {
        SCOPED_TRACE(idleWork ? "idle passes have work" : "nothing pending");
        CountingApp app(idleWork);
        app.open();
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_a;
        ASSERT_EQ(SDL_PushEvent(&key), 0);

        Uint32 start = SDL_GetTicks();
        app.run();
        Uint32 elapsed = SDL_GetTicks() - start;

        // The key and the idle event that ends its pass, then a pass of its own.
        ASSERT_EQ(app.types.size(), 3u);
        EXPECT_EQ(app.types[0], SDL_KEYDOWN);
        EXPECT_EQ(app.types[1], SDL_USEREVENT);
        EXPECT_EQ(app.codes[1], IDLE_EVENT);
        EXPECT_EQ(app.codes[2], IDLE_EVENT);
        EXPECT_GE(elapsed, 20u);  // every pass, the quitting one too, sleeps 10 ms
    }
}

// A click after a burst of pointer motion is handled in the same pass as the
// motion, which reaches the widgets as one event at its last position.
TEST(Application, EveryQueuedEventIsHandledInOnePassAndMotionIsMerged) {
    CountingApp app;
    app.open();
    // SDL 1.2's own queue takes up to 128 pushed events.
    for (int n = 0; n < 100; ++n) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Uint16>(n % 30);
        ASSERT_EQ(SDL_PushEvent(&motion), 0) << n;
    }
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    ASSERT_EQ(SDL_PushEvent(&press), 0);
    app.run();
    ASSERT_EQ(app.types.size(), 3u);
    EXPECT_EQ(app.types[0], SDL_MOUSEMOTION);
    EXPECT_EQ(app.types[1], SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(app.codes[2], IDLE_EVENT);
}

TEST(ApplicationDeathTest, RunWithoutAScreenStops) {
    EXPECT_DEATH(
        {
            CountingApp app;
            app.run();
        },
        "\"screen != NULL\", file application\\.cpp");
}

TEST(ProgramDirectory, DirectoryPartOfArgv0) {
    EXPECT_EQ(directoryPart("/usr/local/games/go/run"), "/usr/local/games/go");
    EXPECT_EQ(directoryPart("bin/run"), "bin");
    EXPECT_EQ(directoryPart("/run"), "");
    EXPECT_EQ(directoryPart("run"), "");
}

}  // namespace

namespace {

std::string currentDirectory() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

TEST(ProgramDirectory, ChangesToTheProgramsDirectory) {
    const std::string start = currentDirectory();
    const std::string exeDir = VOREL_BUILD_DIR "/tests";

    changeToProgramDirectory("/usr/bin/vorel");
    EXPECT_EQ(currentDirectory(), "/usr/bin");
    changeToProgramDirectory("/vorel");  // empty directory part: stays
    EXPECT_EQ(currentDirectory(), "/usr/bin");
    changeToProgramDirectory("vorel_tests");  // started through PATH: found from /proc/self/exe
    EXPECT_EQ(currentDirectory(), exeDir);
    changeToProgramDirectory("../tests/run");  // relative to the current directory
    EXPECT_EQ(currentDirectory(), exeDir);

    ASSERT_EQ(chdir(start.c_str()), 0);
}

}  // namespace
