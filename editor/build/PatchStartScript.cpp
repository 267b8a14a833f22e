// The start script's name lines.
#include "editor/build/PatchStartScript.h"

#include <cstring>

#include "editor/build/ExporterSettings.h"

namespace {

// Inside double quotes the shell still reads '\', '"', '$' and '`'.
std::string QuoteForShell(const std::string& text) {
    std::string quoted;
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted;
}

std::string Assignment(const char* variable, const std::string& value) {
    return std::string(variable) + "=\"" + QuoteForShell(value) + "\"";
}

} // namespace

void PatchStartScript(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings) {
    const void* nul = std::memchr(bytes, '\0', size);
    const std::string text(bytes, nul ? size_t(static_cast<const char*>(nul) - bytes) : size);
    output.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.find("COMPANY_NAME=") != std::string::npos) line = Assignment("COMPANY_NAME", settings.Get("company"));
        if (line.find("GAME_NAME=") != std::string::npos) line = Assignment("GAME_NAME", settings.Get("gamename"));
        output += line;
        output += '\n';
        start = end + 1;
    }
}
