// THashMap: the engine's chained hash map. A key picks its bucket by its hash modulo the
// bucket count, a chain is searched front to back and new entries go to its end. Integer keys
// hash to themselves taken as unsigned, texts by StringHash. The bucket count is fixed at
// construction unless the map is made growable, which doubles it whenever the entries
// outnumber the buckets four to one, so that chains stay short in very large maps.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/wxString.h"

template <class Key> struct THashMapHash;

template <> struct THashMapHash<int32_t> {
    uint32_t operator()(int32_t key) const { return static_cast<uint32_t>(key); }
};

template <> struct THashMapHash<wxString> {
    uint32_t operator()(const wxString& key) const { return StringHash(key); }
};

template <class Key, class Value, class Hash = THashMapHash<Key>> class THashMap {
public:
    struct Node {
        Key key;
        Value value;
    };

    explicit THashMap(uint32_t bucketCount, bool growable = false)
        : buckets(bucketCount ? bucketCount : 1), growable(growable) {}

    uint32_t GetBucketCount() const { return static_cast<uint32_t>(buckets.size()); }
    size_t GetCount() const { return count; }

    Value* Find(const Key& key) {
        for (Node& node : BucketOf(key))
            if (node.key == key) return &node.value;
        return nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<THashMap*>(this)->Find(key); }

    // The value of the key, appended with a zero value when missing.
    Value& GetOrInsert(const Key& key) {
        std::vector<Node>& chain = BucketOf(key);
        for (Node& node : chain)
            if (node.key == key) return node.value;
        ++count;
        if (growable && count > 4 * static_cast<size_t>(buckets.size())) {
            Grow();
            return GetOrInsertNew(key);
        }
        chain.push_back(Node{key, Value()});
        return chain.back().value;
    }

    void Set(const Key& key, const Value& value) { GetOrInsert(key) = value; }

    // A growable map takes the bucket count it would reach with this many entries at once,
    // so that filling it rehashes nothing.
    void Reserve(size_t entries) {
        if (!growable) return;
        size_t size = buckets.size();
        while (entries > 4 * size)
            size *= 2;
        if (size != buckets.size()) Rehash(size);
        // Each chain takes its share at once instead of growing entry by entry.
        const size_t share = (entries + buckets.size() - 1) / buckets.size();
        for (std::vector<Node>& chain : buckets)
            if (chain.capacity() < share) chain.reserve(share);
    }

    bool Remove(const Key& key) {
        std::vector<Node>& chain = BucketOf(key);
        for (auto it = chain.begin(); it != chain.end(); ++it) {
            if (it->key == key) {
                chain.erase(it);
                --count;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (std::vector<Node>& chain : buckets)
            chain.clear();
        count = 0;
    }

    // Visits every entry; f may change the value, not the key.
    template <class F> void ForEach(F&& f) {
        for (std::vector<Node>& chain : buckets)
            for (Node& node : chain)
                f(node.key, node.value);
    }

private:
    std::vector<Node>& BucketOf(const Key& key) { return buckets[Hash()(key) % buckets.size()]; }

    Value& GetOrInsertNew(const Key& key) {
        std::vector<Node>& chain = BucketOf(key);
        chain.push_back(Node{key, Value()});
        return chain.back().value;
    }

    void Grow() { Rehash(buckets.size() * 2); }

    void Rehash(size_t size) {
        std::vector<std::vector<Node>> old(size);
        old.swap(buckets);
        for (std::vector<Node>& chain : old)
            for (Node& node : chain)
                BucketOf(node.key).push_back(std::move(node));
    }

    std::vector<std::vector<Node>> buckets;
    size_t count = 0;
    bool growable = false;
};
