#pragma once
// The files of a match's result folder: the match it holds (match.txt),
// its rows (results.tsv), one record per game (game-0001.sgf), the lock of
// the run playing into it and the work folders of the games in progress.

#include <map>
#include <string>

#include "match/resultrow.h"

struct MatchFolder {
    std::string path;

    std::string identityFile() const { return path + "/match.txt"; }
    std::string resultsFile() const { return path + "/results.tsv"; }
    std::string lockFile() const { return path + "/.lock"; }
    std::string playing() const { return path + "/.playing"; }
    std::string work(int game) const { return playing() + "/" + std::to_string(game); }
    std::string record(int game) const;
    // Where a failed game's messages are kept.
    std::string errors(int game) const;
};

// Writes 'text' to 'file' through a temporary file renamed over it, synced
// first: the file is either the old one or the new one, whole. False on failure.
bool replaceFile(const std::string& file, const std::string& text);
// The whole file; empty when it cannot be read.
std::string readFile(const std::string& file);
// Removes a folder and everything in it; quiet about what is not there.
void removeTree(const std::string& path);
// The value of a "key value" line of a match.txt text; empty when none.
std::string identityValue(const std::string& identity, const std::string& key);
