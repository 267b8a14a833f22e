#include "platform/DebugPayloadFields.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

bool ReadIntField(std::string_view text, size_t& position, int64_t& value) {
    if (position > text.size()) return false;
    const char* const last = text.data() + text.size();
    const char* first = text.data() + position;
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    if (first < last && *first == '+') ++first;
    int64_t parsed = 0;
    // The digits stop at the ";" of a well-formed field, which then needs no search.
    const char* end = std::from_chars(first, last, parsed).ptr;
    if (end == last || *end != ';') end = static_cast<const char*>(std::memchr(end, ';', size_t(last - end)));
    if (!end) return false;
    value = parsed;
    position = size_t(end - text.data()) + 1;
    return true;
}

bool ReadIntField(std::string_view text, size_t& position, int32_t& value) {
    int64_t wide = 0;
    if (!ReadIntField(text, position, wide)) return false;
    value = int32_t(wide);
    return true;
}

bool ReadRealField(std::string_view text, size_t& position, double& value) {
    if (position > text.size()) return false;
    const size_t end = text.find(';', position);
    if (end == std::string_view::npos) return false;
    const std::string digits(text.substr(position, end - position));
    char* last = nullptr;
    errno = 0;
    const double parsed = std::strtod(digits.c_str(), &last);
    // As std::stod: no number, or one out of the range of a double ("1e999"), is no field.
    if (last == digits.c_str() || errno == ERANGE) return false;
    value = parsed;
    position = end + 1;
    return true;
}

bool ReadStringField(std::string_view text, size_t& position, std::string_view& value) {
    size_t at = position;
    int64_t length = 0;
    if (!ReadIntField(text, at, length) || length < 0) return false;
    const uint64_t taken = std::min<uint64_t>(uint64_t(length), text.size() - at);
    value = text.substr(at, size_t(taken));
    position = size_t(std::min<uint64_t>(text.size(), uint64_t(at) + uint64_t(length) + 1));
    return true;
}

bool ReadStringField(std::string_view text, size_t& position, std::string& value) {
    std::string_view view;
    if (!ReadStringField(text, position, view)) return false;
    value.assign(view);
    return true;
}
