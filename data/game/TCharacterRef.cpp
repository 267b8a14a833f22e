// TCharacterRef: adding, testing and removing inventory items, and scrolling the item
// interface to a new item.
#include "data/game/TCharacterRef.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Two handles count as the same item when their ids are equal, even if the handles themselves are
// separate.
bool Contains(const std::vector<TQelObjRef>& list, const TQelObjRef& item) {
    return std::any_of(list.begin(), list.end(),
                       [&](const TQelObjRef& entry) { return entry.GetId() == item.GetId(); });
}

// The first interface that has item slots (buttons of type 0) scrolls in whole steps until
// the last item is in view; later interfaces are not looked at.
void ScrollToLastItem(const TQelObjRef& character, int32_t itemCount) {
    std::vector<TQelObjRef> interfaces;
    character.GetLinks(XmlId::CharacterInterfaces, 0, interfaces);
    for (const TQelObjRef& itemInterface : interfaces) {
        std::vector<TQelObjRef> buttons;
        itemInterface.GetLinks(XmlId::InterfaceButtons, 0, buttons);
        const auto slots = std::count_if(buttons.begin(), buttons.end(), [](const TQelObjRef& button) {
            return button.GetInt(XmlId::ButtonType) == 0;
        });
        // An interface without item slots is passed over; the first one that has them ends the
        // loop, whether or not it scrolls.
        if (slots == 0) continue;
        const int32_t stepSize = itemInterface.GetInt(XmlId::InterfaceScrollStepSize);
        // A step of 0 would keep the loop below running forever, and INT_MIN has no positive
        // counterpart for std::abs. A negative step counts by its size.
        if (stepSize == 0 || stepSize == INT_MIN) return;
        const int64_t step = std::abs(stepSize);
        int64_t position = itemInterface.GetInt(XmlId::InterfaceItemsScrollPosition);
        // The sum is 64-bit, so a large stored position cannot overflow. With 4 slots, position 0,
        // step 2 and 7 items, the position goes to 2 (6 in view) and then 4 (8 in view), and 4 is
        // stored. The position is not moved back when the last item is already in view.
        if (slots + position < itemCount) {
            while (slots + position < itemCount)
                position += step;
            itemInterface.SetInt(XmlId::InterfaceItemsScrollPosition, static_cast<int32_t>(position),
                                 TQuelvarineObject::kNotifyIfDifferent);
        }
        return;
    }
}

} // namespace

bool TCharacterRef::AddItem(const TQelObjRef& item, bool scrollToItem) const {
    std::vector<TQelObjRef> items;
    GetLinks(XmlId::CharacterItems, 0, items);
    // A duplicate leaves before anything is written, so neither the list nor the scroll position
    // changes.
    if (Contains(items, item)) return false;
    items.push_back(item);
    SetLinks(XmlId::CharacterItems, items, true);
    if (scrollToItem) ScrollToLastItem(*this, static_cast<int32_t>(items.size()));
    return true;
}

void TCharacterRef::AddItems(const std::vector<TQelObjRef>& newItems) const {
    std::vector<TQelObjRef> items;
    GetLinks(XmlId::CharacterItems, 0, items);
    // Each item is checked against the growing list, so one that appears twice in newItems is
    // added once.
    for (const TQelObjRef& item : newItems)
        if (!Contains(items, item)) items.push_back(item);
    SetLinks(XmlId::CharacterItems, items, true);
}

bool TCharacterRef::HasItem(const TQelObjRef& item) const {
    std::vector<TQelObjRef> items;
    GetLinks(XmlId::CharacterItems, 0, items);
    return Contains(items, item);
}

bool TCharacterRef::RemoveItem(const TQelObjRef& item) const {
    std::vector<TQelObjRef> items;
    GetLinks(XmlId::CharacterItems, 0, items);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const TQelObjRef& entry) { return entry.GetId() == item.GetId(); });
    // Leaving here avoids rewriting the unchanged list.
    if (found == items.end()) return false;
    items.erase(found);
    SetLinks(XmlId::CharacterItems, items, true);
    return true;
}
