// TNameIndex: a table's objects sorted by name, kept in short blocks so that adding or removing
// one moves the entries of its block instead of the whole table's. Objects of equal name keep
// the order the index gave them: each carries a rank that ascends along its name's run, so
// that one object is found by its name and rank instead of by a walk over every object of
// its name. The index holds no references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/TUtf8String.h"

class TQuelvarineObject;

class TNameIndex {
public:
    // The objects sorted by name with an unstable sort; equal names stay as the sort left them.
    void Build(std::vector<TQuelvarineObject*> objects);
    // Objects sorted by name join the index. An empty index takes them as they stand;
    // otherwise each in turn goes before every object of its name, so that of the objects of
    // one name the last merged comes first.
    void Merge(const std::vector<TQuelvarineObject*>& sorted);
    // Before every object of its name.
    void InsertFirst(TQuelvarineObject* object);
    // The first object of the name; null when no object has it.
    TQuelvarineObject* FindFirst(const TUtf8String& name) const;
    // The object's position when it stands in the index under the name.
    bool FindPosition(const TQuelvarineObject* object, const TUtf8String& name, int32_t& position) const;
    // Removes the object of the id: at the position when it stands there, else wherever it is.
    void Erase(int32_t id, int32_t position);
    void Clear();
    void Swap(TNameIndex& other);
    size_t Size() const { return count; }

private:
    using Block = std::vector<TQuelvarineObject*>;
    struct Place {
        size_t block;
        size_t offset;
    };

    // Where the first object whose name is not before the name stands, or would stand.
    Place NameLowerBound(const TUtf8String& name) const;
    bool IsEnd(const Place& place) const { return place.block == blocks.size(); }
    TQuelvarineObject* At(const Place& place) const { return blocks[place.block][place.offset]; }
    void InsertAt(const Place& place, TQuelvarineObject* object);
    void EraseAt(const Place& place);
    void Rebuild(const std::vector<TQuelvarineObject*>& sorted);

    // Non-empty, each sorted by name and rank, in order.
    std::vector<Block> blocks;
    size_t count = 0;
    // No rank handed out is below this; an object put before its name's run gets a new
    // lowest one.
    int64_t lowestRank = 0;
};
