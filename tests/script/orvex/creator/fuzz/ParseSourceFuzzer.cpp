// libFuzzer entry for the Orvex parser and tree creator (configure with clang and
// -DQEL_FUZZ=ON; seed it with tests/data/orvex).
#include "tests/script/orvex/creator/fuzz/FuzzParseSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzParseSource(data, size);
    return 0;
}
