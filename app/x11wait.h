#pragma once
// Sleeping between passes of the event loop on an X display: blocks until the
// X connection or one of the given descriptors has input, or a signal that
// SDL turns into a quit request comes, without leaving an event queued inside
// SDL or Xlib unseen.

#include <memory>
#include <vector>

class X11Wait {
public:
    // The longest sleep: SDL is pumped at least this often, so the periodic
    // work it does then (such as keeping the screen saver off) still runs.
    static constexpr int LONGEST_WAIT_MS = 30000;

    // Null when SDL's video driver has no X connection (the dummy driver,
    // Wayland): the caller then keeps passing without blocking.
    // It also takes over Xlib's handling of a display that goes away: the
    // program stops with one line and status 2, its engines ended.
    static std::unique_ptr<X11Wait> forVideoDriver();
    // Whether the program is stopping because its display went away: then
    // SDL must not be shut down, for it would wait on the dead connection.
    static bool displayWasLost();

    // Returns at once when SDL or Xlib holds an event already; otherwise
    // after 'longestMs' at most (LONGEST_WAIT_MS when negative or longer).
    void wait(const std::vector<int>& descriptors, int longestMs = -1);

private:
    explicit X11Wait(void* d) : display(d) {}

    // SDL's X connection, a Display* (not owned): Xlib's macros stay out of
    // this header.
    void* display;
};
