// Coverage of fuzz targets built with g++: g++ calls __sanitizer_cov_trace_pc at the start of
// every basic block of a library built with -fsanitize-coverage=trace-pc, which the libFuzzer
// runtime of clang's package no longer counts (its own hook is made weak in the copy the build
// links). This one counts each block, by a hash of its address, in the extra counters that
// libFuzzer reads as coverage features after every input.
#include <cstddef>
#include <cstdint>

namespace {
constexpr size_t kCounters = size_t(1) << 17;
} // namespace

// libFuzzer finds the counters by their section's name.
__attribute__((section("__libfuzzer_extra_counters"), used)) uint8_t QelGccCoverageCounters[kCounters];

extern "C" __attribute__((no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
    const auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    ++QelGccCoverageCounters[(pc ^ (pc >> 17)) & (kCounters - 1)];
}

// g++'s comparison tracing reports float and double comparisons too, which libFuzzer has no hook
// for (it takes integer and memory comparisons only): they are passed over.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
