// The objects tool: items of a link-list field drawn and edited through one sub-tool.
#include "editor/canvas/TObjectsTool.h"

#include <algorithm>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"
#include "platform/TStringTokenizer.h"

// Each entry has the "key=value" form that PassParameters splits. The adjacent literals after
// ToolWindowLabels join into one entry with ten comma-separated labels, so a comma belongs inside
// the quotes there, not between the lines. The list is built on the first call and shared
// afterwards.
const std::vector<std::string>& SceneObjectsToolParameters() {
    static const std::vector<std::string> parameters = {
        "Active=false",
        "Condition=VObjectCondition",
        "ConditionNegate=VObjectConditionNegate",
        "DefaultAnimation=VObjectAnimation",
        "Sprite=VObjectSprite",
        "SpriteLabel=#SceneObjectSprite",
        "Animations=VObjectAnimations",
        "ObjectCenter=VObjectCenter",
        "ToolWindowLabels=#GraphToolSpritesLabel,#GraphToolSpritesLabelAll,#GraphToolVisibility,"
        "#GraphToolVisibilityAll,#GraphToolSpritesAll,#GraphToolSpritesStd,#GraphToolSpritesNone,"
        "#GraphToolSpritesAllAll,#GraphToolSpritesStdAll,#GraphToolSpritesNoneAll",
        "ViewToolBarLabels=#GraphToolPlayAnimations,GraphToolStopAnimations",
        "ViewToolBarPath=SceneObjectsViewToolBar",
    };
    return parameters;
}

// Both links report to this tool but have no target until Prepare. fieldLink then follows the
// bound object's list, for children added, removed or moved; tableLink follows the table those
// children belong to, for changes and renames.
TObjectsTool::TObjectsTool(IPaintBox* box) : TTool(box) {
    fieldLink = new TQelLink;
    fieldLink->SetAllReceivers(this);
    fieldLink->SetActive(true);
    tableLink = new TQelLink;
    tableLink->SetAllReceivers(this);
    tableLink->SetActive(true);
}

// The order matters: the records can be freed only by the sub-tool, so they go before it is
// deleted. The links are reset before they are deleted.
TObjectsTool::~TObjectsTool() {
    itemIndex = -1;
    items.clear();
    FreeRecords();
    if (subTool) {
        subTool->Release();
        delete subTool;
    }
    fieldLink->Reset();
    tableLink->Reset();
    TQelLink::Delete(fieldLink);
    TQelLink::Delete(tableLink);
}

// Records are untyped pointers made by the sub-tool's CreateItemData, and only its FreeItemData
// can release them. This must therefore run while the sub-tool still exists.
void TObjectsTool::FreeRecords() {
    if (!subTool) {
        if (!records.empty()) QEL_LOG(0, u"ObjectTool should not be NULL if prepared data exists!");
        records.clear();
        return;
    }
    std::vector<void*> dropped;
    // The vector is emptied first, so code reached from FreeItemData finds no pointer in records
    // that is already freed.
    dropped.swap(records);
    for (void* record : dropped)
        subTool->FreeItemData(record);
}

// Needs a sub-tool. "Active=false" becomes key "Active" and value "false"; an entry that doesn't
// split into exactly two parts is logged and skipped.
void TObjectsTool::PassParameters() {
    for (const std::string& parameter : parameters) {
        const wxString text = Utf8ToWxString(parameter);
        TStringTokenizer parts(text, u'=');
        if (parts.CountTokens() == 2) {
            // The key is read in its own statement because C++ doesn't fix the order in which call
            // arguments are evaluated.
            const wxString key = parts.GetNextToken();
            subTool->SetParameter(key, parts.GetNextToken());
        } else if (LogLevelEnabled(1)) {
            LogPrintf(1, u"Invalid parameter for tool '%s': '%s'", subToolName, text);
        }
    }
}

// Rebuilds everything for the current bound object. Old records are freed and both links reset
// first, so neither data nor link targets of the previous object remain while the lists are
// refilled.
void TObjectsTool::Prepare() {
    itemIndex = -1;
    items.clear();
    FreeRecords();
    fieldLink->Reset();
    tableLink->Reset();
    if (subTool) subTool->Deactivate();
    // Without an object or a valid field there is nothing to edit. The sub-tool is deleted too, so
    // a later call creates a new one and passes the parameters again.
    if (boundObject.IsEmpty() || linksFieldId <= 0) {
        if (subTool) {
            subTool->Release();
            delete subTool;
            subTool = nullptr;
        }
        return;
    }
    // A sub-tool left from an earlier call is kept, and it doesn't receive the parameters a second
    // time.
    if (!subToolName.empty() && !subTool) {
        subTool = CreateTool(subToolName, paintBox);
        if (subTool) {
            subTool->parent = this;
            subTool->name = subToolName;
            PassParameters();
            subTool->SetToolWindow(toolWindow);
        }
    }
    boundObject.GetLinksSorted(linksFieldId, items);
    // From here on records[i] belongs to items[i]; each insertion, removal and swap below must
    // change both vectors. Without a sub-tool, records stays empty.
    if (subTool)
        for (const TQelObjRef& item : items)
            records.push_back(subTool->CreateItemData(item, editFieldId));
    fieldLink->SetObject(boundObject, linksFieldId);
    tableLink->SetTable(boundObject.GetLinkTargetTable(linksFieldId), nullptr);
    if (subTool) subTool->OnItemsPrepared();
}

void TObjectsTool::Release() {
    if (subTool) subTool->Release();
}

// Draws from the last item to the first, so item 0 ends up on top. The edited item is drawn by the
// sub-tool itself, since its current state lives there and its record may be out of date. The
// paint box is kept because HandleMouse needs it to reach the selection.
void TObjectsTool::Draw(IPaintBox* box) {
    paintBox = box;
    if (!subTool) return;
    for (size_t i = items.size(); i-- > 0;) {
        if (int32_t(i) == itemIndex)
            subTool->Draw(box);
        else
            subTool->DrawItem(box, records[i]);
    }
    subTool->DrawOverlay(box);
}

void TObjectsTool::SetParameter(const wxString& key, const wxString& value) {
    if (subTool) subTool->SetParameter(key, value);
}

TTool* TObjectsTool::FindTool(const wxString& toolName) {
    return subTool && subTool->name == toolName ? subTool : nullptr;
}

// Children of the bound object belong to this tool as well, so selecting one of them can start its
// editing.
bool TObjectsTool::IsToolFor(const TQelObjRef& object) {
    if (subTool && !object.IsEmpty() && object.GetParent() == boundObject) return true;
    return TTool::IsToolFor(object);
}

// Callers must make sure that a sub-tool exists and the index is valid. A non-negative itemIndex
// therefore implies a sub-tool, which HandleMouse relies on.
void TObjectsTool::StartEdit(size_t index) {
    itemIndex = int32_t(index);
    subTool->Activate();
    subTool->Init(0, editFieldId, wxString(), {});
    subTool->SetObject(items[index], -1);
}

// A child of the bound object never replaces that object. It starts editing if it is listed and
// not already being edited, and is otherwise ignored. Any other object goes to the base class.
void TObjectsTool::SetObject(const TQelObjRef& object, int32_t index) {
    if (subTool && !object.IsEmpty() && object.GetParent() == boundObject) {
        auto it = std::find(items.begin(), items.end(), object);
        if (it != items.end() && int32_t(it - items.begin()) != itemIndex)
            StartEdit(size_t(it - items.begin()));
        return;
    }
    TTool::SetObject(object, index);
}

void TObjectsTool::SetToolWindow(GraphicsToolPanel* window) {
    TTool::SetToolWindow(window);
    if (subTool) subTool->SetToolWindow(window);
}

// Editing may have made the item's record stale, so it is rebuilt if the sub-tool asks for it,
// while itemIndex still names the item.
void TObjectsTool::OnDeselect(const TQelObjRef& object) {
    if (!subTool || itemIndex < 0 || items[size_t(itemIndex)] != object) return;
    subTool->Deactivate();
    if (subTool->NeedsItemRefresh()) RecreateRecord(size_t(itemIndex));
    itemIndex = -1;
}

bool TObjectsTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    return itemIndex >= 0 && subTool ? subTool->MouseHit(p, cursorOwner) : false;
}

void TObjectsTool::ItemChanged(const TQelObjRef& object, const TQelObjRef& other, int32_t fieldId,
                               int32_t index, int32_t kind) {
    if (!subTool) return;
    auto it = std::find(items.begin(), items.end(), object);
    if (it != items.end())
        subTool->UpdateItemData(records[size_t(it - items.begin())], other, fieldId, index, kind);
}

// The slot is null while the old record is freed and the new one made, so it never holds a freed
// pointer.
void TObjectsTool::RecreateRecord(size_t index) {
    if (!subTool || index >= records.size()) return;
    void* old = records[index];
    records[index] = nullptr;
    subTool->FreeItemData(old);
    records[index] = subTool->CreateItemData(items[index], editFieldId);
}

// Has two states. With no item in edit it looks for one under the mouse; otherwise the sub-tool
// gets the event, and this method checks afterwards whether editing has ended.
bool TObjectsTool::HandleMouse(Event* event) {
    if (itemIndex < 0) {
        if (!subTool) return true;
        const FloatPoint p{float(event->x), float(event->y)};
        int32_t picked = -1;
        TRect taken;
        for (size_t i = 0; i < items.size(); ++i) {
            const TRect r = subTool->GetItemBounds(records[i], p);
            if (r.IsZero()) continue;
            // The first hit wins, which is the item drawn on top, unless a later hit lies inside
            // it. With item 0 at (0, 0, 100, 100) and item 1 at (10, 10, 20, 20), a point in both
            // picks item 1, so a small item remains reachable within a large one.
            if (picked < 0 || taken.Contains(r)) {
                picked = int32_t(i);
                taken = r;
            }
        }
        if (picked >= 0 && subTool->CanActivate(event)) {
            StartEdit(size_t(picked));
            // The lists connected to the canvas follow the object picked on it.
            if (auto* box = dynamic_cast<TToolBox*>(paintBox)) box->GetSelectionContext().Select(items[size_t(picked)]);
            // The sub-tool gets the same event that picked the item, so one press both selects and
            // starts the action. If it isn't active afterwards, the pick is undone.
            subTool->HandleEvent(event);
            if (!subTool->active) {
                if (LogLevelEnabled(0))
                    LogPrintf(0, u"Tool '%s' returns incorrect results from MouseHit()", subTool->name);
                itemIndex = -1;
            }
            return true;
        }
        return subTool->HandleEvent(event);
    }
    if (!subTool->HandleEvent(event)) return false;
    if (subTool->active) return true;
    // The sub-tool has ended editing on this event. The record is refreshed before Draw goes back
    // to using it.
    if (subTool->NeedsItemRefresh()) RecreateRecord(size_t(itemIndex));
    const TQelObjRef ended = size_t(itemIndex) < items.size() ? items[size_t(itemIndex)] : TQelObjRef();
    // Cleared before Deselect, so an OnDeselect call for the ended item finds nothing left to do.
    itemIndex = -1;
    if (auto* box = dynamic_cast<TToolBox*>(paintBox); box && !ended.IsEmpty())
        box->GetSelectionContext().Deselect(ended);
    // The same event is handled again with no item in edit, so a press that ends one edit can pick
    // another item at once. That branch returns without calling this method again.
    return HandleMouse(event);
}

bool TObjectsTool::HandleEvent(Event* event) {
    if (event->IsMouseEvent()) return HandleMouse(event);
    // Keys go only to an active sub-tool; otherwise the method returns true without acting on
    // them.
    if (event->type == kEventKeyDown || event->type == kEventKeyUp)
        return subTool && subTool->active ? subTool->HandleEvent(event) : true;
    if (event->type == kEventQelLink) OnLinkEvent(static_cast<QelLinkEvent*>(event));
    return true;
}

void TObjectsTool::OnLinkEvent(QelLinkEvent* event) {
    if (event->link == tableLink) {
        const TQelObjRef& o = event->object;
        auto it = std::find(items.begin(), items.end(), o);
        const int32_t index = it == items.end() ? -1 : int32_t(it - items.begin());
        // A change of the whole object or of the edited field makes its record stale. The item in
        // edit is skipped, because its record is refreshed when editing ends. Other field changes
        // and renames are passed on even for objects outside items, since the sub-tool may refer
        // to them.
        if (event->kind == ON_CHANGE || (event->kind == ON_CHANGEFIELD && event->field == editFieldId)) {
            if (index >= 0 && index != itemIndex) RecreateRecord(size_t(index));
        } else if (event->kind == ON_CHANGEFIELD) {
            if (subTool) subTool->OnFieldChanged(o, event->field);
        } else if (event->kind == ON_RENAME) {
            if (subTool) subTool->OnObjectRenamed(o);
        }
        return;
    }
    if (event->link != fieldLink) return;
    // The child added, removed or moved; the event's object is the bound object.
    const TQelObjRef& o = event->other;
    if (event->kind == ON_ADD) {
        if (o.IsEmpty()) return;
        const int32_t order = o.GetOrder();
        // The child goes before the first item with a greater order, or at the end. With orders 1,
        // 3 and 5, a new 3 lands at index 2, after its equal.
        size_t at = items.size();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].GetOrder() > order) {
                at = i;
                break;
            }
        items.insert(items.begin() + std::ptrdiff_t(at), o);
        if (subTool) {
            // An empty slot is inserted before the record is made, so both vectors already match
            // while CreateItemData runs.
            records.insert(records.begin() + std::ptrdiff_t(at), nullptr);
            records[at] = subTool->CreateItemData(o, editFieldId);
        }
        // An insertion at or before the edited item pushes it one place back, and the index must
        // follow.
        if (itemIndex >= int32_t(at)) ++itemIndex;
    } else if (event->kind == ON_REMOVE) {
        // By id: the object may be gone already.
        const TObjectId id = event->otherId;
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const TQelObjRef& item) { return item.GetId() == id; });
        if (it == items.end()) return;
        const int32_t index = int32_t(it - items.begin());
        items.erase(it);
        if (subTool) {
            // The record leaves the vector before it is freed, so the remaining entries line up
            // with items again.
            void* record = records[size_t(index)];
            records.erase(records.begin() + index);
            subTool->FreeItemData(record);
        } else if (!records.empty()) {
            QEL_LOG(0, u"ObjectTool should not be NULL if prepared data exists!");
        }
        // Removing item 1 while item 3 is in edit makes it item 2. Removing the edited item itself
        // ends the edit.
        if (index < itemIndex) {
            --itemIndex;
        } else if (index == itemIndex) {
            itemIndex = -1;
            if (subTool) subTool->Deactivate();
        }
    } else if (event->kind == ON_MOVED_UP || event->kind == ON_MOVED_DOWN) {
        auto it = std::find(items.begin(), items.end(), o);
        if (it == items.end()) return;
        const size_t i = size_t(it - items.begin());
        // j stays equal to i when the item is already at the end it would move towards, and
        // nothing is swapped.
        size_t j = i;
        if (event->kind == ON_MOVED_UP && i >= 1)
            j = i - 1;
        else if (event->kind == ON_MOVED_DOWN && i + 1 < items.size())
            j = i + 1;
        if (j == i) return;
        std::swap(items[i], items[j]);
        if (subTool && records.size() == items.size()) std::swap(records[i], records[j]);
        // The edit stays with its object, whether that is the moved item or the neighbour it
        // changed places with.
        if (itemIndex == int32_t(i))
            itemIndex = int32_t(j);
        else if (itemIndex == int32_t(j))
            itemIndex = int32_t(i);
    }
}
