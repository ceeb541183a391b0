/*
 * Carries evaluations between a record's nodes and memory, and works out what each move cost.
 * Stored values are black's; moveLoss() alone turns them to the side that moved. lineEvaluations()
 * builds one more position than there are moves, and nextMistake() and lossText() count on that
 * for their indices. What is unknown stays an empty optional from the node to the text.
 */
#include "game/evaluations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "record/sgfpoint.h"

namespace {

std::optional<double> number(const std::string& text) {
    double value = 0;
    // The whole text must be a number: an empty one or "12x" fails. from_chars also accepts "inf"
    // and "nan", hence the test for a finite value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::optional<PositionEvaluation> readEvaluation(const SgfTree& tree, SgfNodeId node, unsigned char size) {
    const std::optional<double> winrate = number(tree.value(node, "SBKV"));
    if (!winrate || *winrate < 0 || *winrate > 100) return std::nullopt;
    PositionEvaluation evaluation;
    evaluation.blackWinrate = *winrate;
    const std::optional<double> score = number(tree.value(node, "SBKS"));
    // A bad score costs only the score, while a bad win rate above costs the whole evaluation.
    if (score && std::fabs(*score) <= 1000) evaluation.blackScore = score;
    if (const SgfProperty* line = tree.find(node, "VRBL"))
        for (const std::string& value : line->values) {
            Vertex v;
            // Stops at the first unreadable point, as the moves after a gap would not follow on.
            if (!parseSgfPoint(value, size, v)) break;
            evaluation.best.push_back(v);
        }
    return evaluation;
}

std::vector<SgfProperty> evaluationProperties(const PositionEvaluation& evaluation, unsigned char size) {
    std::vector<SgfProperty> properties{{"SBKV", {fixed(evaluation.blackWinrate)}}};
    if (evaluation.blackScore) properties.push_back({"SBKS", {fixed(*evaluation.blackScore)}});
    SgfProperty line{"VRBL", {}};
    for (const Vertex& v : evaluation.best)
        if (v.isValid() && v.row() < size && v.col() < size) line.values.push_back(sgfPoint(v, size));
    if (!line.values.empty()) properties.push_back(line);
    return properties;
}

std::optional<double> moveLoss(const std::optional<PositionEvaluation>& before,
                               const std::optional<PositionEvaluation>& after, bool blackMoved) {
    if (!before || !after) return std::nullopt;
    const double sign = blackMoved ? 1 : -1;
    // Both scores are needed, or points would be mixed with percent. Black's lead falling from 3.5
    // to -1.0 is a loss of 4.5 if black moved, and -4.5, a gain, if white did.
    if (before->blackScore && after->blackScore) return sign * (*before->blackScore - *after->blackScore);
    return sign * (before->blackWinrate - after->blackWinrate);
}

bool LineEvaluations::scores() const {
    for (const auto& p : positions)
        if (p && p->blackScore) return true;
    return false;
}

std::optional<size_t> LineEvaluations::nextMistake(size_t moves, double threshold, bool forward) const {
    // losses[m] is the move that leads to the position after m + 1 moves;
    // the position on screen is after the move losses[moves - 1].
    const auto mistake = [&](size_t m) { return losses[m] && *losses[m] >= threshold; };
    if (forward) {
        for (size_t m = moves; m < losses.size(); ++m)
            if (mistake(m)) return m + 1;
    } else {
        // The move that led to the position on screen is passed over: with moves 10 the first m is
        // 9, which tests losses[8]. The last m is 1, and moves 0 or 1 give no pass at all. The min
        // keeps m - 1 inside losses.
        for (size_t m = std::min(moves, losses.size() + 1); m-- > 1;)
            if (mistake(m - 1)) return m;
    }
    return std::nullopt;
}

std::string lossText(const LineEvaluations& line, const std::vector<Move>& moves, size_t viewed, bool full) {
    if (viewed == 0 || viewed > moves.size() || viewed > line.losses.size()) return "";
    const std::optional<double>& loss = line.losses[viewed - 1];
    // A loss is known only where both positions around the move have evaluations, so those read
    // below exist.
    if (!loss) return "";
    const Move& move = moves[viewed - 1];
    char lost[32];
    // Without scores the loss is in win rate.
    const bool points = line.positions[viewed - 1]->blackScore && line.positions[viewed]->blackScore;
    // A gain is shown as "lost 0.0".
    std::snprintf(lost, sizeof lost, points ? "lost %.1f" : "lost %.1f%%", std::max(0.0, *loss));
    std::string text = std::string(move.black ? "B " : "W ") + (move.vertex.isValid() ? toString(move.vertex) : "pass");
    text = full ? "move " + std::to_string(viewed) + " (" + text + "): " : text + " ";
    text += lost;
    const std::optional<PositionEvaluation>& before = line.positions[viewed - 1];
    if (before && !before->best.empty()) text += " · best " + toString(before->best.front());
    return text;
}

LineEvaluations lineEvaluations(std::vector<std::optional<PositionEvaluation>> positions,
                                const std::vector<Move>& moves) {
    LineEvaluations line;
    line.positions = std::move(positions);
    // Pads with unknown positions or cuts the surplus, so that n + 1 is in range below: 3 moves
    // give 4 positions and 3 losses.
    line.positions.resize(moves.size() + 1);
    for (size_t n = 0; n < moves.size(); ++n)
        line.losses.push_back(moveLoss(line.positions[n], line.positions[n + 1], moves[n].black));
    return line;
}
