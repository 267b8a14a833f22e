// libFuzzer entry for the WAV and Ogg openers (configure with clang and -DQEL_FUZZ=ON; run
// with the corpus in tests/data/audio/decoder-corpus).
#include "FuzzDecoderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDecoderInput(data, size);
    return 0;
}
