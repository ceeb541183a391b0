#include "settings/options.h"

#include <fstream>
#include <sstream>

const std::string Options::empty;

namespace {

// A value that does not begin with a number (an empty value, a word, a number
// too large for an int) leaves the setting as it was.
template <typename T>
void readNumber(const std::string& value, T& setting) {
    std::istringstream in(value);
    int n;
    if (in >> n) setting = static_cast<T>(n);  // 8-bit settings keep the low 8 bits
}

}  // namespace

void Options::load() {
    std::ifstream in(".Vorel", std::ios::binary);
    if (in) load(in);
}

void Options::load(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        // The key runs to the first space; tabs do not split. The value keeps
        // every byte after that space, carriage returns included.
        size_t space = line.find(' ');
        if (space == std::string::npos)
            set(line, "");
        else
            set(line.substr(0, space), line.substr(space + 1));
    }
}

void Options::set(const std::string& key, const std::string& value) {
    if (key == "boardsize") readNumber(value, boardsize);
    else if (key == "black") readNumber(value, blackplayer);
    else if (key == "white") readNumber(value, whiteplayer);
    else if (key == "controller") readNumber(value, controller);
    else if (key == "computer1") computer1 = value;
    else if (key == "computer2") computer2 = value;
    else if (key == "computer3") computer3 = value;
    else if (key == "graphics") graphicsFile = value;
    else if (key == "handicap") readNumber(value, handicap);
    else if (key == "records") records = value;
    else if (key == "ruleset") {
        if (value == "japanese") ruleset = 0;
        else if (value == "chinese") ruleset = 1;
    }
}

const std::string& Options::getComputer(int n) const {
    switch (n) {
        case 1: return computer1;
        case 2: return computer2;
        case 3: return computer3;
        default: return empty;
    }
}
