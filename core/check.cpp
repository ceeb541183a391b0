/*
 * Ends the program, or throws, when something cannot go on. checkFailed, fatal and videoFailed
 * pass their kind and message to the current handler. The default one prints the message first,
 * then runs the hook and the shower, and finally ends the process, so the message is out even if a
 * later step fails.
 */
#include "core/check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace vorel {
namespace {

void (*beforeStop)() = nullptr;
StopShower shower = nullptr;

[[noreturn]] void defaultStopHandler(StopKind kind, const std::string& message) {
    // Flushed first so that earlier normal output is not lost when the process aborts.
    std::cout.flush();
    std::fprintf(stderr, "vorel: %s\n", message.c_str());
    std::fflush(stderr);
    if (beforeStop) {
        void (*hook)() = beforeStop;
        beforeStop = nullptr;  // a check failing inside the hook must not recurse
        hook();
    }
    if (shower) {
        StopShower show = shower;
        shower = nullptr;  // a stop while showing one ends the process as before
        show(kind, message);
    }
    if (kind == StopKind::Check) std::abort();
    std::exit(kind == StopKind::Video ? 2 : 1);
}

StopHandler handler = defaultStopHandler;

const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

// Null brings back the default handler. The former handler is returned so that a caller can
// restore it, as ScopedStopHandler does.
StopHandler setStopHandler(StopHandler h) {
    StopHandler old = handler;
    handler = h ? h : defaultStopHandler;
    return old;
}

// The exception leaves through checkFailed, fatal or videoFailed before their abort is reached.
void throwingStopHandler(StopKind kind, const std::string& message) {
    throw StopError(kind, message);
}

void setBeforeStop(void (*hook)()) { beforeStop = hook; }
void setStopShower(StopShower s) { shower = s; }

void checkFailed(const char* condition, const char* file, int line) {
    handler(StopKind::Check, std::string("check failed: \"") + condition + "\", file " +
                                 baseName(file) + ", line " + std::to_string(line));
    std::abort();  // a handler must not return
}

void fatal(const std::string& message) {
    handler(StopKind::Fatal, message);
    std::abort();
}

void videoFailed(const std::string& message) {
    handler(StopKind::Video, message);
    std::abort();
}

}  // namespace vorel
