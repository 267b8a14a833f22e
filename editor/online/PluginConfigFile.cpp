/*
 * Cuts the file into lines and maps the text before the first equals sign to the text after it,
 * converted from UTF-8.
 */
#include "editor/online/PluginConfigFile.h"

#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

std::string Trimmed(const std::string& text) {
    // The carriage return is dropped too, so files with Windows line ends give clean values.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::map<std::string, wxString> ReadPluginConfig(const wxString& path) {
    std::map<std::string, wxString> keys;
    const std::string text = ReadFileToString(ToOsPath(path).c_str());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // The first equals sign splits the line, so "Link = a?b=c" gives the value "a?b=c".
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[' || equals == std::string::npos)
            continue;
        keys.emplace(Trimmed(line.substr(0, equals)), Utf8ToWxString(Trimmed(line.substr(equals + 1))));
    }
    return keys;
}
