#pragma once
// The engine processes this program started and has not reaped yet, so that
// no stop of the program leaves one running behind it.

#include <sys/types.h>

#include <chrono>

namespace children {

// Records a child just started. The first one also makes every stop of the
// program (vorel::fatal, a failed check) end all recorded children first.
void add(pid_t pid);
void remove(pid_t pid);

// How long end() and endAll() give a child after SIGTERM before SIGKILL.
constexpr std::chrono::milliseconds TERM_GRACE{1000};

// Ends a child for good and removes it from the record: waits 'grace' for it
// to end by itself, then sends SIGTERM, then SIGKILL, and always reaps it.
// False when it was not this process's child to reap (already reaped).
// 'status', when given, receives the child's wait status.
bool end(pid_t pid, std::chrono::milliseconds grace, std::chrono::milliseconds termGrace = TERM_GRACE,
         int* status = nullptr);

// Ends every recorded child of this process: SIGTERM, a short wait, SIGKILL.
void endAll();

}  // namespace children
