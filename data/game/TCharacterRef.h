// TCharacterRef: the handle to a Characters object with the queries of its inventory.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

class TCharacterRef : public TQelObjRef {
public:
    TCharacterRef() = default;
    TCharacterRef(const TQelObjRef& character) : TQelObjRef(character) {}

    // False when the character already carries the item. With scrollToItem the first item
    // interface scrolls until the new item is in view.
    bool AddItem(const TQelObjRef& item, bool scrollToItem) const;
    // Adds each item not yet carried, once.
    void AddItems(const std::vector<TQelObjRef>& items) const;
    bool HasItem(const TQelObjRef& item) const;
    // False when the character does not carry the item.
    bool RemoveItem(const TQelObjRef& item) const;
};
