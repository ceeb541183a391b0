#pragma once
// The analysis of a game as its record keeps it, and the loss of each move.
// Each analysed node holds black's win rate in percent ("SBKV", as Sabaki
// writes it: a record analysed here shows its graph there and the other way
// round), black's score lead in points where the analyst gave one
// ("SBKS"), and the analyst's best move with the first moves of its line,
// as points of this program's own property "VRBL" (a list of two-letter
// points, the best move first).

#include <optional>
#include <string>
#include <vector>

#include "game/gameanalysis.h"
#include "gametypes/move.h"
#include "record/sgftree.h"

// The evaluation a node holds; none without a readable "SBKV" (a Sabaki
// record has no "VRBL": no best line then).
std::optional<PositionEvaluation> readEvaluation(const SgfTree& tree, SgfNodeId node, unsigned char size);
// The properties that keep an evaluation, "SBKV" with two decimals.
std::vector<SgfProperty> evaluationProperties(const PositionEvaluation& evaluation, unsigned char size);

// The loss of a move for the side that played it, from the evaluation of
// the position before it to that of the position after: the drop in that
// side's score lead when both give one, else in its win rate (percent
// points). None where either position lacks an evaluation; a gain is a
// negative loss.
std::optional<double> moveLoss(const std::optional<PositionEvaluation>& before,
                               const std::optional<PositionEvaluation>& after, bool blackMoved);

// The evaluations of a line's positions (index n: after n moves), and each
// move's loss (index n: the move n + 1, from position n to n + 1).
struct LineEvaluations {
    std::vector<std::optional<PositionEvaluation>> positions;
    std::vector<std::optional<double>> losses;
    // Whether any position holds a score lead: the graph draws its curve.
    bool scores() const;
    // The next (forward) or previous move from 'moves' moves on whose loss
    // is at least 'threshold': the number of moves to show (the position
    // after that move); none when there is none that way.
    std::optional<size_t> nextMistake(size_t moves, double threshold, bool forward) const;
};
// What the analysis says of the move that led to the position after
// 'moves' moves: "move 78 (W K11): lost 4.5 · best L10" ('full'; "lost
// 12.0%" where the loss is in win rate), else
// without the move number; the best move is the analyst's at the position
// before the move. Empty at the start or where nothing is known.
std::string lossText(const LineEvaluations& line, const std::vector<Move>& moves, size_t viewed, bool full);

LineEvaluations lineEvaluations(std::vector<std::optional<PositionEvaluation>> positions,
                                const std::vector<Move>& moves);
