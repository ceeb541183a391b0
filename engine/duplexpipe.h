#pragma once
// One Go engine run as a child process, joined to this program by two pipes:
// the command pipe into the engine's standard input and the answer pipe out
// of its standard output. Knows nothing of the Go Text Protocol.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "engine/pipestreams.h"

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
    // Waits, bounded, for the engine to end, then closes the pipes.
    ~DuplexPipe();
    DuplexPipe(const DuplexPipe&) = delete;
    DuplexPipe& operator=(const DuplexPipe&) = delete;

    // True while the child runs; the first call that sees it ended reaps it.
    bool connected();
    std::ostream* out() const { return outStream.get(); }
    PipeReadEnd* in() const { return inStream.get(); }
    // 0 when the engine was started; otherwise the errno of the pipe, fork or
    // exec that failed (the child of a failed exec has ended with status 1).
    int startError() const { return startErrno; }

private:
    std::unique_ptr<PipeReadEnd> inStream;       // null when no child was started
    std::unique_ptr<PipeWriteStream> outStream;  // null when no child was started
    pid_t pid = 0;                               // 0: no child was started
    bool reaped = false;                         // connected() has seen the end
    int startErrno = 0;
};
