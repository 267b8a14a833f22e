// The rectangle tool: handle zones, the create, move and resize gestures, keys, the
// write-back of one rectangle or of the whole list, and the drawing of rectangles and handles.
#include "editor/canvas/TRectangleTool.h"

#include <cstdlib>

#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/Component.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "lua/PolygonGeometry.h"
#include "script/commands/CommandString.h"

namespace {
constexpr int32_t kRectangleFieldType = 14;
// A click without a drag makes a rectangle of this size when there is no other to copy.
constexpr int32_t kClickRectangleSize = 12;

// A negative width or height flips to the other side, so that hit tests match it.
TRect NormalizedRect(TRect r) {
    // With x 20 and width -5 this gives x 15 and width 5. x has to move before the sign of the
    // width changes.
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

// Rounds down for negative values too, where plain division would round toward zero: 5 gives 2,
// and -3 gives -2 rather than -1.
int32_t FloorHalf(int32_t v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}
} // namespace

// Handles shrink with narrow rectangles so that the left and right ones do not meet: width 12
// gives 5, width 8 gives 3, and width 4 or less gives 1. The width alone decides, and the result
// is used as the handle height as well.
int32_t RectangleHandleSize(int32_t width) {
    return width >= 12 ? 5 : std::max(1, (width - 2) / 2);
}

// Horizontal 1 means the left edge and 2 the right, vertical 1 the top and 2 the bottom; both 0
// means the whole rectangle moves. Corners are tested first, and left and top win where zones
// overlap. For a 40 by 30 rectangle the handle size is 5, so a point at offset (37, 28) lies past
// 35 and 25 and gives 2, 2. The middle handles exist only on sides longer than 16. The point is
// not checked against the rectangle, so callers find the hit rectangle first.
void ClassifyRectangleHit(const wxPoint& p, const TRect& r, int32_t& horizontal, int32_t& vertical) {
    const int32_t m = RectangleHandleSize(r.width);
    const int32_t dx = p.x - r.x, dy = p.y - r.y;
    horizontal = vertical = 0;
    if (dx < m && (dy < m || dy >= r.height - m)) {
        horizontal = 1, vertical = dy < m ? 1 : 2;
    } else if (dx >= r.width - m && (dy < m || dy >= r.height - m)) {
        horizontal = 2, vertical = dy < m ? 1 : 2;
    } else if (r.height > 16 && std::abs(dx - r.width / 2) <= FloorHalf(m) &&
               (dy < m || dy >= r.height - m)) {
        vertical = dy < m ? 1 : 2;
    } else if (r.width > 16 && std::abs(dy - r.height / 2) < FloorHalf(m)) {
        horizontal = dx < m ? 1 : (dx >= r.width - m ? 2 : 0);
    }
}

TRectangleTool::TRectangleTool(IPaintBox* box) : TTool(box) {
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
}

TRectangleTool::~TRectangleTool() {
    TQelLink::Delete(changeLink);
}

bool TRectangleTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

bool TRectangleTool::IsRectangleField() const {
    return boundObject.GetFieldType(editFieldId) == kRectangleFieldType;
}

// Reloads the list from the object, so anything changed in rectangles but not yet written is lost.
// The selected index survives a reload as long as it is still in range; after a list got shorter
// it may fall back to -1.
void TRectangleTool::Prepare() {
    rectangles.clear();
    changeLink->Reset();
    if (!boundObject.IsEmpty() && editFieldId > 0) {
        if (IsRectangleField())
            rectangles.push_back(boundObject.GetRect(editFieldId));
        else
            boundObject.GetRectList(editFieldId, rectangles);
        changeLink->SetObject(boundObject, editFieldId);
    }
    if (subItemIndex >= int32_t(rectangles.size())) subItemIndex = -1;
}

bool TRectangleTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        // Changes made elsewhere reload the list. Notifications that arrive while Run executes
        // this tool's own command are skipped, since rectangles already holds the new values.
        if (!notificationsOff) Prepare();
        return true;
    }
    if (event->IsMouseEvent()) {
        if (!active) return false;
        HandleMouse(event, wxPoint(event->x, event->y));
        // Cleared after each handled mouse event, so a press that arrives with the flag set can
        // select a rectangle but not create one.
        justActivated = false;
        return true;
    }
    if (event->type == kEventKeyDown) HandleKey(event);
    return true;
}

void TRectangleTool::HandleMouse(Event* event, const wxPoint& p) {
    if (event->type == kEventLeftDown) {
        const int32_t hit = FindRectIndex(p, rectangles);
        if (hit >= 0) {
            subItemIndex = hit;
            dragOrigin = p;
            // The drag computes from this copy and the total mouse movement, not from the last
            // step.
            savedRectangle = rectangles[size_t(hit)];
            ClassifyRectangleHit(p, savedRectangle, horizontalZone, verticalZone);
            dragging = true;
        } else if (!justActivated) {
            // A single-rectangle field holds one value, so a new rectangle replaces the old one
            // instead of joining it.
            if (IsRectangleField()) rectangles.clear();
            rectangles.emplace_back(p.x, p.y, 1, 1);
            subItemIndex = int32_t(rectangles.size()) - 1;
            creating = dragging = true;
            // Creating is a resize by the bottom right corner, so the drag code below needs no
            // case of its own for it.
            horizontalZone = verticalZone = 2;
            dragOrigin = p;
            savedRectangle = TRect(p.x, p.y, 1, 1);
        }
    } else if (event->type == kEventRightDown) {
        // The first right click only drops the selection; the next one leaves the tool, if it has
        // a parent.
        if (subItemIndex >= 0)
            subItemIndex = -1;
        else if (parent)
            Deactivate();
    } else if (event->IsDrag() && event->left && dragging && subItemIndex >= 0 &&
               size_t(subItemIndex) < rectangles.size()) {
        const wxPoint d = p - dragOrigin;
        const TRect& s = savedRectangle;
        TRect& r = rectangles[size_t(subItemIndex)];
        if (horizontalZone == 0 && verticalZone == 0) {
            r.x = s.x + d.x, r.y = s.y + d.y;
        } else {
            // Moving the left edge changes x and width by opposite amounts, which holds the right
            // edge still: x 10, width 20 and a movement of 4 give x 14, width 16. The width may go
            // negative during the drag; it is put right when the rectangle is written.
            if (horizontalZone == 1) r.x = s.x + d.x, r.width = s.width - d.x;
            if (horizontalZone == 2) r.width = s.width + d.x;
            if (verticalZone == 1) r.y = s.y + d.y, r.height = s.height - d.y;
            if (verticalZone == 2) r.height = s.height + d.y;
        }
        moved = true;
    } else if (event->type == kEventLeftUp) {
        if (creating && subItemIndex >= 0 && size_t(subItemIndex) < rectangles.size()) {
            TRect& r = rectangles[size_t(subItemIndex)];
            // Still 1 by 1 means the mouse was not dragged to a size, so the rectangle takes the
            // size of the first in the list, or the fixed click size when it is the only one.
            if (r.width == 1 && r.height == 1) {
                r.width = rectangles.size() <= 1 ? kClickRectangleSize : rectangles.front().width;
                r.height = rectangles.size() <= 1 ? kClickRectangleSize : rectangles.front().height;
            }
            // Dragging from (50, 40) to (30, 60) leaves width -19 and height 21, which becomes x
            // 31, width 19.
            r = NormalizedRect(r);
            WriteRectangles();
            creating = false;
        } else if (moved) {
            WriteSelected();
        }
        dragging = false;
    }
}

// Arrow keys move the selected rectangle, or resize it from the bottom right with Ctrl, and each
// press writes one command. Without a selection keys do nothing.
void TRectangleTool::HandleKey(Event* event) {
    if (subItemIndex < 0 || size_t(subItemIndex) >= rectangles.size()) return;
    TRect& r = rectangles[size_t(subItemIndex)];
    if (wxPoint step; ArrowKeyStep(event->key, step)) {
        if (event->control)
            r.width += step.x, r.height += step.y;
        else
            r.x += step.x, r.y += step.y;
        WriteSelected();
        return;
    }
    if (event->key == kKeyDelete && !event->control) {
        rectangles.erase(rectangles.begin() + subItemIndex);
        // The following rectangle takes over the index. Deleting the last of three gives min(2, 1)
        // = 1, and deleting the only one gives -1.
        subItemIndex = std::min(subItemIndex, int32_t(rectangles.size()) - 1);
        WriteRectangles();
    }
}

// Both write paths end here. The flag spans just the command, so later changes from elsewhere are
// followed again. The command's result is not used.
void TRectangleTool::Run(const wxString& text) {
    notificationsOff = true;
    ExecuteCommandString(text, nullptr, 0, wxString());
    notificationsOff = false;
    moved = false;
}

// Writes one rectangle. In a list field the command names the entry by its zero-based index, which
// suits a move or resize; creating and deleting change the number of entries and go through
// WriteRectangles.
void TRectangleTool::WriteSelected() {
    moved = false;
    if (subItemIndex < 0 || size_t(subItemIndex) >= rectangles.size()) return;
    // A resize past the opposite edge is stored the right way round.
    TRect& r = rectangles[size_t(subItemIndex)];
    r = NormalizedRect(r);
    wxString field;
    FieldNameById(field, editFieldId);
    const wxString object = GetObjectIdText(boundObject);
    if (IsRectangleField())
        Run(wxString::Format(u"setValue(V%s,{x=%d,y=%d,width=%d,height=%d},'%s')", field, r.x, r.y, r.width,
                             r.height, object));
    else
        Run(wxString::Format(u"setValue(V%s,{x=%d,y=%d,width=%d,height=%d},'%s',{flags=1,i=%d})", field, r.x,
                             r.y, r.width, r.height, object, subItemIndex));
}

void TRectangleTool::WriteRectangles() {
    wxString field;
    FieldNameById(field, editFieldId);
    const wxString object = GetObjectIdText(boundObject);
    // An empty list clears the field instead of setting an empty value.
    if (rectangles.empty()) {
        Run(wxString::Format(u"clearValue(V%s,'%s')", field, object));
        return;
    }
    if (IsRectangleField()) {
        // Relies on the selection being the one rectangle, as it is after a creation, where the
        // index is 0.
        WriteSelected();
        return;
    }
    wxString text = wxString::Format(u"setValue(V%s,{", field);
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const TRect& r = rectangles[i];
        // Only entries after the first start with a comma.
        text += wxString::Format(i ? u",{x=%d,y=%d,width=%d,height=%d}" : u"{x=%d,y=%d,width=%d,height=%d}",
                                 r.x, r.y, r.width, r.height);
    }
    text += wxString::Format(u"},'%s')", object);
    Run(text);
}

// The record is a separate heap copy of the object's rectangles, handed out as an untyped pointer.
// FreeItemData, GetItemBounds and DrawItem cast it back to this same vector type, so all four must
// change together.
void* TRectangleTool::CreateItemData(const TQelObjRef& object, int32_t fieldId) {
    auto* list = new std::vector<TRect>;
    if (object.GetFieldType(fieldId) == kRectangleFieldType)
        list->push_back(object.GetRect(fieldId));
    else
        object.GetRectList(fieldId, *list);
    return list;
}

void TRectangleTool::FreeItemData(void* item) {
    delete static_cast<std::vector<TRect>*>(item);
}

// Gives an empty rectangle when nothing is hit. The point's fractions are cut off before the test.
TRect TRectangleTool::GetBounds(const FloatPoint& p) {
    const int32_t hit = FindRectIndex(wxPoint(int32_t(p.x), int32_t(p.y)), rectangles);
    return hit >= 0 ? rectangles[size_t(hit)] : TRect();
}

TRect TRectangleTool::GetItemBounds(void* item, const FloatPoint& p) {
    const auto& list = *static_cast<std::vector<TRect>*>(item);
    const int32_t hit = FindRectIndex(wxPoint(int32_t(p.x), int32_t(p.y)), list);
    return hit >= 0 ? list[size_t(hit)] : TRect();
}

void TRectangleTool::DrawItem(IPaintBox* box, void* item) {
    box->DrawRects(*static_cast<std::vector<TRect>*>(item),
                   ReadCanvasColor(u"General/InactiveColor1", 0x808080),
                   ReadCanvasColor(u"General/InactiveColor2", 0x000000), 1.0f);
}

void TRectangleTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (!active) {
        box->DrawRects(rectangles, ReadCanvasColor(u"General/InactiveColor1", 0x808080),
                       ReadCanvasColor(u"General/InactiveColor2", 0x000000), 1.0f);
        return;
    }
    box->DrawRects(rectangles, ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF),
                   ReadCanvasColor(u"General/ActiveColor2", 0x000000), dragging ? 0.5f : 1.0f);
    if (subItemIndex < 0 || size_t(subItemIndex) >= rectangles.size()) return;
    const TRect& r = rectangles[size_t(subItemIndex)];
    const int32_t m = RectangleHandleSize(r.width);
    // The last pixels inside the rectangle. With x 100, width 40 and handle size 5, right is 139
    // and the right handles start at 135, matching the offset of 35 from which
    // ClassifyRectangleHit reports the right edge.
    const int32_t right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    const int32_t far = m - 1, half = FloorHalf(m);
    std::vector<wxPoint> corners{
        {r.x, r.y}, {right - far, r.y}, {right - far, bottom - far}, {r.x, bottom - far}};
    // The same limit of 16 as in ClassifyRectangleHit; the two must agree, or a handle would be
    // drawn that cannot be grabbed as one.
    if (r.height > 16) {
        corners.emplace_back(r.x + r.width / 2 - half, r.y);
        corners.emplace_back(r.x + r.width / 2 - half, bottom - far);
    }
    if (r.width > 16) {
        corners.emplace_back(r.x, r.y + r.height / 2 - half);
        corners.emplace_back(right - far, r.y + r.height / 2 - half);
    }
    const uint32_t color = ReadCanvasColor(u"General/PointColor", 0x00FFFF);
    for (const wxPoint& c : corners)
        box->FillRect(TRect(c.x, c.y, m, m), color, 1.0f);
}

bool TRectangleTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    // Tested first, so the cursor stays the same during a gesture wherever the mouse goes.
    if (dragging) {
        SetToolCursor(cursorOwner, "cross");
        return true;
    }
    const wxPoint q(int32_t(p.x), int32_t(p.y));
    const int32_t hit = FindRectIndex(q, rectangles);
    if (hit < 0) {
        SetToolCursor(cursorOwner, "new");
        return true;
    }
    int32_t h, v;
    ClassifyRectangleHit(q, rectangles[size_t(hit)], h, v);
    // Move, left-right, up-down, and the two diagonals.
    static const uint32_t kZoneCursors[3][3] = {{10, 9, 9}, {8, 6, 7}, {8, 7, 6}};
    // The row is the horizontal zone and the column the vertical one. Opposite corners share a
    // cursor: top left [1][1] and bottom right [2][2] both give 6, the other two 7.
    cursorOwner->SetCursor(kZoneCursors[h][v]);
    return true;
}
