// Decimal digits through std::to_chars, widened: no locale can put separators into them.
#include "files/XmlNumberText.h"

#include <charconv>

namespace {

template <class Integer> wxString DecimalText(Integer value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return wxString(digits, result.ptr);
}

} // namespace

wxString XMLIntText(int32_t value) {
    return DecimalText(value);
}

wxString XMLUIntText(uint32_t value) {
    return DecimalText(value);
}
