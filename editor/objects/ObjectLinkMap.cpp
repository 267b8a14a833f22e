// ObjectLinkMap: lookup by the whole id, the walk sorted into bucket and insertion order.
#include "editor/objects/ObjectLinkMap.h"

#include <algorithm>

namespace {

constexpr uint32_t kWalkBuckets = 128;

uint32_t WalkBucket(const TObjectId& id) {
    // The bucket of the id's packed form: the id's bits shifted out by seven leave the table.
    return static_cast<uint32_t>(id.ToPacked()) % kWalkBuckets;
}

} // namespace

ObjectLinkMap::Links* ObjectLinkMap::Find(const TObjectId& id) {
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second.links;
}

ObjectLinkMap::Links& ObjectLinkMap::GetOrInsert(const TObjectId& id) {
    const auto [at, inserted] = entries.try_emplace(id);
    if (inserted) at->second.order = nextOrder++;
    return at->second.links;
}

void ObjectLinkMap::Remove(const TObjectId& id) {
    entries.erase(id);
}

void ObjectLinkMap::Clear() {
    entries.clear();
}

void ObjectLinkMap::ForEach(const std::function<void(const TObjectId&, Links&)>& visit) {
    std::vector<std::pair<const TObjectId, Entry>*> walk;
    walk.reserve(entries.size());
    for (auto& entry : entries)
        walk.push_back(&entry);
    std::sort(walk.begin(), walk.end(), [](const auto* a, const auto* b) {
        const uint32_t bucketA = WalkBucket(a->first);
        const uint32_t bucketB = WalkBucket(b->first);
        return bucketA != bucketB ? bucketA < bucketB : a->second.order < b->second.order;
    });
    for (auto* entry : walk)
        visit(entry->first, entry->second.links);
}
