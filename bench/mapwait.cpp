// Starts a program and reports how long its first window took to be mapped,
// from an X event rather than by polling:
//
//   mapwait [--stamp | --damage] REPORT PROGRAM [ARGUMENTS...]
//
// writes "PID MILLISECONDS" to the file REPORT once the first top-level
// window appears on $DISPLAY ("PID timeout" after 30 s, "PID ended" when the
// program ends first), then waits for the program and exits with its status.
// The program keeps this process's standard input and output; with --stamp
// its standard output comes through a pipe instead and every line is copied
// with the milliseconds since the start in front, and the map itself as the
// line "[mapped]", so that a start-up can be split by its output. --damage
// stamps as --stamp does, begins with the line "[clock] MS" (the monotonic
// clock's milliseconds at the start, for comparing with other processes'
// stamps) and "[wallclock] MS" (the real-time clock's, for a shell's
// $EPOCHREALTIME), and after the map adds the line "[drawn] X Y W H" for
// every change of the window's pixels, with the rectangle changed, until
// the program's output ends.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Run {
    double start = now();
    pid_t pid = 0;
    int output = -1;  // the program's standard output with --stamp, else -1
    std::string partial;

    void stamp(const std::string& line) const { std::printf("%.1f %s\n", now() - start, line.c_str()); }

    // Copies the complete lines that have come; false at the end of output.
    bool copyOutput() {
        char bytes[4096];
        ssize_t n = read(output, bytes, sizeof bytes);
        if (n <= 0) {
            if (!partial.empty()) stamp(partial);
            close(output);
            output = -1;
            return false;
        }
        partial.append(bytes, n);
        for (size_t newline; (newline = partial.find('\n')) != std::string::npos;) {
            stamp(partial.substr(0, newline));
            partial.erase(0, newline + 1);
        }
        std::fflush(stdout);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool damage = argc > 1 && std::strcmp(argv[1], "--damage") == 0;
    bool stamping = damage || (argc > 1 && std::strcmp(argv[1], "--stamp") == 0);
    if (stamping) ++first;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: mapwait [--stamp | --damage] REPORT PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwait: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    int damageEvents = 0, damageErrors = 0;
    if (damage && !XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "mapwait: the display has no DAMAGE extension\n");
        return 2;
    }

    Run run;
    if (damage) {
        timespec wall;
        clock_gettime(CLOCK_REALTIME, &wall);
        std::printf("0.0 [clock] %.1f\n0.0 [wallclock] %.1f\n", run.start,
                    wall.tv_sec * 1e3 + wall.tv_nsec / 1e6 - (now() - run.start));
    }
    int out[2] = {-1, -1};
    if (stamping && pipe(out) != 0) return 2;
    run.pid = fork();
    if (run.pid == 0) {
        close(ConnectionNumber(display));
        if (stamping) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
        }
        execv(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    if (stamping) {
        close(out[1]);
        run.output = out[0];
    }

    // Until the window is mapped, the program has ended or 30 s have passed.
    const char* outcome = nullptr;
    double mapped = 0;
    Window window = 0;
    int status = 0;
    bool reaped = false;
    while (!outcome) {
        while (!outcome && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            mapped = now() - run.start;
            window = event.xmap.window;
            outcome = "mapped";
            if (stamping) run.stamp("[mapped]");
        }
        if (!outcome && waitpid(run.pid, &status, WNOHANG) == run.pid) {
            reaped = true;
            outcome = "ended";
        }
        if (!outcome && now() - run.start > 30000) outcome = "timeout";
        pollfd p[2] = {{ConnectionNumber(display), POLLIN, 0}, {run.output, POLLIN, 0}};
        if (!outcome && poll(p, 2, 20) > 0 && p[1].revents) run.copyOutput();
    }
    if (FILE* report = std::fopen(argv[first], "w")) {
        if (std::strcmp(outcome, "mapped") == 0) std::fprintf(report, "%d %.1f\n", run.pid, mapped);
        else std::fprintf(report, "%d %s\n", run.pid, outcome);
        std::fclose(report);
    }
    if (damage && window) {
        // The window may be gone by the time the server sees the request.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XDamageCreate(display, window, XDamageReportRawRectangles);
        XFlush(display);
        while (run.output >= 0) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != damageEvents + XDamageNotify) continue;
                const XRectangle& r = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
                run.stamp("[drawn] " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                          std::to_string(r.width) + " " + std::to_string(r.height));
            }
            std::fflush(stdout);
            pollfd p[2] = {{ConnectionNumber(display), POLLIN, 0}, {run.output, POLLIN, 0}};
            if (poll(p, 2, -1) > 0 && p[1].revents) run.copyOutput();
        }
    }
    while (run.output >= 0) run.copyOutput();  // blocking reads to the end of output
    XCloseDisplay(display);
    if (!reaped) waitpid(run.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
