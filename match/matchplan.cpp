/*
 * Turns the command line into the plan of a match and derives from it what each game needs: its
 * opening, its place in a shard and its settings. parseMatchPlan has to run first, because it
 * lists the opening files and settles the number of games once all options are read. Mistakes
 * travel as text, and an empty text means success.
 */
#include "match/matchplan.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "game/gameclock.h"
#include "gametypes/board.h"
#include "settings/options.h"

namespace {

// Takes digits only, so signs and spaces are refused, and at most six of them, so stoi cannot
// overflow. The value is left alone on failure.
bool readInt(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(text);
    if (n < low || n > high) return false;
    value = n;
    return true;
}

// The records of a folder of openings, or what is wrong with it.
std::string readOpenings(const std::string& folder, std::vector<std::string>& files) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return "the openings folder \"" + folder + "\" cannot be read: " + std::strerror(errno);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The size test leaves out a file called just ".sgf".
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".sgf") == 0) files.push_back(folder + "/" + name);
    }
    closedir(dir);
    // readdir promises no order. Sorted, the same folder gives each game the same opening in every
    // run and every shard.
    std::sort(files.begin(), files.end());
    if (files.empty()) return "the openings folder \"" + folder + "\" holds no .sgf record";
    return "";
}

}  // namespace

std::string MatchPlan::opening(int game) const {
    if (openingFiles.empty()) return "";
    // Two games in a row share an opening: games 1 and 2 take file 0, games 3 and 4 file 1. With
    // three files, game 7 gives 3 % 3 = 0 and starts over.
    return openingFiles[size_t((game - 1) / 2) % openingFiles.size()];
}

std::vector<int> MatchPlan::shardGames() const {
    std::vector<int> mine;
    // Shard 2 of 3 in a match of 8 games plays 2, 5 and 8. The shards never overlap and together
    // cover the match; one that starts past the last game is empty.
    for (int g = shard; g <= games; g += shards) mine.push_back(g);
    return mine;
}

// Black and white refer to the engines by number, 1 and 2. Without a referee the controller is
// engine 2, the white one. Komi and time get a line only when they were given.
std::vector<std::string> MatchPlan::settingsLines(const std::string& black, const std::string& white,
                                                  const std::string& refereePath) const {
    std::vector<std::string> lines = {
        "boardsize " + std::to_string(size), "computer1 " + black, "computer2 " + white, "black 1", "white 2",
        "handicap " + std::to_string(handicap), "ruleset " + rules};
    if (refereePath.empty()) {
        lines.push_back("controller 2");
    } else {
        lines.push_back("computer3 " + refereePath);
        lines.push_back("controller 3");
    }
    if (!komi.empty()) lines.push_back("komi " + komi);
    if (!time.empty()) lines.push_back("time " + time);
    return lines;
}

// The number of games, the jobs, the shard and the output folder are left out, so runs that differ
// only in these have the same identity.
std::string MatchPlan::identity() const {
    std::ostringstream text;
    text << "first " << first << "\nsecond " << second << "\nreferee " << referee << "\nsize " << size << "\nkomi " << komi << "\nhandicap " << handicap << "\nrules " << rules
         << "\ntime " << time << "\nopenings " << openings << "\n";
    return text.str();
}

std::string parseMatchPlan(const std::vector<std::string>& args, MatchPlan& plan) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Every option takes a value, and this is checked before the name is: an unknown option at
        // the very end is told that it wants one.
        if (i + 1 >= args.size()) return flag + " wants a value";
        const std::string& value = args[++i];
        if (flag == "--first") plan.first = value;
        else if (flag == "--second") plan.second = value;
        else if (flag == "--referee") plan.referee = value;
        else if (flag == "--out") plan.out = value;
        else if (flag == "--time") plan.time = value;
        else if (flag == "--openings") plan.openings = value;
        else if (flag == "--games") {
            if (!readInt(value, 1, 100000, plan.games)) return "--games " + value + ": give 1 to 100000";
        } else if (flag == "--size") {
            if (!readInt(value, MINBOARDSIZE, MAXBOARDSIZE, plan.size))
                return "--size " + value + ": give " + std::to_string(MINBOARDSIZE) + " to " +
                       std::to_string(MAXBOARDSIZE);
        } else if (flag == "--komi") {
            double komi = 0;
            // The number only serves the check; the plan keeps the komi as it was typed.
            if (!readKomi(value, komi)) return "--komi " + value + ": give a number of half points";
            plan.komi = value;
        } else if (flag == "--handicap") {
            // A handicap of 1 lies within the range and has to be refused by itself.
            if (!readInt(value, 0, 9, plan.handicap) || plan.handicap == 1)
                return "--handicap " + value + ": give 0, or 2 to 9";
        } else if (flag == "--rules") {
            if (value != "japanese" && value != "chinese") return "--rules " + value + ": give japanese or chinese";
            plan.rules = value;
        } else if (flag == "--jobs") {
            if (!readInt(value, 1, 64, plan.jobs)) return "--jobs " + value + ": give 1 to 64";
        } else if (flag == "--shard") {
            const size_t slash = value.find('/');
            // The tests run from left to right, so K and N are compared only after both were read:
            // 2/4 passes, 5/4 does not.
            if (slash == std::string::npos || !readInt(value.substr(0, slash), 1, 100000, plan.shard) ||
                !readInt(value.substr(slash + 1), 1, 100000, plan.shards) || plan.shard > plan.shards)
                return "--shard " + value + ": give K/N, 1 <= K <= N";
        } else {
            return "unknown option " + flag;
        }
    }
    if (plan.first.empty() || plan.second.empty()) return "give both engines, --first and --second";
    if (plan.out.empty()) return "give the folder of the results, --out";
    // Each of these is written as one line of the identity, where a line break would begin
    // another.
    for (const std::string* line : {&plan.first, &plan.second, &plan.referee, &plan.time})
        if (line->find('\n') != std::string::npos) return "an option holds a line break";
    // Parsed only to find a mistake before any game starts; the plan passes on the text, not this
    // clock.
    TimeSettings clock;
    if (!plan.time.empty())
        if (std::string mistake = TimeSettings::parse(plan.time, clock); !mistake.empty()) return "--time " + mistake;
    if (!plan.openings.empty()) {
        if (std::string mistake = readOpenings(plan.openings, plan.openingFiles); !mistake.empty()) return mistake;
    }
    // --games refuses 0, so 0 here means that it was not given. Six openings then make 12 games,
    // each opening once with either colour.
    if (plan.games == 0) plan.games = plan.openingFiles.empty() ? 10 : int(2 * plan.openingFiles.size());
    return "";
}
