/*
 * Splits a descriptor's bytes into lines: nextLine drains the buffer until it gives false, fill
 * adds one read, and waitReadable sleeps when fill reports Nothing. The views handed out point
 * into the buffer, which fill shifts and extends.
 */
#include "engine/linereader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

LineReader::LineReader(int descriptor) : fd(descriptor) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

bool LineReader::nextLine(std::string_view& line) {
    size_t newline = buffer.find('\n', scanned);
    if (newline == std::string::npos) {
        // Remembers how far the search got, so a long line arriving in pieces is not searched
        // again from its start.
        scanned = buffer.size();
        return false;
    }
    line = std::string_view(buffer).substr(start, newline - start);
    start = scanned = newline + 1;
    return true;
}

LineReader::Fill LineReader::fill() {
    if (atEnd) return Fill::Ended;
    buffer.erase(0, start);
    // With "ab\ncd" drained, start is 3 and scanned 5; dropping three bytes leaves "cd" with
    // scanned at 2.
    scanned -= start;
    start = 0;
    char bytes[4096];
    for (;;) {
        ssize_t n = read(fd, bytes, sizeof bytes);
        if (n > 0) {
            buffer.append(bytes, n);
            return Fill::Got;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Fill::Nothing;
        atEnd = true;
        return Fill::Ended;
    }
}

bool LineReader::waitReadable(Clock::time_point deadline) const {
    if (atEnd) return true;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            // Rounded up, because 0.4 ms cut to 0 would give up before the deadline.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            timeout = static_cast<int>(left.count());
        }
        int r = poll(&p, 1, timeout);
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return true;  // let the next read report the fault
    }
}
