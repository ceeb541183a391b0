// Fuzzes the GTP client's reading of answers. An input is a line of client
// operations and then everything the engine says:
//
//   ops "\n" answer-bytes
//
// The engine is gtp_feeder, a real child process behind a real pair of
// pipes, which writes the answer bytes and closes its output; the operations
// run once all of them wait in the pipe. Operation letters (others are
// skipped): b boardsize, B black move, W white move, s loadsgf, l and L the
// legality questions, c the colour question, g and G generated moves (a
// ticket each), f and d the count's questions (tickets read whole), x
// forgets the oldest of those, r collects every open ticket, o reads what
// is there.
//
// A deliberate stop (an engine that has ended, an answer to a number not due,
// an error answer) is a thrown StopError and no finding.

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <string_view>

#include "core/check.h"
#include "engine/gtp.h"

namespace {

constexpr size_t MAX_OPERATIONS = 32;
// The answers must fit into the pipe whole: the feeder writes them before
// the client reads anything.
constexpr size_t MAX_ANSWER_BYTES = 60000;

std::string feeder;

// A descriptor closed at the end of its scope.
struct Descriptor {
    int fd;
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Sets an environment variable to a descriptor's number.
void exportDescriptor(const char* name, int fd) { setenv(name, std::to_string(fd).c_str(), 1); }

// Tells the engine to quit however the operations ended, so that the
// client's teardown does not wait for it.
struct Session {
    GTP gtp;
    explicit Session(const std::string& program)
        : gtp(program, std::chrono::milliseconds(200), std::chrono::milliseconds(200)) {}
    ~Session() { gtp.quit(); }
};

// A move is a pass or a point whose text form reads back as itself: the
// game sends it on to the other engines in that form.
void checkMove(const Vertex& v) {
    Vertex back;
    if (v.isValid() && !(parseVertex(toString(v), back) && back == v)) std::abort();
}

void run(std::string_view operations, Session& s) {
    std::deque<int> tickets, wholeTickets;
    auto collect = [&] {
        while (!tickets.empty()) {
            Vertex v;
            if (!s.gtp.res_genmove(tickets.front(), v)) break;  // no answer, nor the end yet
            checkMove(v);
            tickets.pop_front();
        }
        std::string answer;
        while (!wholeTickets.empty() && s.gtp.res_answer(wholeTickets.front(), answer)) {
            // An empty line ends an answer: it is never part of one.
            if (answer.find("\n\n") != std::string::npos) std::abort();
            wholeTickets.pop_front();
        }
    };
    for (char op : operations) {
        switch (op) {
            case 'b': s.gtp.boardsize(9); break;
            case 'B': s.gtp.moveBlack(Vertex(3, 3)); break;
            case 'W': s.gtp.moveWhite(Vertex(4, 4)); break;
            case 's': s.gtp.loadSGF("game.sgf"); break;
            case 'l': s.gtp.cmd_blackLegal(Vertex(0, 0)); break;
            case 'L': s.gtp.cmd_whiteLegal(Vertex(8, 8)); break;
            case 'c': {
                unsigned char colour = s.gtp.cmd_getVertex(Vertex(2, 5));
                if (colour > 2) std::abort();
                break;
            }
            case 'g': tickets.push_back(s.gtp.cmd_genmoveBlack()); break;
            case 'G': tickets.push_back(s.gtp.cmd_genmoveWhite()); break;
            case 'f': wholeTickets.push_back(s.gtp.cmd_finalScore()); break;
            case 'd': wholeTickets.push_back(s.gtp.cmd_finalStatusList("dead")); break;
            case 'x':
                if (!wholeTickets.empty()) {
                    s.gtp.forget(wholeTickets.front());
                    wholeTickets.pop_front();
                }
                break;
            case 'r': collect(); break;
            case 'o': s.gtp.getOutput(); break;
            default: break;
        }
    }
    collect();
}

}  // namespace

// Every input forks the fuzzer to start the engine, and a fork costs in
// proportion to the resident memory; AddressSanitizer's default quarantine
// of freed memory (256 MB) would make it ten times slower.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    std::string self = (*argv)[0];
    feeder = self.substr(0, self.rfind('/') + 1) + "gtp_feeder";
    ignoreBrokenPipes();
    vorel::setStopHandler(vorel::throwingStopHandler);
    // The trace and the warnings would drown the fuzzer's own report.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return -1;
    std::string_view operations = input.substr(0, std::min(newline, MAX_OPERATIONS));
    std::string_view answers = input.substr(newline + 1);
    if (answers.size() > MAX_ANSWER_BYTES) return -1;

    Descriptor feed(memfd_create("gtp-answers", 0));
    int fedPipe[2];
    if (feed.fd < 0 || pipe(fedPipe) != 0) std::abort();
    Descriptor fedRead(fedPipe[0]), fedWrite(fedPipe[1]);
    if (write(feed.fd, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size()) ||
        lseek(feed.fd, 0, SEEK_SET) != 0)
        std::abort();
    exportDescriptor("VOREL_FEED_FD", feed.fd);
    exportDescriptor("VOREL_FED_FD", fedWrite.fd);

    try {
        Session s(feeder);
        // Only the engine holds the note's write end now: end of input on it
        // means it has ended without the note.
        close(fedWrite.fd);
        fedWrite.fd = -1;
        char note;
        ssize_t n;
        do n = read(fedRead.fd, &note, 1);  // libFuzzer's timer signals interrupt it
        while (n < 0 && errno == EINTR);
        if (n != 1) std::abort();
        run(operations, s);
    } catch (const vorel::StopError&) {
    }
    return 0;
}
