/*
 * Checks the rows of the options panel: which settings lines a changed choice produces, and which
 * choices disappear after an engine refused something. Settings text is loaded into Options,
 * optionRows() turns these into rows, and the tests either move the choices with chooseAs() and
 * collect changedRows(), or look up a value with rowOf() and offers(). Refusals take a second
 * path, from the message of a stop through readRefusal() to the sources given to optionRows().
 */
#include "app/optionrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

Options read(const std::string& text) {
    Options opt;
    std::istringstream in(text);
    opt.load(in);
    return opt;
}

// The key must name a row that is present, since the iterator is dereferenced as it comes. The
// result refers into rows, which has to outlive it.
const OptionRow& rowOf(const std::vector<OptionRow>& rows, const std::string& key) {
    return *std::find_if(rows.begin(), rows.end(), [&](const OptionRow& r) { return r.key == key; });
}

bool offers(const OptionRow& row, const std::string& value) {
    return std::any_of(row.choices.begin(), row.choices.end(), [&](const OptionChoice& c) { return c.value == value; });
}

// Ends with a newline so that tests can append lines; an appended line with a key used here
// overrides the earlier one.
const std::string SETTINGS = "boardsize 19\nblack 0\nwhite 1\ncontroller 1\ncomputer1 gnugo-fast\n";

// A seat or the referee chosen for an engine is written with that engine's
// line (it may have come from the command line alone); a human seat needs none.
TEST(OptionRows, AnEngineChosenIsWrittenWithItsProgram) {
    Options opt = read(SETTINGS + "computer2 /opt/katago\n");
    struct Case {
        const char* key;
        const char* value;
        std::vector<SettingsChange> written;
    } cases[] = {
        {"white", "2", {{"white", "2"}, {"computer2", "/opt/katago"}}},
        {"controller", "2", {{"controller", "2"}, {"computer2", "/opt/katago"}}},
        {"white", "0", {{"white", "0"}}},
        {"boardsize", "9", {{"boardsize", "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // The rows start from opt and are then moved to the same settings plus one line, so that
        // line alone makes the difference. For "white 2" the seat goes from engine 1 to engine 2,
        // and the line of computer2 follows it.
        std::vector<OptionRow> rows = optionRows(opt, {});
        chooseAs(rows, read(SETTINGS + "computer2 /opt/katago\n" + c.key + " " + c.value + "\n"));
        EXPECT_EQ(changedRows(rows, opt), c.written);
    }
}

// What an engine refused, read from the line of the stop, is offered no more
// while an engine the settings start is the one that refused it.
TEST(OptionRows, WhatAnEngineRefusedIsOfferedNoMore) {
    // The size 5 matters for the handicap case: the command "fixed_handicap 2" names no board, so
    // "handicap 2 on 5" takes its size from these settings.
    const Options tried = read(SETTINGS + "boardsize 5\n");
    struct Case {
        const char* line;
        bool read;
        Refusal refusal;
    } cases[] = {
        {"the engine \"gnugo-fast\" answered \"? unacceptable size\" to \"0 boardsize 21\"", true,
         {"gnugo-fast", "boardsize 21"}},
        {"the engine \"gnugo-fast\" answered \"? invalid handicap\" to \"7 fixed_handicap 2\"", true,
         {"gnugo-fast", "handicap 2 on 5"}},
        {"the engine \"katago\" cannot referee: it does not know \"is_legal\"; choose another Referee", true,
         {"katago", "referee"}},
        {"the engine \"katago\" has ended before its first answer; it wrote: ERROR: no model", false, {}},
        {"the engine \"gnugo-fast\" answered \"? illegal move\" to \"3 black D4\"", false, {}},
        {"cannot start the engine \"nothing\": No such file or directory", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Refusal refusal;
        EXPECT_EQ(readRefusal(c.line, tried, refusal), c.read);
        if (c.read) {
            EXPECT_EQ(refusal, c.refusal);
        }
    }

    OptionSources sources;
    // Engine 1, gnugo-fast, holds both White and the referee's place here, and the board is 19, so
    // its two refusals apply. The refusal of katago removes number 2 from the controller row and
    // leaves it in the seats. No engine line names someone-else, so size 20 stays.
    sources.refused = {{"gnugo-fast", "boardsize 21"}, {"gnugo-fast", "handicap 2 on 19"}, {"katago", "referee"},
                       {"someone-else", "boardsize 20"}};
    const std::vector<OptionRow> rows = optionRows(read(SETTINGS + "computer2 katago\n"), sources);
    EXPECT_FALSE(offers(rowOf(rows, "boardsize"), "21"));
    EXPECT_TRUE(offers(rowOf(rows, "boardsize"), "20")) << "an engine the settings do not start refused it";
    EXPECT_FALSE(offers(rowOf(rows, "handicap"), "2"));
    EXPECT_TRUE(offers(rowOf(rows, "handicap"), "3"));
    EXPECT_FALSE(offers(rowOf(rows, "controller"), "2"));
    EXPECT_TRUE(offers(rowOf(rows, "white"), "2")) << "an engine that cannot referee still plays";
}

}  // namespace
