#include "game/gamerecords.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

std::string GameRecords::directoryFor(const std::string& setting) {
    if (setting == "off") return "";
    if (!setting.empty()) return setting;
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string root;
    // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
    if (data && data[0] == '/') root = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') root = std::string(home) + "/.local/share";
    if (root.empty()) {
        std::cerr << "vorel: no home directory (HOME is not set): playing on without game records" << std::endl;
        return "";
    }
    return root + "/vorel/games";
}

GameRecords::GameRecords(std::string dir) : directory(std::move(dir)) {}

void GameRecords::startGame(std::time_t start, unsigned char size) {
    char stamp[32];
    std::tm local{};
    localtime_r(&start, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    base = std::string(stamp) + "-" + std::to_string(size) + "x" + std::to_string(size);
    file.clear();
}

void GameRecords::save(const std::string& text) {
    if (directory.empty() || base.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return giveUp(error.message());
    std::string temporary;
    if (!writeTemporary(text, temporary)) return;
    if (!publish(temporary)) return;
    // The rename itself lasts through a power cut once the directory is synced.
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

void GameRecords::discard() {
    if (file.empty()) return;
    std::error_code error;
    std::filesystem::remove(file, error);
    file.clear();
}

bool GameRecords::writeTemporary(const std::string& text, std::string& temporary) {
    std::string pattern = directory + "/.vorel-record-XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        giveUp(std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const int writeError = done < text.size() ? errno : 0;
    // The data must be on disk before the name points to it.
    const bool synced = fsync(fd) == 0;
    const int syncError = errno;
    close(fd);
    if (done < text.size() || !synced) {
        unlink(pattern.c_str());
        giveUp(std::strerror(writeError ? writeError : syncError));
        return false;
    }
    temporary = pattern;
    return true;
}

bool GameRecords::publish(const std::string& temporary) {
    if (!file.empty()) {
        if (rename(temporary.c_str(), file.c_str()) == 0) return true;
    } else {
        // The first save claims a name no other game has: link() fails on
        // an existing name, where rename() would replace it.
        for (int n = 1; n < 1000; ++n) {
            std::string name = directory + "/" + base + (n == 1 ? "" : "-" + std::to_string(n)) + ".sgf";
            if (link(temporary.c_str(), name.c_str()) == 0) {
                file = name;
                unlink(temporary.c_str());
                return true;
            }
            if (errno != EEXIST) break;
        }
    }
    const int error = errno;
    unlink(temporary.c_str());
    giveUp(std::strerror(error));
    return false;
}

void GameRecords::giveUp(const std::string& reason) {
    std::cerr << "vorel: cannot keep game records in \"" << directory << "\": " << reason
              << "; playing on without them" << std::endl;
    directory.clear();
}
