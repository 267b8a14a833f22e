// TTableObjects: a table's objects in ascending id order. Removals one after another at
// neighbouring places, as deleting a list of children from its front makes them, leave a gap
// that closes at the next other use: the run moves the objects behind it once instead of once
// per removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TQuelvarineObject;

class TTableObjects {
public:
    // Every object in id order.
    const std::vector<TQuelvarineObject*>& List() const;
    size_t Size() const { return objects.size() - (gapEnd - gapStart); }
    bool Empty() const { return Size() == 0; }
    // The object of the highest id; the list must not be empty.
    TQuelvarineObject* Last() const;
    // Null when no object has the id.
    TQuelvarineObject* Find(int32_t id) const;
    // After every object of a lower or equal id.
    void Insert(TQuelvarineObject* object);
    // At the end: its id is above every other.
    void Append(TQuelvarineObject* object) { objects.push_back(object); }
    // Removes the object of the object's id; false when there is none.
    bool Remove(const TQuelvarineObject* object);
    // Room for this many more.
    void Reserve(size_t count) { objects.reserve(objects.size() + count); }
    void Clear();
    void Swap(TTableObjects& other);

private:
    void CloseGap() const;
    // The place of the first object whose id is not below the id, outside the gap.
    size_t LowerBound(int32_t id) const;

    mutable std::vector<TQuelvarineObject*> objects;
    // The places of removed objects, [gapStart, gapEnd), hold null until the gap closes.
    mutable size_t gapStart = 0;
    mutable size_t gapEnd = 0;
};
