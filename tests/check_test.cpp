#include "core/check.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckDeathTest, FailedCheckQuotesConditionAndFile) {
    int sz = 22;
    EXPECT_DEATH(VOREL_CHECK(sz <= 21), "check failed: \"sz <= 21\", file check_test\\.cpp, line [0-9]+");
}

TEST(CheckDeathTest, FatalExitsWithStatusOne) {
    EXPECT_EXIT(vorel::fatal("engine gone"), testing::ExitedWithCode(1), "vorel: engine gone");
}

TEST(Check, ThrowingHandlerTurnsStopsIntoExceptions) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    try {
        VOREL_CHECK(1 + 1 == 3);
        ADD_FAILURE() << "the check did not stop";
    } catch (const vorel::StopError& e) {
        EXPECT_EQ(e.kind, vorel::StopKind::Check);
        EXPECT_NE(std::string(e.what()).find("\"1 + 1 == 3\""), std::string::npos);
    }
    EXPECT_THROW(vorel::fatal("x"), vorel::StopError);
}

// A scope left by the stop itself still puts the handler before it back.
TEST(Check, ScopedHandlerIsRestoredWhenItsScopeIsLeftByAStop) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    try {
        const vorel::ScopedStopHandler inner([](vorel::StopKind, const std::string&) { throw 7; });
        vorel::fatal("inner");
    } catch (int) {
    }
    EXPECT_THROW(vorel::fatal("outer"), vorel::StopError);
}

}  // namespace
