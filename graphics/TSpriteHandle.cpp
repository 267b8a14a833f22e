// Use counting of sprite handles and the hooks into the sprite cache.
#include "graphics/TSpriteHandle.h"

#include "graphics/TSpriteCache.h"

void TSpriteHandle::AddRef() {
    ++useCount;
    if (cached && useCount == 2)
        if (TSpriteCache* cache = TSpriteCache::GetInstance()) cache->OnHandleReused(this);
}

void TSpriteHandle::Release() {
    --useCount;
    if (cached && useCount == 1)
        if (TSpriteCache* cache = TSpriteCache::GetInstance()) cache->OnHandleUnused(this);
}
