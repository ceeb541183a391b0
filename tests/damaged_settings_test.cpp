// Settings files damaged as users and old versions leave them: every line
// the program cannot use is one line of text naming the file and the line,
// the game starts on a safe value where there is one, and nothing aborts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginetesting.h"
#include "game/gamesetup.h"
#include "game/settingsmistakes.h"
#include "settings/options.h"

namespace {

// One damaged file and everything that must be said about it. The lines are compared whole and in
// order, so a message too many fails the case just as a missing one does.
struct DamagedCase {
    const char* name;
    std::string text;                 // after "computer1 gnugo\ncontroller 1\n" unless it starts with "!"
    std::vector<std::string> lines;   // FILE stands for the file's name
    // False when no engine is set that could referee; no replacement value can help then.
    bool playable;
};

const std::string SEATED = "computer1 gnugo\ncontroller 1\n";
const char* const HUMAN_OR_ENGINE = "0 for a human, or 1 to 3 for an engine that is set";

const DamagedCase cases[] = {
    {"a seat without its engine", "white 2\n",
     {std::string("FILE, line 3: \"white 2\": white wants ") + HUMAN_OR_ENGINE +
      "; using \"white 0\" instead (fix or remove the line)"},
     true},
    {"a board too large", "boardsize 25\n",
     {"FILE, line 3: \"boardsize 25\": boardsize wants a board size from 5 to 21; using \"boardsize 19\" instead (fix "
      "or remove the line)"},
     true},
    {"a handicap of an old version", "handicap -1\n",
     {"FILE, line 3: \"handicap -1\": handicap wants 0 to 9 stones; using \"handicap 0\" instead (fix or remove the "
      "line)"},
     true},
    {"a komi finer than half points", "komi 6.25\n",
     {"FILE, line 3: \"komi 6.25\": komi wants a number of half points from -150 to 150, such as 6.5; using the "
      "rules' komi instead (fix or remove the line)"},
     true},
    {"a clock that is none", "time ten minutes\n",
     {"FILE, line 3: \"time ten minutes\": time wants off, SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS "
      "canadian PERIOD STONES; using \"time off\" instead (fix or remove the line)"},
     true},
    {"an analyst without its engine", "analyst 3\n",
     {"FILE, line 3: \"analyst 3\": analyst wants 0 for none, or 1 to 3 for an engine that is set; using \"analyst "
      "0\" instead (fix or remove the line)"},
     true},
    {"a whole-game analysis of no visits, a mistake of no points", "reviewvisits 0\nmistake 0\n",
     {"FILE, line 3: \"reviewvisits 0\": reviewvisits wants a number of visits from 2 to 100000; using "
      "\"reviewvisits 100\" instead (fix or remove the line)",
      "FILE, line 4: \"mistake 0\": mistake wants a number of points from 0.1 to 100, such as 3; using \"mistake 3\" "
      "instead (fix or remove the line)"},
     true},
    {"keys this version does not know", "# a comment\n\n  \ncolour blue\nvolume 7\n",
     {"FILE, line 6: unknown key \"colour\", skipped (fix or remove the line)",
      "FILE, line 7: unknown key \"volume\", skipped (fix or remove the line)"},
     true},
    {"values that are none", "boardsize nine\nruleset japanes\n",
     {"FILE, line 3: \"boardsize nine\": boardsize wants a board size from 5 to 21; the line is skipped (fix or "
      "remove it)",
      "FILE, line 4: \"ruleset japanes\": ruleset wants japanese or chinese; the line is skipped (fix or remove it)"},
     true},
    {"binary junk", std::string("\x7f" "ELF\x02\x01\x01\0\0junk\nboardsize 9\n", 26),
     {"FILE, line 3: unknown key \"\\x7fELF\\x02\\x01\\x01\\x00\\x00junk\", skipped (fix or remove the line)"}, true},
    {"a referee without its engine", "!computer1 gnugo\ncontroller 2\n",
     {"FILE, line 2: \"controller 2\": controller wants 1 to 3 for an engine that is set; using \"controller 1\" "
      "instead (fix or remove the line)"},
     true},
    {"no referee line", "!computer2 gnugo\nblack 2\n",
     {"controller is not set (controller, not set in FILE): controller wants 1 to 3 for an engine that is set; using "
      "\"controller 2\" instead (set it)"},
     true},
    {"no engine at all", "!boardsize 9\nblack 1\n",
     {std::string("FILE, line 2: \"black 1\": black wants ") + HUMAN_OR_ENGINE +
          "; using \"black 0\" instead (fix or remove the line)",
      "controller is not set (controller, not set in FILE): controller wants 1 to 3 for an engine that is set, and "
      "no engine is set: set computer1 to an engine's program and controller to 1"},
     false},
};

TEST(DamagedSettings, EachUnusableLineIsOneLineNamingTheFileAndTheLine) {
    TempDir dir;
    const std::string file = dir.path + "/settings";
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is written anew for each case, and the options below are new too, so
        // nothing carries over from the case before.
        writeFile(file, c.text[0] == '!' ? c.text.substr(1) : SEATED + c.text);
        Options options;
        options.loadFile(file);
        // The notes made while reading come first, and repairSettings then adds its own to the
        // same list, so the comparison covers both steps and their order.
        std::vector<std::string> lines = options.getNotes();
        const bool playable = repairSettings(options, lines);
        EXPECT_EQ(playable, c.playable);
        std::vector<std::string> expected;
        for (std::string line : c.lines) {
            // Replaces every FILE in the line. The search starts from the front again each time,
            // so it ends only because the path put in does not hold that word itself.
            for (size_t at; (at = line.find("FILE")) != std::string::npos;) line.replace(at, 4, file);
            expected.push_back(line);
        }
        EXPECT_EQ(lines, expected);
        // Without a referee there is no game to start, so the checks below would have nothing to
        // prove.
        if (!playable) continue;
        // What the game is then given, it can start with.
        EXPECT_EQ(boardsizeMistake(options), "");
        EXPECT_EQ(playerMistake(options), "");
        EXPECT_EQ(analystMistake(options), "");
        EXPECT_EQ(timeMistake(options), "");
        EXPECT_EQ(setupMistake(options), "");
        std::vector<std::string> again;
        // Repairs the same options a second time. A replacement that was itself out of range, or
        // that upset another key, would show up here as a new line.
        EXPECT_TRUE(repairSettings(options, again));
        EXPECT_EQ(again, std::vector<std::string>{}) << "a repaired value needs no second repair";
    }
}

}  // namespace
