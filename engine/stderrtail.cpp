/*
 * A thread copies what arrives on the descriptor to standard error and appends it to a bounded
 * tail, which lastLines cuts into printable lines on the caller's thread. The mutex guards the
 * tail and its two flags, and the condition variable tells lastLines that the input has ended. The
 * destructor wakes the thread through a second pipe and joins it before closing anything.
 */
#include "engine/stderrtail.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed standard error loses the copy only
        data += n;
        size -= size_t(n);
    }
}

// One line as a stop shows it: printable, within the length.
std::string shown(const std::string& line) {
    std::string text;
    for (const unsigned char c : line) {
        if (c == '\r') continue;
        text += c == '\t' ? ' ' : c < 32 || c == 127 ? '?' : char(c);
    }
    if (text.size() > StderrTail::SHOWN_LINE) text = text.substr(0, StderrTail::SHOWN_LINE) + "...";
    return text;
}

}  // namespace

StderrTail::StderrTail(int readEnd) : fd(readEnd) {
    // After a stop, run reads once without polling first; on an empty pipe a blocking read would
    // hang the destructor's join.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (pipe2(wake, O_CLOEXEC) != 0) wake[0] = wake[1] = -1;
    // Started last, since run uses the wake pipe at once.
    reader = std::thread(&StderrTail::run, this);
}

StderrTail::~StderrTail() {
    if (wake[1] >= 0) {
        const char stop = 1;
        writeAll(wake[1], &stop, 1);
    }
    // The descriptors are closed only after the join, as the thread may still be polling or
    // reading them.
    reader.join();
    close(fd);
    if (wake[0] >= 0) close(wake[0]);
    if (wake[1] >= 0) close(wake[1]);
}

bool StderrTail::readSome() {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        endedChanged.notify_all();
        return false;
    }
    // Copied before the lock is taken, so a slow standard error does not keep lastLines waiting
    // for the mutex.
    writeAll(2, buffer, size_t(n));
    std::lock_guard<std::mutex> lock(mutex);
    kept.append(buffer, size_t(n));
    if (kept.size() > KEPT) {
        // Drops the oldest bytes: 8000 kept plus 500 new makes 8500, so the first 308 go.
        kept.erase(0, kept.size() - KEPT);
        cut = true;
    }
    return true;
}

void StderrTail::run() {
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        // Without a wake pipe the thread looks for the stop now and then.
        const int n = poll(fds, wake[0] >= 0 ? 2 : 1, wake[0] >= 0 ? -1 : 100);
        if (n < 0 && errno != EINTR) return;
        if (fds[1].revents) {
            // Stopped: what is there still goes through, and no more waiting.
            while (readSome()) {
                pollfd left{fd, POLLIN, 0};
                if (poll(&left, 1, 0) <= 0) break;
            }
            return;
        }
        if (fds[0].revents && !readSome()) return;
    }
}

std::string StderrTail::lastLines(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex);
    // The wait releases the mutex, so the thread can go on appending meanwhile; when patience runs
    // out, whatever has been kept so far is used.
    endedChanged.wait_for(lock, patience, [this] { return ended; });
    std::vector<std::string> lines;
    // A line whose start was dropped is no line to show.
    size_t start = 0;
    // Skips to just after the first newline; a cut tail without one is a single broken line, and
    // nothing is shown.
    if (cut) start = kept.find('\n') == std::string::npos ? kept.size() : kept.find('\n') + 1;
    for (size_t end; start < kept.size(); start = end + 1) {
        end = kept.find('\n', start);
        if (end == std::string::npos) end = kept.size();
        const std::string line = shown(kept.substr(start, end - start));
        if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
    }
    std::string text;
    // With six lines, first is 2 and the last four are joined.
    const size_t first = lines.size() > SHOWN_LINES ? lines.size() - SHOWN_LINES : 0;
    for (size_t i = first; i < lines.size(); ++i) text += (text.empty() ? "" : " / ") + lines[i];
    return text;
}
