// libFuzzer entry for the WAV and Ogg openers (configure with clang and -DQEL_FUZZ=ON; run
// with seeds from make_corpus.sh).
#include "FuzzDecoderInput.h"

// A failed open of a malformed stream was seen to leave libvorbis's allocations behind. The
// suppression names libvorbis itself: the fast unwinder records the allocating frame there but
// stops before vorbisfile (neither keeps frame pointers), so a vorbisfile pattern never matched.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDecoderInput(data, size);
    return 0;
}
