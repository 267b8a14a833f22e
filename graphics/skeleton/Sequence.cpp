// Frame names and the frame a slot shows.
#include "graphics/skeleton/Sequence.h"

#include <algorithm>

namespace spine {

std::string Sequence::pathOf(const std::string& basePath, int i) const {
    std::string number = std::to_string(start + i);
    if (int(number.size()) < digits) number.insert(0, size_t(digits) - number.size(), '0');
    return basePath + number;
}

int Sequence::frameOf(int sequenceIndex) const {
    if (regions.empty()) return -1;
    return std::clamp(sequenceIndex < 0 ? setupIndex : sequenceIndex, 0, int(regions.size()) - 1);
}

} // namespace spine
