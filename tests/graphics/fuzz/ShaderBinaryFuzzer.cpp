// libFuzzer entry for the shader container readers (configure with clang and -DQEL_FUZZ=ON;
// run with the corpus in tests/data/graphics/shader-binary-corpus).
#include "FuzzShaderBinaryInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzShaderBinaryInput(data, size);
    return 0;
}
