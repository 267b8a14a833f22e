// LinksMaxOrderCache: the highest order among the objects of one parent's link list, as the
// latest child made in it left it. Children made one after another under one parent each ask
// for it; walking the whole list every time would make a long list cost the square of its
// length. The project's record of changes says whether anything since could have moved it.
#pragma once

#include <cstdint>

#include "files/TObjectId.h"

class TQuelvarineObject;

class LinksMaxOrderCache {
public:
    // The parent's GetLinksMaxOrder of the field.
    int32_t Get(TQuelvarineObject* parent, int32_t field);
    // The child was just made in the parent's field with an order above all others there and
    // attached to it; the project's change count was attachedFrom before the attachment.
    void Remember(TQuelvarineObject* parent, int32_t field, const TQuelvarineObject* child, uint64_t attachedFrom);

private:
    // False when a change since Remember could have moved the highest order: one to the
    // parent (its list), an object that went, one that may stand in the list whose order
    // now passes the highest, the highest one's own move, or more changes than the record
    // keeps. In a list of owned links only the parent's children may stand.
    bool StillHolds(const TQuelvarineObject* asked, int32_t askedField) const;

    // Compared by address only, never followed unless StillHolds said it is the one asked for.
    const TQuelvarineObject* parent = nullptr;
    TObjectId parentId;
    int32_t field = -1;
    int32_t highest = -1;
    TObjectId holder;
    uint64_t count = 0;
    // Every link of the list is owned.
    bool ownedOnly = false;
    // The parent whose list Get counted last, and whether all its links were owned then.
    const TQuelvarineObject* counted = nullptr;
    bool countedOwnedOnly = false;
};
