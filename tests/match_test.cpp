/*
 * Checks the arithmetic and text formats of a match between two engines, without playing a game.
 * Arguments become a MatchPlan, which says which games a shard plays, with which colours and
 * openings; each game gives a ResultRow, which is written and read as one line of text; the rows,
 * keyed by game number, are summed up into a MatchSummary. One rule joins these parts: the first
 * engine is black in odd games and white in even ones, so a result such as B+R names an engine
 * only together with its game number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "match/matchplan.h"
#include "match/matchstats.h"
#include "match/resultrow.h"

namespace {

TEST(MatchStats, WilsonAndEloOfKnownScores) {
    struct Case {
        double score;
        int games;
        double low, high;        // the interval of the rate
        double elo;              // NAN where infinite
        double eloLow, eloHigh;  // NAN where infinite
    };
    // Elo is 400 * log10(rate / (1 - rate)): 30 of 40 is a rate of 0.75, and 400 * log10(3) gives
    // 190.8. The bounds of the interval go through the same formula, so a rate of 0 or 1 has an
    // infinite Elo while its other bound stays finite.
    const std::vector<Case> cases = {
        {5, 10, 0.2366, 0.7634, 0.0, -203.5, 203.5},
        {1, 4, 0.0456, 0.6994, -190.8, -528.4, 146.7},
        {30, 40, 0.5981, 0.8581, 190.8, 69.0, 312.7},
        {45.5, 100, 0.3609, 0.5525, -31.4, -99.3, 36.6},
        {0, 10, 0.0, 0.2775, NAN, NAN, -166.2},
        {10, 10, 0.7225, 1.0, NAN, 166.2, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.games));
        const Interval i = wilson(c.score, c.games);
        // The tolerance is half a unit of the last decimal written in the table, as is the 0.05
        // for Elo below.
        EXPECT_NEAR(i.low, c.low, 5e-5);
        EXPECT_NEAR(i.high, c.high, 5e-5);
        const double rate = c.score / c.games;
        for (auto [value, expected] : {std::pair{eloOf(rate), c.elo}, std::pair{eloOf(i.low), c.eloLow},
                                       std::pair{eloOf(i.high), c.eloHigh}}) {
            // NAN cannot go to EXPECT_NEAR, as a comparison with it is always false. The sign of
            // the infinity is not checked.
            if (std::isnan(expected)) EXPECT_TRUE(std::isinf(value)) << value;
            else EXPECT_NEAR(value, expected, 0.05);
        }
    }
    // With no games there is no rate to divide out, and the interval is the whole range from 0 to
    // 1.
    const Interval none = wilson(0, 0);
    EXPECT_EQ(none.low, 0);
    EXPECT_EQ(none.high, 1);
}

// The winner is worked out from the result and the game number, so the tests that use this helper
// depend on winnerOf() too.
ResultRow row(int game, const std::string& result, int moves, double blackThinking, double whiteThinking,
              const std::string& error = "") {
    ResultRow r;
    r.game = game;
    r.black = "b";
    r.white = "w";
    r.result = result;
    r.winner = winnerOf(result, game);
    r.moves = moves;
    r.blackThinking = blackThinking;
    r.whiteThinking = whiteThinking;
    r.error = error;
    return r;
}

TEST(MatchStats, SummaryCountsEachEngineAcrossColours) {
    // The first engine is black in odd games: B+ in game 1 and W+ in game 2
    // are both its wins; game 3 is a draw, game 4 failed, game 5 unknown.
    std::map<int, ResultRow> rows;
    for (const ResultRow& r : {row(1, "B+3.5", 40, 10, 2), row(2, "W+R", 60, 3, 12), row(3, "0", 20, 1, 1),
                               row(4, "", 7, 0, 0, "engine ended"), row(5, "", 9, 0, 0)})
        rows[r.game] = r;
    const MatchSummary s = summarize(rows);
    EXPECT_EQ(s.games, 3);
    EXPECT_EQ(s.firstWins, 2);
    EXPECT_EQ(s.secondWins, 0);
    EXPECT_EQ(s.draws, 1);
    // Game 5 has no error text, but its empty result puts it among the failed with game 4.
    EXPECT_EQ(s.failed, 2);
    // A draw counts half a win, and failed games are left out of the divisor: (2 + 0.5) / 3.
    EXPECT_NEAR(s.firstRate, 2.5 / 3, 1e-9);
    // (40 + 60 + 20) / 3; the 7 and 9 moves of the failed games do not count.
    EXPECT_NEAR(s.meanMoves, 40, 1e-9);
    // First: 10 + 12 + 1 seconds over half of 120 moves; second: 2 + 3 + 1.
    EXPECT_NEAR(s.firstPerMove, 23.0 / 60, 1e-9);
    EXPECT_NEAR(s.secondPerMove, 6.0 / 60, 1e-9);
}

TEST(MatchRows, WinnerByColourAndGame) {
    struct Case {
        std::string result;
        int game;
        std::string winner;
    } cases[] = {{"B+3.5", 1, "first"}, {"B+R", 2, "second"}, {"W+T", 1, "second"},
                 {"W+0.5", 4, "first"}, {"0", 1, ""},         {"Void", 2, ""}};
    for (const Case& c : cases) EXPECT_EQ(winnerOf(c.result, c.game), c.winner) << c.result << " " << c.game;
}

TEST(MatchRows, ARowReadsBackAndTornLinesAreNoRows) {
    ResultRow r = row(12, "W+12.5", 141, 30.25, 4.5, "");
    r.black = "gnugo --mode gtp\t--level 1";  // a tab would split the field
    ResultRow back;
    ASSERT_TRUE(parseRow(formatRow(r), back));
    EXPECT_EQ(back.game, 12);
    EXPECT_EQ(back.black, "gnugo --mode gtp --level 1");
    EXPECT_EQ(back.result, "W+12.5");
    EXPECT_EQ(back.winner, "first");  // white in an even game
    EXPECT_EQ(back.moves, 141);
    // The tolerance takes 30.2 as well as 30.25, since a row may keep just one decimal of the
    // seconds.
    EXPECT_NEAR(back.blackThinking, 30.2, 0.051);
    EXPECT_TRUE(back.error.empty());
    ASSERT_TRUE(parseRow(formatRow(row(3, "", 0, 0, 0, "the engine \"x\" ended")), back));
    EXPECT_EQ(back.error, "the engine \"x\" ended");

    const std::string line = formatRow(r);
    // Besides the header, half a row and an empty line, there are three lines with all ten fields
    // but one bad value: game 0, a winner given as a colour, and a game that is no number.
    for (const std::string& bad : std::vector<std::string>{RESULTS_HEADER, line.substr(0, line.size() / 2), "",
                                   "0\tb\tw\tB+1\tfirst\t1\t1\t1\t1\t", "1\tb\tw\tB+1\tblack\t1\t1\t1\t1\t",
                                   "x\tb\tw\tB+1\tfirst\t1\t1\t1\t1\t"})
        EXPECT_FALSE(parseRow(bad, back)) << bad;
}

TEST(MatchPlan, GamesShardsColoursAndOpenings) {
    MatchPlan plan;
    ASSERT_EQ(parseMatchPlan({"--first", "a", "--second", "b", "--games", "7", "--shard", "2/3", "--out", "d"}, plan),
              "");
    // A shard takes every third game starting from its own number: 2, then 5; the next, 8, is past
    // the 7 games.
    EXPECT_EQ(plan.shardGames(), (std::vector<int>{2, 5}));
    EXPECT_TRUE(plan.firstIsBlack(5));
    EXPECT_FALSE(plan.firstIsBlack(2));
    // Set directly, so the files need not exist; opening() gives back the name alone. Game 5
    // begins the third pair, and with two files that is the first file again.
    plan.openingFiles = {"o/a.sgf", "o/b.sgf"};
    // Each opening is played by a pair of games, colours swapped, then again.
    const std::vector<std::string> openings = {"o/a.sgf", "o/a.sgf", "o/b.sgf", "o/b.sgf", "o/a.sgf"};
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(plan.opening(g), openings[size_t(g - 1)]) << g;

    MatchPlan defaults;
    ASSERT_EQ(parseMatchPlan({"--first", "a", "--second", "b", "--out", "d"}, defaults), "");
    EXPECT_EQ(defaults.games, 10);
    EXPECT_EQ(defaults.shardGames().size(), 10u);
}

TEST(MatchPlan, MistakesAreOneLineEach) {
    // The first two lists lack a required option. The others add one faulty option to a set that
    // is complete without it, so the mistake reported can come only from that option.
    const std::vector<std::vector<std::string>> bad = {
        {"--first", "a", "--out", "d"},
        {"--first", "a", "--second", "b"},
        {"--first", "a", "--second", "b", "--out", "d", "--games"},
        {"--first", "a", "--second", "b", "--out", "d", "--games", "0"},
        {"--first", "a", "--second", "b", "--out", "d", "--size", "30"},
        {"--first", "a", "--second", "b", "--out", "d", "--komi", "6.3"},
        {"--first", "a", "--second", "b", "--out", "d", "--handicap", "1"},
        {"--first", "a", "--second", "b", "--out", "d", "--rules", "aga"},
        {"--first", "a", "--second", "b", "--out", "d", "--shard", "3/2"},
        {"--first", "a", "--second", "b", "--out", "d", "--shard", "1"},
        {"--first", "a", "--second", "b", "--out", "d", "--time", "ten minutes"},
        {"--first", "a", "--second", "b", "--out", "d", "--openings", "/nonexistent"},
        {"--first", "a", "--second", "b", "--out", "d", "--colour", "black"},
    };
    for (const auto& args : bad) {
        // A new plan for each list, so that no option carries over from the one before.
        MatchPlan plan;
        const std::string mistake = parseMatchPlan(args, plan);
        EXPECT_FALSE(mistake.empty()) << args.back();
        EXPECT_EQ(mistake.find('\n'), std::string::npos) << mistake;
    }
}

TEST(MatchPlan, TheSameMatchWhateverItsLengthAndSharding) {
    MatchPlan a, b, c;
    ASSERT_EQ(parseMatchPlan({"--first", "x", "--second", "y", "--games", "4", "--out", "d"}, a), "");
    ASSERT_EQ(parseMatchPlan({"--first", "x", "--second", "y", "--games", "40", "--shard", "1/2", "--jobs", "3",
                              "--out", "e"},
                             b),
              "");
    ASSERT_EQ(parseMatchPlan({"--first", "x", "--second", "y", "--size", "9", "--out", "d"}, c), "");
    // These two differ in the number of games, shard, jobs and output directory, none of which may
    // enter the identity.
    EXPECT_EQ(a.identity(), b.identity());
    // The number of games differs here as well, but the line above shows that it does not count,
    // which leaves the board size.
    EXPECT_NE(a.identity(), c.identity());
}

}  // namespace
