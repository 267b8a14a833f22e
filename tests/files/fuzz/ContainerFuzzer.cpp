// libFuzzer entry for the container header and member reader (configure with clang and
// -DQEL_FUZZ=ON; run with the corpus in tests/data/files/container-corpus).
#include "FuzzComposedFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzComposedFileInput(data, size);
    return 0;
}
