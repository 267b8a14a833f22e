// Helpers shared by the file-layer tests: a scratch folder, whole-file I/O, test data,
// shell round trips through reference tools, and a capture of the message log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/wxString.h"

// A fresh folder below the temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    wxString WxFile(const std::string& name) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Bytes that do not compress: a seeded generator, so failures repeat.
std::string RandomBytes(size_t count, uint32_t seed);
// Text-like bytes that compress well.
std::string TextBytes(size_t count);
// Runs a shell command with input bytes on standard input; returns its standard output.
std::string RunFilter(const std::string& command, const std::string& input);
bool HaveTool(const std::string& name);

// Sends log lines of the given level and below to a temporary file while it lives.
class LogCapture {
public:
    explicit LogCapture(int32_t level = 0);
    ~LogCapture();
    std::string Text();
    int Count(const std::string& needle);

private:
    FILE* file_;
    int32_t previousLevel_;
};
