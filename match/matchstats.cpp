/*
 * Turns result rows into a score rate, its confidence interval and the Elo figures, and prints
 * them. summarize counts the rows, then passes the score through wilson and both the rate and the
 * interval's ends through eloOf; reportText only formats the summary it is given. Nothing is kept
 * between calls.
 */
#include "match/matchstats.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The normal quantile that leaves 2.5 % on either side.
constexpr double Z95 = 1.959963984540054;

// The sign is always shown, as in "+35" for 34.9; infinities come from rates of 0 and 1.
std::string elo(double value) {
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f", value);
    return text;
}

std::string percent(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * rate);
    return text;
}

std::string number(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// For 7 points of 10, p is 0.7, the centre 0.644 and the half width 0.248, so the interval is
// about 0.397 to 0.892. It is pulled towards 1/2, the more so the fewer the games. No games would
// divide by zero, hence the early return.
Interval wilson(double score, int games) {
    if (games <= 0) return {0, 1};
    const double n = games;
    const double p = score / n;
    const double z2 = Z95 * Z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // All lost or all won: the bound at that end is exact, not a rounding away from it.
    return {score <= 0 ? 0.0 : std::max(0.0, centre - half), score >= n ? 1.0 : std::min(1.0, centre + half)};
}

// A rate of 0.5 gives 0 and 0.75 about +191. The two guards keep the division and the logarithm
// off their poles.
double eloOf(double rate) {
    if (rate <= 0) return -std::numeric_limits<double>::infinity();
    if (rate >= 1) return std::numeric_limits<double>::infinity();
    return -400 * std::log10(1 / rate - 1);
}

MatchSummary summarize(const std::map<int, ResultRow>& rows) {
    MatchSummary s;
    double moves = 0, firstTime = 0, secondTime = 0;
    for (const auto& [game, row] : rows) {
        // A game without a result, for whatever reason, tells nothing of strength.
        if (row.failed() || row.result.empty()) {
            ++s.failed;
            continue;
        }
        ++s.games;
        if (row.winner == "first") ++s.firstWins;
        else if (row.winner == "second") ++s.secondWins;
        else ++s.draws;
        moves += row.moves;
        firstTime += row.firstThinking();
        secondTime += row.secondThinking();
    }
    // With nothing to divide by, the interval covers everything, Elo from -inf to +inf, and the
    // means stay 0.
    if (s.games == 0) {
        s.rate = {0, 1};
        s.eloRange = {eloOf(0), eloOf(1)};
        return s;
    }
    // 6 wins and 2 draws in 10 games make 7 points, a rate of 0.7 and about +147 Elo.
    const double score = s.firstWins + 0.5 * s.draws;
    s.firstRate = score / s.games;
    s.rate = wilson(score, s.games);
    s.elo = eloOf(s.firstRate);
    // eloOf rises with the rate, so low stays low and high stays high.
    s.eloRange = {eloOf(s.rate.low), eloOf(s.rate.high)};
    s.meanMoves = moves / s.games;
    // Each side plays half the moves, give or take the last one.
    const double eachSide = moves / 2;
    // Totals over all games, so long games weigh more: 3000 s over 2400 moves is 3000 / 1200 = 2.5
    // s a move.
    s.firstPerMove = eachSide > 0 ? firstTime / eachSide : 0;
    s.secondPerMove = eachSide > 0 ? secondTime / eachSide : 0;
    return s;
}

std::string reportText(const MatchSummary& s, const std::string& first, const std::string& second) {
    std::string text;
    text += "first:  " + first + "\n";
    text += "second: " + second + "\n";
    text += "games: " + std::to_string(s.games) + " (first " + std::to_string(s.firstWins) + " wins, second " +
            std::to_string(s.secondWins) + " wins, " + std::to_string(s.draws) + " draws)\n";
    text += "first's win rate: " + percent(s.firstRate) + " (95 %: " + percent(s.rate.low) + " to " +
            percent(s.rate.high) + ")\n";
    text += "Elo difference (first - second): " + elo(s.elo) + " (95 %: " + elo(s.eloRange.low) + " to " +
            elo(s.eloRange.high) + ")\n";
    text += "mean length: " + number(s.meanMoves, "%.1f") + " moves\n";
    text += "mean time a move: first " + number(s.firstPerMove, "%.2f") + " s, second " +
            number(s.secondPerMove, "%.2f") + " s\n";
    text += "games lost to errors: " + std::to_string(s.failed) + "\n";
    return text;
}
