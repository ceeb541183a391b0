/*
 * Checks the catalog of engine presets from its text form to the settings lines written for a
 * chosen preset. One test reads a catalog file with good and bad lines through readPresets(). The
 * others hand a fixed catalog() to optionRows(), compare the names shown in the rows, and move
 * choices to see what changedRows() returns. A preset has no engine number of its own, so choosing
 * one means finding a number that no other seat, referee or analyst holds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/enginepresets.h"
#include "app/optionrows.h"
#include "app/presetchoices.h"

namespace {

Options settings(const std::vector<std::string>& lines) {
    Options options;
    // Each line goes through loadLine() with a made-up origin, as no file stands behind these
    // settings.
    for (const std::string& line : lines) options.loadLine(line, "in the test");
    return options;
}

std::vector<EnginePreset> catalog() {
    // The strengths are deliberately out of order (500, 0, -200, 300), so a row sorted by strength
    // cannot come about by chance. A non-empty last field marks a preset that is not installed.
    return {{"katago-policy", 500, true, "KataGo, above GNU Go level 10", ""},
            {"gnugo-fast", 0, false, "GNU Go level 1", ""},
            {"katago-policy-t5", -200, true, "KataGo, below GNU Go level 1", "install KataGo"},
            {"gnugo-strong", 300, false, "GNU Go level 10", ""}};
}

const OptionRow& row(const std::vector<OptionRow>& rows, const std::string& key) {
    for (const OptionRow& r : rows)
        if (r.key == key) return r;
    // A missing row throws, which googletest reports as a failure of the running test.
    throw std::runtime_error("no row " + key);
}

// Keeps the order of the choices, so an index into the result is also an index into r.choices.
std::vector<std::string> shown(const OptionRow& r) {
    std::vector<std::string> all;
    for (const OptionChoice& c : r.choices) all.push_back(c.shown);
    return all;
}

TEST(Presets, CatalogLinesAndMistakes) {
    char name[] = "/tmp/vorel-presets-XXXXXX";
    // mkstemp() creates the file and replaces the X's in name. The descriptor is closed at once
    // because the file is written through its name below.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(name) << "# a comment\n"
                           "katago-policy 500 analyses KataGo, above GNU Go level 10\r\n"
                           "\n"
                           "gnugo-fast -20 plays  GNU Go level 1\n"
                           "nameless 10 plays\n"
                           "../escape 10 plays Outside the program\n"
                           "two\twords 10 plays A tab\n"
                           "strong x1 plays No number\n"
                           "rm;ls 10 plays A shell command\n"
                           "roleless 10 Strong Engine\n";
    // Capturing has to begin before readPresets(), which writes its warnings to stderr.
    testing::internal::CaptureStderr();
    const std::vector<EnginePreset> presets = readPresets(name);
    const std::string warnings = testing::internal::GetCapturedStderr();
    std::remove(name);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].program, "katago-policy");
    EXPECT_EQ(presets[0].strength, 500);
    // The carriage return is gone from the name, unlike in the text values of the settings file.
    EXPECT_EQ(presets[0].name, "KataGo, above GNU Go level 10");
    EXPECT_EQ(presets[1].strength, -20);
    EXPECT_EQ(presets[1].name, "GNU Go level 1");
    EXPECT_TRUE(presets[0].analyses);
    EXPECT_FALSE(presets[1].analyses);
    // One line for each line that is no preset, naming it.
    std::istringstream lines(warnings);
    std::vector<std::string> named;
    for (std::string line; std::getline(lines, line);) named.push_back(line.substr(line.find(", line ") + 7, 1));
    EXPECT_EQ(named, (std::vector<std::string>{"5", "6", "7", "8", "9", "1"})) << warnings;  // line 10
    EXPECT_TRUE(readPresets("/nonexistent/presets").empty());
}

TEST(Presets, SeatsListThemByStrengthAndNumberedEnginesByName) {
    OptionSources sources;
    sources.presets = catalog();
    const Options options = settings({"computer1 gnugo-fast", "computer2 my-engine", "controller 1", "black 0",
                                      "white 1"});
    const std::vector<OptionRow> rows = optionRows(options, sources);
    // Engine 1 runs a preset's wrapper: it takes the preset's name and place.
    const std::vector<std::string> expected = {"Human",
                                               "2: my-engine",
                                               "KataGo, below GNU Go level 1: not installed",
                                               "GNU Go level 1",
                                               "GNU Go level 10",
                                               "KataGo, above GNU Go level 10"};
    for (const char* seat : {"black", "white"}) EXPECT_EQ(shown(row(rows, seat)), expected) << seat;
    // Although shown under a preset's name, the choice keeps the value "1", so the present seat is
    // still found.
    EXPECT_EQ(row(rows, "white").choices[row(rows, "white").chosen].value, "1");
    EXPECT_EQ(row(rows, "black").choices[row(rows, "black").chosen].value, "0");
    // The referee is no seat: no preset there. The analyst row has the presets that analyse.
    EXPECT_EQ(shown(row(rows, "controller")), (std::vector<std::string>{"1: gnugo-fast", "2: my-engine"}));
    // gnugo-fast is no analysing preset, so engine 1 appears here by its number and not under the
    // preset's name.
    EXPECT_EQ(shown(row(rows, "analyst")),
              (std::vector<std::string>{"None", "1: gnugo-fast", "2: my-engine",
                                        "KataGo, below GNU Go level 1: not installed", "KataGo, above GNU Go level 10"}));
}

TEST(Presets, AChosenPresetGetsAFreeEngineNumber) {
    // The fields describe one visit to the panel: the settings it starts from, the names picked in
    // three rows, and the lines that must be written, in order.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string black, white;  // the choices' shown names; "" leaves the seat
        std::vector<SettingsChange> changes;
        std::string analyst = "";
    };
    // A new number is written before the seat that uses it, as with computer2 and then white. A
    // reused engine's line follows its seat. With two new seats, engine 1 is held by the referee,
    // so Black gets 2 and White gets 3. In the fourth case the referee, Black and the analyst hold
    // 1, 2 and 3, which leaves no number for White.
    const std::vector<Case> cases = {
        {"the referee's number is kept", {"computer1 gnugo-fast", "controller 1", "white 1"}, "",
         "KataGo, above GNU Go level 10", {{"computer2", "katago-policy"}, {"white", "2"}}},
        {"an engine running the wrapper is reused",
         {"computer1 gnugo-fast", "computer3 katago-policy", "controller 1", "white 1"}, "",
         "KataGo, above GNU Go level 10", {{"white", "3"}, {"computer3", "katago-policy"}}},
        {"two seats, two numbers", {"computer1 gnugo-fast", "controller 1", "white 1"}, "GNU Go level 10",
         "KataGo, above GNU Go level 10",
         {{"computer2", "gnugo-strong"}, {"black", "2"}, {"computer3", "katago-policy"}, {"white", "3"}}},
        {"the other seat's and the analyst's numbers are kept",
         {"computer1 gnugo-fast", "computer2 a", "computer3 b", "controller 1", "black 2", "analyst 3"}, "",
         "GNU Go level 10", {}},
        {"the analyst shares the seat's engine running the wrapper",
         {"computer1 gnugo-fast", "controller 1", "white 1"}, "", "KataGo, above GNU Go level 10",
         {{"computer2", "katago-policy"}, {"white", "2"}, {"analyst", "2"}}, "KataGo, above GNU Go level 10"},
        {"an analyst preset takes a number no seat holds", {"computer1 gnugo-fast", "controller 1", "white 1"}, "",
         "", {{"computer2", "katago-policy"}, {"analyst", "2"}}, "KataGo, above GNU Go level 10"},
        {"not installed: nothing", {"computer1 gnugo-fast", "controller 1", "white 1"}, "",
         "KataGo, below GNU Go level 1: not installed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionSources sources;
        sources.presets = catalog();
        const Options options = settings(c.lines);
        std::vector<OptionRow> rows = optionRows(options, sources);
        for (OptionRow& r : rows) {
            // The last branch is a literal, so the whole expression yields a temporary string;
            // binding it to a const reference keeps it alive for this pass of the loop.
            const std::string& want = r.key == "black"     ? c.black
                                      : r.key == "white"   ? c.white
                                      : r.key == "analyst" ? c.analyst
                                                           : "";
            if (want.empty()) continue;
            const std::vector<std::string> names = shown(r);
            const auto at = std::find(names.begin(), names.end(), want);
            // Stops when the name is not offered, since end() would otherwise become an index past
            // the last choice.
            ASSERT_NE(at, names.end()) << want;
            r.chosen = size_t(at - names.begin());
        }
        // What the panel writes: the rows' own changes, then the presets' seats.
        testing::internal::CaptureStderr();
        const std::vector<SettingsChange> written = changedRows(rows, options);
        EXPECT_EQ(written, c.changes);
        // The check that follows reads the case's description: a warning is expected when it
        // contains "kept" and changes is empty, which holds for the fourth case. Rewording a
        // description can therefore alter the expectation. The preset that is not installed writes
        // nothing and gives no warning.
        const std::string warning = testing::internal::GetCapturedStderr();
        // A preset chosen and not seated says why; nothing else does.
        EXPECT_EQ(!warning.empty(), std::string(c.what).find("kept") != std::string::npos && c.changes.empty())
            << warning;
        // What is written never holds a preset's empty value.
        for (const SettingsChange& change : written) EXPECT_FALSE(change.second.empty()) << change.first;
    }
}

}  // namespace
