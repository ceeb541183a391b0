#include "game/evaluations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/sgfreader.h"
#include "record/sgfwriter.h"

namespace {

PositionEvaluation at(double winrate, std::optional<double> score = std::nullopt) {
    PositionEvaluation e;
    e.blackWinrate = winrate;
    e.blackScore = score;
    return e;
}

// The loss of a move is the drop for the side that played it: in score when
// both positions give one, else in win rate.
TEST(Evaluations, MoveLoss) {
    struct Case {
        const char* what;
        std::optional<PositionEvaluation> before, after;
        bool black;
        std::optional<double> loss;
    };
    const std::vector<Case> cases = {
        {"black loses score", at(60, 5.5), at(40, 1.0), true, 4.5},
        {"white gains when black's lead drops", at(60, 5.5), at(40, 1.0), false, -4.5},
        {"white loses when black's lead grows", at(50, -2), at(70, 3), false, 5},
        {"win rate where one lacks a score", at(60, 5.5), at(48), true, 12},
        {"win rate for white", at(30), at(45), false, 15},
        {"none before", std::nullopt, at(45), true, std::nullopt},
        {"none after", at(45), std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> loss = moveLoss(c.before, c.after, c.black);
        ASSERT_EQ(loss.has_value(), c.loss.has_value()) << c.what;
        if (loss) {
            EXPECT_DOUBLE_EQ(*loss, *c.loss) << c.what;
        }
    }
}

// A search's last reading, for the side to move, becomes black's values and
// the best line, cut at a pass and to its first moves.
TEST(Evaluations, FromAReading) {
    AnalysisReading reading;
    ASSERT_TRUE(parseAnalysis("info move Q16 visits 7 winrate 0.25 scoreLead -3.5 order 0 pv Q16 D4 Q3 pass D16 "
                              "info move D4 visits 1 winrate 0.2 scoreLead -4 order 1 pv D4",
                              19, false, false, reading));
    const PositionEvaluation white = evaluate(reading, false, 6);
    EXPECT_DOUBLE_EQ(white.blackWinrate, 75);
    EXPECT_EQ(white.blackScore, 3.5);
    ASSERT_EQ(white.best.size(), 3u);
    EXPECT_EQ(toString(white.best.front()), "Q16");
    const PositionEvaluation black = evaluate(reading, true, 2);
    EXPECT_DOUBLE_EQ(black.blackWinrate, 25);
    EXPECT_EQ(black.blackScore, -3.5);
    EXPECT_EQ(black.best.size(), 2u);
}

// N and Shift+N: from the position on screen to the position after the next
// or previous move that lost at least the threshold; the move on screen
// itself is neither.
TEST(Evaluations, NextMistake) {
    // Black's lead after each move: move 2 (white) loses 6, move 4 (white) 3, move 5 (black) 2.
    const std::vector<Move> moves = {{Vertex(3, 3), true}, {Vertex(15, 15), false}, {Vertex(2, 15), true},
                                     {Vertex(15, 3), false}, {Vertex(9, 9), true}};
    const LineEvaluations line = lineEvaluations({at(50, 0), at(52, 0.5), at(70, 6.5), at(70, 6.5), at(80, 9.5), at(75, 7.5)}, moves);
    struct Case {
        size_t from;
        bool forward;
        std::optional<size_t> to;
    };
    for (const Case& c : std::vector<Case>{{0, true, 2},
                                           {2, true, 4},
                                           {4, true, std::nullopt},
                                           {5, false, 4},
                                           {4, false, 2},
                                           {2, false, std::nullopt},
                                           {3, false, 2}}) {
        EXPECT_EQ(line.nextMistake(c.from, 3, c.forward), c.to) << c.from << (c.forward ? " forward" : " back");
    }
    EXPECT_EQ(line.nextMistake(0, 1.5, true), 2u);
    EXPECT_EQ(lossText(line, moves, 2, true), "move 2 (W Q16): lost 6.0");
    EXPECT_EQ(lossText(line, moves, 0, true), "");
}

// What the record keeps: Sabaki's SBKV and SBKS, this program's best line,
// read back as written; a Sabaki record's values read as its own.
TEST(Evaluations, RecordProperties) {
    PositionEvaluation e = at(63.456, -2.25);
    e.best = {Vertex(3, 15), Vertex(15, 3), Vertex(16, 16)};
    SgfTree tree;
    const SgfNodeId node = tree.addChild(tree.root(), {{"B", {"pd"}}, {"C", {"kept"}}});
    for (const SgfProperty& p : evaluationProperties(e, 19)) tree.set(node, p.id, p.values);
    const std::string text = writeSgf(tree);
    EXPECT_NE(text.find("SBKV[63.46]"), std::string::npos) << text;
    EXPECT_NE(text.find("SBKS[-2.25]"), std::string::npos) << text;
    EXPECT_NE(text.find("VRBL[pp][dd][qc]"), std::string::npos) << text;
    EXPECT_NE(text.find("C[kept]"), std::string::npos) << text;
    const SgfTree again = readSgfTree(text).tree;
    const std::optional<PositionEvaluation> read = readEvaluation(again, again.children(again.root()).front(), 19);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->blackWinrate, 63.46);
    EXPECT_EQ(read->blackScore, -2.25);
    EXPECT_EQ(read->best, e.best);

    struct Case {
        const char* what;
        std::string node;
        bool read;
        double winrate;
        std::optional<double> score;
    };
    for (const Case& c : std::vector<Case>{
             {"Sabaki's win rate and score", "B[pd]SBKV[48.2]SBKS[1.3]", true, 48.2, 1.3},
             {"a win rate alone (Leela Zero)", "B[pd]SBKV[48.2]", true, 48.2, std::nullopt},
             {"no win rate", "B[pd]SBKS[1.3]", false, 0, std::nullopt},
             {"a win rate past 100", "B[pd]SBKV[148]", false, 0, std::nullopt},
             {"a win rate that is no number", "B[pd]SBKV[high]", false, 0, std::nullopt},
             {"a score that is no number", "B[pd]SBKV[50]SBKS[x]", true, 50, std::nullopt},
         }) {
        const SgfTree t = readSgfTree("(;SZ[19];" + c.node + ")").tree;
        const std::optional<PositionEvaluation> got = readEvaluation(t, t.children(t.root()).front(), 19);
        ASSERT_EQ(got.has_value(), c.read) << c.what;
        if (got) {
            EXPECT_DOUBLE_EQ(got->blackWinrate, c.winrate) << c.what;
            EXPECT_EQ(got->blackScore, c.score) << c.what;
            EXPECT_TRUE(got->best.empty()) << c.what;
        }
    }
}

}  // namespace
