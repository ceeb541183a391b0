#pragma once
// The rows of the Options panel: one for each setting the settings table
// gives a label, with the values it may take and how each is shown. A new
// setting joins the panel with its label in the table and one more row
// maker, its choices, in optionrows.cpp.

#include <map>
#include <string>
#include <vector>

#include "settings/options.h"
#include "settings/settingswriter.h"

struct OptionChoice {
    std::string shown;  // what the panel shows: "GNU Go (gnugo-fast)"
    std::string value;  // the settings value: "1"
};

struct OptionRow {
    std::string label;                 // "Board size"
    std::string key;                   // the settings key: "boardsize"
    std::vector<OptionChoice> choices;
    size_t chosen = 0;
    size_t initial = 0;                // the choice the panel opened with
    bool atNextStart = false;          // takes effect when the program next starts
};

// What the rows are made from besides the settings: each engine's own name
// by its program ("gnugo-fast" -> "GNU Go"), and the themes to offer.
struct OptionSources {
    std::map<std::string, std::string> engineNames;
    std::vector<std::string> themes;
};

std::vector<OptionRow> optionRows(const Options& options, const OptionSources& sources);

// The rows whose choice differs from the one they opened with.
std::vector<SettingsChange> changedRows(const std::vector<OptionRow>& rows);

// The theme files (*.vgf) in a directory, by name, sorted.
std::vector<std::string> themesIn(const std::string& directory);
