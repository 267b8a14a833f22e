// libFuzzer entry of the precompiled-unit reader.
#include "tests/script/orvex/runtime/fuzz/FuzzPrecompiledUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPrecompiledUnit(data, size);
    return 0;
}
