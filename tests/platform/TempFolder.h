// Test helpers: a fresh temporary folder removed with its content, small file helpers, a
// limit that makes file writes fail, and a capture of the message log's file output.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qeltest-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        // A player started by a test moves into its game's folder: leave it first, or every
        // later test of the same program runs in a removed working folder.
        const std::string cwd = std::filesystem::current_path(ignored).string();
        const bool inside = !path_.empty() && cwd.rfind(path_, 0) == 0 &&
                            (cwd.size() == path_.size() || cwd[path_.size()] == '/');
        if (inside) std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // OS form of the folder or of a file in it ('/' separators).
    const std::string& Os() const { return path_; }
    std::string Os(const std::string& name) const { return path_ + "/" + name; }
    // Engine form (backslashes).
    wxString Engine() const { return FromOsPath(path_); }
    wxString Engine(const std::string& name) const { return FromOsPath(Os(name)); }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& osPath, const std::string& bytes) {
    std::ofstream(osPath, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& osPath) {
    std::ifstream in(osPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Limits the size of files this process may write; writes beyond fail instead of signalling.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

// Everything the log writes to its file between construction and Text.
class LogFileCapture {
public:
    LogFileCapture() : file_(std::tmpfile()) { SetLogFile(file_); }
    ~LogFileCapture() {
        SetLogFile(nullptr);
        std::fclose(file_);
    }
    LogFileCapture(const LogFileCapture&) = delete;
    LogFileCapture& operator=(const LogFileCapture&) = delete;

    std::string Text() {
        std::fflush(file_);
        std::string text;
        std::rewind(file_);
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
            text.append(chunk, n);
        std::fseek(file_, 0, SEEK_END);
        return text;
    }
    bool Contains(const std::string& text) { return Text().find(text) != std::string::npos; }

private:
    FILE* file_;
};
