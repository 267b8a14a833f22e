#include "editor/debugger/RemoteFileService.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

constexpr uint32_t kOpenCode = TDebuggerLink::Code("OPEN"), kReadCode = TDebuggerLink::Code("READ"),
                   kExistsCode = TDebuggerLink::Code("EXIS"), kCloseCode = TDebuggerLink::Code("CLOS");
// Files below this size travel whole with the open answer.
constexpr int64_t kPrefetchLimit = 104857600;
// The most one READ answers; the player asks again for the rest.
constexpr int64_t kReadChunkBytes = 8 << 20;
// A player needs a few files open at once; each slot holds a descriptor of the editor's.
constexpr size_t kMaxOpenFiles = 32;

// The first ";"-terminated decimal fields of a request (three at most: no request has
// more); a field that is no number reads as 0.
std::vector<int64_t> RequestNumbers(const std::string& payload) {
    std::vector<int64_t> numbers;
    size_t start = 0;
    for (size_t end; numbers.size() < 3 && (end = payload.find(';', start)) != std::string::npos;
         start = end + 1) {
        try {
            numbers.push_back(std::stoll(payload.substr(start, end - start)));
        } catch (...) {
            numbers.push_back(0);
        }
    }
    return numbers;
}

// The path of a request, a string field as the player writes it: the byte length, ";", the
// bytes, ";" (not checked); empty when the length is missing or no count.
std::string RequestPath(const std::string& payload) {
    const size_t end = payload.find(';');
    int64_t length = -1;
    if (end == std::string::npos) return "";
    const auto [last, error] = std::from_chars(payload.data(), payload.data() + end, length);
    if (error != std::errc() || last != payload.data() + end || length < 0) return "";
    return payload.substr(end + 1, size_t(std::min<int64_t>(length, int64_t(payload.size() - end - 1))));
}

int64_t FileSize(std::FILE* file) {
    return std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
}

// Never more than the file has left after position.
std::string ReadBytes(std::FILE* file, int64_t position, int64_t count) {
    if (position < 0) return "";
    count = std::min(count, FileSize(file) - position);
    if (count <= 0 || std::fseek(file, long(position), SEEK_SET) != 0) return "";
    std::string bytes(size_t(count), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

} // namespace

bool RemoteFileService::Serves(uint32_t code) {
    return code == kOpenCode || code == kReadCode || code == kExistsCode || code == kCloseCode;
}

void RemoteFileService::SetProjectFile(const std::string& path) {
    projectFile = path;
}

size_t RemoteFileService::OpenCount() const {
    size_t open = 0;
    for (const File& file : slots)
        open += file ? 1 : 0;
    return open;
}

std::string RemoteFileService::FullPath(const std::string& requested) const {
    namespace fs = std::filesystem;
    if (projectFile.empty()) return "";
    std::error_code error;
    // The project file is the one the editor has open, wherever a link of its name leads.
    if (requested == "<qel>") return fs::is_regular_file(projectFile, error) ? projectFile : "";
    std::string relative = requested;
    for (char& c : relative)
        if (c == '\\') c = '/';
    // Nothing outside the project's folder is served.
    if (relative.find(':') != std::string::npos) return "";
    for (const auto& part : fs::path(relative))
        if (part == "..") return "";
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    // Symbolic links are followed to where they end, which must be inside the project's
    // own folder as it is on disk.
    const fs::path parent = fs::path(projectFile).parent_path();
    const fs::path folder = fs::canonical(parent.empty() ? fs::path(".") : parent, error);
    if (error) return "";
    const fs::path real = fs::canonical(folder / relative, error);
    if (error || !fs::is_regular_file(real, error)) return "";
    const auto [outside, rest] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    return outside == folder.end() ? real.string() : "";
}

std::optional<std::string> RemoteFileService::Answer(uint32_t code, const std::string& payload) {
    if (code == kOpenCode) return Open(RequestPath(payload));
    if (code == kReadCode) return Read(payload);
    if (code == kExistsCode) return FullPath(RequestPath(payload)).empty() ? "" : "1";
    if (code == kCloseCode) Close(payload);
    return std::nullopt;
}

std::string RemoteFileService::Open(const std::string& requested) {
    // Past the limit a request is answered as for a file that is not there.
    if (OpenCount() >= kMaxOpenFiles) return "";
    const std::string path = FullPath(requested);
    if (path.empty()) return "";
    File file(std::fopen(path.c_str(), "rbe"));
    if (!file) return "";
    size_t slot = 0;
    while (slot < slots.size() && slots[slot])
        ++slot;
    if (slot == slots.size()) slots.emplace_back();
    const int64_t size = FileSize(file.get());
    std::string answer = std::to_string(slot) + ";" + std::to_string(size) + ";";
    if (size < kPrefetchLimit) answer += ReadBytes(file.get(), 0, size);
    slots[slot] = std::move(file);
    return answer;
}

std::string RemoteFileService::Read(const std::string& payload) {
    const std::vector<int64_t> numbers = RequestNumbers(payload);
    const int64_t slot = numbers.empty() ? -1 : numbers[0];
    if (slot < 0 || uint64_t(slot) >= slots.size()) {
        QEL_LOG(LOG_ERROR, u"read: file is closed");
        return "";
    }
    std::FILE* file = slots[size_t(slot)].get();
    if (!file || numbers.size() < 3) return "";
    return ReadBytes(file, numbers[1], std::min(numbers[2], kReadChunkBytes));
}

void RemoteFileService::Close(const std::string& payload) {
    const std::vector<int64_t> numbers = RequestNumbers(payload);
    const int64_t slot = numbers.empty() ? -1 : numbers[0];
    if (slot < 0 || uint64_t(slot) >= slots.size() || !slots[size_t(slot)]) {
        QEL_LOG(LOG_ERROR, u"close: file is closed");
        return;
    }
    slots[size_t(slot)].reset();
}
