/*
 * Pins down how settings text becomes the terms of a game. Text goes through Options::load into an
 * Options, which setupMistake checks and gameSetup then turns into komi, handicap and rules. The
 * komi parser is tested by itself first, then settings that work, then ones that must be refused
 * with an exact message.
 */
#include "game/gamesetup.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each call starts from a fresh Options, so no case inherits a setting from the one before.
Options read(const std::string& text) {
    Options opt;
    std::istringstream in(text);
    opt.load(in);
    return opt;
}

TEST(GameSetup, KomiIsANumberOfHalfPointsWithinRange) {
    const struct {
        // Twice the komi must be whole: 6.25 doubles to 12.5 and is refused, while 1e1 reads as 10
        // and passes. Both limits count as inside, so 150 is taken and 150.5 is not.
        const char* text;
        bool taken;
        double komi;
    } cases[] = {
        {"6.5", true, 6.5},   {"7", true, 7},        {"-3.5", true, -3.5}, {"0", true, 0},
        {"+0.5", true, 0.5},  {"150", true, 150},    {"-150", true, -150}, {"6.50", true, 6.5},
        {"6.25", false, 0},   {"150.5", false, 0},   {"", false, 0},       {"6.5\r", true, 6.5},
        {" 6.5", true, 6.5},  {"6,5", false, 0},     {"nan", false, 0},    {"inf", false, 0},
        {"1e1", true, 10},    {"six", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double komi = 0;
        EXPECT_EQ(readKomi(c.text, komi), c.taken);
        if (c.taken) {
            // Exact comparison is sound here because a double holds halves without rounding.
            EXPECT_EQ(komi, c.komi);
        }
    }
}

TEST(GameSetup, WhatTheSettingsAskFor) {
    const struct {
        const char* settings;
        // Compared as text, so the spelling counts too: 6.50 must come out as 6.5 and -0 as 0.
        const char* komi;
        int handicap;
        const char* rules;
    } cases[] = {
        {"", "6.5", 0, "japanese"},                               // nothing set
        {"ruleset chinese\n", "7.5", 0, "chinese"},
        {"handicap 4\n", "0.5", 4, "japanese"},                   // the stones stand for the komi
        {"handicap 4\nruleset chinese\n", "0.5", 4, "chinese"},
        {"handicap 4\nkomi 6.5\n", "6.5", 4, "japanese"},         // a komi given stays
        {"handicap 1\n", "6.5", 0, "japanese"},                   // one stone is none
        {"handicap 9\n", "0.5", 9, "japanese"},
        {"komi 6.50\n", "6.5", 0, "japanese"},                    // written the one way
        {"komi -0\n", "0", 0, "japanese"},
        {"komi 7\n", "7", 0, "japanese"},
        {"komi 5.5\r\n", "5.5", 0, "japanese"},                  // CRLF line ends
        {"komi \n", "6.5", 0, "japanese"},                        // an empty value sets nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const Options options = read(c.settings);
        EXPECT_EQ(setupMistake(options), "");
        const GameSetup setup = gameSetup(options);
        EXPECT_EQ(setup.komi, c.komi);
        EXPECT_EQ(setup.handicap, c.handicap);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(setup.rules(), c.rules);
    }
}

TEST(GameSetup, SettingsItCannotUseAreNamed) {
    const struct {
        const char* settings;
        const char* mistake;
    } cases[] = {
        {"komi 6.25\n", "the komi \"6.25\" is no number of half points from -150 to 150 such as 6.5 (komi)"},
        {"komi six\n", "the komi \"six\" is no number of half points from -150 to 150 such as 6.5 (komi)"},
        {"komi 6.5 points\n", "the komi \"6.5 points\" is no number of half points from -150 to 150 such as 6.5 (komi)"},
        {"handicap 10\n", "the handicap 10 is outside 0 to 9 stones (handicap)"},
        {"handicap -2\n", "the handicap -2 is outside 0 to 9 stones (handicap)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // The message quotes the whole value, so "6.5 points" is refused rather than cut to 6.5.
        EXPECT_EQ(setupMistake(read(c.settings)), c.mistake);
    }
}

}  // namespace
