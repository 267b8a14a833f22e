#include "platform/DebugPayloadFields.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

bool ReadIntField(std::string_view text, size_t& position, int64_t& value) {
    if (position > text.size()) return false;
    const size_t end = text.find(';', position);
    if (end == std::string_view::npos) return false;
    const char* first = text.data() + position;
    while (first < text.data() + end && (*first == ' ' || *first == '\t')) ++first;
    if (first < text.data() + end && *first == '+') ++first;
    int64_t parsed = 0;
    std::from_chars(first, text.data() + end, parsed);
    value = parsed;
    position = end + 1;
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
    const double parsed = std::strtod(digits.c_str(), &last);
    if (last == digits.c_str()) return false;
    value = parsed;
    position = end + 1;
    return true;
}

bool ReadStringField(std::string_view text, size_t& position, std::string& value) {
    size_t at = position;
    int64_t length = 0;
    if (!ReadIntField(text, at, length) || length < 0) return false;
    const uint64_t taken = std::min<uint64_t>(uint64_t(length), text.size() - at);
    value.assign(text.substr(at, size_t(taken)));
    position = size_t(std::min<uint64_t>(text.size(), uint64_t(at) + uint64_t(length) + 1));
    return true;
}
