#pragma once
// What a match's games say of the two engines: the first engine's score
// (a win 1, a draw 1/2) with its 95 % Wilson interval, and the Elo
// difference that score means, with the interval carried over.

#include <map>
#include <string>

#include "match/resultrow.h"

struct Interval {
    double low = 0;
    double high = 0;
};

// The Wilson score interval at 95 % of 'score' points out of 'games'
// (0 <= score <= games); for no games, 0 to 1.
Interval wilson(double score, int games);
// The Elo difference a score rate means, -400 log10(1/rate - 1): infinite
// at a rate of 0 or 1.
double eloOf(double rate);

struct MatchSummary {
    int games = 0;     // played to a result, draws counted
    int firstWins = 0;
    int secondWins = 0;
    int draws = 0;
    int failed = 0;    // lost to errors or unknown results
    double firstRate = 0;  // the first engine's score rate
    Interval rate;
    double elo = 0;
    Interval eloRange;
    double meanMoves = 0;
    double firstPerMove = 0;   // mean seconds a move
    double secondPerMove = 0;
};

MatchSummary summarize(const std::map<int, ResultRow>& rows);
// The summary as the report prints it, several lines.
std::string reportText(const MatchSummary& summary, const std::string& first, const std::string& second);
