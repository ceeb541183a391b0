/*
 * Names the files of single games in a result folder, and replaces, reads, removes and searches
 * the files a match keeps. Only replacing reports failure; the others give back an empty text or
 * nothing.
 */
#include "match/matchfolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

// Padded to four digits, so names sort in game order up to 9999: game 7 is game-0007.sgf. Larger
// numbers simply grow longer.
std::string MatchFolder::record(int game) const {
    char name[32];
    std::snprintf(name, sizeof name, "/game-%04d.sgf", game);
    return path + name;
}

std::string MatchFolder::errors(int game) const {
    char name[32];
    std::snprintf(name, sizeof name, "/game-%04d.errors", game);
    return path + name;
}

bool replaceFile(const std::string& file, const std::string& text) {
    const std::string temporary = file + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    // One write may take only part of the text, so the loop goes on from where it stopped.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += size_t(n);
    }
    const bool whole = written == text.size() && fsync(fd) == 0;
    // close stands first so that it runs even after a failed write. The rename is reached only
    // when all before it succeeded; otherwise the old file stays as it was.
    if (close(fd) != 0 || !whole || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string readFile(const std::string& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void removeTree(const std::string& path) {
    std::error_code ignored;  // what is not there is already gone
    std::filesystem::remove_all(path, ignored);
}

std::string identityValue(const std::string& identity, const std::string& key) {
    std::istringstream lines(identity);
    // The space belongs to the comparison, so "size" does not match a longer key that begins with
    // it. The first matching line wins.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, key.size() + 1, key + " ") == 0) return line.substr(key.size() + 1);
    return "";
}
