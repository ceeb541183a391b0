#pragma once
// Every setting once: its key in a settings file, its command-line flag, the
// values it takes, its row in the Options panel, when a change takes hold
// and what it asks of the engines. The reader, the command line, the panel,
// the repair of a damaged file and New's "same game?" all read this table,
// so a new setting is one more row (docs/developers/settings.md).

#include <string>
#include <vector>

enum class SettingKind {
    Size,      // a board size, least to most
    Seat,      // 0 a human, or 1 to 3 an engine whose computerN is set
    Referee,   // 1 to 3 an engine whose computerN is set
    Analyst,   // 0 none, or 1 to 3 an engine whose computerN is set
    Program,   // an engine's program: without a slash taken from the program's directory
    Theme,     // a theme file, found as a program is
    Folder,    // "off", or a directory
    Komi,      // a number of half points within the komi's range
    Handicap,  // least to most stones (0 and 1: none)
    Rules,     // "japanese" or "chinese"
    Clock,     // a game clock: "600", "600 byoyomi 30 5", "600 canadian 300 25"; "off"
    Visits,    // a whole number of visits, least to most (the default 100)
    Points,    // a number of points, tenths allowed, from a tenth to most (the default 3)
    Word,      // one of the row's 'words'
};

// When a change made while the program runs takes hold.
enum class SettingTakes {
    AtNew,        // at New, which starts the engines again with it
    AtNextStart,  // at the next start of the program
    AtOnce,       // when it is chosen: it is no game's (the sounds, the move numbers)
};

struct SettingRow {
    const char* key;    // "boardsize"
    const char* flag;   // the command line's long option, "size" for --size; "" none
    SettingKind kind;
    int least, most;    // a number's range
    const char* wants;  // what the value must be, in words: "a board size from 5 to 21"
    const char* label;  // the Options panel's row: "Board size"; "" none
    SettingTakes takes;
    // The GTP commands the engines must know for it, the engine it names for
    // a seat or the referee; "" none beyond the basic ones.
    const char* engineNeeds;
    // A Word's values, between blanks; the first is the default.
    const char* words = "";
};

// Whether 'value' is one of a Word row's words.
bool isWordOf(const SettingRow& row, const std::string& value);

// The rows, in the order of the Options panel.
const std::vector<SettingRow>& settingRows();
// The row of a key; null for a key no version of the program knows.
const SettingRow* findSetting(const std::string& key);
// Whether the kind names one of the engines computer1 to computer3.
bool namesEngine(SettingKind kind);

// A user's text in quotes, control bytes escaped
// ("\x01"), so that a line about it stays one line of plain text.
std::string quotedText(const std::string& text);
