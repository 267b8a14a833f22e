// The libFuzzer entry shared by the fuzz targets: each names its fuzz step (the function its
// corpus replay test calls too) as QEL_FUZZ_STEP.
#include <cstddef>
#include <cstdint>

void QEL_FUZZ_STEP(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QEL_FUZZ_STEP(data, size);
    return 0;
}
