/*
 * Checks what a deliberate stop does in its two forms. Left alone it ends the process, so those
 * tests run it in a child process and look at the exit status and at what was written to stderr.
 * With a ScopedStopHandler in place the handler may throw instead, and the stop can be caught and
 * examined within the test itself.
 */
#include "core/check.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(CheckDeathTest, FailedCheckQuotesConditionAndFile) {
    int sz = 22;
    // The message quotes the condition as it is written, so the pattern expects sz and not 22. The
    // line number is left open.
    EXPECT_DEATH(VOREL_CHECK(sz <= 21), "check failed: \"sz <= 21\", file check_test\\.cpp, line [0-9]+");
}

// Every deliberate stop writes its line, then runs the hook that ends the
// engines, then exits with its own status.
TEST(CheckDeathTest, StopsWriteTheirLineRunTheHookAndExitWithTheirStatus) {
    struct Case {
        void (*stop)(const std::string&);
        int status;
    };
    for (const Case& c : {Case{vorel::fatal, 1}, Case{vorel::videoFailed, 2}}) {
        SCOPED_TRACE(c.status);
        // The hook is set inside the child process and so does not leak into other tests. The
        // anchors pin the whole of stderr, and with it the order of the two lines.
        EXPECT_EXIT(
            {
                vorel::setBeforeStop([] { std::fputs("engines ended\n", stderr); });
                c.stop("engine gone");
            },
            testing::ExitedWithCode(c.status), "^vorel: engine gone\nengines ended\n$");
    }
}

TEST(Check, ThrowingHandlerTurnsStopsIntoExceptions) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    try {
        VOREL_CHECK(1 + 1 == 3);
        // Reached only if the handler returned; without this line such a check would pass
        // unnoticed.
        ADD_FAILURE() << "the check did not stop";
    } catch (const vorel::StopError& e) {
        EXPECT_EQ(e.kind, vorel::StopKind::Check);
        EXPECT_NE(std::string(e.what()).find("\"1 + 1 == 3\""), std::string::npos);
    }
    EXPECT_THROW(vorel::fatal("x"), vorel::StopError);
    try {
        vorel::videoFailed("no display");
    } catch (const vorel::StopError& e) {
        EXPECT_EQ(e.kind, vorel::StopKind::Video);
    }
}

// A scope left by the stop itself still puts the handler before it back.
TEST(Check, ScopedHandlerIsRestoredWhenItsScopeIsLeftByAStop) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    try {
        // The inner handler throws an int, so the catch below cannot mistake it for the outer
        // handler's StopError.
        const vorel::ScopedStopHandler inner([](vorel::StopKind, const std::string&) { throw 7; });
        vorel::fatal("inner");
    } catch (int) {
    }
    EXPECT_THROW(vorel::fatal("outer"), vorel::StopError);
}

}  // namespace
