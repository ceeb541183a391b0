/*
 * Turns a line of settings into time rules and keeps what each side has left under them. Nothing
 * here reads the time: the caller passes in how long the side has been thinking on its current
 * move. One pure calculation charges that thinking to a side, and the display queries use it
 * without storing anything. Only a played move or a restore changes a side's stored state, so
 * thinking is measured from the start of the turn, not from the last query.
 */
#include "game/gameclock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Some four months: a longer clock is a typing mistake, and the milliseconds stay far from overflow.
constexpr long MAX_SECONDS = 10000000;

// Digits only, so a sign or a fraction is refused; at most eight of them keep stol from throwing.
// On failure n is left as it was.
bool readSeconds(const std::string& word, int& n) {
    if (word.empty() || word.size() > 8 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    const long value = std::stol(word);
    if (value > MAX_SECONDS) return false;
    n = int(value);
    return true;
}

}  // namespace

// Returns an empty string on success, otherwise the message to show; settings is written only on
// success.
std::string TimeSettings::parse(const std::string& text, TimeSettings& settings) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    const std::string forms = "write SECONDS, SECONDS byoyomi PERIOD PERIODS or SECONDS canadian PERIOD STONES";
    TimeSettings read;
    if ((words.size() != 1 && words.size() != 4) || !readSeconds(words[0], read.mainSeconds))
        return "\"" + text + "\" is no time: " + forms;
    // Zero main time is refused only here: "0 byoyomi 30 5" is accepted and starts in overtime.
    if (words.size() == 1) {
        if (read.mainSeconds == 0) return "\"" + text + "\" gives no time at all: " + forms;
        settings = read;
        return "";
    }
    if (words[1] == "byoyomi") read.overtime = Overtime::ByoYomi;
    else if (words[1] == "canadian") read.overtime = Overtime::Canadian;
    else return "\"" + text + "\" names no overtime (\"" + words[1] + "\"): " + forms;
    if (!readSeconds(words[2], read.periodSeconds) || !readSeconds(words[3], read.count) || read.periodSeconds == 0 ||
        read.count == 0)
        return "\"" + text + "\" needs a period and a count of at least 1: " + forms;
    settings = read;
    return "";
}

// The count comes first, unlike in the settings line: "600 byoyomi 30 5" gives "5x30 byo-yomi".
std::string TimeSettings::overtimeText() const {
    switch (overtime) {
    case Overtime::ByoYomi: return std::to_string(count) + "x" + std::to_string(periodSeconds) + " byo-yomi";
    case Overtime::Canadian: return std::to_string(count) + "/" + std::to_string(periodSeconds) + " Canadian";
    case Overtime::None: break;
    }
    return "";
}

GameClock::GameClock(const TimeSettings& settings) : rules(settings), blackLeft(fresh()), whiteLeft(fresh()) {}

GameClock::Left GameClock::fresh() const {
    Left left;
    left.main = Ms(std::int64_t(rules.mainSeconds) * 1000);
    left.period = Ms(std::int64_t(rules.periodSeconds) * 1000);
    left.count = rules.count;
    left.overtime = left.main == Ms(0) && rules.overtime != TimeSettings::Overtime::None;
    return left;
}

// Using exactly what is left is still in time; one millisecond more is not. With 10 s main and 5
// periods of 30 s, 75 s of thinking leaves 65 s for overtime: two periods go, and the third has 25
// s left with the count at 3.
GameClock::Left GameClock::charged(const Left& from, Ms thinking) const {
    Left s = from;
    if (s.out) return s;
    if (!s.overtime) {
        if (thinking <= s.main) {
            s.main -= thinking;
            return s;
        }
        thinking -= s.main;
        s.main = Ms(0);
        s.overtime = true;
    }
    const Ms period(std::int64_t(rules.periodSeconds) * 1000);
    if (rules.overtime == TimeSettings::Overtime::ByoYomi) {
        // Every period used up whole is gone; the last one gone is the loss.
        while (thinking > s.period) {
            thinking -= s.period;
            s.period = period;
            if (--s.count == 0) break;
        }
    }
    if (rules.overtime == TimeSettings::Overtime::None || s.count == 0 || thinking > s.period) {
        s.out = true;
        s.period = Ms(0);
        return s;
    }
    s.period -= thinking;
    return s;
}

GameClock::Left GameClock::left(bool black, Ms thinking) const { return charged(side(black), thinking); }

// Counted from the start of the turn. Canadian overtime adds a single period, since a new one
// comes only by playing its stones.
GameClock::Ms GameClock::untilOut(bool black) const {
    const Left& s = side(black);
    if (s.out) return Ms(0);
    switch (rules.overtime) {
    case TimeSettings::Overtime::ByoYomi: return s.main + s.period * s.count;
    case TimeSettings::Overtime::Canadian: return s.main + s.period;
    case TimeSettings::Overtime::None: break;
    }
    return s.main;
}

bool GameClock::play(bool black, Ms thinking, Left* played) {
    Left after = charged(side(black), thinking);
    // A move that ends within main time, even at its last millisecond, uses up no stone: overtime
    // is still false here.
    if (after.overtime && !after.out && rules.overtime == TimeSettings::Overtime::Canadian) --after.count;
    // Handed out before the period comes back, so a period's last Canadian stone is reported with
    // a count of 0, which restore understands.
    if (played) *played = after;
    if (after.out) {
        side(black) = after;
        return false;
    }
    // A period comes back whole: after every move in byo-yomi, after the
    // period's last stone in Canadian overtime.
    if (after.overtime && (rules.overtime == TimeSettings::Overtime::ByoYomi || after.count == 0)) {
        after.period = Ms(std::int64_t(rules.periodSeconds) * 1000);
        if (after.count == 0) after.count = rules.count;
    }
    // Main time used up to the millisecond: the next move is in overtime.
    if (after.main == Ms(0) && rules.overtime != TimeSettings::Overtime::None) after.overtime = true;
    side(black) = after;
    return true;
}

// Without a count, timeLeft is main time. With one, the side is in overtime: byo-yomi ignores
// timeLeft, and a Canadian count of 0 keeps the full period and stones from fresh.
void GameClock::restore(bool black, Ms timeLeft, std::optional<int> count) {
    Left s = fresh();
    timeLeft = std::max(timeLeft, Ms(0));
    if (!count || rules.overtime == TimeSettings::Overtime::None) {
        s.main = timeLeft;
        s.overtime = timeLeft == Ms(0) && rules.overtime != TimeSettings::Overtime::None;
    } else {
        s.main = Ms(0);
        s.overtime = true;
        if (rules.overtime == TimeSettings::Overtime::ByoYomi) {
            s.count = std::clamp(*count, 1, rules.count);  // the period itself came back after that move
        } else if (*count > 0) {
            // The stones left of a period that had not come back yet.
            s.count = std::min(*count, rules.count);
            s.period = std::min(timeLeft, s.period);
        }
    }
    side(black) = s;
}

std::string GameClock::text(const Left& left) const {
    const Ms running = left.overtime ? left.period : left.main;
    // Rounded up, so 0:00 appears only when nothing is left: 59001 ms shows as 1:00. Minutes are
    // not split into hours.
    const long long seconds = (running.count() + 999) / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    std::string shown = text;
    if (left.overtime && rules.overtime == TimeSettings::Overtime::ByoYomi)
        shown += " (" + std::to_string(left.count) + ")";
    if (left.overtime && rules.overtime == TimeSettings::Overtime::Canadian)
        shown += " / " + std::to_string(left.count);
    return shown;
}

// At 4001 ms left the wait is 1 ms, at 5000 ms a whole second.
GameClock::Ms GameClock::untilChange(bool black, Ms thinking) const {
    const Left now = left(black, thinking);
    if (now.out) return Ms(0);
    const Ms running = now.overtime ? now.period : now.main;
    // Rounded up, the text drops as the time left passes a whole second;
    // at none left it changes as the time runs out.
    const Ms tick = running > Ms(0) ? Ms((running.count() - 1) % 1000 + 1) : Ms(1);
    return std::min(tick, untilOut(black) - thinking + Ms(1));
}
