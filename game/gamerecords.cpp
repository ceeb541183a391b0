#include "game/gamerecords.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

namespace {

const char temporaryPrefix[] = ".vorel-record-";

// Temporary records younger than this are left alone even when unlocked: a
// program of an older build may be writing one without the lock.
constexpr std::time_t leftoverAge = 5 * 60;

}  // namespace

GameRecords::GameRecords(std::string dir) : directory(std::move(dir)) {
    if (!directory.empty()) removeLeftovers(directory, std::time(nullptr) - leftoverAge);
}

// A save holds an exclusive lock on its temporary file from its creation
// until it has been renamed or removed; a file that is old and can be locked
// belongs to no running program, and a crash in mid-save left it behind.
void GameRecords::removeLeftovers(const std::string& dir, std::time_t olderThan) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;  // not made yet: nothing left over
    const int dirFd = dirfd(d);
    while (const dirent* entry = readdir(d)) {
        if (std::strncmp(entry->d_name, temporaryPrefix, sizeof temporaryPrefix - 1) != 0) continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < olderThan &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);  // drops the lock
    }
    closedir(d);
}

void GameRecords::startGame(std::time_t start, unsigned char size) {
    char stamp[32];
    std::tm local{};
    localtime_r(&start, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    base = std::string(stamp) + "-" + std::to_string(size) + "x" + std::to_string(size);
    closeRecord();
    file.clear();
}

GameRecords::~GameRecords() { closeRecord(); }

void GameRecords::closeRecord() {
    if (recordFd >= 0) close(recordFd);
    recordFd = -1;
    onDisk.clear();
}

void GameRecords::save(const std::string& text) {
    if (directory.empty() || base.empty()) return;
    if (extendsInPlace(text)) return;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return giveUp(error.message());
    closeRecord();
    std::string temporary;
    const int fd = writeTemporary(text, temporary);
    if (fd < 0) return;
    if (!publish(temporary)) {
        close(fd);  // the lock goes only once the temporary name is gone
        return;
    }
    // Kept open, now the record itself, for the moves that only extend it.
    recordFd = fd;
    onDisk = text;
    // The rename itself lasts through a power cut once the directory is synced.
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// A move added at the end of the game changes nothing before the record's
// closing parenthesis and keeps what follows it: then only the new bytes are
// written in place, from that parenthesis on, and synced, one write and one
// fdatasync where a whole save costs a new file, two syncs and a rename. A
// kill cannot cut the write short, and the moves before it stay as they were
// on disk; a power cut in the middle of it can cut short only the move being
// written. Any other change (a take back, the result in the root) is a whole
// save, atomic as ever.
bool GameRecords::extendsInPlace(const std::string& text) {
    if (recordFd < 0 || text.size() <= onDisk.size()) return false;
    size_t close = 0;  // where the two first differ
    while (close < onDisk.size() && text[close] == onDisk[close]) ++close;
    // What follows there on disk: the closing parentheses of the game's
    // tree (and its line break), which the new text must end with too.
    const size_t tail = onDisk.size() - close;
    if (tail == 0 || onDisk[close] != ')' || onDisk.find_first_not_of(")\r\n", close) != std::string::npos ||
        text.compare(text.size() - tail, tail, onDisk, close, tail) != 0)
        return false;
    size_t done = close;
    while (done < text.size()) {
        const ssize_t n = pwrite(recordFd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (done < text.size() || fdatasync(recordFd) != 0) {
        const int error = errno;
        closeRecord();
        giveUp(std::strerror(error ? error : EIO));
        return true;
    }
    onDisk = text;
    return true;
}

void GameRecords::discard() {
    closeRecord();
    if (file.empty()) return;
    std::error_code error;
    std::filesystem::remove(file, error);
    file.clear();
}

int GameRecords::writeTemporary(const std::string& text, std::string& temporary) {
    std::string pattern = directory + "/" + temporaryPrefix + "XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        giveUp(std::strerror(errno));
        return -1;
    }
    // Marks the file as being written for removeLeftovers in other programs.
    flock(fd, LOCK_EX);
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
    if (done < text.size() || !synced) {
        unlink(pattern.c_str());
        close(fd);
        giveUp(std::strerror(writeError ? writeError : syncError));
        return -1;
    }
    temporary = pattern;
    return fd;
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
