#include "editor/debugger/RemoteFileService.h"

#include <filesystem>

#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

constexpr uint32_t kOpenCode = TDebuggerLink::Code("OPEN"), kReadCode = TDebuggerLink::Code("READ"),
                   kExistsCode = TDebuggerLink::Code("EXIS"), kCloseCode = TDebuggerLink::Code("CLOS");
// Files below this size travel whole with the open answer.
constexpr int64_t kPrefetchLimit = 104857600;

// The ";"-terminated decimal fields of a request; a field that is no number reads as 0.
std::vector<int64_t> RequestNumbers(const std::string& payload) {
    std::vector<int64_t> numbers;
    size_t start = 0;
    for (size_t end; (end = payload.find(';', start)) != std::string::npos; start = end + 1) {
        try {
            numbers.push_back(std::stoll(payload.substr(start, end - start)));
        } catch (...) {
            numbers.push_back(0);
        }
    }
    return numbers;
}

std::string ReadBytes(std::FILE* file, int64_t position, int64_t count) {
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
    if (projectFile.empty()) return "";
    const std::filesystem::path project(projectFile);
    std::string relative = requested == "<qel>" ? project.filename().string() : requested;
    for (char& c : relative)
        if (c == '\\') c = '/';
    // Nothing outside the project's folder is served.
    if (relative.find(':') != std::string::npos) return "";
    for (const auto& part : std::filesystem::path(relative))
        if (part == "..") return "";
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    return (project.parent_path() / relative).string();
}

std::optional<std::string> RemoteFileService::Answer(uint32_t code, const std::string& payload) {
    if (code == kOpenCode) return Open(payload);
    if (code == kReadCode) return Read(payload);
    if (code == kExistsCode) {
        const std::string path = FullPath(payload);
        std::error_code error;
        return !path.empty() && std::filesystem::is_regular_file(path, error) ? "1" : "";
    }
    if (code == kCloseCode) Close(payload);
    return std::nullopt;
}

std::string RemoteFileService::Open(const std::string& requested) {
    const std::string path = FullPath(requested);
    if (path.empty()) return "";
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return "";
    size_t slot = 0;
    while (slot < slots.size() && slots[slot])
        ++slot;
    if (slot == slots.size()) slots.emplace_back();
    std::fseek(file.get(), 0, SEEK_END);
    const int64_t size = std::ftell(file.get());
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
    return ReadBytes(file, numbers[1], numbers[2]);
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
