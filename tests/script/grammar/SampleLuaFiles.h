// A fixed sample of 40 Lua files that Debian ships with the packages the Lua corpus tests
// install; the sample keeps the two lexes or parses of each text short on a sanitizer build.
#pragma once

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/CommandOutput.h"

inline std::vector<std::string> SampleLuaFiles() {
    const std::string listing = CommandOutput("dpkg -L lua-penlight luarocks lua-socket 2>/dev/null");
    std::set<std::string> found;
    std::istringstream lines(listing);
    std::string line;
    std::error_code error;
    while (std::getline(lines, line))
        if (std::filesystem::path(line).extension() == ".lua" &&
            std::filesystem::is_regular_file(line, error))
            found.insert(std::filesystem::canonical(line, error).string());
    std::vector<std::string> files(found.begin(), found.end());
    std::shuffle(files.begin(), files.end(), std::mt19937(82));
    files.resize(std::min<size_t>(files.size(), 40));
    return files;
}
