/*
 * Keeps a process-wide set of live caches, joined on construction and left on destruction, so that
 * one call can mark them stale.
 */
#include "gui/core/TextCache.h"

#include <unordered_set>

namespace {

std::unordered_set<TextCache*>& Registry() {
    // Built on first use, so a cache constructed during static initialization already finds it.
    static std::unordered_set<TextCache*> caches;
    return caches;
}

} // namespace

TextCache::TextCache() {
    Registry().insert(this);
}

TextCache::~TextCache() {
    Registry().erase(this);
}

void ResetAllTextCaches() {
    for (TextCache* cache : Registry())
        cache->glyphCount = 0;
}
