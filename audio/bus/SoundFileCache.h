// SoundFileCache: one in-memory copy of each sound file that buses play, counted by use;
// idle files are evicted, oldest first, once they take too much memory.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class TMemoryFile;

namespace soundengine {

class SoundFileCache {
public:
    static SoundFileCache& Instance();

    // The file of the path with one use counted; null when it cannot be read or is empty.
    TMemoryFile* Acquire(const std::string& path);
    // One use less, then Trim; an entry not in the cache is ignored.
    void Release(const TMemoryFile* entry);
    void Trim();

    int32_t UseCount(const TMemoryFile* entry) const;
    size_t EntryCount() const;
    // Drops every idle entry (tests and shutdown).
    void Clear();

    static constexpr int64_t kTrimStart = 5 * 1024 * 1024;
    static constexpr int64_t kTrimStop = 10 * 1024 * 1024;

private:
    struct Entry {
        std::unique_ptr<TMemoryFile> file;
        int32_t uses;
        std::string key;
    };
    void TrimLocked();
    void RemoveAt(size_t position);

    // Acquire runs on the main thread and on the audio thread when buses are cloned.
    mutable std::mutex lock;
    std::unordered_map<std::string, size_t> index;
    std::vector<Entry> entries;
};

} // namespace soundengine
