#pragma once
// The records in the records folder, as the list of saved games shows them.

#include <ctime>
#include <string>
#include <vector>

struct SavedGame {
    std::string file;       // its path
    std::time_t written{};  // when it was last saved
    std::string players;    // "Human – GNU Go", "Shusaku 4d – Gennan 8d"; empty when the record names none
    unsigned char size = 19;
    std::string result;     // RE, empty when the game has none

    // One line of the list: "2026-12-21 14:02  Human – GNU Go  19×19  B+3.5".
    std::string line() const;
};

// The readable ".sgf" records of 'directory', newest first; one that cannot
// be read is left out with one line naming it and the reason. None when the
// directory is empty (records off) or absent.
std::vector<SavedGame> savedGames(const std::string& directory);
