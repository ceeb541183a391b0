#include "game/settingsmistakes.h"

#include <iostream>

#include "game/gameclock.h"
#include "gametypes/board.h"

namespace {

// 'key' holds engine number n; a seat may hold 0, a human, as well.
std::string engineMistake(const Options& opt, const std::string& key, int n, bool seat) {
    const std::string named = key + " " + std::to_string(n);
    if (seat && n == 0) return "";
    if (n < 1 || n > 3)
        return named + " names no engine: set it to " + (seat ? "0 for a human or 1 to 3" : "1, 2 or 3") + " (" +
               opt.origin(key) + ")";
    if (!opt.getComputer(n).empty()) return "";
    const std::string computer = "computer" + std::to_string(n);
    return named + " names the engine " + computer + ", which is empty (" + opt.origin(key) + "; " +
           opt.origin(computer) + ")";
}

}  // namespace

std::string boardsizeMistake(const Options& opt) {
    const int size = opt.getBoardsize();
    if (size >= MINBOARDSIZE && size <= MAXBOARDSIZE) return "";
    return "the board size " + std::to_string(size) + " is outside " + std::to_string(MINBOARDSIZE) + " to " +
           std::to_string(MAXBOARDSIZE) + " (" + opt.origin("boardsize") + ")";
}

std::string playerMistake(const Options& opt) {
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
    const std::string mistake = opt.getTime().empty() ? "" : TimeSettings::parse(opt.getTime(), settings);
    return mistake.empty() ? "" : "time " + mistake + " (" + opt.origin("time") + ")";
}

std::string soundMistake(const Options& opt) {
    const std::string& word = opt.getSound();
    if (word == "on" || word == "off") return "";
    return "sound \"" + word + "\" is neither on nor off: the sounds stay off (" + opt.origin("sound") + ")";
}

std::string moveNumbersMistake(const Options& opt) {
    const std::string& word = opt.getMoveNumbers();
    if (word == "off" || word == "last" || word == "all") return "";
    return "movenumbers \"" + word + "\" is none of off, last and all: no move numbers (" + opt.origin("movenumbers") +
           ")";
}

void explain(const std::string& line) {
    if (!line.empty()) std::cerr << "vorel: " << line << std::endl;
}
