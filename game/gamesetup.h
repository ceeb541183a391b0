#pragma once
// What every engine is told at the start of a game besides the board size:
// the rules, the komi and the handicap, taken from the settings once and
// the same for every game of the run.

#include <string>

#include "settings/options.h"

struct GameSetup {
    // The fewest and most handicap stones the standard placement knows.
    static constexpr int MIN_HANDICAP = 2;
    static constexpr int MAX_HANDICAP = 9;

    std::string komi;   // as sent and recorded: "6.5", "0.5", "-3"
    // The settings chose the komi: an engine that refuses it cannot play
    // this game. Otherwise it is the rules' own, which an engine that does
    // not know "komi" may play by its own lights.
    bool komiChosen = false;
    int handicap = 0;   // stones black gets before the first move; 0 for none
    bool chinese = false;

    // "japanese" or "chinese": what KataGo's kata-set-rules and the engine
    // wrappers (VOREL_RULESET) take.
    const char* rules() const { return chinese ? "chinese" : "japanese"; }
    // The rules as an SGF record names them (RU).
    const char* recordRules() const { return chinese ? "Chinese" : "Japanese"; }
};

// The komi when the settings give none: 6.5 under Japanese rules, 7.5 under
// Chinese (what each side's territory or area is commonly worth the first
// move), and 0.5 in a handicap game, where the stones stand for the komi.
std::string defaultKomi(bool chinese, int handicap);

// A komi written the one way it is sent and recorded: 6.5, -3, 0.5.
std::string komiText(double komi);

// The setup the settings ask for. Settings it cannot use are the caller's
// to refuse first with setupMistake.
GameSetup gameSetup(const Options& options);

// A komi that is no number of half points within range, or a handicap
// outside 0 to 9, told in words with where it was set; empty when fine.
std::string setupMistake(const Options& options);
