#include "settings/settingswriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "settings/options.h"

namespace {

// False, with errno set, when the file cannot be read whole.
bool readWhole(const std::string& file, std::string& text) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        errno = EISDIR;
        return false;
    }
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        all.append(buffer, size_t(n));
    }
    close(fd);
    text = std::move(all);
    return true;
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string changedSettingsText(const std::string& original, const std::vector<SettingsChange>& changes) {
    std::vector<std::string> lines;
    std::istringstream in(original);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const auto& [key, value] : changes) {
        const std::string line = key + " " + value;
        bool replaced = false;
        for (auto it = lines.rbegin(); it != lines.rend() && !replaced; ++it)
            if (Options::keyOf(*it) == key) {
                *it = line;
                replaced = true;
            }
        if (!replaced) lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

bool writeSettings(const std::string& file, const std::string& base, const std::vector<SettingsChange>& changes,
                   std::string& error) {
    std::string original;
    // Only a file that is not there (no such file, or a folder on its way
    // that is a file) is made anew; one that is there and cannot be read (no
    // read permission, a directory, a link loop, an input error) may hold the
    // user's lines, which a new file would lose.
    if (!readWhole(file, original)) {
        if (errno != ENOENT && errno != ENOTDIR) {
            error = std::string("it cannot be read (") + std::strerror(errno) + "), so it is left as it is";
            return false;
        }
        if (!base.empty() && !readWhole(base, original)) original.clear();
    }
    // A settings file that is a link to the user's own copy stays a link.
    std::error_code failed;
    std::filesystem::path path = std::filesystem::canonical(file, failed);
    if (failed) path = file;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failed);
    struct stat status;
    const mode_t mode = stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0644;
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    fchmod(fd, mode);
    const bool written = writeAll(fd, changedSettingsText(original, changes)) && fsync(fd) == 0;
    const int writeErrno = errno;
    if (close(fd) != 0 || !written) {
        error = std::strerror(written ? errno : writeErrno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    // The rename lasts through a power cut once the directory is synced.
    const int dir = open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
