/*
 * Holds one pending exit status in an atomic: the first request stays until it is taken, and a
 * value outside int's range marks the empty state.
 */
#include "platform/ProgramEnd.h"

#include <atomic>

namespace {

// The status, or kNone while nothing is requested.
constexpr long long kNone = -1LL << 40;
std::atomic<long long> g_requested{kNone};

} // namespace

void RequestProgramEnd(int status) {
    long long none = kNone;
    g_requested.compare_exchange_strong(none, status);
}

bool TakeProgramEndRequest(int& status) {
    const long long requested = g_requested.exchange(kNone);
    if (requested == kNone) return false;
    status = static_cast<int>(requested);
    return true;
}
