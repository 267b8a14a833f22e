// libFuzzer entry for the binary project reader (configure with clang and -DQEL_FUZZ=ON;
// run with the corpus in tests/data/project-corpus/binary).
#include "ProjectFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBinaryProjectInput(data, size);
    return 0;
}
