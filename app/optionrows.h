#pragma once
// The rows of the Options panel, one entry of a table each: a setting, the
// values it may take and how each is shown. A new setting joins the panel
// as one more row maker in optionrows.cpp.

#include <map>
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

// What the rows are made from besides the settings: each engine's own name
// by its program ("gnugo-fast" -> "GNU Go"), and the themes to offer.
struct OptionSources {
    std::map<std::string, std::string> engineNames;
    std::vector<std::string> themes;
    std::vector<EnginePreset> presets;
};

std::vector<OptionRow> optionRows(const Options& options, const OptionSources& sources);

// The rows whose choice differs from the one they opened with; a preset is
// left to presetChanges, and a choice that cannot be chosen changes nothing.
std::vector<SettingsChange> changedRows(const std::vector<OptionRow>& rows);

// The theme files (*.vgf) in a directory, by name, sorted.
std::vector<std::string> themesIn(const std::string& directory);
