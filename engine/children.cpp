#include "engine/children.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "core/check.h"

namespace children {
namespace {

struct Child {
    pid_t pid;
    pid_t parent;  // a forked copy of this process (a death test) must not end its parent's children
};

std::vector<Child>& live() {
    static std::vector<Child> children;
    return children;
}

enum class Wait { Running, Reaped, NotOurs };

Wait poll(pid_t pid, int& status) {
    pid_t r;
    do r = waitpid(pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return Wait::Running;
    return r == pid ? Wait::Reaped : Wait::NotOurs;
}

// Waits without burning a core: short sleeps that grow, as an engine that
// was told to quit usually ends within a millisecond or two.
Wait waitWithin(pid_t pid, std::chrono::milliseconds limit, int& status) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::microseconds pause{50};
    for (;;) {
        Wait w = poll(pid, status);
        auto now = std::chrono::steady_clock::now();
        if (w != Wait::Running || now >= deadline) return w;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::microseconds{10000});
    }
}

void reap(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void add(pid_t pid) {
    live().push_back({pid, getpid()});
    vorel::setBeforeStop(endAll);
}

void remove(pid_t pid) {
    auto& all = live();
    all.erase(std::remove_if(all.begin(), all.end(), [pid](const Child& c) { return c.pid == pid; }),
              all.end());
}

bool end(pid_t pid, std::chrono::milliseconds grace, std::chrono::milliseconds termGrace, int* status) {
    remove(pid);
    int ignored;
    int& result = status ? *status : ignored;
    Wait w = waitWithin(pid, grace, result);
    if (w == Wait::Running) {
        kill(pid, SIGTERM);
        w = waitWithin(pid, termGrace, result);
    }
    if (w == Wait::Running) {
        kill(pid, SIGKILL);
        reap(pid, result);
        return true;
    }
    return w == Wait::Reaped;
}

void endAll() {
    std::vector<pid_t> ours;
    for (const Child& c : live())
        if (c.parent == getpid()) ours.push_back(c.pid);
    live().clear();
    // All of them get SIGTERM at once and share one grace period.
    for (pid_t pid : ours) kill(pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + TERM_GRACE;
    for (pid_t pid : ours) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        int status;
        if (waitWithin(pid, std::max(left, std::chrono::milliseconds{0}), status) == Wait::Running) {
            kill(pid, SIGKILL);
            reap(pid, status);
        }
    }
}

}  // namespace children
