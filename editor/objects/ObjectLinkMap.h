// ObjectLinkMap: the object links of the change-notification registry, by object id. Walked
// bucket by bucket (the id's table modulo 128) and in insertion order within a bucket, as the
// views expect; found by a hash of the whole id, so that one object's change does not search
// the links of every object of its table.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "files/TObjectId.h"

class TQelLink;

class ObjectLinkMap {
public:
    using Links = std::vector<TQelLink*>;

    Links* Find(const TObjectId& id);
    // Appends an empty entry when the id has none. The reference stays valid until the entry
    // is removed.
    Links& GetOrInsert(const TObjectId& id);
    void Remove(const TObjectId& id);
    void Clear();
    bool IsEmpty() const { return entries.empty(); }
    // In walk order; the callback may not add or remove entries of this map.
    void ForEach(const std::function<void(const TObjectId&, Links&)>& visit);

private:
    struct IdHash {
        size_t operator()(const TObjectId& id) const {
            const uint64_t key = (uint64_t(uint32_t(id.table)) << 32) | uint32_t(id.id);
            return size_t(key * 0x9E3779B97F4A7C15ull >> 17);
        }
    };
    struct Entry {
        uint64_t order = 0;
        Links links;
    };

    std::unordered_map<TObjectId, Entry, IdHash> entries;
    uint64_t nextOrder = 0;
};
