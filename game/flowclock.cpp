/*
 * Supplies the steady clock as one shared object, made at the first call of steady().
 */
#include "game/flowclock.h"

namespace {

class SteadyFlowClock final : public FlowClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const FlowClock& FlowClock::steady() {
    static const SteadyFlowClock clock;
    return clock;
}
