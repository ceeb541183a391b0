/*
 * Builds the list of saved games by reading every ".sgf" file in a folder, and words each as a
 * line. A record that cannot be read costs only its own entry, and a folder that cannot be listed
 * gives an empty list.
 */
#include "game/savedgames.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "game/sgfreader.h"

std::string SavedGame::line() const {
    char when[32] = "";
    std::tm local{};
    if (localtime_r(&written, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    // to_string makes digits of the size; added to a string directly, an unsigned char would be
    // one character.
    const std::string lines = std::to_string(size);
    return std::string(when) + "  " + (players.empty() ? "?" : players) + "  " + lines + "×" + lines +
           (result.empty() ? "" : "  " + result);
}

std::vector<SavedGame> savedGames(const std::string& directory) {
    std::vector<SavedGame> games;
    if (directory.empty()) return games;
    namespace fs = std::filesystem;
    std::error_code error;
    // The error code keeps the iterator from throwing. An absent folder sets it at once and the
    // loop does not run; an entry that fails is_regular_file is skipped, and a successful
    // increment clears the code again.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".sgf" || !it->is_regular_file(error)) continue;
        SavedGame game;
        game.file = path.string();
        struct stat st {};
        if (::stat(game.file.c_str(), &st) != 0) continue;  // gone since the listing
        game.written = st.st_mtime;
        try {
            const SgfGame record = readSgfFile(game.file);
            game.players = record.facts.players();
            game.size = record.size;
            game.result = record.facts.result;
        } catch (const SgfError& e) {
            std::cerr << "vorel: the saved game \"" << game.file << "\" is left out of the list: " << e.what()
                      << std::endl;
            continue;
        }
        games.push_back(std::move(game));
    }
    // The newest first; games saved in the same second by name, the later start first.
    std::sort(games.begin(), games.end(), [](const SavedGame& a, const SavedGame& b) {
        return a.written != b.written ? a.written > b.written : a.file > b.file;
    });
    return games;
}
