#pragma once
// Runs code with the program's stops turned into exceptions and reports the
// stop message, so one test can try many bad inputs in one process.

#include <unistd.h>

#include <functional>
#include <string>

#include "core/check.h"

namespace testing_stops {

// The message of the stop that 'run' ended in, or "" when it ran through.
inline std::string stopMessage(const std::function<void()>& run) {
    vorel::StopHandler old = vorel::setStopHandler(vorel::throwingStopHandler);
    std::string message;
    try {
        run();
    } catch (const vorel::StopError& e) {
        message = e.what();
        if (message.empty()) message = "(empty stop message)";
    }
    vorel::setStopHandler(old);
    return message;
}

// The panel opens "timrom.ttf" in the working directory, as the program
// does in its own directory; the build puts the font there.
inline bool enterBuildDirectory() { return chdir(VOREL_BUILD_DIR) == 0; }

}  // namespace testing_stops
