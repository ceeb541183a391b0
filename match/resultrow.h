#pragma once
// One game of a match as results.tsv keeps it: a line of tab-separated
// fields under a header line. 'winner' names the engine, "first" or
// "second", and is empty for a draw, an unknown result and a failed game;
// a failed game's 'error' says why, and its other fields may be empty.

#include <iosfwd>
#include <map>
#include <string>

struct ResultRow {
    int game = 0;
    std::string black;   // the engines' command lines
    std::string white;
    std::string result;  // as the record's RE: "B+3.5", "W+R", "0"
    std::string winner;
    int moves = 0;       // moves and passes the engines played
    double seconds = 0;  // the game's length in real time
    double blackThinking = 0;  // seconds each side's engine spent on its moves
    double whiteThinking = 0;
    std::string error;

    bool failed() const { return !error.empty(); }
    bool firstIsBlack() const { return game % 2 == 1; }
    double firstThinking() const { return firstIsBlack() ? blackThinking : whiteThinking; }
    double secondThinking() const { return firstIsBlack() ? whiteThinking : blackThinking; }
};

// The header line, without its line end.
extern const char* const RESULTS_HEADER;

// The row as a line, without its line end: tabs and line breaks inside a
// field become blanks.
std::string formatRow(const ResultRow& row);
// False for a line that is no row (the header, a torn line).
bool parseRow(const std::string& line, ResultRow& row);

// The winner of a result for the game's colours: "first", "second" or "".
std::string winnerOf(const std::string& result, int game);

// The rows of a results file by game number, a later row of a game replacing
// an earlier one; lines that are no row are skipped with a warning naming
// the file and line. A file that does not exist gives none.
void readRows(const std::string& file, std::map<int, ResultRow>& rows);
