// libFuzzer entry for the savegame loader (configure with clang and -DQEL_FUZZ=ON; run with the
// corpus in tests/data/runtime/savegame-corpus).
#include "SavegameFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSavegameInput(data, size);
    return 0;
}
