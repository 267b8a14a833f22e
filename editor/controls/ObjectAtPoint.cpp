/*
 * Resolves a window point to the object drawn there: the root names the component, then casts try
 * the control types in turn. Controls bound to a single object report their whole area, while
 * trees and lists first turn y into an item or row and report only that strip.
 */
#include "editor/controls/ObjectAtPoint.h"

#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/objects/TQelObjDataProvider.h"
#include "gui/widgets/ListBox.h"

namespace {

// Asks the data provider first, then the list itself, then a links provider. The row must not be
// negative, as the cast to size_t would turn -1 into a huge index.
TQelObjRef ListRowObject(ListBox& list, int64_t row) {
    if (auto* objects = dynamic_cast<TQelObjDataProvider*>(list.GetDataProvider()))
        return objects->GetObject(row);
    if (auto* objectList = dynamic_cast<QelObjListCtrl*>(&list))
        return objectList->GetRowObject(int32_t(row));
    if (auto* links = dynamic_cast<QelObjLinksCtrl*>(list.GetDataProvider())) return links->GetEntry(size_t(row));
    return TQelObjRef();
}

} // namespace

TQelObjRef GetObjectAtPoint(Component* root, float x, float y, TRectF& rect) {
    if (!root) return TQelObjRef();
    Component* component = root->GetComponentAt(x, y);
    if (!component || component == root) return TQelObjRef();
    int32_t gx = 0, gy = 0;
    // Starting from 0, 0 this yields the component's top left corner in global coordinates.
    component->LocalToGlobal(gx, gy);
    const auto [width, height] = component->GetSize();
    const TRectF whole{float(gx), float(gy), float(width), float(height)};
    if (auto* linkControl = dynamic_cast<QelLinkCtrl*>(component)) {
        rect = whole;
        return linkControl->GetLinkedObject();
    }
    if (auto* objectCombo = dynamic_cast<QelObjComboBox*>(component)) {
        rect = whole;
        return objectCombo->GetSelectedObject();
    }
    if (auto* linkCombo = dynamic_cast<QelLinkComboBox*>(component)) {
        rect = whole;
        return linkCombo->GetSelectedObject();
    }
    if (auto* tree = dynamic_cast<QelObjTreeCtrl*>(component)) {
        // Items are looked up by a y inside the control: with gy 100, a point at y 130 asks for
        // 30.
        TreeItem* item = tree->GetItemAt(int32_t(y) - gy);
        const ObjTreeItemData* record = ItemRecord(item);
        if (!record || record->object.IsEmpty()) return TQelObjRef();
        rect = {float(gx), float(gy + tree->GetItemY(item)), float(width), float(tree->GetItemHeight())};
        return record->object;
    }
    if (auto* list = dynamic_cast<ListBox*>(component)) {
        const int64_t row = list->GetRowAt(int32_t(y) - gy);
        if (row < 0) return TQelObjRef();
        // These are the three kinds ListRowObject can read, so a new kind has to be added in both
        // places. Testing them before rect is written keeps the caller's rectangle intact for
        // other lists.
        const bool known = dynamic_cast<TQelObjDataProvider*>(list->GetDataProvider()) ||
                           dynamic_cast<QelObjListCtrl*>(list) ||
                           dynamic_cast<QelObjLinksCtrl*>(list->GetDataProvider());
        if (!known) return TQelObjRef();
        rect = {float(gx), float(gy + list->GetRowOffset(row)), float(width), float(list->GetRowHeight())};
        return ListRowObject(*list, row);
    }
    return TQelObjRef();
}
