#pragma once
// The floor a GTP client is measured against: an engine started with
// posix_spawn and asked with one write and blocking reads until the blank
// line that closes its answer. No table, no trace, no polling.

#include <sys/types.h>

#include <string>

class RawEngine {
public:
    // Runs 'program' with the arguments every engine gets.
    explicit RawEngine(const std::string& program);
    ~RawEngine();  // sends "quit" and reaps the engine
    RawEngine(const RawEngine&) = delete;
    RawEngine& operator=(const RawEngine&) = delete;

    // Sends one command line and returns the answer text after "=N ".
    std::string ask(const std::string& command);

private:
    pid_t pid = 0;
    int toEngine = -1;
    int fromEngine = -1;
    unsigned number = 0;
};
