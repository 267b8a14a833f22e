// Binary detection and version windows of project files.
#include "files/TQedFile.h"

#include <algorithm>

void TQedFile::DetectBinary() {
    if (binary_) return;
    uint8_t mark[4] = {};
    for (uint8_t& byte : mark)
        if (Read(&byte, 1) != 1) break;
    static const uint8_t plain[4] = {'V', 'B', 'I', 'N'};
    static const uint8_t scrambled[4] = {0x03, 0x00, 0x02, 0x05};
    if (std::equal(mark, mark + 4, plain)) {
        binary_ = true;
    } else if (std::equal(mark, mark + 4, scrambled)) {
        binary_ = true;
        SetFlags(GetFlags() | kScrambledFlag);
    }
    if (IsOpened()) Seek(0, 0);
}

bool TQedFile::IsInVersion(int32_t first, int32_t end) const {
    const int32_t version = mode_ == 2 ? writeVersion_ : readVersion_;
    return version >= first && (end == -1 || version < end);
}
