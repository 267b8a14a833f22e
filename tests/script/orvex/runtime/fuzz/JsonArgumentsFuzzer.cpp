// libFuzzer entry of the JSON constructor arguments.
#include "tests/script/orvex/runtime/fuzz/FuzzJsonArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzJsonArguments(data, size);
    return 0;
}
