// libFuzzer entry for the picture readers (configure with clang and -DQEL_FUZZ=ON; run
// with the corpus in tests/data/graphics/picture-corpus).
#include "FuzzPictureInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPictureInput(data, size);
    return 0;
}
