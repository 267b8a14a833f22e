// The system description from uname and os-release.
#include "platform/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <string>

namespace {

// The value of PRETTY_NAME, without its quotes; empty when the file or the key is missing.
std::string PrettyName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

wxString GetOSDescription() {
    utsname names{};
    std::string text;
    if (uname(&names) == 0) text = std::string(names.sysname) + " " + names.release + " " + names.machine;
    const std::string pretty = PrettyName();
    if (!pretty.empty()) text += (text.empty() ? "" : " ") + std::string("(") + pretty + ")";
    return Utf8ToWxString(text);
}

void SetProcessDpiAware() {}
