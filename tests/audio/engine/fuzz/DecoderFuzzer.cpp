// libFuzzer entry for the WAV and Ogg openers (configure with clang and -DQEL_FUZZ=ON; run
// with seeds from make_corpus.sh and LSAN_OPTIONS=suppressions=tests/audio/engine/fuzz/lsan.supp).
#include "FuzzDecoderInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDecoderInput(data, size);
    return 0;
}
