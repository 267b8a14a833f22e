// Test helper: records the message-log lines written while it lives, without their time
// prefixes, at the given log level.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/MessageLog.h"

class LogRecorder {
public:
    explicit LogRecorder(int32_t level = LOG_DEBUG) : savedLevel(GetLogLevel()), file(std::tmpfile()) {
        SetLogLevel(level);
        SetLogFile(file);
    }
    ~LogRecorder() {
        SetLogFile(nullptr);
        SetLogLevel(savedLevel);
        std::fclose(file);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines so far, each without its "H:MM:SS.mmm: " prefix.
    std::vector<std::string> Lines() const {
        std::fflush(file);
        std::vector<std::string> lines;
        std::rewind(file);
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            const size_t prefix = line.find(": ");
            lines.push_back(prefix == std::string::npos ? line : line.substr(prefix + 2));
        }
        std::fseek(file, 0, SEEK_END);
        return lines;
    }
    // The lines that contain the text.
    std::vector<std::string> Matching(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

private:
    int32_t savedLevel;
    FILE* file;
};
