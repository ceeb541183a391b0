#include "settings/options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/check.h"
#include "settings/settingstable.h"

const std::string Options::empty;
const std::string Options::commandLine = "on the command line";

namespace {

// A value that does not begin with a number (an empty value, a word, a number
// too large for an int) leaves the setting as it was.
template <typename T>
bool readNumber(const std::string& value, T& setting) {
    std::istringstream in(value);
    int n;
    if (!(in >> n)) return false;
    setting = static_cast<T>(n);  // 8-bit settings keep the low 8 bits
    return true;
}

// A file's name as messages give it: absolute, so that the user finds it
// whatever the program's working directory.
std::string shownName(const std::string& file) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.string();
}

// "FILE, line 3" of a line 'from' ("in FILE", or Options::commandLine).
std::string placeText(const std::string& from, int number) {
    return (from.compare(0, 3, "in ") == 0 ? from.substr(3) : from) +
           (number > 0 ? ", line " + std::to_string(number) : "");
}

}  // namespace

bool readKomi(const std::string& text, double& komi) {
    std::istringstream in(text);
    double value;
    char more;
    if (!(in >> value) || in >> more) return false;
    // Twice the komi must be a whole number: 6.5 is, 6.25 is not.
    if (!(value >= -MAX_KOMI && value <= MAX_KOMI) || value * 2 != static_cast<long>(value * 2)) return false;
    komi = value;
    return true;
}

std::string Options::userSettingsFile() {
    // A relative directory in these variables is no directory at all (the
    // XDG base directory rules); it would only resolve against wherever the
    // program happens to stand.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/vorel/settings";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/vorel/settings";
    return "";
}

void Options::load() {
    const std::string user = userSettingsFile();
    struct stat status;
    if (!user.empty() && stat(user.c_str(), &status) == 0) {
        loadFile(user);
        return;
    }
    // A file that may be there but cannot be looked at (a link to itself, a
    // folder that cannot be searched) is not taken for no file in silence.
    if (!user.empty() && errno != ENOENT && errno != ENOTDIR)
        notes.push_back(user + ": cannot be read (" + std::strerror(errno) + "); using the shipped settings " +
                        shownName(".Vorel"));
    // Beside the program, missing or unreadable, the defaults stay, as they
    // always have.
    if (tryLoadFile(".Vorel")) return;
    unsetWhere = "not set, and no settings file was read (" + (user.empty() ? "" : user + ", ") +
                 shownName(".Vorel") + ")";
}

void Options::loadFile(const std::string& file) {
    if (!tryLoadFile(file))
        vorel::fatal("cannot open the settings file \"" + shownName(file) + "\": " + std::strerror(errno));
}

bool Options::tryLoadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // A directory opens, and then reads as an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        errno = EISDIR;
        return false;
    }
    const std::string shown = shownName(file);
    unsetWhere = "not set in " + shown;
    int number = 0;
    for (std::string line; std::getline(in, line);) loadLine(line, "in " + shown, ++number);
    return true;
}

void Options::load(std::istream& in) {
    for (std::string line; std::getline(in, line);) loadLine(line, "");
}

void Options::loadLine(const std::string& line, const std::string& from, int number) {
    // The value keeps every byte after the key's space, carriage returns included.
    const std::string key = keyOf(line);
    const std::string value = key.size() < line.size() ? line.substr(key.size() + 1) : std::string();
    if (set(key, value)) {
        where[key] = from;
        lineNumber[key] = number;
        values[key] = value;
        return;
    }
    // A line of blanks, or a comment, is for the reader of the file.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return;
    const std::string at = placeText(from, number);
    const SettingRow* row = findSetting(key);
    std::string note = at.empty() ? "" : at + ": ";
    if (!row) note += "unknown key " + quotedText(key) + ", skipped (fix or remove the line)";
    else note += quotedText(line) + ": " + key + " wants " + row->wants + "; the line is skipped (fix or remove it)";
    notes.push_back(note);
}

std::string Options::place(const std::string& key) const {
    auto found = where.find(key);
    if (found == where.end()) return "";
    return placeText(found->second, lineNumber.at(key));
}

std::string Options::value(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? "" : found->second;
}

void Options::replace(const std::string& key, const std::string& text) {
    if (set(key, text)) values[key] = text;
}

std::string Options::origin(const std::string& key) const {
    auto found = where.find(key);
    const std::string& from = found != where.end() ? found->second : unsetWhere;
    return from.empty() ? key : key + ", " + from;
}

bool Options::set(const std::string& key, const std::string& value) {
    if (key == "boardsize") return readNumber(value, boardsize);
    if (key == "black") return readNumber(value, blackplayer);
    if (key == "white") return readNumber(value, whiteplayer);
    if (key == "controller") return readNumber(value, controller);
    if (key == "analyst") return readNumber(value, analyst);
    if (key == "handicap") return readNumber(value, handicap);
    if (key == "reviewvisits") return readNumber(value, reviewVisits);
    if (key == "mistake") {
        std::istringstream in(value);
        double points = 0;
        if (!(in >> points) || !std::isfinite(points)) return false;
        mistake = points;
        return true;
    }
    std::string* text = key == "computer1" ? &computer1
                        : key == "computer2" ? &computer2
                        : key == "computer3" ? &computer3
                        : key == "graphics"  ? &graphicsFile
                        : key == "records"   ? &records
                        : key == "komi"      ? &komi
                        : key == "time"      ? &time
                                             : nullptr;
    if (text) {
        // "time off" is no clock, so that a file (the Options panel's, say)
        // can take back a clock an earlier line or file set.
        *text = key == "time" && value == "off" ? "" : value;
        return true;
    }
    if (key == "movenumbers" || key == "sound") {
        // A word: the blanks a CRLF file leaves after it are no part of it.
        const std::string word = value.substr(0, value.find_last_not_of(" \t\r") + 1);
        if (!isWordOf(*findSetting(key), word)) return false;
        (key == "sound" ? sound : moveNumbers) = word;
        return true;
    }
    if (key == "ruleset" && (value == "japanese" || value == "chinese")) {
        ruleset = value == "chinese" ? 1 : 0;
        return true;
    }
    return false;
}

const std::string& Options::getComputer(int n) const {
    switch (n) {
        case 1: return computer1;
        case 2: return computer2;
        case 3: return computer3;
        default: return empty;
    }
}
