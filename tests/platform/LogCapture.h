// Test helpers: capture what is written to a C stream (standard output or error) and read
// back a temporary log file, and split text into lines.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// Points the stream's descriptor at a temporary file until Finish.
class StreamCapture {
public:
    explicit StreamCapture(FILE* stream) : stream_(stream), fd_(fileno(stream)) {
        std::fflush(stream_);
        saved_ = dup(fd_);
        file_ = std::tmpfile();
        dup2(fileno(file_), fd_);
    }
    ~StreamCapture() { Finish(); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Restores the stream and returns everything written to it meanwhile.
    std::string Finish() {
        if (!file_) return text_;
        std::fflush(stream_);
        dup2(saved_, fd_);
        close(saved_);
        text_ = ReadAll(file_);
        std::fclose(file_);
        file_ = nullptr;
        return text_;
    }

    static std::string ReadAll(FILE* file) {
        std::string text;
        std::rewind(file);
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            text.append(chunk, n);
        return text;
    }

private:
    FILE* stream_;
    int fd_;
    int saved_ = -1;
    FILE* file_ = nullptr;
    std::string text_;
};

// Lines without their line feeds; a last line without a line feed is kept as well.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Length of the time prefix "H:MM:SS.mmm: " at the start of line (hour without a leading
// zero), or 0 when the line does not start with one.
inline size_t TimePrefixLength(const std::string& line) {
    size_t i = 0;
    auto digit = [&](size_t at) { return at < line.size() && line[at] >= '0' && line[at] <= '9'; };
    if (!digit(0)) return 0;
    i = digit(1) ? 2 : 1;
    if (i == 2 && line[0] == '0') return 0;
    const char* rest = ":dd:dd.ddd: ";
    for (const char* p = rest; *p; ++p, ++i) {
        if (*p == 'd' ? !digit(i) : (i >= line.size() || line[i] != *p)) return 0;
    }
    return i;
}
