// Test helper: records the message-log lines written while it lives, without their time
// prefixes, at the given log level.
#pragma once

#include <unistd.h>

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

    // The lines so far, each without its "H:MM:SS.mmm: " prefix. Read without moving the file's
    // position: a line another thread writes meanwhile would land where a rewind had put it, over
    // the lines before.
    std::vector<std::string> Lines() const {
        std::fflush(file);
        std::string text;
        char buffer[4096];
        ssize_t read = 0;
        while ((read = pread(fileno(file), buffer, sizeof buffer, off_t(text.size()))) > 0)
            text.append(buffer, size_t(read));
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();) {
            size_t stop = text.find('\n', start);
            if (stop == std::string::npos) stop = text.size();
            std::string line = text.substr(start, stop - start);
            start = stop + 1;
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t prefix = line.find(": ");
            lines.push_back(prefix == std::string::npos ? line : line.substr(prefix + 2));
        }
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
