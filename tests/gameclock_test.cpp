// The clock's arithmetic as tables: each case a setting and black's moves,
// with whether each came in time and what the clock shows after it.

#include "game/gameclock.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/settingsmistakes.h"

namespace {

using Ms = GameClock::Ms;

TimeSettings settings(const std::string& text) {
    TimeSettings read;
    EXPECT_EQ(TimeSettings::parse(text, read), "") << text;
    return read;
}

struct Step {
    long thinking;      // ms black thought on the move
    bool inTime;        // play()'s answer
    const char* shown;  // black's clock after it
    long untilOut;      // how long black may think on its next move
};

struct Case {
    const char* what;
    const char* settings;
    std::vector<Step> steps;
};

TEST(GameClock, MovesAsTheRulesCountThem) {
    const std::vector<Case> cases{
        {"absolute", "10", {{3000, true, "0:07", 7000}, {6500, true, "0:01", 500}, {501, false, "0:00", 0}}},
        {"absolute, a move at exactly zero", "10", {{10000, true, "0:00", 0}, {1, false, "0:00", 0}}},
        {"byo-yomi: main time, then a period reset, one used up, one at exactly zero, the last used up",
         "60 byoyomi 5 3",
         {{59000, true, "0:01", 16000},
          {3000, true, "0:05 (3)", 15000},   // 1 s of main time, 2 s of the first period
          {4999, true, "0:05 (3)", 15000},   // the period comes back
          {7000, true, "0:05 (2)", 10000},   // one used up, 2 s into the next
          {5000, true, "0:05 (2)", 10000},   // exactly the period
          {10001, false, "0:00 (0)", 0}}},
        {"byo-yomi from the start", "0 byoyomi 30 1", {{30000, true, "0:30 (1)", 30000}, {30001, false, "0:00 (0)", 0}}},
        {"canadian: stones counted, the period reset after the last",
         "10 canadian 20 2",
         {{12000, true, "0:18 / 1", 18000},  // 2 s into the period, one stone of two played
          {5000, true, "0:20 / 2", 20000},   // the second stone: the period comes back
          {20000, true, "0:00 / 1", 0},      // exactly the period
          {1, false, "0:00 / 1", 0}}},
        {"canadian: the period runs out", "10 canadian 20 2", {{30001, false, "0:00 / 2", 0}}},
    };
    for (const Case& c : cases) {
        GameClock clock(settings(c.settings));
        for (size_t n = 0; n < c.steps.size(); ++n) {
            const Step& s = c.steps[n];
            SCOPED_TRACE(std::string(c.what) + ", move " + std::to_string(n + 1));
            EXPECT_EQ(clock.play(true, Ms(s.thinking)), s.inTime);
            EXPECT_EQ(clock.text(clock.left(true)), s.shown);
            EXPECT_EQ(clock.untilOut(true), Ms(s.untilOut));
        }
        // White's clock did not run.
        EXPECT_EQ(clock.left(false).main, GameClock(settings(c.settings)).left(false).main) << c.what;
    }
}

// What the player sees while a side thinks, and when the loop must wake to redraw it.
TEST(GameClock, ShowsTheThinkingSideAndWhenItsClockNextChanges) {
    struct Row {
        const char* settings;
        long played;    // black's one move before, ms (-1: none)
        long thinking;  // ms on the move now
        const char* shown;
        long untilChange;
    };
    const std::vector<Row> rows{
        {"600", -1, 0, "10:00", 1000},
        {"600", -1, 1500, "9:59", 500},
        {"600", -1, 599999, "0:01", 1},
        {"10", -1, 10000, "0:00", 1},  // at zero it changes as the time runs out
        {"10", -1, 10001, "0:00", 0},  // out
        {"60 byoyomi 30 5", 60000, 3000, "0:27 (5)", 1000},
        {"60 byoyomi 30 5", 60000, 30500, "0:30 (4)", 500},  // a period used up, the next begun
        {"600 canadian 300 25", 600000, 48000, "4:12 / 25", 1000},
    };
    for (const Row& r : rows) {
        GameClock clock(settings(r.settings));
        if (r.played >= 0) clock.play(true, Ms(r.played));
        SCOPED_TRACE(std::string(r.settings) + ", thinking " + std::to_string(r.thinking));
        EXPECT_EQ(clock.text(clock.left(true, Ms(r.thinking))), r.shown);
        EXPECT_EQ(clock.untilChange(true, Ms(r.thinking)), Ms(r.untilChange));
    }
}

// Where a move leaves the clock is what a record keeps and gives back.
TEST(GameClock, RecordsWhereAMoveLeftItAndPlaysOnFromThere) {
    struct Row {
        const char* settings;
        long thinking;
        long recordedMs;     // the time left the record keeps
        int recordedCount;   // the overtime count it keeps, -1 in main time
        const char* restored;  // the clock after restoring those
    };
    const std::vector<Row> rows{
        {"60", 12500, 47500, -1, "0:48"},
        {"60 byoyomi 5 3", 62000, 3000, 3, "0:05 (3)"},  // the period left at the move; it comes back
        {"60 byoyomi 5 3", 68000, 2000, 2, "0:05 (2)"},
        {"60 canadian 20 2", 65000, 15000, 1, "0:15 / 1"},
        {"60 canadian 20 2", 60000, 0, -1, "0:20 / 2"},  // main time used up exactly: overtime next
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.settings) + ", thinking " + std::to_string(r.thinking));
        GameClock clock(settings(r.settings));
        GameClock::Left played;
        EXPECT_TRUE(clock.play(true, Ms(r.thinking), &played));
        const Ms kept = played.overtime ? played.period : played.main;
        EXPECT_EQ(kept, Ms(r.recordedMs));
        EXPECT_EQ(played.overtime ? played.count : -1, r.recordedCount);
        GameClock opened(settings(r.settings));
        opened.restore(false, kept, played.overtime ? std::optional<int>(played.count) : std::nullopt);
        EXPECT_EQ(opened.text(opened.left(false)), r.restored);
        EXPECT_EQ(opened.untilOut(false), clock.untilOut(true));
    }
}

TEST(TimeSettings, ReadsTheThreeFormsAndNamesWhatIsWrong) {
    struct Row {
        const char* text;
        const char* mistake;  // the start of parse's answer; "" when it parses
        const char* overtime;
    };
    const std::vector<Row> rows{
        {"600", "", ""},
        {"600 byoyomi 30 5", "", "5x30 byo-yomi"},
        {"600 canadian 300 25", "", "25/300 Canadian"},
        {"0 byoyomi 30 5", "", "5x30 byo-yomi"},
        {"", "\"\" is no time", ""},
        {"ten", "\"ten\" is no time", ""},
        {"-5", "\"-5\" is no time", ""},
        {"0", "\"0\" gives no time at all", ""},
        {"600 byoyomi 30", "\"600 byoyomi 30\" is no time", ""},
        {"600 fischer 30 5", "\"600 fischer 30 5\" names no overtime (\"fischer\")", ""},
        {"600 byoyomi 0 5", "\"600 byoyomi 0 5\" needs a period", ""},
        {"600 canadian 300 x", "\"600 canadian 300 x\" needs a period", ""},
        {"99999999999", "\"99999999999\" is no time", ""},
    };
    for (const Row& r : rows) {
        TimeSettings read;
        const std::string mistake = TimeSettings::parse(r.text, read);
        EXPECT_EQ(mistake.substr(0, std::string(r.mistake).size()), r.mistake) << r.text;
        EXPECT_EQ(mistake.empty(), std::string(r.mistake).empty()) << r.text;
        if (mistake.empty()) {
            EXPECT_EQ(read.overtimeText(), r.overtime) << r.text;
        }
    }
}

}  // namespace

// A `time` line that is no clock is named with where it was set.
TEST(TimeSettings, AMistakeInTheSettingsNamesTheKey) {
    Options options;
    EXPECT_EQ(timeMistake(options), "");
    options.loadLine("time 600 byoyomi 30 5", Options::commandLine);
    EXPECT_EQ(timeMistake(options), "");
    options.loadLine("time 10 minutes", Options::commandLine);
    EXPECT_EQ(timeMistake(options),
              "time \"10 minutes\" is no time: write SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian "
              "PERIOD STONES (time, on the command line)");
}
