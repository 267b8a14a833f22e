// The sprite cache.
#include "graphics/TSpriteCache.h"

#include <string>

#include "platform/MessageLog.h"
#include "platform/SystemServices.h"

namespace {
// Handles are kept in a table by name, and those that only the cache still holds also get a record
// in a release list. The use-count hooks drive that list: OnHandleUnused appends a record and
// OnHandleReused takes it out. Collect evicts from the front, by age on each call and by size on
// every twentieth. EvictOldest and ForgetRelease take no lock themselves and rely on their callers
// holding the mutex.
constexpr uint32_t kBuckets = 128;
TSpriteCache* instance = nullptr;

wxString Text(const std::string& utf8) { return Utf8ToWxString(utf8); }
wxString Number(int64_t value) { return Utf8ToWxString(std::to_string(value)); }
} // namespace

TSpriteCache::TSpriteCache(Clock clock) : entries(kBuckets), clock(clock) { instance = this; }

TSpriteCache::~TSpriteCache() {
    Clear();
    released.clear();
    // A cache constructed later has taken over the instance pointer and must keep it.
    if (instance == this) instance = nullptr;
}

TSpriteCache* TSpriteCache::GetInstance() { return instance; }

uint64_t TSpriteCache::Now() const { return clock ? clock() : GetTicks(); }

void TSpriteCache::ReleaseTextures(TSpriteHandle& handle) {
    if (textureHost) textureHost->ReleaseSpriteTextures(handle);
}

void TSpriteCache::Add(const std::string& name, const std::shared_ptr<TSpriteHandle>& handle) {
    TMutexLock lock(mutex);
    if (!handle || entries.Find(name)) return;
    // Counts the cache's own reference. This happens before the cached flag is set, because a
    // flagged handle going from 1 to 2 would call OnHandleReused.
    handle->AddRef();
    handle->cached = true;
    entries.Set(name, handle);
    handle->name = name;
    totalSize += handle->memorySize;
}

std::shared_ptr<TSpriteHandle> TSpriteCache::Find(const std::string& name) {
    TMutexLock lock(mutex);
    const std::shared_ptr<TSpriteHandle>* handle = entries.Find(name);
    return handle ? *handle : nullptr;
}

void TSpriteCache::ForgetRelease(const TSpriteHandle* handle) {
    for (auto it = released.begin(); it != released.end(); ++it) {
        if (it->handle.get() == handle) {
            released.erase(it);
            return;
        }
    }
}

bool TSpriteCache::Remove(const std::string& name) {
    TMutexLock lock(mutex);
    const std::shared_ptr<TSpriteHandle>* found = entries.Find(name);
    if (!found) return false;
    // This copy keeps the handle alive after its table entry, which found points into, is gone.
    const std::shared_ptr<TSpriteHandle> handle = *found;
    ForgetRelease(handle.get());
    totalSize -= handle->memorySize;
    // With one picture left the count goes from 2 to 1, and OnHandleUnused runs inside this call.
    // It locks the mutex again, so the mutex has to let its owning thread re-enter.
    handle->Release();
    // While pictures still use the handle, its textures stay.
    if (handle->useCount == 0) ReleaseTextures(*handle);
    entries.Remove(name);
    // Drops the record that Release may just have appended; otherwise the list would hold a handle
    // the table no longer has.
    ForgetRelease(handle.get());
    return true;
}

void TSpriteCache::Clear() {
    TMutexLock lock(mutex);
    if (entries.GetCount() == 0) return;
    if (textureHost) textureHost->UpdateTexturePages();
    entries.ForEach([this](const std::string&, std::shared_ptr<TSpriteHandle>& handle) { ReleaseTextures(*handle); });
    entries.Clear();
}

void TSpriteCache::SetCacheSize(int32_t megabytes) {
    if (megabytes < 20) {
        megabytes = 20;
        QEL_LOG(LOG_WARNING, u"Invalid cache size. Cache size set to minimum size of 20 MB.");
    } else if (megabytes > 500) {
        megabytes = 500;
        QEL_LOG(LOG_WARNING, u"Invalid cache size. Cache size set to maximum size of 500 MB.");
    }
    maximumSize = int64_t(megabytes) << 20;
    // Integer arithmetic rounds down to whole megabytes: 25 gives 225 / 10 = 22 MB.
    targetSize = int64_t(megabytes * 9 / 10) << 20;
}

void TSpriteCache::EvictOldest() {
    // The list must not be empty. The record is used up to the table removal, so it is popped
    // last.
    Released& record = released.front();
    totalSize -= record.handle->memorySize;
    ReleaseTextures(*record.handle);
    entries.Remove(record.name);
    released.pop_front();
}

bool TSpriteCache::Collect() {
    TMutexLock lock(mutex);
    const uint64_t now = Now();
    // Records are appended in time order, so the loop can stop at the first one young enough. A
    // record made at 1000 ms survives at 31000 and goes at 31001.
    while (!released.empty() && released.front().time + kUnusedLifetimeMs < now)
        EvictOldest();
    collectCalls = (collectCalls + 1) % kSizeCheckInterval;
    if (collectCalls != 0) return false;
    int64_t unused = 0;
    for (const Released& record : released)
        unused += record.handle->memorySize;
    if (unused <= maximumSize) return false;
    // Evicting down to the target rather than just below the maximum leaves room before the next
    // size eviction.
    while (unused > targetSize && !released.empty()) {
        // The size is read first because EvictOldest destroys the record.
        unused -= released.front().handle->memorySize;
        EvictOldest();
    }
    return true;
}

void TSpriteCache::OnHandleUnused(TSpriteHandle* handle) {
    TMutexLock lock(mutex);
    const std::shared_ptr<TSpriteHandle>* entry = entries.Find(handle->name);
    // A handle that was removed, or whose name now belongs to another handle, gets no record.
    if (!entry || entry->get() != handle) return;
    released.push_back(Released{Now(), handle->name, *entry});
}

void TSpriteCache::OnHandleReused(TSpriteHandle* handle) {
    TMutexLock lock(mutex);
    ForgetRelease(handle);
}

int64_t TSpriteCache::GetUnusedBytes() {
    int64_t bytes = 0;
    entries.ForEach([&bytes](const std::string&, std::shared_ptr<TSpriteHandle>& handle) {
        // A count of 1 is the cache's own reference; above that, pictures use the handle.
        if (handle->useCount == 1) bytes += handle->memorySize;
    });
    return bytes;
}

int64_t TSpriteCache::GetUsedBytes() {
    int64_t bytes = 0;
    entries.ForEach([&bytes](const std::string&, std::shared_ptr<TSpriteHandle>& handle) {
        if (handle->useCount > 1) bytes += handle->memorySize;
    });
    return bytes;
}

void TSpriteCache::GetStatistics(std::vector<wxString>& lines) {
    const int64_t unused = GetUnusedBytes();
    int64_t usedKb = 0;
    entries.ForEach([&usedKb](const std::string&, std::shared_ptr<TSpriteHandle>& handle) {
        // Each size is rounded down separately, so two handles of 1536 bytes add up to 2 KB, not
        // 3.
        if (handle->useCount > 1) usedKb += handle->memorySize / 1024;
    });
    lines.push_back(u"Total number of sprites in cache: " + Number(int64_t(entries.GetCount())));
    lines.push_back(wxString());
    lines.push_back(u"Sprites which are not used anymore but still in cache:");
    lines.push_back(u"Unused: " + Number(unused >> 10) + u" KB, Free: " + Number(int32_t((maximumSize - unused) >> 10)) +
                    u" KB, " + u"Used: " + Number(usedKb) + u" KB");
    for (const Released& record : released)
        if (record.handle->useCount == 1)
            lines.push_back(Text(record.name) + u" (" + Number(record.handle->memorySize / 1024) + u" KB)");
    lines.push_back(wxString());
    lines.push_back(u"Sprites which are currently used:");
    entries.ForEach([&lines](const std::string& name, std::shared_ptr<TSpriteHandle>& handle) {
        if (handle->useCount > 1)
            lines.push_back(Text(name) + u" (" + Number(handle->memorySize / 1024) + u" KB)");
    });
}
