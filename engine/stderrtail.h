#pragma once
// An engine's standard error: passed through to this program's own, as if
// the engine wrote there itself, and its last lines kept, so that a stop
// about the engine can show what the engine said (a wrapper's "install
// KataGo", KataGo's missing model, ssh's refused key) to a user who has no
// terminal. A thread of its own reads it, so that an engine never blocks on
// a full pipe whatever the program is doing.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class StderrTail {
public:
    // What is kept of the engine's standard error, at most.
    static constexpr size_t KEPT = 8192;
    // How many of the last lines a stop shows, and how long each at most.
    static constexpr size_t SHOWN_LINES = 4;
    static constexpr size_t SHOWN_LINE = 240;

    // Takes over 'fd', the read end of the engine's standard error.
    explicit StderrTail(int fd);
    // Passes on what has come and not been read, then stops reading.
    ~StderrTail();
    StderrTail(const StderrTail&) = delete;
    StderrTail& operator=(const StderrTail&) = delete;

    // The last lines the engine wrote, joined by " / ", control bytes
    // shown as '?'; empty when it wrote none. Waits up to 'patience' for the
    // engine to close its standard error (it has ended, say), so that the
    // words it wrote last are there.
    std::string lastLines(std::chrono::milliseconds patience);

private:
    void run();
    // Reads once; false at the end of the engine's output or an error.
    bool readSome();

    int fd;
    int wake[2] = {-1, -1};  // a byte on it stops the thread
    std::mutex mutex;
    std::condition_variable endedChanged;
    std::string kept;
    bool cut = false;    // the start of 'kept' is the middle of a line
    bool ended = false;  // the engine's end of the pipe is closed
    std::thread reader;
};
