// TTableObjects: the id-ordered list, its gap of removed places and the searches around it.
#include "data/model/TTableObjects.h"

#include <algorithm>
#include <utility>

#include "data/model/TQuelvarineObject.h"

namespace {

// Keeps a table's objects in one vector sorted by id, in which removed places form at most one run
// of nulls. Searches look before that run and then behind it, so a removal right beside it moves
// nothing. Handing out the list, inserting below the highest id or removing elsewhere closes the
// run first, which const methods may do because the members are mutable.
bool IdBelow(const TQuelvarineObject* object, int32_t id) {
    return object->GetId().id < id;
}

} // namespace

const std::vector<TQuelvarineObject*>& TTableObjects::List() const {
    CloseGap();
    return objects;
}

TQuelvarineObject* TTableObjects::Last() const {
    // A gap that reaches the end leaves nulls there, so the last object stands just before
    // gapStart.
    return gapEnd == objects.size() && gapEnd > gapStart ? objects[gapStart - 1] : objects.back();
}

TQuelvarineObject* TTableObjects::Find(int32_t id) const {
    const size_t place = LowerBound(id);
    return place < objects.size() && objects[place]->GetId().id == id ? objects[place] : nullptr;
}

void TTableObjects::Insert(TQuelvarineObject* object) {
    const int32_t id = object->GetId().id;
    // Appending leaves an open gap as it is; the object lands behind it.
    if (Empty() || Last()->GetId().id < id) {
        Append(object);
        return;
    }
    CloseGap();
    objects.insert(std::upper_bound(objects.begin(), objects.end(), id,
                                    [](int32_t wanted, const TQuelvarineObject* other) {
                                        return wanted < other->GetId().id;
                                    }),
                   object);
}

bool TTableObjects::Remove(const TQuelvarineObject* object) {
    const int32_t id = object->GetId().id;
    size_t place = LowerBound(id);
    if (place == objects.size() || objects[place]->GetId().id != id) return false;
    if (gapStart == gapEnd) {
        gapStart = place;
        gapEnd = place + 1;
    } else if (place == gapEnd) {
        // With ids 1 to 5, removing 2 opens [1, 2); id 3 is then found at place 2, which is
        // gapEnd, and the gap grows to [1, 3).
        ++gapEnd;
    } else if (place + 1 == gapStart) {
        --gapStart;
    } else {
        CloseGap();
        // Closing may have shifted the object, so its place is searched again.
        place = LowerBound(id);
        gapStart = place;
        gapEnd = place + 1;
    }
    objects[place] = nullptr;
    return true;
}

void TTableObjects::Clear() {
    objects.clear();
    gapStart = gapEnd = 0;
}

void TTableObjects::Swap(TTableObjects& other) {
    std::swap(objects, other.objects);
    std::swap(gapStart, other.gapStart);
    std::swap(gapEnd, other.gapEnd);
}

void TTableObjects::CloseGap() const {
    if (gapStart == gapEnd) return;
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(gapStart),
                  objects.begin() + static_cast<std::ptrdiff_t>(gapEnd));
    gapStart = gapEnd = 0;
}

size_t TTableObjects::LowerBound(int32_t id) const {
    const auto gap = objects.begin() + static_cast<std::ptrdiff_t>(gapStart);
    const auto before = std::lower_bound(objects.begin(), gap, id, IdBelow);
    // Reaching the gap means every id before it is lower, so the search goes on behind it.
    if (before != gap) return static_cast<size_t>(before - objects.begin());
    return static_cast<size_t>(
        std::lower_bound(objects.begin() + static_cast<std::ptrdiff_t>(gapEnd), objects.end(), id, IdBelow) -
        objects.begin());
}
