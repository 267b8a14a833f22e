// The earliest wanted frame, on the steady clock.
#include "gui/core/RedrawRequests.h"

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

std::optional<Clock::time_point>& Deadline() {
    static std::optional<Clock::time_point> deadline;
    return deadline;
}

} // namespace

void RequestRedrawIn(uint32_t milliseconds) {
    const Clock::time_point at = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::optional<Clock::time_point>& deadline = Deadline();
    // Only an earlier time replaces the stored one: with a request for 500 ms pending, one for 16
    // ms takes over and one for 900 ms changes nothing.
    if (!deadline || at < *deadline) deadline = at;
}

bool NextRedrawIn(uint32_t& milliseconds) {
    const std::optional<Clock::time_point>& deadline = Deadline();
    if (!deadline) return false;
    // The cast drops fractions, so 0.9 ms left already reads as 0, while ClearDueRedraws keeps the
    // request until its time is reached.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    milliseconds = left > 0 ? uint32_t(left) : 0;
    return true;
}

void ClearDueRedraws() {
    std::optional<Clock::time_point>& deadline = Deadline();
    if (deadline && *deadline <= Clock::now()) deadline.reset();
}
