// The integer-keyed node map: lookup, insertion, growth and rehashing.
#include "script/orvex/compiler/IntKeyedNodeMap.h"

#include <algorithm>
#include <stdexcept>

IntKeyedNodeMap::Entry* const IntKeyedNodeMap::EmptyBucket = reinterpret_cast<Entry*>(~uintptr_t{0});

namespace {

constexpr size_t FirstChunkNodes = 32;
constexpr size_t MaxChunkNodes = 1000000;

uint64_t KeyHash(int32_t key) { return static_cast<uint64_t>(static_cast<int64_t>(key)); }

} // namespace

IntKeyedNodeMap::IntKeyedNodeMap() = default;
IntKeyedNodeMap::~IntKeyedNodeMap() = default;

IntKeyedNodeMap::Entry* IntKeyedNodeMap::Pool::Take() {
    if (freeList) {
        Entry* e = freeList;
        freeList = e->next;
        return e;
    }
    if (chunks.empty() || lastChunkUsed == lastChunkSize) {
        size_t size = chunks.empty() ? FirstChunkNodes : std::min(lastChunkSize * 2, MaxChunkNodes);
        chunks.push_back(std::make_unique_for_overwrite<Entry[]>(size));
        lastChunkSize = size;
        lastChunkUsed = 0;
    }
    return &chunks.back()[lastChunkUsed++];
}

INode* IntKeyedNodeMap::Find(int32_t key) const {
    if (bucketCount == 0) return nullptr;
    const Entry& bucket = buckets[KeyHash(key) % bucketCount];
    if (bucket.next == EmptyBucket) return nullptr;
    for (const Entry* e = &bucket; e; e = e->next)
        if (e->key == key) return e->node;
    return nullptr;
}

// An empty bucket takes the entry inline without a growth check; a new key in an occupied
// bucket grows a full map first and goes in behind the bucket's inline entry.
void IntKeyedNodeMap::Set(int32_t key, INode* node) {
    const uint64_t hash = KeyHash(key);
    if (bucketCount) {
        Entry& bucket = buckets[hash % bucketCount];
        if (bucket.next == EmptyBucket) {
            bucket = Entry{nullptr, hash, key, node};
            ++count;
            return;
        }
        for (Entry* e = &bucket; e; e = e->next)
            if (e->key == key) {
                e->node = node;
                return;
            }
    }
    if (count >= bucketCount) Grow();
    Entry& bucket = buckets[hash % bucketCount];
    if (bucket.next == EmptyBucket) {
        bucket = Entry{nullptr, hash, key, node};
    } else {
        Entry* e = pool.Take();
        *e = Entry{bucket.next, hash, key, node};
        bucket.next = e;
    }
    ++count;
}

void IntKeyedNodeMap::Clear() {
    buckets.reset();
    bucketCount = 0;
    count = 0;
    pool = Pool();
}

void IntKeyedNodeMap::Grow() {
    size_t candidate = 31;
    if (2 * count >= 32) {
        static const size_t smallPrimes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
        candidate = 2 * count - 1;
        bool divisible = true;
        while (divisible) {
            candidate += 2;
            divisible = false;
            for (size_t p : smallPrimes)
                if (candidate % p == 0) divisible = true;
        }
    }
    if (candidate < count) throw std::out_of_range("The new required capacity is not supported in this environment.");
    Rehash(candidate);
}

void IntKeyedNodeMap::Rehash(size_t newCount) {
    // Everything is built aside first, so a throw leaves the map as it was.
    auto newBuckets = std::make_unique_for_overwrite<Entry[]>(newCount); // each bucket is marked below
    for (size_t i = 0; i < newCount; ++i)
        newBuckets[i].next = EmptyBucket;
    Pool newPool;
    size_t moved = 0;
    for (size_t i = 0; i < bucketCount && moved < count; ++i) {
        if (buckets[i].next == EmptyBucket) continue;
        for (const Entry* e = &buckets[i]; e; e = e->next, ++moved) {
            Entry& target = newBuckets[e->hash % newCount];
            if (target.next == EmptyBucket) {
                target = Entry{nullptr, e->hash, e->key, e->node};
            } else {
                Entry* extra = newPool.Take();
                *extra = Entry{target.next, e->hash, e->key, e->node};
                target.next = extra;
            }
        }
    }
    buckets = std::move(newBuckets);
    bucketCount = newCount;
    pool = std::move(newPool);
}
