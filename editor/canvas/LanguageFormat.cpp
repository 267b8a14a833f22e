// Checked integer formats from the language table.
#include "editor/canvas/LanguageFormat.h"

#include <cstring>

#include "editor/objects/LanguageTexts.h"

namespace {
// Formats the text when it holds exactly one %d (flags and width allowed) per value and
// nothing else but "%%"; false otherwise.
bool FormatIntsOnly(const std::string& format, std::initializer_list<int32_t> values, std::string& out) {
    out.clear();
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size()) return false;
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        std::string spec = "%";
        while (i < format.size() && std::strchr("-+ 0#", format[i]))
            spec += format[i++];
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && spec.size() < 8)
            spec += format[i++];
        if (i >= format.size() || (format[i] != 'd' && format[i] != 'i') || next == values.end())
            return false;
        spec += 'd';
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, spec.c_str(), int(*next++));
        out += buffer;
    }
    return next == values.end();
}
} // namespace

std::string FormatLanguageInts(const char* key, std::initializer_list<int32_t> values) {
    std::string out;
    if (FormatIntsOnly(GetLanguageText(key), values, out)) return out;
    FormatIntsOnly(key, values, out);
    return out;
}
