// Starts a program and reports how long its first window took to be mapped,
// from an X event rather than by polling:
//
//   mapwait REPORT PROGRAM [ARGUMENTS...]
//
// writes "PID MILLISECONDS" (or "PID timeout" after 30 s) to the file REPORT
// once the first top-level window appears on $DISPLAY, then waits for the
// program and exits with its status. The program keeps this process's
// standard input and output.
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// True once a window has been mapped on the root, false after the time limit.
bool awaitMap(Display* display, double deadline) {
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        int left = static_cast<int>(deadline - now());
        if (left <= 0 || poll(&p, 1, left) == 0) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwait REPORT PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwait: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    double start = now();
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[2], argv + 2);
        _exit(127);
    }
    bool mapped = awaitMap(display, start + 30000);
    double elapsed = now() - start;
    if (FILE* report = std::fopen(argv[1], "w")) {
        if (mapped) std::fprintf(report, "%d %.1f\n", pid, elapsed);
        else std::fprintf(report, "%d timeout\n", pid);
        std::fclose(report);
    }
    XCloseDisplay(display);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
