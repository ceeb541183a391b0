#pragma once
// The time the flow of a game goes by: the steady clock in the program, a
// clock the tests move by hand, so that no test of the flow sleeps.

#include <chrono>

class FlowClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~FlowClock() = default;
    virtual TimePoint now() const = 0;
    // The real one, std::chrono::steady_clock.
    static const FlowClock& steady();
};
