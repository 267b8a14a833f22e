// libFuzzer entry of the utf8 pattern matcher.
#include "FuzzUtf8PatternInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzUtf8PatternInput(data, size);
    return 0;
}
