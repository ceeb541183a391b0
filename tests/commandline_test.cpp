// The command line: every option, how each becomes a settings line, the
// paths it makes absolute, and every mistake it refuses before anything starts.

#include "app/commandline.h"

#include <gtest/gtest.h>

#include <sstream>

#include "enginetesting.h"
#include "settings/options.h"

namespace {

using Action = CommandLine::Action;
using Lines = std::vector<std::string>;

// The parser is given the directory instead of asking the system, so the expected paths do not
// depend on where the tests run.
const std::string WD = "/home/ann/games";

// Builds an argv as main would get it. The program's name is inserted before any pointer is taken,
// because an insertion can move the strings. The nullptr ends the array but is not counted in
// argc. The strings end with this call, so the result must not point into them.
CommandLine parse(Lines args, const std::string& workingDirectory = WD) {
    args.insert(args.begin(), "vorel");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(args.size()), argv.data(), workingDirectory);
}

// The overrides are whole settings lines in the order of the options. An empty settingsFile or
// record means that the command line named none.
struct Case {
    Lines args;
    Lines overrides;
    std::string settingsFile;
    std::string record;
};

// Numbers are written back in plain form, so +09 becomes 9. A repeated option adds a second line
// and leaves the first in place. Engines and themes are joined to the working directory only if
// they hold a slash, while settings files, game records and record folders are joined whenever
// they are relative. Joining is plain text: ./ and ../ stay in the path. After a bare -- even
// --size is a file name.
const Case playCases[] = {
    {{}, {}, "", ""},
    {{"--size", "9"}, {"boardsize 9"}, "", ""},
    {{"--size=+09"}, {"boardsize 9"}, "", ""},
    {{"--size", "5"}, {"boardsize 5"}, "", ""},  // both ends of the range
    {{"--size", "21"}, {"boardsize 21"}, "", ""},
    {{"--black", "human", "--white", "2"}, {"black 0", "white 2"}, "", ""},
    {{"--black", "3", "--white", "human"}, {"black 3", "white 0"}, "", ""},
    {{"--controller", "1"}, {"controller 1"}, "", ""},
    {{"--controller", "3"}, {"controller 3"}, "", ""},
    {{"--engine1", "gnugo-fast"}, {"computer1 gnugo-fast"}, "", ""},  // no slash: the program's directory
    {{"--engine2", "bin/my engine"}, {"computer2 " + WD + "/bin/my engine"}, "", ""},
    {{"--engine3", "/usr/games/gnugo"}, {"computer3 /usr/games/gnugo"}, "", ""},
    {{"--theme", "plain.vgf"}, {"graphics plain.vgf"}, "", ""},
    {{"--theme=./mine.vgf"}, {"graphics " + WD + "/./mine.vgf"}, "", ""},
    {{"--records", "off"}, {"records off"}, "", ""},
    {{"--time", "600 byoyomi 30 5"}, {"time 600 byoyomi 30 5"}, "", ""},
    {{"--time", "10"}, {"time 10"}, "", ""},
    {{"--time", "off"}, {"time off"}, "", ""},
    {{"--records", "sgf"}, {"records " + WD + "/sgf"}, "", ""},  // a folder is the user's, slash or not
    {{"--komi", "7.5"}, {"komi 7.5"}, "", ""},
    {{"--komi=-3", "--komi", "0"}, {"komi -3", "komi 0"}, "", ""},
    {{"--handicap", "4"}, {"handicap 4"}, "", ""},
    {{"--handicap", "+09"}, {"handicap 9"}, "", ""},
    {{"--handicap", "1"}, {"handicap 1"}, "", ""},  // one stone: none, as in the settings
    {{"--ruleset", "chinese"}, {"ruleset chinese"}, "", ""},
    {{"-s", "my.settings"}, {}, WD + "/my.settings", ""},
    {{"-s/etc/vorel"}, {}, "/etc/vorel", ""},
    {{"--settings", "../s"}, {}, WD + "/../s", ""},
    {{"game.sgf"}, {}, "", WD + "/game.sgf"},
    {{"/tmp/g.sgf", "--si", "13"}, {"boardsize 13"}, "", "/tmp/g.sgf"},  // options after it; an abbreviation
    {{"--size", "9", "--size", "13"}, {"boardsize 9", "boardsize 13"}, "", ""},  // the last one wins
    {{"--", "--size"}, {}, "", WD + "/--size"},
};

TEST(CommandLine, EveryOptionBecomesItsSettingsLine) {
    for (const Case& c : playCases) {
        std::string args;
        // The brackets show where each argument begins and ends, so that "600 byoyomi 30 5" is
        // seen to be one argument and an empty one is still visible.
        for (const std::string& a : c.args) args += " [" + a + "]";
        SCOPED_TRACE(args);
        CommandLine line = parse(c.args);
        // If a case is refused by surprise, the parser's own reason is printed with the failure.
        EXPECT_EQ(line.action, Action::Play) << line.mistake;
        EXPECT_EQ(line.overrides, c.overrides);
        EXPECT_EQ(line.settingsFile, c.settingsFile);
        EXPECT_EQ(line.record, c.record);
    }
}

TEST(CommandLine, NamesFromTheRootDirectoryGetOneSlash) {
    // The root directory already ends in a slash, so joining it like any other would give
    // //tmp/g.sgf.
    EXPECT_EQ(parse({"tmp/g.sgf"}, "/").record, "/tmp/g.sgf");
    EXPECT_EQ(parse({"--theme", "t/x.vgf"}, "/").overrides, Lines{"graphics /t/x.vgf"});
}

// The flag is kept in a field of its own and adds no settings line, so the overrides hold the
// board size alone.
TEST(CommandLine, ShowStopsIsAFlagThatPlays) {
    EXPECT_FALSE(parse({}).showStops);
    const CommandLine line = parse({"--show-stops", "--size", "9"});
    EXPECT_TRUE(line.showStops);
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_EQ(line.overrides, std::vector<std::string>{"boardsize 9"});
}

TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    EXPECT_EQ(parse({"-h"}).action, Action::Help);
    // Reading ends at --help, so the unknown option behind it is never reported. The reverse order
    // below is a mistake, since --bogus is met first.
    EXPECT_EQ(parse({"--size", "9", "--help", "--bogus"}).action, Action::Help);
    EXPECT_EQ(parse({"--version"}).action, Action::Version);

    // An abbreviation is accepted when only one option begins with it; --e, which fits several, is
    // refused in the table of mistakes.
    EXPECT_EQ(parse({"--vers"}).action, Action::Version);
    EXPECT_EQ(parse({"--bogus", "--help"}).action, Action::Mistake);  // read in order

    std::ostringstream out, err;
    EXPECT_EQ(parse({"--help"}).answer(out, err), 0);
    EXPECT_EQ(out.str(), usageText);
    EXPECT_EQ(err.str(), "");
    // Both answers go into the same stream, so the usage text has to be emptied out before the
    // version is compared.
    out.str("");
    EXPECT_EQ(parse({"--version"}).answer(out, err), 0);
    EXPECT_EQ(out.str(), "vorel " VOREL_VERSION "\n");
    EXPECT_EQ(err.str(), "");
}

// The line is kept without the leading "vorel: " and the usage text behind it, which the test adds
// to every case.
struct MistakeCase {
    Lines args;
    std::string line;
};

// A value is first tested for being a number, then for its range, and the two give different
// messages; 99999999999 already fails the first. The range must be tested on the full number: cut
// to 8 bits, 257 would become 1 and pass as a controller. Words are matched with their case, so
// Human and Chinese are refused. A newline inside an argument is shown as \x0a, which keeps each
// message on one line.
const MistakeCase mistakeCases[] = {
    {{"--bogus"}, "unknown option \"--bogus\""},
    {{"--bogus=1"}, "unknown option \"--bogus\""},
    {{"-x"}, "unknown option \"-x\""},
    {{"-\n"}, "unknown option \"-\\x0a\""},
    {{"--theme=a", "-xh"}, "unknown option \"-x\""},  // not the long option before it
    {{"--e", "x"}, "ambiguous option \"--e\""},
    {{"--help=1"}, "--help takes no value"},
    {{"--version=yes"}, "--version takes no value"},
    {{"--show-stops=1"}, "--show-stops takes no value"},
    {{"--size"}, "--size needs a value"},
    {{"--size="}, "--size needs a value"},
    {{"--theme", ""}, "--theme needs a value"},
    {{"-s"}, "-s needs a value"},
    {{"--settings="}, "--settings needs a value"},
    {{"--engine1"}, "--engine1 needs a value"},
    {{"--size", "nine"}, "--size wants a number, not \"nine\""},
    {{"--size", "9x"}, "--size wants a number, not \"9x\""},
    {{"--size", " 9"}, "--size wants a number, not \" 9\""},
    {{"--size", "99999999999"}, "--size wants a number, not \"99999999999\""},
    {{"--controller", "one"}, "--controller wants a number, not \"one\""},
    // Out of range: a settings line would keep the low 8 bits (265 plays 9).
    {{"--size", "265"}, "--size wants a number from 5 to 21, not \"265\""},
    {{"--size", "4"}, "--size wants a number from 5 to 21, not \"4\""},
    {{"--size", "22"}, "--size wants a number from 5 to 21, not \"22\""},
    {{"--size", "-3"}, "--size wants a number from 5 to 21, not \"-3\""},
    {{"--size", "30"}, "--size wants a number from 5 to 21, not \"30\""},
    {{"--controller", "0"}, "--controller wants a number from 1 to 3, not \"0\""},
    {{"--controller", "257"}, "--controller wants a number from 1 to 3, not \"257\""},
    {{"--black", "4"}, "--black wants human, 1, 2 or 3, not \"4\""},
    {{"--white", "Human"}, "--white wants human, 1, 2 or 3, not \"Human\""},
    {{"--white", "gnugo"}, "--white wants human, 1, 2 or 3, not \"gnugo\""},
    {{"--komi", "6.25"}, "--komi wants a number of half points from -150 to 150, such as 6.5, not \"6.25\""},
    {{"--komi", "151"}, "--komi wants a number of half points from -150 to 150, such as 6.5, not \"151\""},
    {{"--komi", "6,5"}, "--komi wants a number of half points from -150 to 150, such as 6.5, not \"6,5\""},
    {{"--komi", "nan"}, "--komi wants a number of half points from -150 to 150, such as 6.5, not \"nan\""},
    {{"--handicap", "10"}, "--handicap wants 0 to 9 stones, not \"10\""},
    {{"--handicap", "-1"}, "--handicap wants 0 to 9 stones, not \"-1\""},
    {{"--handicap", "four"}, "--handicap wants 0 to 9 stones, not \"four\""},
    {{"--ruleset", "Chinese"}, "--ruleset wants japanese or chinese, not \"Chinese\""},
    {{"--size", "9\ncontroller 2"}, "--size wants a number, not \"9\\x0acontroller 2\""},  // still one line
    {{"--time", "ten"},
     "--time wants SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES, not \"ten\""},
    {{"--time", "600 fischer 30 5"},
     "--time wants SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES, not \"600 fischer 30 5\""},
    {{"a.sgf", "b.sgf"}, "more than one game record: \"a.sgf\" and \"b.sgf\""},
    {{""}, "the game record's name is empty"},
};

TEST(CommandLine, EachMistakeIsOneLineNamingTheOptionThenTheUsage) {
    for (const MistakeCase& c : mistakeCases) {
        SCOPED_TRACE(c.line);
        CommandLine line = parse(c.args);
        EXPECT_EQ(line.action, Action::Mistake);
        std::ostringstream out, err;
        // Help and version return 0 and write to out. A mistake returns 2 and writes to err alone,
        // so nothing that reads the normal output sees it.
        EXPECT_EQ(line.answer(out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "vorel: " + c.line + "\n" + usageText);
    }
}

// An empty working directory stands for an unknown one. That is a mistake only when a relative
// path has to be joined to it: absolute paths and a theme name without a slash still play.
TEST(CommandLine, RelativePathsNeedAKnownWorkingDirectory) {
    EXPECT_EQ(parse({"--theme", "a/b.vgf"}, "").mistake, "cannot tell where \"a/b.vgf\" is: the working directory is unknown");
    EXPECT_EQ(parse({"game.sgf"}, "").action, Action::Mistake);
    CommandLine fine = parse({"--theme", "b.vgf", "-s", "/etc/s", "/tmp/g.sgf"}, "");
    EXPECT_EQ(fine.action, Action::Play);
    EXPECT_EQ(fine.overrides, Lines{"graphics b.vgf"});
}

// The overrides go through the settings' own line parser: the same meaning
// as in the file, and they win over it.
TEST(CommandLine, OverridesWinOverTheSettingsFileWithItsMeaning) {
    TempDir dir;
    const std::string file = dir.path + "/settings";
    writeFile(file, "boardsize 19\ncontroller 1\ncomputer1 gnugo\ngraphics default.vgf\nblack 1\n");
    // The engine's name holds a newline on purpose. If the overrides were joined into one text and
    // split into lines again, its second half would set the controller to 3. It has no slash, so
    // it is also left as it is.
    CommandLine line = parse({"-s", file, "--size", "13", "--theme", "plain.vgf", "--black", "human", "--engine3",
                              "x\ncontroller 3"});
    Options opt;
    // The file and the overrides are both read here, and the overrides must come last to win.
    // Parsing alone has only recorded them.
    line.loadSettings(opt);
    EXPECT_EQ(opt.getBoardsize(), 13);
    EXPECT_EQ(opt.getGraphicsFile(), "plain.vgf");
    EXPECT_EQ(opt.getBlackplayer(), 0);
    EXPECT_EQ(opt.getController(), 1);  // a value is one line, whatever it holds
    EXPECT_EQ(opt.getComputer(3), "x\ncontroller 3");
    // The origin is kept for each key, so that a later message can say whether a value came from
    // the file or from the command line.
    EXPECT_EQ(opt.origin("boardsize"), "boardsize, on the command line");
    EXPECT_EQ(opt.origin("controller"), "controller, in " + file);
}

TEST(CommandLineDeathTest, ASettingsFileNamedThatCannotBeOpenedStops) {
    // Parsing does not look at the file, so this line runs in the test itself. The stop comes only
    // when the settings are loaded, with the system's own reason at the end of the line.
    CommandLine line = parse({"--settings", "/nonexistent/settings"});
    Options opt;
    EXPECT_EXIT(line.loadSettings(opt), testing::ExitedWithCode(1),
                "^vorel: cannot open the settings file \"/nonexistent/settings\": No such file or directory\n$");
}

}  // namespace
