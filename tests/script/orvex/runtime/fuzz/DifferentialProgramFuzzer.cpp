// libFuzzer entry of the differential program check: the input bytes choose the program.
#include "tests/script/orvex/runtime/fuzz/FuzzCompileUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDifferentialProgram(data, size);
    return 0;
}
