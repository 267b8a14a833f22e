// A growable map from a 32-bit key to a node with its buckets inline: the first entry of each
// chain sits in the bucket array, further entries come from an overflow pool of node chunks.
// It grows to the smallest odd size from twice its count with no prime factor up to 31.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class INode;

class IntKeyedNodeMap {
public:
    IntKeyedNodeMap();
    ~IntKeyedNodeMap();
    IntKeyedNodeMap(const IntKeyedNodeMap&) = delete;
    IntKeyedNodeMap& operator=(const IntKeyedNodeMap&) = delete;

    // Inserts the key, or replaces the node of a key already present.
    void Set(int32_t key, INode* node);
    INode* Find(int32_t key) const;
    void Clear();

    size_t Count() const { return count; }
    size_t BucketCount() const { return bucketCount; }

    // Both throw and leave the map unchanged when the size cannot be had.
    void Grow();
    void Rehash(size_t newCount);

private:
    struct Entry {
        Entry* next; // EmptyBucket in an unused bucket
        uint64_t hash;
        int32_t key;
        INode* node;
    };
    // Node chunks for the entries that do not fit in their bucket.
    struct Pool {
        std::vector<std::unique_ptr<Entry[]>> chunks;
        size_t lastChunkSize = 0;
        size_t lastChunkUsed = 0;
        Entry* freeList = nullptr;
        Entry* Take();
    };
    static Entry* const EmptyBucket;

    std::unique_ptr<Entry[]> buckets;
    size_t bucketCount = 0;
    size_t count = 0;
    Pool pool;
};
