#pragma once
// One game of a match, played in a process of its own: an engine that ends
// or talks nonsense stops that process (and its engines) the way it stops
// the program, and the match goes on with the next game.

#include <csignal>
#include <string>

#include "match/matchplan.h"
#include "match/resultrow.h"

// Plays game 'game' of the plan in the folder 'work' (the engines' start
// scripts and the record are made there) and returns its row; what stops the
// game stops the process, with the reason on standard error. Set 'stop'
// from a signal handler to end the game early, as a stop.
ResultRow playMatchGame(const MatchPlan& plan, int game, const std::string& work, const volatile std::sig_atomic_t& stop);

// The record's name in 'work' once the game is played.
extern const char* const GAME_RECORD;
