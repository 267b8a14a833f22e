// BackReferenceRegistry: a project's back references, sorted by target table, target id,
// source table, source id and field. The sorted entries are kept in short blocks, so that adding
// or removing one moves the entries of its block instead of the whole project's; entries
// appended during a load wait unsorted behind them until the load sorts them in.
#pragma once

#include <cstddef>
#include <vector>

#include "files/TObjectId.h"

// One non-owned link: source holds a link to target in field.
struct BackReference {
    TObjectId source;
    TObjectId target;
    int32_t field;
};

class BackReferenceRegistry {
public:
    // Into its sorted place, unless an entry equal in all five keys is there.
    void Insert(const BackReference& entry);
    // Unsorted, duplicates kept; Remove does not find it until Sort.
    void Append(const BackReference& entry);
    // Removes one equal sorted entry; false when there is none.
    bool Remove(const BackReference& entry);
    // The sorted entries of a target in order, then its unsorted ones as appended.
    void Collect(const TObjectId& target, std::vector<BackReference>& out) const;
    // Sorts the appended entries in among the others, duplicates kept.
    void Sort();
    void Clear();
    void Swap(BackReferenceRegistry& other);
    // Every entry: the sorted ones in order, then the unsorted ones as appended.
    std::vector<BackReference> Entries() const;

private:
    using Block = std::vector<BackReference>;

    // The first block whose last entry is not before the entry; the last block when none is.
    size_t BlockFor(const BackReference& entry) const;
    void Rebuild(const std::vector<BackReference>& sorted);

    // Non-empty, each sorted, in order.
    std::vector<Block> blocks;
    std::vector<BackReference> pending;
};
