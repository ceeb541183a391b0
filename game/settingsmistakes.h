#pragma once
// Settings a game cannot start with, told in words: the line names the key,
// the value and where it was set, so that the user knows what to fix. The
// checks that quote the broken condition still stop the program after it.

#include <string>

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
// A `sound` other than on or off, a `movenumbers` other than off, last or
// all: the line says what is kept instead; empty when the word is one of them.
std::string soundMistake(const Options& opt);
std::string moveNumbersMistake(const Options& opt);
// Writes "vorel: LINE" on standard error, when there is a line.
void explain(const std::string& line);
