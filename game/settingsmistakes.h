#pragma once
// Settings a game cannot start with, told in words: the line names the key,
// the value and where it was set, so that the user knows what to fix. The
// checks that quote the broken condition still stop the program after it.

#include <string>
#include <vector>

#include "settings/options.h"

// A board size outside 5 to MAXBOARDSIZE; empty when the size is fine.
std::string boardsizeMistake(const Options& opt);
// The first of the referee, black and white that names no engine (or one
// whose command line is empty); empty when every one has its engine.
std::string playerMistake(const Options& opt);
// An analyst that names no engine ("" when it names one, or none is set).
std::string analystMistake(const Options& opt);
// A `time` that is no clock ("time ten"); empty when it is one or not set.
std::string timeMistake(const Options& opt);
// Puts a usable value in place of each one the game cannot start with (a
// board size out of range, a seat whose engine is not set, a komi or clock
// that is none, an analyst without an engine...) and adds one line for each
// to 'lines', naming where it was set and the value used instead. False when
// no engine can referee: then the last line says so, and the game cannot start.
bool repairSettings(Options& opt, std::vector<std::string>& lines);
// Writes "vorel: LINE" on standard error, when there is a line.
void explain(const std::string& line);
