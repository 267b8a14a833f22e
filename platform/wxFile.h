// The engine's low-level file: a local file, or, with the network switch, a file that the
// editor serves over the debugger link. Also the existence test and two whole-file helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wxString.h"

class wxFile {
public:
    wxFile() = default;
    explicit wxFile(const wxString& path); // opens for reading
    ~wxFile();
    wxFile(const wxFile&) = delete;
    wxFile& operator=(const wxFile&) = delete;

    // Mode letters: 'r' reads an existing file, 'w' creates or truncates for writing, 'a'
    // writes an existing file from offset 0; the last of them wins, others are ignored.
    bool Open(const wxString& path, const wxString& mode);
    bool OpenMode(const wxString& path, int kind); // 1 "rb", 2 "wb"
    // False when a local file reported an error while closing (data may be lost).
    bool Close();

    uint32_t Read(void* buffer, uint32_t count);
    uint32_t ReadBytes(void* buffer, uint32_t count) { return Read(buffer, count); }
    uint32_t Write(const void* data, uint32_t count);
    uint32_t WriteText(const wxString& text);
    uint32_t WriteLine(wxString text); // UTF-8, then CR LF

    bool Seek(int64_t offset, int origin); // 0 start, 1 current, 2 end
    int64_t Tell();
    int64_t Length();
    bool Eof();
    void Flush();
    bool IsOpened() const { return network_ || handle_ >= 0; }

private:
    bool OpenNetwork(const wxString& path);

    int handle_ = -1;
    int64_t size_ = -1;
    int64_t position_ = 0;
    int32_t remoteId_ = 0;
    std::unique_ptr<char[]> prefetch_;
    bool network_ = false;
};

// True for an existing regular file (no folder, FIFO, device or socket); relative paths ask
// the editor while the debugger link is connected, and its answers are kept for the rest of
// the run.
bool FileExists(const wxString& path);
// True for a FIFO, a device or a socket, links followed: a name that holds no file's contents
// and is no folder either.
bool IsSpecialFile(const wxString& path);

// The whole file (UTF-8 path); empty when it cannot be opened or read, or is empty.
std::string ReadFileToString(const char* path);

// Copies a local file; false when a file cannot be opened or any write fails, in which
// case the partial destination is removed.
bool CopyFileContents(const wxString& from, const wxString& to);
