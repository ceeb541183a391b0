#include "game/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginetesting.h"
#include "stop_capture.h"

namespace {

using namespace std::chrono_literals;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// The lines as the engines send them, and what is read of them.
TEST(ParseAnalysis, LinesOfEitherEngine) {
    struct Case {
        const char* what;
        std::string line;
        bool blackToMove, leelaZero, parses;
        std::vector<std::string> moves;  // by order
        double winrate;                  // the best's
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"KataGo, best first", "info move D4 visits 11 winrate 0.453 scoreMean -0.48 scoreLead -0.48 order 0 pv D4 C5 "
                               "info move Q16 visits 9 winrate 0.44 scoreLead -1.25 order 1 pv Q16",
         true, false, true, {"D4", "Q16"}, 0.453, "B 45% -0.5"},
        {"orders out of line, fields moved, unknown ones added",
         "info order 1 winrate 0.2 move C3 visits 4 newField 7 8 pvVisits 4 2 info visits 20 pv E5 E6 order 0 "
         "scoreLead 3.25 move e5 winrate 0.75 isSymmetryOf D4",
         false, false, true, {"E5", "C3"}, 0.75, "W 75% +3.2"},
        {"Leela Zero's integers", "info move Q16 visits 30 winrate 4720 prior 1234 lcb 4600 order 0 pv Q16 D4", true,
         true, true, {"Q16"}, 0.472, "B 47%"},
        {"moves off the board, passes and doubles left out",
         "info move Z30 visits 3 order 0 info move pass visits 2 order 1 info move C3 visits 1 order 2 "
         "info move C3 visits 9 order 3",
         true, false, true, {"C3"}, 0, "B 0%"},
        {"junk", "info move visits winrate nan order -3 pv pv", true, false, false, {}, 0, ""},
        {"no info at all", "= D4\n", true, false, false, {}, 0, ""},
        {"a win rate out of range", "info move D4 winrate 7 visits 1", true, false, true, {"D4"}, 1, "B 100%"},
    };
    for (const Case& c : cases) {
        AnalysisReading reading;
        ASSERT_EQ(parseAnalysis(c.line, 19, c.blackToMove, c.leelaZero, reading), c.parses) << c.what;
        if (!c.parses) continue;
        std::vector<std::string> moves;
        for (const auto& candidate : reading.candidates) moves.push_back(toString(candidate.move));
        EXPECT_EQ(moves, c.moves) << c.what;
        EXPECT_NEAR(reading.candidates.front().winrate, c.winrate, 1e-9) << c.what;
        EXPECT_EQ(reading.summary(c.blackToMove), c.summary) << c.what;
    }
}

TEST(ParseAnalysis, OwnershipFromTheTopForTheSideToMove) {
    // 5 x 5: the top row is black's for the side to move, the rest white's.
    std::string line = "info move C3 visits 1 order 0 pv C3 ownership";
    for (int i = 0; i < 25; ++i) line += i < 5 ? " 1" : " -0.5";
    AnalysisReading black, white;
    ASSERT_TRUE(parseAnalysis(line, 5, true, false, black));
    ASSERT_TRUE(parseAnalysis(line, 5, false, false, white));
    ASSERT_EQ(black.ownership.size(), 25u);
    EXPECT_EQ(black.ownership[4 * 5 + 2], 1.0f);   // row 5, the top
    EXPECT_EQ(black.ownership[0], -0.5f);          // A1
    EXPECT_EQ(white.ownership[4 * 5 + 2], -1.0f);  // white to move: white's
    // Too few values, or junk among them: no map.
    AnalysisReading cut;
    ASSERT_TRUE(parseAnalysis("info move C3 visits 1 ownership 0.5 0.5 x", 5, true, false, cut));
    EXPECT_TRUE(cut.ownership.empty());
}

TEST(ParseAnalysis, FairShareOfVisits) {
    AnalysisReading reading;
    std::string line;
    const int visits[] = {500, 300, 100, 60, 20, 10, 5};
    for (int i = 0; i < 7; ++i)
        line += "info move " + std::string(1, "ABCDEFG"[i]) + "1 visits " + std::to_string(visits[i]) + " order " +
                std::to_string(i) + " ";
    ASSERT_TRUE(parseAnalysis(line, 9, true, false, reading));
    // A twentieth of 995 is 49.75: the four with 60 visits or more.
    EXPECT_EQ(reading.shown().size(), 4u);
    EXPECT_EQ(reading.shown(2).size(), 2u);
}

// A session on the scripted engine: the stream is started on the position,
// its lines read, stopped before anything else is sent, started again.
TEST(Analysis, StreamsStopsAndStartsAgain) {
    TempDir dir;
    const std::string engine = scriptedEngine(dir, "analyst");
    CaptureStdout();
    {
        GTP gtp(engine, 2000ms);
        Analysis analysis(&gtp, 19);
        EXPECT_FALSE(analysis.step("start", true));  // off: nothing sent
        analysis.toggle();
        analysis.step("start", true);
        while (!analysis.reading()) {
            gtp.awaitOutput();
            analysis.step("start", true);
        }
        EXPECT_EQ(toString(analysis.reading()->candidates.at(0).move), "D4");
        EXPECT_EQ(analysis.reading()->summary(true), "B 60% +2.5");
        gtp.moveBlack(Vertex(3, 3));  // stops the stream first
        EXPECT_TRUE(analysis.step("after D4", false));  // a new position: the old reading goes
        EXPECT_EQ(analysis.reading(), nullptr);
        // Back to the first position: its reading is kept, and shown at once.
        EXPECT_TRUE(analysis.step("start", true, false));
        ASSERT_NE(analysis.reading(), nullptr);
        EXPECT_EQ(toString(analysis.reading()->candidates.at(0).move), "D4");
        analysis.toggle();
        gtp.quit();
    }
    const std::string trace = GetCapturedStdout();
    EXPECT_NE(trace.find("o0 kata-analyze b 25 ownership true\no\ni(1 analysis lines)\no1 black D4\n"
                         "o2 kata-analyze w 25 ownership true\no\ni("),
              std::string::npos)
        << trace;
    const std::vector<std::string> got = received(dir, "analyst");
    const std::vector<std::string> sent = {"0 kata-analyze b 25 ownership true", "", "1 black D4",
                                           "2 kata-analyze w 25 ownership true", "", "quit"};
    EXPECT_EQ(got, sent);
}

// Malformed lines and lines of 1 MiB are read and skipped or used; an
// analyst that knows neither command (GNU Go) leaves the analysis off with
// one line; one that does not end its stream when stopped is a clear stop.
TEST(Analysis, WhatTheAnalystSends) {
    TempDir dir;
    const std::string junk = scriptedEngine(
        dir, "junk",
        "kata-analyze =%n\\ninfo info info move\\n\\M\x01" "\xff junk\\n\\Minfo move Q16 visits 3 order 0\\n\n");
    CaptureStdout();
    {
        GTP gtp(junk, 2000ms);
        Analysis analysis(&gtp, 19);
        analysis.toggle();
        for (int passes = 0; passes < 200; ++passes) {
            analysis.step("start", true);
            if (analysis.reading() && toString(analysis.reading()->candidates.at(0).move) == "Q16") break;
            gtp.awaitOutput();
        }
        ASSERT_NE(analysis.reading(), nullptr);
        EXPECT_EQ(toString(analysis.reading()->candidates.at(0).move), "Q16");
        gtp.moveBlack(Vertex(3, 3));
        EXPECT_EQ(gtp.cmd_getVertex(Vertex(3, 3)), Board::BLACK);  // in step after it all
        gtp.quit();
    }
    const std::string junkTrace = GetCapturedStdout();
    EXPECT_NE(junkTrace.find("i(5 analysis lines)"), std::string::npos) << junkTrace.substr(0, 2000);

    CaptureStdout();
    CaptureStderr();
    {
        GTP gnugo(GNUGO_FAST);
        gnugo.boardsize(19);
        Analysis analysis(&gnugo, 19);
        analysis.toggle();
        while (analysis.isOn()) {
            analysis.step("start", true);
            if (analysis.isOn()) gnugo.awaitOutput();
        }
        analysis.toggle();  // stays off
        EXPECT_FALSE(analysis.isOn());
        EXPECT_EQ(gnugo.cmd_getVertex(Vertex(3, 3)), Board::EMPTY);
        gnugo.quit();
    }
    const std::string trace = GetCapturedStdout();
    EXPECT_NE(trace.find("o1 kata-analyze b 25 ownership true\ni? unknown command\no2 lz-analyze b 25\n"
                         "i? unknown command\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(GetCapturedStderr(),
              "vorel: the analyst \"" + GNUGO_FAST +
                  "\" answered \"? unknown command\" to \"kata-analyze\" and to \"lz-analyze\"; it gives no live "
                  "analysis, so the analysis stays off\n");

    const std::string deaf = scriptedEngine(dir, "deaf", "kata-analyze =%n\\ninfo move D4 visits 1\\n\\h\n");
    CaptureStdout();
    std::string message = testing_stops::stopMessage([&] {
        GTP gtp(deaf, 300ms);
        Analysis analysis(&gtp, 19);
        analysis.toggle();
        while (!analysis.reading()) {
            analysis.step("start", true);
            if (!analysis.reading()) gtp.awaitOutput();
        }
        gtp.moveBlack(Vertex(3, 3));
    });
    GetCapturedStdout();
    EXPECT_EQ(message, "the engine \"" + deaf +
                           "\" did not end its answer to \"0 kata-analyze b 25 ownership true\" within 0.3 seconds "
                           "of being stopped");
}

}  // namespace
