// vorel-gtp2: seats an engine that speaks only GTP version 2 where the
// program sends the version 1 seat commands. A wrapper starts it as
//   vorel-gtp2 [--komi K] [--seconds S] [--kata-rules R] -- ENGINE [ARGUMENTS...]
// and it runs ENGINE (looked up in PATH) as its child, relaying between its
// own standard input and output and the engine's, rewriting as translator.h
// says. One thread and one poll loop; every way out ends the engine.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/duplexpipe.h"
#include "engine/gtp.h"
#include "engine/linereader.h"
#include "translator.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The program that started us escalates 2 s after "quit" and 1 s after
// SIGTERM; the engine's whole wind-down fits in the shorter of the two.
constexpr milliseconds ANSWER_WAIT{400};  // for the engine to answer "quit" and end
constexpr milliseconds INPUT_GRACE{200};  // after its input is closed, before SIGTERM
constexpr milliseconds TERM_GRACE{300};   // after SIGTERM, before SIGKILL
// Bytes waiting for a slow reader before its writer is read no more.
constexpr size_t BACKLOG = 1 << 16;

volatile sig_atomic_t stopSignal = 0;
void onSignal(int signal) { stopSignal = signal; }

const char* const USAGE = "usage: vorel-gtp2 [--komi K] [--seconds S] [--kata-rules R] -- ENGINE [ARGUMENTS...]";

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "vorel-gtp2: " << problem << "\n" << USAGE << std::endl;
    std::exit(2);
}

[[noreturn]] void help() {
    std::cout << USAGE << "\n"
              << "Seats a GTP version 2 engine for Vorel: runs ENGINE and rewrites Vorel's\n"
                 "seat commands into version 2.\n"
                 "      --komi K        send komi K after every boardsize\n"
                 "      --seconds S     send time_settings 0 S 1 after every boardsize\n"
                 "      --kata-rules R  send kata-set-rules R after every boardsize\n"
                 "  -h, --help          show this help and exit"
              << std::endl;
    std::exit(0);
}

bool digits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A decimal number as engines read komi: "6.5", "7", "-3.5".
bool isKomi(const std::string& s) {
    size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    size_t point = s.find('.');
    if (point == std::string::npos) return digits(s, from, s.size()) && s.size() - from <= 4;
    return digits(s, from, point) && digits(s, point + 1, s.size()) && point - from <= 4;
}

// A rule set as KataGo names them: "japanese", "chinese", "tromp-taylor".
bool isRules(const std::string& s) {
    if (s.empty() || s.size() > 40) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    return true;
}

bool isSeconds(const std::string& s) {
    return digits(s, 0, s.size()) && s.size() <= 5 && std::stoi(s) >= 1 && std::stoi(s) <= 86400;
}

struct Arguments {
    Translator::Settings settings;
    std::vector<std::string> engine;
};

Arguments parse(int argc, char** argv) {
    Arguments a;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") help();
        if (option != "--komi" && option != "--seconds" && option != "--kata-rules")
            usage("unknown option \"" + option + "\"");
        if (i + 1 == argc) usage(option + " needs a value");
        std::string value = argv[++i];
        if (option == "--komi") {
            if (!isKomi(value)) usage("--komi needs a number such as 6.5, not \"" + value + "\"");
            a.settings.komi = value;
        } else if (option == "--kata-rules") {
            if (!isRules(value)) usage("--kata-rules needs a rule set such as japanese, not \"" + value + "\"");
            a.settings.rules = value;
        } else {
            if (!isSeconds(value)) usage("--seconds needs a whole number from 1 to 86400, not \"" + value + "\"");
            a.settings.seconds = value;
        }
    }
    if (i == argc) usage("no \"--\" before the engine");
    if (i + 1 == argc) usage("no engine after \"--\"");
    a.engine.assign(argv + i + 1, argv + argc);
    return a;
}

// Writes what 'fd' takes now of 'pending'; false once its reader has gone.
bool writeSome(int fd, std::string& pending) {
    while (!pending.empty()) {
        ssize_t n = write(fd, pending.data(), pending.size());
        if (n > 0) {
            pending.erase(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        } else {
            pending.clear();
            return false;
        }
    }
    return true;
}

// The last answers for a client that still reads, within a bounded time.
void flushWithin(int fd, std::string& pending, milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (!pending.empty() && writeSome(fd, pending) && !pending.empty()) {
        auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLOUT, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) return;
    }
}

std::string howItEnded(int status) {
    if (status != -1 && WIFEXITED(status)) return "ended with exit status " + std::to_string(WEXITSTATUS(status));
    if (status != -1 && WIFSIGNALED(status))
        return "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "has ended";
}

// Our standard input and output are shared with whoever started us: they
// get their blocking mode back however we end.
struct DescriptorFlags {
    int in = fcntl(0, F_GETFL);
    int out = fcntl(1, F_GETFL);
    ~DescriptorFlags() {
        if (in != -1) fcntl(0, F_SETFL, in);
        if (out != -1) fcntl(1, F_SETFL, out);
    }
};

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int relay(const Arguments& args, const sigset_t& unblocked) {
    const std::string& name = args.engine[0];
    DuplexPipe engine(args.engine);
    if (engine.startError() != 0) {
        std::cerr << "vorel-gtp2: cannot start the engine \"" << name << "\": " << std::strerror(engine.startError())
                  << std::endl;
        return 1;
    }
    DescriptorFlags restored;
    Translator translator(args.settings);
    LineReader fromProgram(0);
    LineReader fromEngine(engine.in()->fd());
    const int engineInput = engine.out()->fd();
    setNonBlocking(engineInput);
    setNonBlocking(1);
    std::string toEngine, toProgram;
    bool programGone = false;  // nobody reads our standard output any more
    bool quitting = false;
    Clock::time_point deadline;
    std::string failure;

    auto beginQuit = [&](bool tellEngine) {
        if (quitting) return;
        quitting = true;
        deadline = Clock::now() + ANSWER_WAIT;
        if (tellEngine) toEngine += translator.ownQuit();
    };
    for (;;) {
        if (stopSignal != 0) beginQuit(!translator.quitSeen());
        if (fromProgram.ended()) beginQuit(!translator.quitSeen());
        if (quitting && Clock::now() >= deadline) break;

        pollfd fds[4];
        int count = 0;
        auto want = [&](int fd, short events, bool wanted) {
            fds[count] = {fd, events, 0};
            if (wanted) ++count;
            return wanted ? &fds[count - 1] : nullptr;
        };
        pollfd* programIn = want(0, POLLIN, !quitting && toEngine.size() < BACKLOG);
        pollfd* engineOut = want(engine.in()->fd(), POLLIN, toProgram.size() < BACKLOG);
        pollfd* engineIn = want(engineInput, POLLOUT, !toEngine.empty());
        pollfd* programOut = want(1, POLLOUT, !toProgram.empty() && !programGone);
        timespec wait{}, *timeout = nullptr;
        if (quitting) {
            auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            wait.tv_sec = left / 1000000000;
            wait.tv_nsec = left % 1000000000;
            timeout = &wait;
        }
        if (ppoll(fds, count, timeout, &unblocked) < 0) continue;  // a signal, seen at the top

        if (programIn && programIn->revents) {
            fromProgram.fill();
            std::string_view line;
            while (!translator.quitSeen() && fromProgram.nextLine(line)) toEngine += translator.command(line);
            if (translator.quitSeen()) beginQuit(false);
            writeSome(engineInput, toEngine);  // a pipe that has room takes it without another poll
            if (fromProgram.partialLineSize() > GTP::MAX_LINE) {
                failure = "the client sent a command line of more than " + std::to_string(GTP::MAX_LINE) + " bytes";
                break;
            }
        }
        if (engineIn && engineIn->revents) writeSome(engineInput, toEngine);
        if (engineOut && engineOut->revents) {
            fromEngine.fill();
            std::string_view line;
            while (fromEngine.nextLine(line)) {
                std::string text = translator.answer(line);
                if (!programGone) toProgram += text;
            }
            if (!programGone && !writeSome(1, toProgram)) {
                programGone = true;
                beginQuit(!translator.quitSeen());
            }
            if (fromEngine.partialLineSize() > GTP::MAX_LINE) {
                failure = "the engine \"" + name + "\" sent a line of more than " + std::to_string(GTP::MAX_LINE) +
                          " bytes";
                break;
            }
            if (fromEngine.ended()) break;
        }
        if (programOut && programOut->revents && !writeSome(1, toProgram)) {
            programGone = true;
            beginQuit(!translator.quitSeen());
        }
    }
    // A client that is leaving gets what fits in its pipe now, no wait.
    if (!programGone) flushWithin(1, toProgram, quitting ? milliseconds{0} : INPUT_GRACE);
    int status = engine.end(INPUT_GRACE, TERM_GRACE);
    if (!failure.empty()) {
        std::cerr << "vorel-gtp2: " << failure << std::endl;
        return 1;
    }
    if (!quitting) {
        std::cerr << "vorel-gtp2: the engine \"" << name << "\" " << howItEnded(status) << std::endl;
        return 1;
    }
    return stopSignal != 0 ? 128 + stopSignal : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parse(argc, argv);
    ignoreBrokenPipes();
    // The stop signals are taken only inside the poll, so none is lost
    // between a look at the flag and the wait.
    sigset_t stops, unblocked;
    sigemptyset(&stops);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigaction(s, &action, nullptr);
        sigaddset(&stops, s);
    }
    sigprocmask(SIG_BLOCK, &stops, &unblocked);
    return relay(args, unblocked);
}
