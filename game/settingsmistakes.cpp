/*
 * Checks the settings before a game in two ways. repairSettings goes through the settings table,
 * puts a usable value in place of each unusable one and adds a line saying so. The functions
 * ending in Mistake change nothing: they return the first mistake they find in words, or an empty
 * string, which explain prints or passes over. The clock is judged by timeMistake in both.
 */
#include "game/settingsmistakes.h"

#include <iostream>
#include <sstream>

#include "game/gameclock.h"
#include "gametypes/board.h"
#include "game/gamesetup.h"
#include "settings/settingstable.h"

namespace {

// 'key' holds engine number n; a seat may hold 0, a human, as well.
std::string engineMistake(const Options& opt, const std::string& key, int n, bool seat) {
    const std::string named = key + " " + std::to_string(n);
    if (seat && n == 0) return "";
    // The range comes first, so getComputer is asked only about engines 1 to 3.
    if (n < 1 || n > 3)
        return named + " names no engine: set it to " + (seat ? "0 for a human or 1 to 3" : "1, 2 or 3") + " (" +
               opt.origin(key) + ")";
    if (!opt.getComputer(n).empty()) return "";
    const std::string computer = "computer" + std::to_string(n);
    return named + " names the engine " + computer + ", which is empty (" + opt.origin(key) + "; " +
           opt.origin(computer) + ")";
}

// A number as a settings line reads it; false for a value that is none.
bool numberOf(const std::string& value, int& n) {
    std::istringstream in(value);
    // Only the front of the value is read: "19 x" gives 19. A number too large for an int fails
    // like a word does.
    return static_cast<bool>(in >> n);
}

bool engineSet(const Options& opt, int n) { return n >= 1 && n <= 3 && !opt.getComputer(n).empty(); }

// Whether the key's value, as the settings hold it, is one the game can use.
bool usable(const Options& opt, const SettingRow& row) {
    const std::string value = opt.value(row.key);
    int n = 0;
    switch (row.kind) {
    case SettingKind::Size:
    case SettingKind::Handicap:
        // An empty value passes: the key is simply not set.
        return value.empty() || (numberOf(value, n) && n >= row.least && n <= row.most);
    case SettingKind::Seat:
    case SettingKind::Analyst:
        // 0 passes without an engine. "2" passes only when computer2 is set.
        return value.empty() || (numberOf(value, n) && (n == 0 || engineSet(opt, n)));
    // The referee has no such way out: neither 0 nor an engine left empty will do.
    case SettingKind::Referee: return engineSet(opt, opt.getController());
    case SettingKind::Komi: {
        double komi = 0;
        return opt.getKomi().empty() || readKomi(opt.getKomi(), komi);
    }
    case SettingKind::Clock: return timeMistake(opt).empty();
    case SettingKind::Visits: return value.empty() || (numberOf(value, n) && n >= row.least && n <= row.most);
    case SettingKind::Points: {
        std::istringstream in(value);
        double points = 0;
        // The least is 0.1 here, not the row's own, and fractions such as 2.5 are read.
        return value.empty() || (in >> points && points >= 0.1 && points <= row.most);
    }
    default: return true;
    }
}

// The value that takes an unusable one's place: the default, and for the
// referee the first engine that is set (empty: there is none).
std::string safeValue(const Options& opt, const SettingRow& row) {
    switch (row.kind) {
    case SettingKind::Size: return "19";
    case SettingKind::Referee:
        // With only computer2 and computer3 set, this gives "2".
        for (int n = 1; n <= 3; ++n)
            if (engineSet(opt, n)) return std::to_string(n);
        return "";
    case SettingKind::Clock: return "off";
    case SettingKind::Komi: return "";
    case SettingKind::Visits: return "100";
    case SettingKind::Points: return "3";
    // For the handicap, the seats and the analyst: no stones, a human, no analysis.
    default: return "0";
    }
}

}  // namespace

bool repairSettings(Options& opt, std::vector<std::string>& lines) {
    for (const SettingRow& row : settingRows()) {
        // Rows are judged in the table's order, against settings that already hold the
        // replacements made for earlier rows.
        if (usable(opt, row)) continue;
        // Read before replace puts the new value in, so that the line quotes what was written and
        // where.
        const std::string written = opt.value(row.key);
        const std::string place = opt.place(row.key);
        const std::string safe = safeValue(opt, row);
        std::string line = place.empty() ? std::string(row.key) + " is not set (" + opt.origin(row.key) + ")"
                                         : place + ": " + quotedText(std::string(row.key) + " " + written);
        line += std::string(": ") + row.key + " wants " + row.wants;
        // Without any engine there is nothing to fall back on. The rows after this one stay
        // unchecked, while the lines and replacements made so far remain.
        if (row.kind == SettingKind::Referee && safe.empty()) {
            lines.push_back(line + ", and no engine is set: set computer1 to an engine's program and controller to 1");
            return false;
        }
        opt.replace(row.key, safe);
        // An empty replacement can only be the komi here, as a referee without one has returned
        // above.
        const std::string used = safe.empty() ? "the rules' komi" : quotedText(std::string(row.key) + " " + safe);
        lines.push_back(line + "; using " + used + " instead (" + (place.empty() ? "set it" : "fix or remove the line") + ")");
    }
    return true;
}

std::string boardsizeMistake(const Options& opt) {
    const int size = opt.getBoardsize();
    if (size >= MINBOARDSIZE && size <= MAXBOARDSIZE) return "";
    return "the board size " + std::to_string(size) + " is outside " + std::to_string(MINBOARDSIZE) + " to " +
           std::to_string(MAXBOARDSIZE) + " (" + opt.origin("boardsize") + ")";
}

std::string playerMistake(const Options& opt) {
    // One mistake at a time: a seat is looked at only when the controller is fine, and white only
    // when black is.
    std::string line = engineMistake(opt, "controller", opt.getController(), false);
    if (line.empty()) line = engineMistake(opt, "black", opt.getBlackplayer(), true);
    if (line.empty()) line = engineMistake(opt, "white", opt.getWhiteplayer(), true);
    return line;
}

std::string analystMistake(const Options& opt) {
    // No analyst line at all is the usual case: no analysis.
    return opt.getAnalyst() == 0 ? "" : engineMistake(opt, "analyst", opt.getAnalyst(), false);
}

std::string timeMistake(const Options& opt) {
    TimeSettings settings;
    // Parsed for the message alone; the settings read are dropped. An empty time means no clock
    // and is no mistake.
    const std::string mistake = opt.getTime().empty() ? "" : TimeSettings::parse(opt.getTime(), settings);
    return mistake.empty() ? "" : "time " + mistake + " (" + opt.origin("time") + ")";
}

void explain(const std::string& line) {
    // Nothing is printed for an empty line, so a check's answer can be passed on as it is.
    if (!line.empty()) std::cerr << "vorel: " << line << std::endl;
}
