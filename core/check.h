#pragma once
// The program's checks. They are never compiled out, whatever the build type:
// a broken condition means corrupt input or a programming error, and going on
// would draw garbage or talk nonsense to an engine.

#include <stdexcept>
#include <string>

namespace vorel {

enum class StopKind {
    Check,  // a condition that must hold did not ("sz <= MAXBOARDSIZE")
    Fatal,  // a clear stop for the user: an engine that ended, a missing font...
    Video,  // the video system gives no window or surface: no display, no such mode
};

// Stops with 'message' on standard error. The default handler ends the
// process (abort for a failed check, exit status 1 for a fatal error and 2
// for a video failure);
// a handler installed with setStopHandler may throw instead.
using StopHandler = void (*)(StopKind kind, const std::string& message);
StopHandler setStopHandler(StopHandler handler);

// Thrown by throwingStopHandler, so that fuzzers and the theme tool can tell
// a deliberate stop from a real fault and go on.
struct StopError : std::runtime_error {
    StopError(StopKind k, const std::string& message) : std::runtime_error(message), kind(k) {}
    StopKind kind;
};
[[noreturn]] void throwingStopHandler(StopKind kind, const std::string& message);

// Installs a stop handler for its own lifetime, however the scope is left.
class ScopedStopHandler {
public:
    explicit ScopedStopHandler(StopHandler h) : previous(setStopHandler(h)) {}
    ~ScopedStopHandler() { setStopHandler(previous); }
    ScopedStopHandler(const ScopedStopHandler&) = delete;
    ScopedStopHandler& operator=(const ScopedStopHandler&) = delete;

private:
    StopHandler previous;
};

// Runs before the default handler ends the process, e.g. to end child engines.
void setBeforeStop(void (*hook)());

// Runs after the message and the beforeStop hook, before the default
// handler ends the process: the window shows the stop until the user has
// read it. Null: none.
using StopShower = void (*)(StopKind kind, const std::string& message);
void setStopShower(StopShower shower);

[[noreturn]] void checkFailed(const char* condition, const char* file, int line);
[[noreturn]] void fatal(const std::string& message);
// A stop for a video system that fails the program; 'message' names what
// failed, with SDL's own words where it has them.
[[noreturn]] void videoFailed(const std::string& message);

}  // namespace vorel

#define VOREL_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::vorel::checkFailed(#cond, __FILE__, __LINE__))
