/*
 * Checks how Options reads settings: the defaults, the parsing of numbers, texts and rule sets,
 * the search for a settings file, and the report of where a key was set. Parsing tests feed text
 * through a stream. Those that search for files build a temporary directory, make it or a
 * directory in it the working one, and set XDG_CONFIG_HOME before calling load(), so the settings
 * of whoever runs the tests stay out. Loading adds to what an Options already holds, and a later
 * usable line replaces an earlier one.
 */
#include "settings/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "enginetesting.h"

namespace {

Options read(const std::string& text) {
    Options opt;
    std::istringstream in(text);
    opt.load(in);
    return opt;
}

TEST(Options, Defaults) {
    Options opt;
    EXPECT_EQ(opt.getBoardsize(), 19);
    EXPECT_EQ(opt.getHandicap(), 0);
    EXPECT_EQ(opt.getBlackplayer(), 0);
    EXPECT_EQ(opt.getWhiteplayer(), 0);
    EXPECT_EQ(opt.getController(), 0);
    EXPECT_EQ(opt.getRulset(), 0);
    EXPECT_EQ(opt.getGraphicsFile(), "");
    EXPECT_EQ(opt.getRecords(), "");
    EXPECT_EQ(opt.getTime(), "");
    for (int n : {-1, 0, 1, 2, 3, 4}) EXPECT_EQ(opt.getComputer(n), "");
    // Comparing addresses shows that a number outside 1 to 3 yields a reference to the one shared
    // empty string, and not to a temporary.
    EXPECT_EQ(&opt.getComputer(0), &Options::empty);
    EXPECT_EQ(&opt.getComputer(4), &Options::empty);
}

// Holds the five numbers expected after text was read into a fresh Options, including those the
// text leaves alone.
struct NumberCase {
    const char* text;
    int boardsize, handicap, black, white, controller;
};

// Each text is read on top of the defaults: boardsize 19, handicap 0, players 0.
const NumberCase numberCases[] = {
    {"boardsize 265\nhandicap -1\n", 9, -1, 0, 0, 0},            // low 8 bits of the size
    {"black 2\nwhite 3\ncontroller 1\n", 19, 0, 2, 3, 1},
    {"boardsize 13\r\nblack 1\r\n", 13, 0, 1, 0, 0},             // CRLF line ends
    {"black 1\nblack 2\n", 19, 0, 2, 0, 0},                      // the last line wins
    {"boardsize\t9\nblack\t1\n", 19, 0, 0, 0, 0},                // a tab does not split
    {"boardsize  9\nblack -2\nwhite 7\n", 9, 0, -2, 7, 0},       // blanks before a number; no range test
    {"boardsize 9x\nwhite 2 3\n", 9, 0, 0, 2, 0},                // digits then other text
    {"boardsize 9\nboardsize nine\nblack 1\nblack\n", 9, 0, 1, 0, 0},  // no number: value kept
    {"boardsize 9\nboardsize 99999999999\n", 9, 0, 0, 0, 0},     // too large: value kept
    {"Boardsize 9\n# black 1\n\nblackplayer 1\n", 19, 0, 0, 0, 0},  // unknown keys
    {"handicap 4", 19, 4, 0, 0, 0},                              // last line without newline
};

TEST(Options, NumericSettings) {
    for (const NumberCase& c : numberCases) {
        // A new Options for each case keeps values from leaking into the next one, which matters
        // because unusable lines keep the old value.
        Options opt = read(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(opt.getBoardsize(), c.boardsize);
        EXPECT_EQ(opt.getHandicap(), c.handicap);
        EXPECT_EQ(opt.getBlackplayer(), c.black);
        EXPECT_EQ(opt.getWhiteplayer(), c.white);
        EXPECT_EQ(opt.getController(), c.controller);
    }
}

TEST(Options, TextSettingsKeepEveryByte) {
    // The key ends at the first blank and the rest of the line is the value as it stands. That is
    // why the two blanks after computer3 leave " lead" and the carriage return stays in "two\r". A
    // bare "graphics" empties the setting, whereas a number key without a number keeps its value.
    Options opt = read("computer1 /opt/my engines/gnugo\ncomputer2 two\r\ncomputer3  lead\ngraphics theme.vgf\n"
                       "records my games\ntime 600 byoyomi 30 5\n");
    EXPECT_EQ(opt.getComputer(1), "/opt/my engines/gnugo");
    EXPECT_EQ(opt.getComputer(2), "two\r");
    EXPECT_EQ(opt.getComputer(3), " lead");
    EXPECT_EQ(opt.getGraphicsFile(), "theme.vgf");
    EXPECT_EQ(opt.getRecords(), "my games");
    EXPECT_EQ(opt.getTime(), "600 byoyomi 30 5");
    EXPECT_EQ(read("graphics theme.vgf\ngraphics\n").getGraphicsFile(), "");
    EXPECT_EQ(read("time 600\ntime off\n").getTime(), "");  // the clock an earlier line set, taken back
}

TEST(Options, RuleSet) {
    // Japanese is 0, which is also the default, and Chinese is 1. An unknown name changes nothing:
    // "go" after "chinese" stays at 1, while "chinese\r" on a fresh Options stays at 0.
    EXPECT_EQ(read("ruleset chinese\n").getRulset(), 1);
    EXPECT_EQ(read("ruleset chinese\nruleset japanese\n").getRulset(), 0);
    EXPECT_EQ(read("ruleset chinese\nruleset go\n").getRulset(), 1);
    EXPECT_EQ(read("ruleset chinese\r\n").getRulset(), 0);  // "chinese\r" is no rule set
}

TEST(Options, LoadReadsTheSettingsFileOfTheWorkingDirectory) {
    TempDir dir;
    WorkingDirectory cd(dir.path);
    // Points the search for user settings at a directory without vorel/settings, so load() goes on
    // to the working directory.
    EnvironmentVariable noUserSettings("XDG_CONFIG_HOME", dir.path.c_str());
    Options opt;
    opt.load();  // no file: nothing changes
    EXPECT_EQ(opt.getBoardsize(), 19);
    EXPECT_EQ(opt.getController(), 0);

    writeFile(dir.path + "/.Vorel", "boardsize 9\ncontroller 2\n");
    // The same object is loaded again, now that the file exists; the first call must have left it
    // at its defaults.
    opt.load();
    EXPECT_EQ(opt.getBoardsize(), 9);
    EXPECT_EQ(opt.getController(), 2);
}

TEST(Options, ShippedSettingsPitAHumanAgainstGnuGo) {
    TempDir dir;
    // VOREL_SOURCE_DIR is a string literal from the build, joined to the path that follows it by
    // the preprocessor's neighbouring-literal rule.
    std::filesystem::copy_file(VOREL_SOURCE_DIR "/dist/.Vorel", dir.path + "/.Vorel");
    WorkingDirectory cd(dir.path);
    EnvironmentVariable noUserSettings("XDG_CONFIG_HOME", dir.path.c_str());
    Options opt;
    opt.load();
    EXPECT_EQ(opt.getBoardsize(), 19);
    EXPECT_EQ(opt.getBlackplayer(), 0);
    EXPECT_EQ(opt.getWhiteplayer(), 1);
    EXPECT_EQ(opt.getController(), 1);
    EXPECT_EQ(opt.getGraphicsFile(), "default.vgf");
    // The engine is named relative to the program's directory, where the
    // wrapper from engines/ is installed.
    ASSERT_EQ(opt.getComputer(1), "gnugo-fast");
    // X_OK asks whether the wrapper may be executed, so a script that lost its execute permission
    // fails here. The name is asserted beforehand because it becomes part of this path.
    EXPECT_EQ(access((VOREL_SOURCE_DIR "/engines/" + opt.getComputer(1)).c_str(), X_OK), 0);
}

// Where load() finds the settings: the user's own file first, else the one
// in the working directory (the program's directory by then).
TEST(Options, LoadPrefersTheUsersOwnSettings) {
    TempDir dir;
    const std::string home = dir.path + "/home", config = dir.path + "/config", program = dir.path + "/program";
    for (const std::string& d : {home + "/.config/vorel", config + "/vorel", program + "/cfg/vorel"})
        std::filesystem::create_directories(d);
    writeFile(program + "/.Vorel", "boardsize 13\n");
    WorkingDirectory cd(program);
    // An empty homeFile or configFile means that the file is not created. In the cases the sizes
    // tell the sources apart: 9 comes from the home directory, 11 from the config directory, 13
    // from the program's directory, and 19 is the default.
    struct Case {
        const char* what;
        std::optional<std::string> configHome;  // XDG_CONFIG_HOME, nullopt: unset
        std::string homeFile, configFile;
        int boardsize;
        std::string origin;
    } cases[] = {
        {"config home first", config, "boardsize 9\n", "boardsize 11\n", 11,
         "boardsize, in " + config + "/vorel/settings"},
        {"unset: ~/.config", std::nullopt, "boardsize 9\n", "boardsize 11\n", 9,
         "boardsize, in " + home + "/.config/vorel/settings"},
        {"empty: ~/.config", "", "boardsize 9\n", "", 9, "boardsize, in " + home + "/.config/vorel/settings"},
        {"relative: ignored", "cfg", "", "", 13, "boardsize, in " + program + "/.Vorel"},
        {"no user file", config, "", "", 13, "boardsize, in " + program + "/.Vorel"},
        {"an empty user file still wins", config, "", "# nothing\n", 19,
         "boardsize, not set in " + config + "/vorel/settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory tree is shared by the cases, so files of the previous case are removed
        // first; remove() accepts a file that is not there.
        std::filesystem::remove(home + "/.config/vorel/settings");
        std::filesystem::remove(config + "/vorel/settings");
        if (!c.homeFile.empty()) writeFile(home + "/.config/vorel/settings", c.homeFile);
        if (!c.configFile.empty()) writeFile(config + "/vorel/settings", c.configFile);
        // With XDG_CONFIG_HOME set to "cfg", this is the file a relative path would lead to from
        // the working directory. Following it would give size 7 and not the expected 13.
        writeFile(program + "/cfg/vorel/settings", "boardsize 7\n");
        EnvironmentVariable homeVariable("HOME", home.c_str());
        // A null pointer stands for an unset variable and differs from "", the case of a variable
        // that is set but empty.
        EnvironmentVariable configVariable("XDG_CONFIG_HOME", c.configHome ? c.configHome->c_str() : nullptr);
        Options opt;
        opt.load();
        EXPECT_EQ(opt.getBoardsize(), c.boardsize);
        EXPECT_EQ(opt.origin("boardsize"), c.origin);
    }
}

TEST(Options, OriginNamesWhereEachKeyWasSet) {
    TempDir dir;
    const std::string file = dir.path + "/my settings";
    writeFile(file, "boardsize 9\ngraphics a.vgf\nblack nine\nrecords off\n");
    Options opt;
    opt.loadFile(file);
    // Loaded after the file, so it replaces both the value of graphics and the origin kept for
    // that key. The origins of the other keys still name the file.
    opt.loadLine("graphics b.vgf", Options::commandLine);
    EXPECT_EQ(opt.getGraphicsFile(), "b.vgf");
    EXPECT_EQ(opt.origin("boardsize"), "boardsize, in " + file);
    EXPECT_EQ(opt.origin("graphics"), "graphics, on the command line");
    EXPECT_EQ(opt.origin("black"), "black, not set in " + file);  // a value it could not use
    EXPECT_EQ(opt.origin("controller"), "controller, not set in " + file);

    EnvironmentVariable noUserSettings("XDG_CONFIG_HOME", dir.path.c_str());
    WorkingDirectory cd(dir.path);
    Options none;
    none.load();
    // With neither file present, the text lists both places tried, in the order of the search.
    EXPECT_EQ(none.origin("controller"), "controller, not set, and no settings file was read (" + dir.path +
                                             "/vorel/settings, " + dir.path + "/.Vorel)");
    EXPECT_EQ(read("controller 1\n").origin("controller"), "controller");  // a stream has no name
}

TEST(OptionsDeathTest, ASettingsFileThatCannotBeReadStops) {
    TempDir dir;
    // A directory at the place of the user's file makes load() stop; it does not fall through to
    // the working directory as it does when nothing is there.
    std::filesystem::create_directories(dir.path + "/vorel/settings");  // exists, but is no file
    EnvironmentVariable userSettings("XDG_CONFIG_HOME", dir.path.c_str());
    EXPECT_EXIT(Options().load(), testing::ExitedWithCode(1),
                "vorel: cannot open the settings file \"" + dir.path + "/vorel/settings\": Is a directory");
    // loadFile() is given one definite path, so here a missing file ends the program, unlike in
    // load(). EXPECT_EXIT runs the statement in a child process and matches its error output
    // against the text as a regular expression.
    EXPECT_EXIT(Options().loadFile(dir.path + "/missing"), testing::ExitedWithCode(1),
                "vorel: cannot open the settings file \"" + dir.path + "/missing\": No such file or directory");
}

}  // namespace
