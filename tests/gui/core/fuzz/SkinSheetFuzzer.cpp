// libFuzzer entry of the skin sheet reader.
#include "FuzzSkinSheetInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSkinSheetInput(data, size);
    return 0;
}
