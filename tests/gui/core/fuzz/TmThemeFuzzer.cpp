// libFuzzer entry of the colour theme import.
#include "FuzzTmThemeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTmThemeInput(data, size);
    return 0;
}
