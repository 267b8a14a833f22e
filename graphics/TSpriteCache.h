// TSpriteCache: keeps the textures of released pictures alive by name, so that a picture
// drawn again soon does not have to be decoded and uploaded again. Handles that only the
// cache holds are evicted after 30 s, or oldest first when they take more memory than the
// cache size. One per process.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "graphics/NameHash.h"
#include "graphics/TSpriteHandle.h"
#include "platform/THashMap.h"
#include "platform/TMutex.h"
#include "platform/wxString.h"

// What the cache needs of the renderer core, which installs it.
class TSpriteTextureHost {
public:
    virtual ~TSpriteTextureHost() = default;
    // Releases every texture of the handle and empties its texture list.
    virtual void ReleaseSpriteTextures(TSpriteHandle& handle) = 0;
    // Brings the texture pages up to date before the cache lets go of everything.
    virtual void UpdateTexturePages() = 0;
};

class TSpriteCache {
public:
    using Clock = uint64_t (*)();
    static constexpr uint64_t kUnusedLifetimeMs = 30000;
    static constexpr int32_t kSizeCheckInterval = 20;

    // The clock gives milliseconds since start-up (SDL's ticks unless a test fakes it).
    explicit TSpriteCache(Clock clock = nullptr);
    ~TSpriteCache();
    TSpriteCache(const TSpriteCache&) = delete;
    TSpriteCache& operator=(const TSpriteCache&) = delete;

    static TSpriteCache* GetInstance();
    void SetTextureHost(TSpriteTextureHost* host) { textureHost = host; }

    // A name already cached keeps its first handle.
    void Add(const std::string& name, const std::shared_ptr<TSpriteHandle>& handle);
    std::shared_ptr<TSpriteHandle> Find(const std::string& name);
    bool Remove(const std::string& name);
    void Clear();
    // Clamped to 20 ... 500 MB; the target size is 90 % of it.
    void SetCacheSize(int32_t megabytes);
    // Once per frame; true when it evicted for size.
    bool Collect();
    void GetStatistics(std::vector<wxString>& lines);
    int64_t GetUnusedBytes();
    int64_t GetUsedBytes();
    uint64_t GetCount() const { return entries.GetCount(); }

    // The picture layer's entry points take wide names.
    void Add(const wxString& name, const std::shared_ptr<TSpriteHandle>& handle) { Add(name.ToUtf8(), handle); }
    std::shared_ptr<TSpriteHandle> Find(const wxString& name) { return Find(name.ToUtf8()); }
    bool Remove(const wxString& name) { return Remove(name.ToUtf8()); }

    // The handle hooks.
    void OnHandleUnused(TSpriteHandle* handle);
    void OnHandleReused(TSpriteHandle* handle);

    int64_t GetMaximumSize() const { return maximumSize; }
    int64_t GetTargetSize() const { return targetSize; }
    int64_t GetTotalSize() const { return totalSize; }

private:
    struct Released {
        uint64_t time;
        std::string name;
        std::shared_ptr<TSpriteHandle> handle;
    };

    uint64_t Now() const;
    void ReleaseTextures(TSpriteHandle& handle);
    void EvictOldest();
    void ForgetRelease(const TSpriteHandle* handle);

    THashMap<std::string, std::shared_ptr<TSpriteHandle>, NameKeyHash> entries;
    // Oldest first; a list, so that evicting the front and forgetting a record cost O(1)
    // per record.
    std::list<Released> released;
    int64_t totalSize = 0;
    int64_t maximumSize = 40 << 20;
    int64_t targetSize = 30 << 20;
    int32_t collectCalls = 0;
    Clock clock;
    TSpriteTextureHost* textureHost = nullptr;
    TMutex mutex;
};
