/*
 * Turns the one-line filter text of a file dialog into a list of types and tests file names
 * against a pattern. Parsing cuts the text at '|' and pairs the parts; matching and the extension
 * lookup cut a pattern at ';'. The functions share no state and can be called in any order.
 */
#include "gui/editorwidgets/FileTypeFilter.h"

#include <cctype>

namespace {

// Empty parts are kept: "a||b" gives three, and an empty text gives one empty part. The result is
// thus never empty, which ExtensionOf relies on when it takes front().
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

FileTypeFilter FileTypeFilter::Parse(const std::string& text) {
    FileTypeFilter filter;
    const std::vector<std::string> entries = SplitAt(text, '|');
    bool hasAll = false;
    // "Images|*.png|All" has three parts: i = 0 makes a pair, i = 2 finds no partner and ends the
    // loop.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        filter.types.push_back({entries[i], entries[i + 1]});
        hasAll = hasAll || entries[i + 1] == "*.*";
    }
    // Without given types the dialog's type list still names what it shows: every file.
    if (!hasAll) filter.types.push_back({"*.*", "*.*"});
    filter.defaultExtension = ExtensionOf(filter.types.front().pattern);
    return filter;
}

std::string FileTypeFilter::ExtensionOf(const std::string& pattern) {
    const std::string first = SplitAt(pattern, ';').front();
    if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?", 2) == std::string::npos)
        return first.substr(2);
    return std::string();
}

bool FileTypeFilter::Matches(const std::string& pattern, const std::string& fileName) {
    if (pattern.empty()) return true;
    for (const std::string& one : SplitAt(pattern, ';')) {
        if (one == "*.*" || one == "*") return true;
        if (one.size() < 2 || one.compare(0, 2, "*.") != 0) continue;
        const std::string extension = one.substr(1);
        // The strict comparison asks for a character before the dot: ".png" alone does not match
        // "*.png".
        if (fileName.size() > extension.size() &&
            EqualIgnoringAsciiCase(fileName.substr(fileName.size() - extension.size()), extension))
            return true;
    }
    return false;
}
