// The engine of the GTP fuzzer: it writes the bytes it is given on its
// standard output, closes it, tells the fuzzer so, and then reads commands
// until "quit" or the end of its input.
//
// The bytes come from the descriptor named by $VOREL_FEED_FD, and the note
// that all of them are in the pipe goes to the descriptor $VOREL_FED_FD: the
// fuzzer drives the client only once the whole answer stream is waiting, so
// every run of one input reads the same bytes in the same order.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int descriptor(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : -1;
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= n;
    }
    return true;
}

}  // namespace

int main() {
    int feed = descriptor("VOREL_FEED_FD");
    int fed = descriptor("VOREL_FED_FD");
    if (feed < 0 || fed < 0) {
        std::cerr << "gtp_feeder: run by the GTP fuzzer only\n";
        return 2;
    }
    std::string answers;
    char bytes[4096];
    for (ssize_t n; (n = read(feed, bytes, sizeof bytes)) > 0;) answers.append(bytes, n);
    // Engines inherit the answer pipe's write end under its first number
    // too: only when every copy is closed does the client read the end.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != fed) close(fd);
    writeAll(1, answers.data(), answers.size());
    close(1);
    writeAll(fed, "x", 1);
    close(fed);
    for (std::string line; std::getline(std::cin, line);)
        if (line == "quit") break;
    return 0;
}
