// Frame picture names of a sequence.
#include "graphics/skeleton/Sequence.h"

namespace spine {

std::string Sequence::pathOf(const std::string& basePath, int i) const {
    std::string number = std::to_string(start + i);
    if (int(number.size()) < digits) number.insert(0, size_t(digits) - number.size(), '0');
    return basePath + number;
}

} // namespace spine
