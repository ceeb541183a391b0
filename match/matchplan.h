#pragma once
// What a match is to play: the engines, the games' settings and which games
// fall to this run. Game numbers start at 1; the first engine plays black in
// the odd games and white in the even ones, so that each opening, played by
// a pair of games, is played once with each colour.

#include <string>
#include <vector>

struct MatchPlan {
    std::string first;    // shell command lines of the engines
    std::string second;
    std::string referee;  // empty: the white engine of each game counts it
    int games = 0;        // 0 until settled: two per opening, else 10
    int size = 19;
    std::string komi;     // empty: the game's default for the rules and handicap
    int handicap = 0;
    std::string rules = "japanese";
    std::string time;     // the game clock as the settings write it; empty: none
    std::string openings; // a folder of opening records; empty: none
    std::vector<std::string> openingFiles;  // its records, sorted by name
    int jobs = 1;
    int shard = 1;        // this run plays game numbers g with (g - 1) % shards == shard - 1
    int shards = 1;
    std::string out;

    bool firstIsBlack(int game) const { return game % 2 == 1; }
    // The opening record of a game, empty when there are none.
    std::string opening(int game) const;
    // The games of this shard, in order.
    std::vector<int> shardGames() const;
    // The settings lines of one game, the engines as computer1 (black),
    // computer2 (white) and computer3 (the referee, when one is named);
    // 'black' and 'white' are the paths the game starts them by.
    std::vector<std::string> settingsLines(const std::string& black, const std::string& white,
                                           const std::string& refereePath) const;
    // What makes two runs the same match: a folder is only played on by the
    // match it was begun with. Neither the games' number (a match may be
    // made longer) nor the sharding nor the jobs count.
    std::string identity() const;
};

// Reads the options of a match (the arguments after the program's name);
// empty with 'plan' filled when they make a match, else the one line of
// what is wrong. The openings folder is read here.
std::string parseMatchPlan(const std::vector<std::string>& args, MatchPlan& plan);
