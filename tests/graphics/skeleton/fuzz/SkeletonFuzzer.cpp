// libFuzzer entry for the atlas and skeleton readers (configure with clang and -DQEL_FUZZ=ON;
// run with the corpus in tests/graphics/skeleton/corpus).
#include "FuzzSkeletonInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSkeletonInput(data, size);
    return 0;
}
