// One fuzz input for the lip-sync cue reader.
#include <string_view>
#include <vector>

#include "tests/text/fuzz/TextFuzzSteps.h"
#include "text/TSText.h"

void FuzzLipSyncInput(const uint8_t* data, size_t size) {
    std::vector<TLipSyncCue> cues;
    ParseLipSyncCues(TrailingCueText(data, size), cues);
    ParseLipSyncCues(std::string_view(reinterpret_cast<const char*>(data), size), cues);
}
