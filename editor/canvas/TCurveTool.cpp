// The curve tool: point picking, the append, insert, drag and delete gestures, the write-back
// of the point list, and the drawing of the path with its tangent handles and the points.
#include "editor/canvas/TCurveTool.h"

#include "editor/canvas/CurvePath.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"

namespace {
constexpr uint32_t kCurveRed = 0x0000FF; // 0x00BBGGRR
constexpr uint32_t kCurveGreen = 0x00FF00;
constexpr uint32_t kCurveGrey = 0x999999;

FloatPoint CurvePointAt(const std::vector<wxPoint>& points, size_t i) {
    return {float(points[i].x), float(points[i].y)};
}
} // namespace

// The link reports changes of the edited curve to this tool, where they arrive in HandleEvent as
// kEventQelLink. The tool owns the link and gives it back through TQelLink::Delete.
TCurveTool::TCurveTool(IPaintBox* box) : TTool(box) {
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
}

TCurveTool::~TCurveTool() {
    TQelLink::Delete(changeLink);
}

bool TCurveTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

void TCurveTool::SetParameter(const wxString& key, const wxString&) {
    QEL_LOG(1, u"TCurveTool: Unknown parameter '%s'", key);
}

// Loads the bound curve into the tool's own copy of the points. The gestures then work on that
// copy, and WriteCurve puts it back into the object.
void TCurveTool::Prepare() {
    selectedPoint = -1;
    changeLink->Reset();
    if (boundObject.IsEmpty()) return;
    changeLink->SetObject(boundObject, -1);
    points.clear();
    boundObject.GetPointList(linksFieldId, points);
    curveType = boundObject.GetInt(editFieldId);
}

void TCurveTool::Deactivate() {
    selectedPoint = -1;
    changeLink->Reset();
    TTool::Deactivate();
}

// Returns the index of the first point whose square of 20 by 20 pixels, centred on the point,
// contains p, or -1. Where squares overlap, the point earlier in the list wins.
int32_t TCurveTool::PointAt(const wxPoint& p) const {
    for (size_t i = 0; i < points.size(); ++i)
        if (TRect(points[i].x - 10, points[i].y - 10, 20, 20).Contains(p)) return int32_t(i);
    return -1;
}

// Link events return false even when they were used, key presses return true whatever the key, and
// mouse events return true even while the tool is inactive and ignores them.
bool TCurveTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        auto* link = static_cast<QelLinkEvent*>(event);
        if (link->link != changeLink) return false;
        // WriteCurve sets the flag before its command, so the notification of the tool's own write
        // is swallowed here once. Reading the list again would also drop the selection after each
        // gesture.
        if (notificationsOff) {
            notificationsOff = false;
        } else if (link->kind == ON_CHANGEFIELD) {
            // The curve was changed from elsewhere. The old index may now mean another point or
            // none, so the selection goes with the old list.
            points.clear();
            boundObject.GetPointList(linksFieldId, points);
            selectedPoint = -1;
        }
        return false;
    }
    if (event->type == kEventKeyDown) {
        if (event->key == kKeyDelete && selectedPoint >= 0 && size_t(selectedPoint) < points.size()) {
            points.erase(points.begin() + selectedPoint);
            WriteCurve();
            selectedPoint = -1;
        }
        return true;
    }
    if (!event->IsMouseEvent()) return false;
    if (active) HandleMouse(event);
    return true;
}

// A gesture runs from the left button's press to its release. Moves change only the copy in
// memory, and the release writes the whole list once.
void TCurveTool::HandleMouse(Event* event) {
    const wxPoint p(event->x, event->y);
    if (event->type == kEventLeftDown) {
        const int32_t hit = PointAt(p);
        if (hit >= 0) {
            selectedPoint = hit;
        } else if (selectedPoint < 0 || size_t(selectedPoint) >= points.size()) {
            points.push_back(p);
            selectedPoint = int32_t(points.size()) - 1;
        } else {
            // The new point becomes the selected one, so the next click continues after it. With
            // points A, B, C and A selected, a click on a free spot gives A, new, B, C and moves
            // the selection from 0 to 1.
            points.insert(points.begin() + selectedPoint + 1, p);
            ++selectedPoint;
        }
        // Set for a newly placed point too, so it can be moved before the button is released.
        dragging = true;
    } else if (event->type == kEventRightDown && !dragging) {
        if (parent) Deactivate();
        selectedPoint = -1;
    } else if (event->IsDrag() && event->left && dragging && selectedPoint >= 0 &&
               size_t(selectedPoint) < points.size()) {
        points[size_t(selectedPoint)] = p;
    } else if (event->type == kEventLeftUp && dragging) {
        WriteCurve();
        dragging = false;
    }
}

// Replaces the whole list by one command. Points (1,2) and (3,4) give the value
// {{x=1,y=2},{x=3,y=4}}; an empty list becomes clearValue instead of an empty table.
void TCurveTool::WriteCurve() {
    wxString field;
    FieldNameById(field, linksFieldId);
    const wxString object = GetObjectIdText(boundObject);
    wxString text;
    if (points.empty()) {
        text = wxString::Format(u"clearValue(V%s,'%s')", field, object);
    } else {
        text = wxString::Format(u"setValue(V%s,{", field);
        for (size_t i = 0; i < points.size(); ++i)
            text += wxString::Format(i ? u",{x=%d,y=%d}" : u"{x=%d,y=%d}", points[i].x, points[i].y);
        text += wxString::Format(u"},'%s')", object);
    }
    // Set before the command runs, so that a notification sent during it already finds the flag.
    notificationsOff = true;
    // No notification of a write that did not happen will clear the flag.
    if (!ExecuteCommandString(text, nullptr, 0, wxString())) notificationsOff = false;
}

// The returned reference is to the member that the next sampling overwrites.
const std::vector<FloatPoint>& TCurveTool::SamplePath() {
    float zoom = 1;
    if (paintBox) paintBox->GetView(nullptr, nullptr, &zoom);
    // Written as a negation so that a zoom that is not a number is replaced as well as 0 or a
    // negative one; the spacing below divides by it.
    if (!(zoom > 0)) zoom = 1;
    if (points == sampledPoints && curveType == sampledType && zoom == sampledZoom) return path;
    sampledPoints = points;
    sampledType = curveType;
    sampledZoom = zoom;
    path.clear();
    // Fewer than four points give an empty path. The compared values are already stored, so the
    // next call returns at once.
    if (points.size() < 4) return path;
    // The spacing is passed in canvas pixels: 5 view pixels at zoom 2 are 2.5 of them.
    std::vector<CurvePoint> controls;
    for (const wxPoint& p : points)
        controls.push_back({float(p.x), float(p.y)});
    // Samples about 5 view pixels apart.
    for (const CurvePoint& c : SampleCurvePath(curveType, controls, 5.0f / zoom))
        path.push_back({c.x, c.y});
    return path;
}

void TCurveTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    SamplePath();
    const size_t n = points.size();
    // The sampled path is hundreds of short lines: one draw.
    box->DeferLines(true);
    // A path that is not empty implies at least four points, which keeps the fixed indexes 1 and n
    // - 2 below in range.
    if (!path.empty()) {
        // With seven points the grey lines join 0-1 and 2-3, then 2-4 and 5-6. The bound i + 2 < n
        // keeps the last index read inside the list.
        if (curveType == 2)
            for (size_t i = 1; i + 2 < n; i += 3) {
                box->DrawLine(CurvePointAt(points, i == 1 ? 0 : i - 2), CurvePointAt(points, i), kCurveGrey,
                              kCurveGrey);
                box->DrawLine(CurvePointAt(points, i + 1), CurvePointAt(points, i + 2), kCurveGrey,
                              kCurveGrey);
            }
        for (size_t i = 1; i < path.size(); ++i)
            box->DrawLine(path[i - 1], path[i], kCurveRed, kCurveRed);
        if (curveType == 0) {
            box->DrawLine(CurvePointAt(points, 0), CurvePointAt(points, 1), kCurveGrey, kCurveGrey);
            box->DrawLine(CurvePointAt(points, n - 1), CurvePointAt(points, n - 2), kCurveGrey, kCurveGrey);
        }
    }
    // The lines are drawn out here, before the squares, so the points lie on top of the path.
    box->DeferLines(false);
    for (size_t i = 0; i < n; ++i)
        box->FillRect(Matrix3(), TRect(points[i].x - 5, points[i].y - 5, 10, 10),
                      int32_t(i) == selectedPoint ? kCurveGreen : kCurveRed, 1.0f);
}

// Claims the whole canvas, since a click on a free spot places a point. Without a cursor owner the
// cursor is left alone.
bool TCurveTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    if (dragging)
        SetToolCursor(cursorOwner, "movesprite");
    else
        SetToolCursor(cursorOwner, PointAt(wxPoint(int32_t(p.x), int32_t(p.y))) >= 0 ? "move" : "new");
    return true;
}
