/*
 * Hands each libFuzzer input to the JSON parse-and-read function.
 */
#include "tests/script/orvex/classes/fuzz/FuzzScriptClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzJsonParse(data, size);
    return 0;
}
