#pragma once
// The rows of the Options panel: one for each setting the settings table
// gives a label, with the values it may take and how each is shown. A new
// setting joins the panel with its label in the table and one more row
// maker, its choices, in optionrows.cpp.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/enginepresets.h"
#include "settings/options.h"
#include "settings/settingswriter.h"

struct OptionChoice {
    OptionChoice(std::string s, std::string v, std::string p = "", std::string u = "")
        : shown(std::move(s)), value(std::move(v)), program(std::move(p)), unavailable(std::move(u)) {}

    std::string shown;  // what the panel shows: "GNU Go (gnugo-fast)"
    std::string value;  // the settings value: "1"
    // An engine preset (presetchoices.h): the wrapper a seat is to run,
    // given an engine number once accepted, and when its engine is not
    // installed, what to install: then it is shown and cannot be chosen.
    std::string program;
    std::string unavailable;
};

struct OptionRow {
    std::string label;                 // "Board size"
    std::string key;                   // the settings key: "boardsize"
    std::vector<OptionChoice> choices;
    size_t chosen = 0;
    size_t initial = 0;                // the choice the panel opened with
    bool atNextStart = false;          // takes effect when the program next starts
};

// What an engine refused when settings were tried: its program and
// "boardsize 21", "handicap 2 on 5" or "referee" (it cannot referee).
using Refusal = std::pair<std::string, std::string>;

// What the rows are made from besides the settings: each engine's own name
// by its program ("gnugo-fast" -> "GNU Go"), the themes to offer, and what
// the engines refused, which the rows no longer offer.
struct OptionSources {
    std::map<std::string, std::string> engineNames;
    std::vector<std::string> themes;
    std::vector<EnginePreset> presets;
    std::set<Refusal> refused;
};

// What the line of a stop while settings were tried tells an engine
// refused (a board size, a handicap on the board size tried, refereeing);
// false for any other stop.
bool readRefusal(const std::string& line, const Options& tried, Refusal& refusal);

// Each row's choice made the one of 'wanted' where the row offers it.
void chooseAs(std::vector<OptionRow>& rows, const Options& wanted);

std::vector<OptionRow> optionRows(const Options& options, const OptionSources& sources);

// The rows whose choice differs from the one they opened with, and with a
// seat or the referee that names an engine the line of that engine's
// program (from 'options'), so that a file never holds a seat without it.
// A preset chosen is seated by presetChanges, last; a choice that cannot
// be chosen changes nothing.
std::vector<SettingsChange> changedRows(const std::vector<OptionRow>& rows, const Options& options);

// The theme files (*.vgf) in a directory, by name, sorted.
std::vector<std::string> themesIn(const std::string& directory);
