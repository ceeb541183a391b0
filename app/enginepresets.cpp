/*
 * Reads the catalog of engine presets and finds out which of them can run here. readPresets parses
 * the file and keeps the lines that are whole; checkPresets then runs each wrapper through the
 * shell and notes what is missing. The second relies on the first: only names passed by plainName
 * may reach the command line. Wrappers are looked up in the current directory, which must be the
 * program's own by then.
 */
#include "app/enginepresets.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A wrapper's name goes through the shell unquoted: letters, digits, '.', '-' and '_' only.
bool plainName(const std::string& program) {
    // A slash is not admitted below either, so "./" and the name stay within one directory.
    if (program.empty() || program[0] == '-' || program[0] == '.') return false;
    for (unsigned char c : program)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

std::vector<EnginePreset> readPresets(const std::string& file) {
    std::vector<EnginePreset> presets;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        EnginePreset preset;
        std::string strength, role;
        // The blanks before the name are skipped here, so that getline takes the rest of the line
        // with its inner spaces. A line with too few words leaves the name empty and is skipped
        // below.
        words >> preset.program >> strength >> role >> std::ws;
        std::getline(words, preset.name);
        char* end = nullptr;
        const long value = std::strtol(strength.c_str(), &end, 10);
        if (!plainName(preset.program) || strength.empty() || *end != '\0' || value < -10000 || value > 10000 ||
            (role != "plays" && role != "analyses") || preset.name.empty()) {
            std::cerr << "vorel: " << file << ", line " << number
                      << ": not a preset (\"WRAPPER STRENGTH plays|analyses NAME\"), skipped" << std::endl;
            continue;
        }
        preset.strength = int(value);
        preset.analyses = role == "analyses";
        presets.push_back(preset);
    }
    return presets;
}

void checkPresets(std::vector<EnginePreset>& presets) {
    for (EnginePreset& preset : presets) {
        if (access(preset.program.c_str(), X_OK) != 0) {
            preset.missing = "its wrapper " + preset.program + " is not beside the program";
            continue;
        }
        // The order of the redirections matters: standard error goes to the pipe first, then
        // standard output is discarded, so only the complaints are read.
        const std::string command = "VOREL_ENGINE_CHECK=1 ./" + preset.program + " </dev/null 2>&1 >/dev/null";
        FILE* check = popen(command.c_str(), "r");
        if (!check) {
            preset.missing = "its wrapper cannot be run";
            continue;
        }
        std::string said;
        char buffer[256];
        while (said.size() < 4096 && std::fgets(buffer, sizeof buffer, check)) said += buffer;
        const int status = pclose(check);
        if (status == 0) continue;
        // The wrapper's own words, without its name: "install KataGo, or name its program in KATAGO".
        said = said.substr(0, said.find('\n'));
        // A line without ": " is kept whole.
        const size_t colon = said.find(": ");
        preset.missing = said.empty() ? "its wrapper " + preset.program + " fails" : said.substr(colon == std::string::npos ? 0 : colon + 2);
    }
}
