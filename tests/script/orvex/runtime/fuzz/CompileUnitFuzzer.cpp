// libFuzzer entry of arbitrary source through the whole compile driver (seed it with
// tests/data/orvex).
#include "tests/script/orvex/runtime/fuzz/FuzzCompileUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzCompileUnit(data, size);
    return 0;
}
