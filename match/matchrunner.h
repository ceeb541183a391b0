#pragma once
// Runs the games of a match that its folder still lacks, several at once,
// each in a process of its own, and keeps the folder whole: a game's record
// and its row appear only once it has ended, the record first, so that a
// run cut short leaves whole games and nothing of the games in progress.

#include "match/matchplan.h"

// The exit status: 0 when every game of this shard has a result, 1 when
// any failed or the folder cannot be used, 130 when interrupted.
int runMatch(const MatchPlan& plan);

// Prints the report of the result folders; the exit status.
int reportMatch(const std::vector<std::string>& folders);
