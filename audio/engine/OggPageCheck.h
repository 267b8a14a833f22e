// Checks the Ogg pages of an image before libogg sees them: libogg trusts page fields that
// a damaged file can set, and some combinations corrupt its stream state.
#pragma once

#include <cstdint>

namespace soundengine {

struct OggPageScan {
    // The bytes of whole pages from the start; a cut last page or trailing bytes are left out.
    int64_t length = 0;
    // Null when every whole page is sound, else what is wrong with the first page that is not.
    const char16_t* fault = nullptr;
    int64_t faultAt = 0;
};

OggPageScan ScanOggPages(const uint8_t* image, int64_t length);

} // namespace soundengine
