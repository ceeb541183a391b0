#pragma once
// Runs code with the program's stops turned into exceptions and reports the
// stop message, so one test can try many bad inputs in one process.

#include <functional>
#include <string>

#include "core/check.h"

namespace testing_stops {

// The message of the stop that 'run' ended in, or "" when it ran through.
inline std::string stopMessage(const std::function<void()>& run) {
    const vorel::ScopedStopHandler throwing(vorel::throwingStopHandler);
    std::string message;
    try {
        run();
    } catch (const vorel::StopError& e) {
        message = e.what();
        if (message.empty()) message = "(empty stop message)";
    }
    return message;
}

}  // namespace testing_stops
