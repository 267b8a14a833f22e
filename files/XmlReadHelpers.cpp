// Attribute texts to values. The texts are ranges, not always zero-terminated, so numbers
// are converted from a bounded copy.
#include "files/XmlReadHelpers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/PathFunctions.h"

namespace {

// Long enough for any number; longer texts are cut, as a number cannot need them.
std::string BoundedCopy(const char* begin, const char* end) {
    const size_t length = begin && end > begin ? static_cast<size_t>(end - begin) : 0;
    return std::string(begin ? begin : "", length < 400 ? length : 400);
}

} // namespace

bool ReadXMLBool(const char* begin, const char* end) {
    return begin && end - begin == 1 && (*begin == 'T' || *begin == 't');
}

int32_t ReadXMLInt(const char* begin, const char* end) {
    const long long value = std::strtoll(BoundedCopy(begin, end).c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float ReadXMLFloat(const char* begin, const char* end) {
    const double value = std::strtod(BoundedCopy(begin, end).c_str(), nullptr);
    if (std::fabs(value) > FLT_MAX && std::isfinite(value))
        return static_cast<float>(std::copysign(HUGE_VAL, value));
    return static_cast<float>(value);
}

wxString ReadXMLString(const char* begin, const char* end) {
    wxString text;
    if (begin && end > begin) text.AssignUtf8(begin, static_cast<int>(end - begin));
    return text;
}

wxString ReadXMLPath(const char* begin, const char* end) {
    wxString path = ReadXMLString(begin, end);
    for (char16_t& c : path)
        if (c == u'\\') c = u'/';
    return ToNativePath(path);
}
