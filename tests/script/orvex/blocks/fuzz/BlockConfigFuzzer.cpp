/*
 * Passes each libFuzzer input to the function the corpus test replays.
 */
#include "tests/script/orvex/blocks/fuzz/FuzzBlockConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBlockConfig(data, size);
    return 0;
}
