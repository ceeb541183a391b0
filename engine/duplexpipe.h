#pragma once
// One Go engine run as a child process, joined to this program by two pipes:
// the command pipe into the engine's standard input and the answer pipe out
// of its standard output, and a third for its standard error, which is
// passed through and its last lines kept (StderrTail). The engine gets its
// three ends and no pipe of this program (another engine's above all).
// Knows nothing of the Go Text Protocol.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/pipestreams.h"
#include "engine/stderrtail.h"

// Every program that starts engines calls this first, at start-up: a write
// to an engine that has ended must fail with EPIPE for the caller to see,
// not end the program. Starting an engine without it is a failed check.
void ignoreBrokenPipes();

class DuplexPipe {
public:
    // How long the destructor waits for an engine that was told to quit
    // before it sends SIGTERM (and, a second later, SIGKILL).
    static constexpr std::chrono::milliseconds QUIT_GRACE{2000};

    // Starts the file 'program' (a path: a bare name is taken from the working
    // directory, not looked up in PATH) with the arguments "gnugo", "--mode",
    // "gtp", "--quiet". Never fails loudly: see startError().
    explicit DuplexPipe(const std::string& program);
    // Starts command[0], looked up in PATH as a shell does when it holds no
    // slash, with the argument list 'command'. Fails as quietly.
    explicit DuplexPipe(const std::vector<std::string>& command);
    // Waits, bounded, for the engine to end, then closes the pipes.
    ~DuplexPipe();
    DuplexPipe(const DuplexPipe&) = delete;
    DuplexPipe& operator=(const DuplexPipe&) = delete;

    // True while the child runs; the first call that sees it ended reaps it.
    bool connected();
    PipeWriteStream* out() const { return outStream.get(); }
    PipeReadEnd* in() const { return inStream.get(); }
    // 0 when the engine was started; otherwise the errno of the pipe, fork or
    // exec that failed (the child of a failed exec has ended with status 1).
    int startError() const { return startErrno; }

    // Ends the child now rather than at destruction: closes the command pipe
    // (an engine that reads on sees the end of its input), waits 'grace' for
    // it to end, then SIGTERM, 'termGrace', SIGKILL, and reaps it. Returns
    // its wait status, or -1 when there was no child of ours to reap. The
    // destructor then has nothing left to do.
    int end(std::chrono::milliseconds grace, std::chrono::milliseconds termGrace);

    // The last lines the engine wrote on its standard error (which still
    // reaches this program's own), for a stop about it; StderrTail::lastLines.
    std::string lastWords(std::chrono::milliseconds patience);

private:
    void start(const std::string& file, const std::vector<std::string>& arguments, bool searchPath);

    std::unique_ptr<PipeReadEnd> inStream;       // null when no child was started
    std::unique_ptr<PipeWriteStream> outStream;  // null when no child was started
    std::unique_ptr<StderrTail> errorTail;       // null when no child was started
    pid_t pid = 0;                               // 0: no child was started
    bool reaped = false;                         // connected() or end() has seen the end
    bool ended = false;                          // end() has ended and reaped it
    int startErrno = 0;
};
