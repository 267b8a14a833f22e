// The sound file cache.
#include "audio/bus/SoundFileCache.h"

#include "audio/bus/PlayerModeFlag.h"
#include "files/TMemoryFile.h"
#include "platform/FileFunctions.h"

namespace soundengine {

// Keeps loaded sound files in a list in order of loading, with an index from key to list position,
// all guarded by one lock. Acquire finds or loads a file and counts a use, and Release gives the
// use back and may evict idle files. Each successful Acquire needs one Release, since a file with
// uses left is not removed.
SoundFileCache& SoundFileCache::Instance() {
    static SoundFileCache cache;
    return cache;
}

// In the editor a file changed on disk gets a new key, so the old copy ages out.
static std::string KeyOf(const std::string& path) {
    if (PlayerModeFlag()) return path;
    const int64_t time = GetFileModificationTime(Utf8ToWxString(path));
    return path + "_" + std::to_string(static_cast<int32_t>(time));
}

TMemoryFile* SoundFileCache::Acquire(const std::string& path) {
    const std::string key = KeyOf(path);
    std::lock_guard<std::mutex> guard(lock);
    if (const auto found = index.find(key); found != index.end()) {
        ++entries[found->second].uses;
        return entries[found->second].file.get();
    }
    auto file = std::make_unique<TMemoryFile>();
    // A failed load stores nothing, so the next Acquire tries the disk again.
    if (!TMemoryFile::Load(*file, Utf8ToWxString(path)) || file->GetLength() == 0) return nullptr;
    TMemoryFile* entry = file.get();
    index[key] = entries.size();
    entries.push_back({std::move(file), 1, key});
    TrimLocked();
    return entry;
}

void SoundFileCache::Release(const TMemoryFile* entry) {
    std::lock_guard<std::mutex> guard(lock);
    // Searches by pointer, since the key of the path may have changed after the file was acquired.
    for (Entry& e : entries)
        if (e.file.get() == entry && e.uses > 0) {
            --e.uses;
            TrimLocked();
            return;
        }
}

void SoundFileCache::Trim() {
    std::lock_guard<std::mutex> guard(lock);
    TrimLocked();
}

// The caller holds the lock already; taking it again here would deadlock.
void SoundFileCache::TrimLocked() {
    int64_t idle = 0;
    for (const Entry& e : entries)
        if (e.uses == 0) idle += e.file->GetLength();
    if (idle < kTrimStart) return;
    for (size_t i = 0; i < entries.size();) {
        if (entries[i].uses != 0) {
            ++i;
            continue;
        }
        idle -= entries[i].file->GetLength();
        RemoveAt(i);
        if (idle <= kTrimStop) return;
    }
}

// Positions behind the removed entry move down by one, so the index has to follow: after removing
// 1, positions 2 and 3 become 1 and 2.
void SoundFileCache::RemoveAt(size_t position) {
    index.erase(entries[position].key);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [key, at] : index)
        if (at > position) --at;
}

int32_t SoundFileCache::UseCount(const TMemoryFile* entry) const {
    std::lock_guard<std::mutex> guard(lock);
    for (const Entry& e : entries)
        if (e.file.get() == entry) return e.uses;
    return -1;
}

size_t SoundFileCache::EntryCount() const {
    std::lock_guard<std::mutex> guard(lock);
    return entries.size();
}

void SoundFileCache::Clear() {
    std::lock_guard<std::mutex> guard(lock);
    // Going backwards, a removal shifts only entries that were already visited.
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].uses == 0) RemoveAt(i);
}

} // namespace soundengine
