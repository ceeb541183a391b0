#pragma once
// The engine presets beside the program: wrappers that run an engine at a
// strength measured against GNU Go, listed with their names in the file
// "presets" (one a line: the wrapper, a number that orders the presets by
// strength, "plays" or "analyses" for an engine that can also be the
// analyst, and its name). The Options panel offers them in the seats by strength.

#include <string>
#include <vector>

struct EnginePreset {
    std::string program;  // the wrapper beside the program: "katago-policy"
    int strength = 0;     // orders the presets, weakest first
    bool analyses = false;  // it can be the analyst (KataGo, Leela Zero)
    std::string name;     // "KataGo, about GNU Go level 5"
    std::string missing;  // empty when its engine is installed, else what to install
};

// The catalog's presets; a line that is none is skipped with one line on
// standard error naming the file and the line. No file: none.
std::vector<EnginePreset> readPresets(const std::string& file);

// Asks each preset's wrapper whether its engine is installed: run with
// VOREL_ENGINE_CHECK set, a wrapper only checks, and a missing engine's
// wrapper says on standard error what to install. Fills 'missing'.
void checkPresets(std::vector<EnginePreset>& presets);
