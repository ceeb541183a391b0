#pragma once
// The engine presets in the Options panel's seats and analyst row: each
// lists the presets beside the numbered engines of the settings, by
// strength, and a preset chosen is given an engine number of its own when
// accepted: the engine line and the seat are what the settings keep.

#include <vector>

#include "app/enginepresets.h"
#include "app/optionrows.h"
#include "settings/options.h"
#include "settings/settingswriter.h"

// Adds the presets to a seat or the analyst row (after Human or None and the numbered engines,
// which a preset's wrapper names instead when one of them runs it) and
// orders the engines by strength, the numbered engines of no preset first.
void addPresetChoices(OptionRow& seat, const Options& options, const std::vector<EnginePreset>& presets);

// The settings lines that seat the presets chosen in the seat and analyst
// rows: an engine number already running that wrapper, or else one that
// neither the referee nor the other two rows use, given the wrapper
// ("computer2 katago-policy") and the seat ("white 2").
std::vector<SettingsChange> presetChanges(const std::vector<OptionRow>& rows, const Options& options);
