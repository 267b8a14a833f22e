// libFuzzer entry for the XML project reader (configure with clang and -DQEL_FUZZ=ON; run
// with the corpus in tests/data/project-corpus/xml).
#include "ProjectFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzXmlProjectInput(data, size);
    return 0;
}
