/*
 * Keeps the settings as one constant table and answers questions about it by linear search. A
 * caller finds a key's row first, then tests a value against that row's words, as Options::set
 * does. The quoting helper stands apart from the table and makes user text fit for one-line notes.
 */
#include "settings/settingstable.h"

#include <sstream>

#include "gametypes/board.h"

namespace {

using K = SettingKind;
using T = SettingTakes;

// The handicap's range is the standard placement's (GameSetup), which the
// settings layer cannot see: 9 stones at most.
const std::vector<SettingRow> rows = {
    {"boardsize", "size", K::Size, MINBOARDSIZE, MAXBOARDSIZE, "a board size from 5 to 21", "Board size", T::AtNew,
     "boardsize"},
    {"black", "black", K::Seat, 0, 3, "0 for a human, or 1 to 3 for an engine that is set", "Black", T::AtNew,
     "genmove_black"},
    {"white", "white", K::Seat, 0, 3, "0 for a human, or 1 to 3 for an engine that is set", "White", T::AtNew,
     "genmove_white"},
    {"controller", "controller", K::Referee, 1, 3, "1 to 3 for an engine that is set", "Referee", T::AtNew,
     "is_legal color"},
    {"handicap", "handicap", K::Handicap, 0, 9, "0 to 9 stones", "Handicap", T::AtNew,
     "fixed_handicap set_free_handicap"},
    {"komi", "komi", K::Komi, 0, 0, "a number of half points from -150 to 150, such as 6.5", "Komi", T::AtNew,
     "komi"},
    {"ruleset", "ruleset", K::Rules, 0, 0, "japanese or chinese", "Rules", T::AtNew, ""},
    {"time", "time", K::Clock, 0, 0,
     "off, SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES", "Clock", T::AtNew, ""},
    {"reviewvisits", "review-visits", K::Visits, 2, 100000, "a number of visits from 2 to 100000", "Review visits",
     T::AtNew, ""},
    {"mistake", "", K::Points, 0, 100, "a number of points from 0.1 to 100, such as 3", "", T::AtNew, ""},
    {"sound", "", K::Word, 0, 0, "on or off", "Sound", T::AtOnce, "", "off on"},
    {"graphics", "theme", K::Theme, 0, 0, "a theme file", "Theme", T::AtNextStart, ""},
    {"computer1", "engine1", K::Program, 0, 0, "an engine's program", "", T::AtNew, ""},
    {"computer2", "engine2", K::Program, 0, 0, "an engine's program", "", T::AtNew, ""},
    {"computer3", "engine3", K::Program, 0, 0, "an engine's program", "", T::AtNew, ""},
    {"analyst", "analyst", K::Analyst, 0, 3, "0 for none, or 1 to 3 for an engine that is set", "Analyst", T::AtNew,
     ""},
    {"records", "records", K::Folder, 0, 0, "off, or a folder", "", T::AtNextStart, ""},
    {"movenumbers", "", K::Word, 0, 0, "off, last (the last ten moves) or all", "", T::AtOnce, "", "off last all"},
};

}  // namespace

// The table is built during static initialization and never changes, so references and row
// pointers last until the program ends.
const std::vector<SettingRow>& settingRows() { return rows; }

// The match is exact, case and trailing bytes included: "sound\r" finds nothing.
const SettingRow* findSetting(const std::string& key) {
    for (const SettingRow& row : rows)
        if (key == row.key) return &row;
    // Options::loadLine turns null into its unknown-key note, but Options::set dereferences the
    // result for "sound" and "movenumbers", so those two rows must stay.
    return nullptr;
}

bool isWordOf(const SettingRow& row, const std::string& value) {
    // Splitting at blanks compares whole words: "last all" or an empty value matches nothing, and
    // a row without words accepts nothing.
    std::istringstream words(row.words);
    for (std::string word; words >> word;)
        if (word == value) return true;
    return false;
}

bool namesEngine(SettingKind kind) {
    // Program is left out: its value is the program itself, not an engine's number.
    return kind == SettingKind::Seat || kind == SettingKind::Referee || kind == SettingKind::Analyst;
}

std::string quotedText(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string result = "\"";
    // Unsigned, so that bytes from 128 up, as in UTF-8 text, pass the test below instead of
    // counting as negative.
    for (const unsigned char c : text) {
        // A carriage return, 13, has the halves 0 and 13 and becomes \x0d. Quotes and backslashes
        // pass unchanged, so the result is for reading, not for parsing back.
        if (c >= 32 && c != 127) result += char(c);
        else result += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return result + "\"";
}
