// wxFile over POSIX file descriptors, with the network back end of NetworkFiles.cpp.
#include "platform/wxFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/NetworkFiles.h"
#include "platform/PathFunctions.h"

namespace {

// POSIX transfers may be shorter than asked (large counts, signals); repeat until done.
template <class Transfer> uint32_t TransferAll(uint32_t count, Transfer transfer) {
    uint32_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

} // namespace

wxFile::wxFile(const wxString& path) {
    OpenMode(path, 1);
}

wxFile::~wxFile() {
    if (IsOpened()) Close();
}

bool wxFile::OpenMode(const wxString& path, int kind) {
    return Open(path, kind == 2 ? u"wb" : u"rb");
}

bool wxFile::Open(const wxString& path, const wxString& mode) {
    // Reopening must not leak the descriptor the object still holds.
    if (IsOpened()) Close();
    prefetch_.reset();
    size_ = -1;
    position_ = 0;
    if (NetworkFilesActive() && IsNetworkPath(path)) return OpenNetwork(path);

    int flags = O_RDONLY;
    for (char16_t c : mode) {
        if (c == u'r')
            flags = O_RDONLY;
        else if (c == u'w')
            flags = O_WRONLY | O_CREAT | O_TRUNC;
        else if (c == u'a')
            flags = O_WRONLY;
    }
    // Only a regular file is a file's contents. A FIFO, device or socket under a file's name (a
    // stranger's project or archive can hold one, or a link to one) would make the open or the
    // reads wait for another end for ever, so it is not opened at all for reading; an open for
    // writing does not wait for a FIFO's reader (without one it fails).
    const std::string osPath = ToOsPath(path);
    const bool reading = flags == O_RDONLY;
    struct stat info;
    if (reading && (::stat(osPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))) return false;
    do {
        handle_ = ::open(osPath.c_str(), flags | O_CLOEXEC | (reading ? 0 : O_NONBLOCK), 0666);
    } while (handle_ < 0 && errno == EINTR);
    if (handle_ < 0) return false;

    if (::fstat(handle_, &info) != 0 || (reading && !S_ISREG(info.st_mode))) {
        Close();
        return false;
    }
    if (!reading) fcntl(handle_, F_SETFL, fcntl(handle_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool wxFile::OpenNetwork(const wxString& path) {
    NetworkOpenAnswer answer;
    if (!NetworkOpenFile(path, answer)) return false;
    remoteId_ = answer.remoteId;
    size_ = answer.size;
    prefetch_ = std::move(answer.content);
    position_ = 0;
    network_ = true;
    return true;
}

bool wxFile::Close() {
    if (network_) {
        NetworkCloseFile(remoteId_);
        network_ = false;
        remoteId_ = 0;
        return true;
    }
    if (handle_ < 0) return true;
    // Linux releases the descriptor even when close reports an error; never retry it.
    const bool ok = ::close(handle_) == 0;
    handle_ = -1;
    return ok;
}

uint32_t wxFile::Read(void* buffer, uint32_t count) {
    char* out = static_cast<char*>(buffer);
    if (network_) {
        if (prefetch_) {
            if (position_ < 0 || position_ >= size_) return 0;
            const int64_t n = std::min<int64_t>(count, size_ - position_);
            std::memcpy(out, prefetch_.get() + position_, static_cast<size_t>(n));
            position_ += n;
            return static_cast<uint32_t>(n);
        }
        // The editor answers a large read in chunks: the rest is asked for until the end of
        // the file or an empty answer.
        uint32_t done = 0;
        for (uint32_t n = 1; n > 0 && done < count && (done == 0 || position_ < size_); done += n, position_ += n)
            n = NetworkReadFile(remoteId_, position_, out + done, count - done);
        return done;
    }
    if (handle_ < 0) return 0;
    return TransferAll(count,
                       [&](uint32_t done, uint32_t left) { return ::read(handle_, out + done, left); });
}

uint32_t wxFile::Write(const void* data, uint32_t count) {
    if (network_ || handle_ < 0) return 0;
    const char* in = static_cast<const char*>(data);
    return TransferAll(count,
                       [&](uint32_t done, uint32_t left) { return ::write(handle_, in + done, left); });
}

uint32_t wxFile::WriteText(const wxString& text) {
    if (network_) return 0;
    const std::string bytes = text.ToUtf8();
    return Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

uint32_t wxFile::WriteLine(wxString text) {
    if (network_) return 0;
    const uint32_t written = WriteText(text);
    return written + Write("\r\n", 2);
}

bool wxFile::Seek(int64_t offset, int origin) {
    if (network_) {
        if (origin == 0)
            position_ = offset;
        else if (origin == 2)
            position_ = size_ - offset;
        else
            position_ += offset;
        return true;
    }
    if (handle_ >= 0) ::lseek(handle_, offset, origin == 0 ? SEEK_SET : origin == 2 ? SEEK_END : SEEK_CUR);
    return true;
}

int64_t wxFile::Tell() {
    if (network_) return position_;
    return handle_ >= 0 ? ::lseek(handle_, 0, SEEK_CUR) : -1;
}

int64_t wxFile::Length() {
    if (size_ >= 0) return size_;
    struct stat info;
    if (handle_ < 0 || ::fstat(handle_, &info) != 0) return 0;
    return info.st_size;
}

bool wxFile::Eof() {
    if (network_) return position_ >= size_;
    struct stat info;
    if (handle_ < 0 || ::fstat(handle_, &info) != 0) return true;
    const off_t position = ::lseek(handle_, 0, SEEK_CUR);
    return position < 0 || position == info.st_size;
}

void wxFile::Flush() {
    if (!network_ && handle_ >= 0) ::fsync(handle_);
}

bool FileExists(const wxString& path) {
    if (IsDebuggerLinkConnected() && IsNetworkPath(path)) return NetworkFileExists(path);
    struct stat info;
    return ::stat(ToOsPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsSpecialFile(const wxString& path) {
    struct stat info;
    return ::stat(ToOsPath(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::string ReadFileToString(const char* path) {
    wxFile file;
    if (!path || !file.Open(Utf8CStringToWxString(path), u"rb")) return {};
    const int64_t length = file.Length();
    if (length <= 0 || length > UINT32_MAX) return {};
    std::string content;
    try {
        content.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (file.Read(content.data(), static_cast<uint32_t>(length)) != length) return {};
    return content;
}

bool CopyFileContents(const wxString& from, const wxString& to) {
    FILE* source = std::fopen(ToOsPath(from).c_str(), "rb");
    if (!source) return false;
    const std::string target = ToOsPath(to);
    FILE* destination = std::fopen(target.c_str(), "wb");
    if (!destination) {
        std::fclose(source);
        return false;
    }
    char block[8192];
    bool ok = true;
    size_t n;
    while (ok && (n = std::fread(block, 1, sizeof block, source)) > 0)
        ok = std::fwrite(block, 1, n, destination) == n;
    ok = ok && !std::ferror(source);
    std::fclose(source);
    ok = std::fclose(destination) == 0 && ok;
    // Remove the partial copy, but never a device or whatever else is not a plain file.
    struct stat info;
    if (!ok && ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(target.c_str());
    return ok;
}
