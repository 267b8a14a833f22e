// The positions tool: the arrow pictures, the drag that previews by direct writes and ends in
// one command, the arrow keys, and the cache kept in step with other editors' changes.
#include "editor/canvas/TPositionsTool.h"

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/Component.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"

namespace {
// Stores only a changed value and tells the listeners.
constexpr int32_t kPreviewChangeMode = 1;

// The 20 by 20 square centred on a position: (100, 50) gives x 90, y 40. GetItemBounds, the press
// that starts a drag and the hover cursor share it, so a new size changes all three together.
TRect ArrowSquare(const wxPoint& p) {
    return TRect(p.x - 10, p.y - 10, 20, 20);
}
} // namespace

// The result is in radians and falls as the direction grows: 45 gives 0, 0 gives about 0.785 and
// 90 about -0.785. It is not wrapped, so 315 gives about -4.71, a turn of -270 degrees.
float PositionArrowAngle(int32_t direction) {
    return float(45 - direction) / 180.0f * 3.1415f;
}

// The link reports to this tool, and its events come in through HandleEvent as kEventQelLink. The
// arrow picture is loaded once here and shared by all items.
TPositionsTool::TPositionsTool(IPaintBox* box) : TTool(box), arrow(std::make_unique<TPictureIO>()) {
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
    wxString path = Utf8ToWxString(GetSkinIconDirectory() + "../direction.png");
    MakeNativePath(path);
    arrow->LoadFromFile(path, 0);
}

// Clearing the list drops only the pointers; a PositionItem is deleted in FreeItemData.
TPositionsTool::~TPositionsTool() {
    TQelLink::Delete(changeLink);
    items.clear();
}

bool TPositionsTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

// The first character of the value is dropped before the field lookup. An empty value is caught
// first and gives -1, so substr(1) is not applied to it. Both ids have to be set before
// CreateItemData runs, because it reads the object through them.
void TPositionsTool::SetParameter(const wxString& key, const wxString& value) {
    if (key == u"PositionField")
        positionFieldId = value.empty() ? -1 : FieldIdByName(value.substr(1));
    else if (key == u"DirectionField")
        directionFieldId = value.empty() ? -1 : FieldIdByName(value.substr(1));
    else
        QEL_LOG(1, u"TPositionsTool: Unknown parameter '%s'", key);
}

// The item caches the position and direction for drawing. The same pointer goes to the caller and
// into the items list, so it must be released through FreeItemData, which removes it from both
// uses. The passed field is only remembered; the values come from the two parameter fields.
void* TPositionsTool::CreateItemData(const TQelObjRef& object, int32_t fieldId) {
    auto* item = new PositionItem{object, object.GetPoint(positionFieldId), object.GetInt(directionFieldId)};
    editFieldId = fieldId;
    items.push_back(item);
    return item;
}

// Selection is an index into items, so an erase before it has to shift it: with item 3 selected,
// freeing item 1 makes the selection 2. Freeing the selected item itself leaves none selected.
void TPositionsTool::FreeItemData(void* data) {
    auto* item = static_cast<PositionItem*>(data);
    const auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) {
        const int32_t index = int32_t(it - items.begin());
        if (selectedItem == index)
            selectedItem = -1;
        else if (selectedItem > index)
            --selectedItem;
        items.erase(it);
    }
    delete item;
}

TRect TPositionsTool::GetItemBounds(void* data, const FloatPoint& p) {
    const TRect square = ArrowSquare(static_cast<PositionItem*>(data)->position);
    return square.Contains(wxPoint(int32_t(p.x), int32_t(p.y))) ? square : TRect();
}

void TPositionsTool::Deactivate() {
    selectedItem = -1;
    changeLink->Reset();
    TTool::Deactivate();
}

// Starts from no selection and an empty link, so an unbound tool keeps neither. Otherwise the
// first item whose object equals the bound one becomes the selected item. The link is set without
// a particular field, and OnLinkEvent picks out the position and direction changes.
void TPositionsTool::Prepare() {
    selectedItem = -1;
    changeLink->Reset();
    if (boundObject.IsEmpty()) return;
    changeLink->SetObject(boundObject, -1);
    for (size_t i = 0; i < items.size() && selectedItem < 0; ++i)
        if (items[i]->object == boundObject) selectedItem = int32_t(i);
}

PositionItem* TPositionsTool::Selected() const {
    return selectedItem >= 0 && size_t(selectedItem) < items.size() ? items[size_t(selectedItem)] : nullptr;
}

// Reads the object rather than the cached item. It dereferences Selected() unchecked, so callers
// must first make sure that something is selected.
wxPoint TPositionsTool::CurrentPosition() const {
    return Selected()->object.GetPoint(positionFieldId);
}

bool TPositionsTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        OnLinkEvent(event);
        return false;
    }
    if (event->IsMouseEvent()) {
        if (!active) return true;
        // HandleMouse dereferences the selected item at once, so this test has to stay before the
        // call.
        if (!Selected()) return false;
        return HandleMouse(event);
    }
    if (event->type == kEventKeyDown) {
        if (wxPoint step; ArrowKeyStep(event->key, step)) MoveSelectedBy(step.x, step.y);
        return true;
    }
    return false;
}

void TPositionsTool::OnLinkEvent(Event* event) {
    auto* link = static_cast<QelLinkEvent*>(event);
    if (link->link != changeLink) return;
    // The flag covers a single notification: the first one from this link clears it and is
    // ignored, before its kind or field is looked at.
    if (notificationsOff) {
        notificationsOff = false;
        return;
    }
    if (link->kind != ON_CHANGEFIELD || (link->field != positionFieldId && link->field != directionFieldId))
        return;
    const TQelObjRef object = link->GetObject();
    for (PositionItem* item : items)
        if (item->object == object) {
            item->direction = object.GetInt(directionFieldId);
            item->position = object.GetPoint(positionFieldId);
            return;
        }
}

bool TPositionsTool::HandleMouse(Event* event) {
    PositionItem& item = *Selected();
    const wxPoint p(event->x, event->y);
    if (event->IsButtonDown() || event->IsDoubleClick()) {
        const wxPoint current = CurrentPosition();
        if (event->type == kEventLeftDown && ArrowSquare(current).Contains(p)) {
            dragging = true;
            dragOrigin = p;
            startPosition = current;
        } else if (event->type == kEventRightDown && !dragging && parent) {
            Deactivate();
        }
    } else if (event->IsDrag()) {
        if (event->left && dragging) {
            // Working from the grab point keeps the arrow from jumping to the mouse: start (200,
            // 100), grabbed at (204, 97) and dragged to (214, 107), gives (210, 110). Each step is
            // computed from the start, so steps do not add up errors.
            item.position = p - dragOrigin + startPosition;
            item.object.SetPoint(positionFieldId, item.position, kPreviewChangeMode);
            moved = true;
        }
    } else if (event->IsButtonUp()) {
        if (event->type == kEventLeftUp && dragging) {
            // The preview is set back first so that the command records the whole move.
            item.object.SetPoint(positionFieldId, startPosition, kPreviewChangeMode);
            // A press and release without a drag restores the same position and issues no command.
            if (moved) WritePosition(p - dragOrigin + startPosition);
            moved = false;
        }
        dragging = false;
    }
    return true;
}

// Each key press becomes a command of its own, without a preview.
void TPositionsTool::MoveSelectedBy(int32_t dx, int32_t dy) {
    if (Selected()) WritePosition(CurrentPosition() + wxPoint(dx, dy));
}

void TPositionsTool::WritePosition(const wxPoint& p) {
    PositionItem* item = Selected();
    if (!item) return;
    wxString field;
    FieldNameById(field, positionFieldId);
    // Set before the command runs, so that a notification sent during it is already covered.
    notificationsOff = true;
    // No notification of a write that did not happen will clear the flag.
    if (!ExecuteCommandString(wxString::Format(u"setValue(V%s,{x=%d,y=%d},'%s')", field, p.x, p.y,
                                               GetObjectIdText(item->object)),
                              nullptr, 0, wxString()))
        notificationsOff = false;
}

void TPositionsTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    PositionItem* item = Selected();
    if (!active || !item) return;
    box->DrawPictureRotated(*arrow, {float(item->position.x), float(item->position.y)}, 1.0f,
                            PositionArrowAngle(item->direction));
}

// While the tool is inactive each item's arrow is drawn here; while it is active Draw shows the
// selected one alone, so no arrow is drawn twice.
void TPositionsTool::DrawItem(IPaintBox* box, void* data) {
    if (active) return;
    const auto* item = static_cast<PositionItem*>(data);
    box->DrawPictureRotated(*arrow, {float(item->position.x), float(item->position.y)}, 1.0f,
                            PositionArrowAngle(item->direction));
}

bool TPositionsTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    if (dragging)
        SetToolCursor(cursorOwner, "movesprite");
    else if (Selected() && ArrowSquare(CurrentPosition()).Contains(wxPoint(int32_t(p.x), int32_t(p.y))))
        SetToolCursor(cursorOwner, "movesprite_hover");
    else
        cursorOwner->SetCursor(1);
    return true;
}
