// The settings map and its length-prefixed stored form.
#include "editor/build/ExporterSettings.h"

#include <charconv>

namespace {

// One "<length>;<bytes>;" field at position; false when no ';' follows the length. A field
// cut short keeps the bytes that are there.
bool ReadLengthField(const std::string& text, size_t& position, std::string& field) {
    // Traced on "3;key;5;value;" from position 0: the separator is at 1, the field starts at 2 and
    // takes 3 bytes, and position moves to 6, the next length. The bytes are taken by count, so a
    // field may itself contain ';'.
    const size_t separator = text.find(';', position);
    if (separator == std::string::npos) return false;
    long long length = 0;
    const auto parsed = std::from_chars(text.data() + position, text.data() + separator, length);
    if (parsed.ec != std::errc() || length < 0) return false;
    const size_t start = separator + 1;
    const size_t available = start <= text.size() ? text.size() - start : 0;
    const size_t count = size_t(length) < available ? size_t(length) : available;
    field = text.substr(start, count);
    // Steps over the closing ';' without checking it. After a field cut short this lies past the
    // end of the text, where the next search finds nothing.
    position = start + count + 1;
    return true;
}

} // namespace

std::string ExporterSettings::Get(const std::string& key) const {
    for (const Pair& pair : pairs)
        if (pair.first == key) return pair.second;
    return {};
}

bool ExporterSettings::Has(const std::string& key) const {
    for (const Pair& pair : pairs)
        if (pair.first == key) return true;
    return false;
}

void ExporterSettings::Set(const std::string& key, const std::string& value) {
    for (Pair& pair : pairs)
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    pairs.emplace_back(key, value);
}

wxString ExporterSettings::ToText() const {
    std::string text;
    // size() counts bytes, which matches what ReadLengthField takes.
    for (const Pair& pair : pairs)
        text += std::to_string(pair.first.size()) + ";" + pair.first + ";" +
                std::to_string(pair.second.size()) + ";" + pair.second + ";";
    return Utf8ToWxString(text);
}

void ExporterSettings::Parse(const std::string& text) {
    size_t position = 0;
    while (position + 1 < text.size()) {
        std::string key, value;
        // Damage ends the reading but keeps the pairs already added. A key without a readable
        // value is dropped.
        if (!ReadLengthField(text, position, key)) return;
        if (!ReadLengthField(text, position, value)) return;
        pairs.emplace_back(std::move(key), std::move(value));
    }
}
