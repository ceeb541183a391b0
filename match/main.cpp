// vorel-match: games between two GTP engines, and the report of their results.
#include <iostream>
#include <string>
#include <vector>

#include "match/matchplan.h"
#include "match/matchrunner.h"

namespace {

// Printed on standard output when asked for and on standard error after a mistake. The ranges and
// the default number of games are set in parseMatchPlan, so a change there needs one here.
const char* const USAGE =
    "usage: vorel-match --first CMD --second CMD [--referee CMD] [--games N] [--size N]\n"
    "                   [--komi K] [--handicap N] [--rules japanese|chinese] [--time CLOCK]\n"
    "                   [--openings DIR] [--jobs N] [--shard K/N] --out DIR\n"
    "       vorel-match report DIR...\n"
    "Plays games between two engines, the first black in the odd games, and keeps\n"
    "one record a game and the rows of results.tsv in DIR; run again, it plays only\n"
    "the games DIR lacks. CMD is a command line run by /bin/sh as \"exec CMD\".\n"
    "  --first CMD, --second CMD  the engines (GTP, as vorel seats them)\n"
    "  --referee CMD   counts the games that end by passes (default: the white engine)\n"
    "  --games N       games in the match (default: 2 an opening, else 10)\n"
    "  --size N        board size (default 19)\n"
    "  --komi K        komi (default: 6.5 Japanese, 7.5 Chinese, 0.5 with handicap)\n"
    "  --handicap N    handicap stones for black, 2 to 9 (default none)\n"
    "  --rules R       japanese (default) or chinese\n"
    "  --time CLOCK    a clock as the time setting: 600, \"600 byoyomi 30 5\"\n"
    "  --openings DIR  opening records (*.sgf), each played twice, colours swapped\n"
    "  --jobs N        games played at once (default 1)\n"
    "  --shard K/N     play only every N-th game from the K-th\n"
    "  --out DIR       the results folder\n"
    "  report DIR...   merges result folders: games, wins, win rate and Elo with\n"
    "                  95 % intervals, mean length, time a move, games lost to errors\n";

}  // namespace

// Returns 0 for help and 2 for a command line that cannot be used; otherwise the exit code is that
// of the report or the match.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help and report are recognised only as the first argument. Further on, parseMatchPlan takes
    // them for options or for the value of one.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (!args.empty() && args[0] == "report") {
        if (args.size() < 2) {
            std::cerr << USAGE;
            return 2;
        }
        return reportMatch(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    MatchPlan plan;
    // An empty message means the plan is complete. A call without arguments also ends up here, and
    // is told to give both engines.
    if (const std::string mistake = parseMatchPlan(args, plan); !mistake.empty()) {
        std::cerr << "vorel-match: " << mistake << "\n" << USAGE;
        return 2;
    }
    return runMatch(plan);
}
