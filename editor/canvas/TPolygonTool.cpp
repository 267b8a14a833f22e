// The polygon tool: hit tests at the canvas's zoom, the gestures that create and edit
// polygons, their write-back as command strings and the drawing of outlines, handles and
// filled areas.
#include "editor/canvas/TPolygonTool.h"

#include <algorithm>

#include "data/game/PolygonTriangulation.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"

namespace {
// Stands between polygons in the stored flat point list, so it cannot serve as a corner;
// WritePolygons refuses one there.
const wxPoint kPolygonSeparator(kDividingCoordinate, kDividingCoordinate);
// Red at 30 %: the filled area of a polygon drawn by an objects tool.
constexpr uint32_t kPolygonAreaColor = 0x0000FF;

bool HasSeparatorCorner(const TPolygonList& polygons) {
    for (const auto& polygon : polygons)
        if (std::find(polygon.begin(), polygon.end(), kPolygonSeparator) != polygon.end()) return true;
    return false;
}

// Polygon 0 as the fill's outline (repeated neighbours and a closing repeat of the first corner
// dropped), the polygons starting inside it as its holes.
std::vector<TriangleCorners> TriangulatePolygonArea(const TPolygonList& polygons) {
    if (polygons.empty()) return {};
    std::vector<wxPoint> outline;
    for (const wxPoint& p : polygons[0])
        if ((outline.empty() || p != outline.back()) && (outline.size() < 2 || p != outline.front()))
            outline.push_back(p);
    if (outline.size() < 3) return {};
    // A polygon counts as a hole by its first corner alone; one that starts outside polygon 0 adds
    // neither a hole nor a filled area of its own.
    std::vector<std::vector<wxPoint>> holes;
    for (size_t i = 1; i < polygons.size(); ++i)
        if (!polygons[i].empty() && IsPointInPolygon(polygons[i].front(), polygons[0]))
            holes.push_back(polygons[i]);
    try {
        return TriangulatePolygon(outline, holes);
    } catch (const TriangulationError&) {
        // Authors leave outlines crossing while they edit: no fill until it is simple again.
        return {};
    }
}
} // namespace

TPolygonTool::TPolygonTool(IPaintBox* box) : TTool(box) {
    changeLink = new TQelLink;
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
}

// The link goes first, so that it cannot report to a tool already being torn down. The position
// (-1, -1) stands for no corner to show.
TPolygonTool::~TPolygonTool() {
    TQelLink::Delete(changeLink);
    polygons.clear();
    if (paintBox) paintBox->NotifyPositionChanged({-1, -1});
}

bool TPolygonTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

bool TPolygonTool::IsToolFor(const TQelObjRef& object) {
    return !object.IsEmpty() && object.GetId().table == tableId;
}

void TPolygonTool::SetParameter(const wxString& key, const wxString& value) {
    if (key == u"DrawDeselected") {
        wxString lower = value;
        drawDeselected = lower.MakeLower() == u"true";
    } else if (key == u"DrawOnlyArea") {
        drawOnlyArea = value == u"true";
    } else {
        QEL_LOG(1, u"PolygonTool: Unknown parameter '%s'", key);
    }
}

void TPolygonTool::ClearSelection() {
    subItemIndex = selectedPolygon = selectedPoint = -1;
    if (paintBox) paintBox->NotifyPositionChanged({-1, -1});
}

// Keeps the two indices and subItemIndex, the corner's index in the flat stored list, in step; the
// one-corner write in WritePolygons sends the flat index.
void TPolygonTool::Select(int32_t polygon, int32_t point) {
    selectedPolygon = polygon;
    selectedPoint = point;
    subItemIndex = GetFlatPointIndex(polygons, polygon, point);
}

// Copies all polygons, because HandleMouse sets dragged corners to their backup plus the whole
// distance from dragOrigin. Missed or repeated moves therefore do not add up.
void TPolygonTool::BeginDrag(const wxPoint& q) {
    dragOrigin = q;
    dragBackup = polygons;
    dragging = true;
}

// Reloads the polygons from the bound object and points the change link at its field. It also runs
// when the link reports a change that the tool did not make itself, so it tries to keep the
// selection and an unfinished polygon.
void TPolygonTool::Prepare() {
    polygons.clear();
    changeLink->Reset();
    if (boundObject.IsEmpty() || editFieldId <= 0) {
        creating = false;
        ClearSelection();
        return;
    }
    TPointList list;
    boundObject.GetPointList(editFieldId, list);
    SplitPolygons(list, polygons);
    changeLink->SetObject(boundObject, editFieldId);
    const int32_t n = int32_t(list.size());
    if (subItemIndex < n) return;
    // The list lost its last point, as when the newest corner was taken back: with index 3
    // selected and 3 points left, the selection steps back to index 2. If the list now ends in a
    // separator, that step would land on no corner, so the selection is cleared below.
    if (subItemIndex == n && n > 0 && list.back() != kPolygonSeparator) {
        --subItemIndex;
        --selectedPoint;
        return;
    }
    creating = false;
    ClearSelection();
}

// At zoom 1 a handle is 5 units wide and starts 2 before its corner; at 0.25 it is 20 and 8, still
// 5 and 2 pixels on screen. Above zoom 1 it stays at 5 units and so grows with the canvas. Draw
// and the hit tests share these values, so what is seen is what can be hit.
void TPolygonTool::HitSizes(int32_t& size, int32_t& offset) {
    float zoom = 1;
    if (paintBox) paintBox->GetView(nullptr, nullptr, &zoom);
    size = int32_t(std::max(5.0f, 5.0f / zoom));
    offset = int32_t(std::max(2.0f, 2.0f / zoom));
}

// The frame the graphics tool draws the object's pictures in, when the tool box's first tool is
// an objects tool showing them; else the canvas's own. Looked up at each use: the tool box may
// have exchanged its tools since.
Matrix3 TPolygonTool::GetItemMatrix(const TQelObjRef& object) const {
    Matrix3 placement;
    auto* box = dynamic_cast<TToolBox*>(paintBox);
    if (!box || box->GetTools().empty() || object.IsEmpty()) return placement;
    auto* objects = dynamic_cast<TObjectsTool*>(box->GetTools().front());
    auto* graphics = objects ? dynamic_cast<TGraphicsTool*>(objects->GetSubTool()) : nullptr;
    if (graphics) graphics->FindItemPlacement(object, placement);
    return placement;
}

// Takes a canvas point back through the object's placement, since the corners are kept in the
// object's own frame. The point is cut to whole units before and after the transform.
wxPoint TPolygonTool::ToObjectFrame(const TQelObjRef& object, const FloatPoint& p) const {
    Matrix3 inverse = GetItemMatrix(object);
    inverse.Invert();
    const Vector3 v = inverse.TransformVector({float(int32_t(p.x)), float(int32_t(p.y)), 1});
    return wxPoint(int32_t(v.x), int32_t(v.y));
}

bool TPolygonTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        // The flag set by WritePolygons swallows one event, the echo of the tool's own write,
        // whose result is already in memory. Reloading for it could disturb the gesture under way.
        if (notificationsOff)
            notificationsOff = false;
        else
            Prepare();
        return true;
    }
    if (event->IsMouseEvent()) {
        // The cursor follows the modifiers of the latest pointer event.
        mouseControl = event->control;
        mouseAlt = event->alt;
        if (!active || boundObject.IsEmpty()) return false;
        if (!HandleMouse(event)) return false;
        justActivated = false;
        return true;
    }
    if (event->type == kEventKeyDown) {
        switch (event->key) {
        case kKeyBackspace:
        case kKeyDelete:
            DeleteSelection(event->control);
            break;
        case kKeyLeft:
            MoveSelection(-1, 0);
            break;
        case kKeyRight:
            MoveSelection(1, 0);
            break;
        case kKeyUp:
            MoveSelection(0, -1);
            break;
        case kKeyDown:
            MoveSelection(0, 1);
            break;
        default:
            break;
        }
    }
    return true;
}

bool TPolygonTool::HandleMouse(Event* event) {
    const wxPoint q = ToObjectFrame(boundObject, {float(event->x), float(event->y)});
    if (event->type == kEventLeftDown) return HandleLeftDown(event, q);
    if ((event->type == kEventMiddleDown || event->type == kEventRightDown ||
         event->type == kEventDoubleClick) &&
        event->right) {
        HandleOtherButton();
    } else if (event->IsDrag() && !creating) {
        if (event->left && dragging) {
            // Grabbing corner (10, 10) at (12, 11) and moving to (20, 15) gives d = (8, 4) and the
            // corner (18, 14), so it keeps its distance from the pointer.
            const wxPoint d = q - dragOrigin;
            if (selectedPolygon >= 0 && selectedPoint >= 0 && size_t(selectedPolygon) < polygons.size() &&
                size_t(selectedPoint) < polygons[size_t(selectedPolygon)].size()) {
                wxPoint& p = polygons[size_t(selectedPolygon)][size_t(selectedPoint)];
                p = dragBackup[size_t(selectedPolygon)][size_t(selectedPoint)] + d;
                paintBox->NotifyPositionChanged({float(p.x), float(p.y)});
            } else {
                // Without a selected corner the drag moves the whole set; HandleLeftDown clears
                // the selection to get here.
                for (size_t i = 0; i < polygons.size(); ++i)
                    for (size_t j = 0; j < polygons[i].size(); ++j)
                        polygons[i][j] = dragBackup[i][j] + d;
            }
            moved = true;
        }
    } else if (event->type == kEventLeftUp) {
        // A drag changes just the polygons in memory until the release, which writes them once; a
        // click without movement writes nothing here.
        if (moved) WritePolygons(true);
        dragging = false;
    } else if (event->type == kEventMouseMove && creating) {
        rubberBand = q;
        if (event->shift && !polygons.empty() && !polygons.back().empty()) SnapRubberBand(q);
    }
    return true;
}

// Tests in a fixed order: corner handle, edge, inside of a polygon, empty space. A corner lies on
// its edges, so testing edges first could insert a corner where the user meant to grab one.
// MouseHit repeats these tests for the cursor and must change along with this method.
bool TPolygonTool::HandleLeftDown(Event* event, const wxPoint& q) {
    int32_t size, offset, i, j;
    HitSizes(size, offset);
    bool startNew = false;
    if (FindPolygonPointHandle(q, polygons, i, j, size, offset)) {
        if (creating) {
            // Clicking the first corner closes a polygon of at least three corners. Nothing is
            // written here, since each corner was written when it was placed. Other handles are
            // passed over while creating, so the click goes on to place a corner.
            if (size_t(i) == polygons.size() - 1 && j == 0 && polygons[size_t(i)].size() >= 3) {
                creating = false;
                ClearSelection();
                return true;
            }
        } else {
            Select(i, j);
            BeginDrag(q);
            const wxPoint& p = polygons[size_t(i)][size_t(j)];
            paintBox->NotifyPositionChanged({float(p.x), float(p.y)});
            return true;
        }
    }
    wxPoint onEdge;
    if (!creating && !event->control && FindPolygonEdgeNearPoint(q, polygons, i, j, onEdge)) {
        // The new corner takes index j and moves the later ones up by one, so (i, j) then selects
        // the new corner.
        polygons[size_t(i)].insert(polygons[size_t(i)].begin() + j, onEdge);
        Select(i, j);
        dragOrigin = q;
        dragBackup = polygons;
        paintBox->NotifyPositionChanged({float(q.x), float(q.y)});
        WritePolygons(true);
        return true;
    }
    if (!creating && IsPointInPolygons(q, polygons)) {
        if (event->control) {
            ClearSelection();
            BeginDrag(q);
            // Not consumed: the whole set is dragged from here.
            return false;
        }
        if (!event->alt) {
            ClearSelection();
            return true;
        }
        // With alt a click inside begins another polygon there; if it starts inside polygon 0,
        // TriangulatePolygonArea takes it as a hole.
        startNew = true;
    }
    if (!startNew) {
        if (justActivated || event->control) return true;
        if (creating) {
            if (!polygons.empty()) {
                // The rubber band and not q is stored, so a corner snapped with shift lands where
                // it was shown. It follows the selected last corner, so both indices just step by
                // one.
                polygons.back().push_back(rubberBand);
                ++selectedPoint;
                ++subItemIndex;
                BeginDrag(q);
                paintBox->NotifyPositionChanged({float(rubberBand.x), float(rubberBand.y)});
                WritePolygons(true);
            }
            return true;
        }
    }
    polygons.push_back({q});
    Select(int32_t(polygons.size()) - 1, 0);
    BeginDrag(q);
    // Starts the rubber band on the corner itself; otherwise Draw would run a line to an old
    // position until the pointer moves.
    rubberBand = q;
    creating = true;
    paintBox->NotifyPositionChanged({float(q.x), float(q.y)});
    WritePolygons(true);
    return true;
}

// Steps back one level per press: it ends a polygon being made, then drops the corner selection,
// then the polygon selection, then leaves the tool if it has a parent. An unfinished polygon of
// fewer than three corners was already written, so its removal has to be written too.
void TPolygonTool::HandleOtherButton() {
    if (creating) {
        if (!polygons.empty() && polygons.back().size() < 3) {
            polygons.pop_back();
            WritePolygons(true);
        }
        creating = false;
        ClearSelection();
    } else if (selectedPoint >= 0) {
        ClearSelection();
    } else if (selectedPolygon >= 0) {
        selectedPolygon = -1;
    } else if (parent) {
        Deactivate();
    }
}

// HandleMouse has set rubberBand to q, so the straight cases replace one coordinate. Below 24
// degrees, above 336 and from 157 to 203 the line becomes level; from 67 to 113 and from 247 to
// 293 it becomes upright; the ranges between go to the diagonals. From (0, 0), q = (50, -3)
// becomes (50, 0).
void TPolygonTool::SnapRubberBand(const wxPoint& q) {
    const wxPoint last = polygons.back().back();
    const int32_t d = DirectionFromVector(float(q.x - last.x), float(q.y - last.y));
    if (d < 24 || d > 336 || (d >= 157 && d <= 203)) {
        rubberBand.y = last.y;
    } else if ((d >= 67 && d <= 113) || (d >= 247 && d <= 293)) {
        rubberBand.x = last.x;
    } else {
        // The diagonals up-right, up-left, down-left and down-right (y grows downward).
        const wxPoint direction = d <= 66    ? wxPoint(100, -100)
                                  : d <= 156 ? wxPoint(-100, -100)
                                  : d <= 246 ? wxPoint(-100, 100)
                                             : wxPoint(100, 100);
        rubberBand = ProjectPointOnLine(last, last + direction, q);
    }
}

void TPolygonTool::DeleteSelection(bool wholePolygon) {
    if (selectedPoint < 0) {
        // Without a selected corner the key clears all polygons, which WritePolygons then stores
        // as clearValue.
        polygons.clear();
    } else if (wholePolygon) {
        if (selectedPolygon >= 0 && size_t(selectedPolygon) < polygons.size())
            polygons.erase(polygons.begin() + selectedPolygon);
        subItemIndex = selectedPolygon = selectedPoint = -1;
        paintBox->NotifyPositionChanged({-1, -1});
    } else if (selectedPolygon >= 0 && size_t(selectedPolygon) < polygons.size() &&
               size_t(selectedPoint) < polygons[size_t(selectedPolygon)].size()) {
        auto& polygon = polygons[size_t(selectedPolygon)];
        polygon.erase(polygon.begin() + selectedPoint);
        if (polygon.empty()) {
            polygons.erase(polygons.begin() + selectedPolygon);
            creating = false;
            ClearSelection();
        } else {
            // Selects the corner before the deleted one, so repeated presses walk backwards;
            // deleting corner 0 of four wraps to the last, index 2 of the three left.
            Select(selectedPolygon, selectedPoint > 0 ? selectedPoint - 1 : int32_t(polygon.size()) - 1);
        }
    }
    WritePolygons(true);
}

void TPolygonTool::MoveSelection(int32_t dx, int32_t dy) {
    if (creating) return;
    if (selectedPoint < 0) {
        for (auto& polygon : polygons)
            for (wxPoint& p : polygon)
                p = p + wxPoint(dx, dy);
    } else if (selectedPolygon >= 0 && size_t(selectedPolygon) < polygons.size() &&
               size_t(selectedPoint) < polygons[size_t(selectedPolygon)].size()) {
        wxPoint& p = polygons[size_t(selectedPolygon)][size_t(selectedPoint)];
        p = p + wxPoint(dx, dy);
    }
    // A moved corner keeps its index, so it can be written alone; with no corner selected
    // WritePolygons sends the whole list anyway.
    WritePolygons(false);
}

// Builds one of three commands: clearValue for an empty list, setValue with the whole list, or
// setValue for one corner at subItemIndex. The last form needs an unchanged number of corners, so
// callers that add or remove some pass true.
void TPolygonTool::WritePolygons(bool whole) {
    moved = false;
    if (HasSeparatorCorner(polygons)) {
        // A corner there would be stored as the separator and split the polygon on the next
        // load: the edit is refused and the stored polygons come back.
        QEL_LOG(1, u"PolygonTool: a corner cannot lie at (%d, %d)", kDividingCoordinate, kDividingCoordinate);
        Prepare();
        return;
    }
    wxString field;
    FieldNameById(field, editFieldId);
    const wxString object = GetObjectIdText(boundObject);
    TPointList flat;
    JoinPolygons(polygons, flat);
    wxString text;
    if ((whole || selectedPoint < 0) && flat.empty()) {
        text = wxString::Format(u"clearValue(V%s,'%s')", field, object);
    } else if (whole || selectedPoint < 0) {
        text = wxString::Format(u"setValue(V%s,{", field);
        for (size_t i = 0; i < flat.size(); ++i)
            text += wxString::Format(i ? u",{x=%d,y=%d}" : u"{x=%d,y=%d}", flat[i].x, flat[i].y);
        text += wxString::Format(u"},'%s')", object);
    } else {
        const wxPoint p = GetPolygonPoint(polygons, selectedPolygon, selectedPoint);
        text = wxString::Format(u"setValue(V%s,{x=%d,y=%d},'%s',{flags=1,i=%d})", field, p.x, p.y, object,
                                subItemIndex);
    }
    // Set before the command runs, because the change event may arrive while it is still running.
    notificationsOff = true;
    // No notification of a write that did not happen will clear the flag.
    if (!ExecuteCommandString(text, nullptr, 0, wxString())) notificationsOff = false;
}

// Makes a record with its own copy of the polygons, to be given back through FreeItemData. The
// triangles are computed once here so that drawing does not repeat the work; after a change of the
// object the record has to be made anew.
void* TPolygonTool::CreateItemData(const TQelObjRef& object, int32_t fieldId) {
    auto* item = new PolygonItemData;
    TPointList list;
    object.GetPointList(fieldId, list);
    SplitPolygons(list, item->polygons);
    item->object = object;
    item->triangles = TriangulatePolygonArea(item->polygons);
    return item;
}

void TPolygonTool::FreeItemData(void* item) {
    delete static_cast<PolygonItemData*>(item);
}

// Returns the rectangle of the first polygon that holds the point, in the object's frame and not
// the canvas's; a miss gives a default TRect.
TRect TPolygonTool::GetBounds(const FloatPoint& p) {
    const wxPoint q = ToObjectFrame(boundObject, p);
    for (const auto& polygon : polygons)
        if (IsPointInPolygon(q, polygon)) return GetBoundingRect(polygon);
    return TRect();
}

TRect TPolygonTool::GetItemBounds(void* data, const FloatPoint& p) {
    const auto* item = static_cast<PolygonItemData*>(data);
    const wxPoint q = ToObjectFrame(item->object, p);
    for (const auto& polygon : item->polygons)
        if (IsPointInPolygon(q, polygon)) return GetBoundingRect(polygon);
    return TRect();
}

void TPolygonTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    const Matrix3 m = GetItemMatrix(boundObject);
    // The outlines together in one draw.
    box->DeferLines(true);
    if (!active) {
        const uint32_t c1 = ReadCanvasColor(u"General/InactiveColor1", 0x808080);
        const uint32_t c2 = ReadCanvasColor(u"General/InactiveColor2", 0x000000);
        for (const auto& polygon : polygons)
            box->DrawOutline(m, polygon, c1, c2, 1.0f);
        box->DeferLines(false);
        return;
    }
    const uint32_t c1 = ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF);
    const uint32_t c2 = ReadCanvasColor(u"General/ActiveColor2", 0x000000);
    const float alpha = selectedPoint >= 0 ? 0.5f : 1.0f;
    // The polygon being made is left out, as DrawOutline would close it; it is drawn below as an
    // open line that ends at the rubber band.
    const size_t outlines = creating && !polygons.empty() ? polygons.size() - 1 : polygons.size();
    for (size_t i = 0; i < outlines; ++i)
        box->DrawOutline(m, polygons[i], c1, c2, alpha);
    if (creating && !polygons.empty()) {
        std::vector<wxPoint> line = polygons.back();
        line.push_back(rubberBand);
        box->DrawPolyline(line, c1, c2, alpha);
    }
    box->DeferLines(false);
    if (selectedPoint < 0 && dragging) return;
    int32_t size, offset;
    HitSizes(size, offset);
    const uint32_t pointColor = ReadCanvasColor(u"General/PointColor", 0x00FFFF);
    for (size_t i = 0; i < polygons.size(); ++i)
        for (size_t j = 0; j < polygons[i].size(); ++j) {
            const wxPoint& p = polygons[i][j];
            const bool selected = int32_t(i) == selectedPolygon && int32_t(j) == selectedPoint;
            // The handle of a dragged corner shrinks to one unit, so it does not cover the spot
            // being aimed at. Otherwise corner (10, 10) at zoom 1 gets a 5 by 5 square that starts
            // at (8, 8).
            const TRect r =
                selected && dragging ? TRect(p.x, p.y, 1, 1) : TRect(p.x - offset, p.y - offset, size, size);
            box->FillRect(m, r, pointColor, selectedPoint < 0 || selected ? 1.0f : 0.5f);
        }
}

void TPolygonTool::DrawItem(IPaintBox* box, void* data) {
    // While the tool is active, the items drawn from records are hidden unless DrawDeselected is
    // on.
    if (active && !drawDeselected) return;
    const auto* item = static_cast<PolygonItemData*>(data);
    const Matrix3 m = GetItemMatrix(item->object);
    if (drawOnlyArea) {
        for (const TriangleCorners& t : item->triangles)
            box->FillTriangle(m, t[0], t[1], t[2], kPolygonAreaColor, 0.3f);
        return;
    }
    const uint32_t c1 = ReadCanvasColor(u"General/InactiveColor1", 0x808080);
    const uint32_t c2 = ReadCanvasColor(u"General/InactiveColor2", 0x000000);
    for (const auto& polygon : item->polygons)
        box->DrawOutline(m, polygon, c1, c2, 1.0f);
}

// Shows by the cursor what a left press here would do, with the same tests in the same order as
// HandleLeftDown. It also reports a position: that of the selected corner, replaced by the corner
// under the pointer if one is hit outside creation.
bool TPolygonTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    const wxPoint q = ToObjectFrame(boundObject, p);
    if (dragging && !creating) {
        SetToolCursor(cursorOwner, "cross");
        return true;
    }
    const wxPoint selected = GetPolygonPoint(polygons, selectedPolygon, selectedPoint);
    paintBox->NotifyPositionChanged({float(selected.x), float(selected.y)});
    int32_t size, offset, i, j;
    HitSizes(size, offset);
    if (FindPolygonPointHandle(q, polygons, i, j, size, offset)) {
        if (creating && size_t(i) == polygons.size() - 1 && j == 0 && polygons[size_t(i)].size() >= 3) {
            SetToolCursor(cursorOwner, "close");
            return true;
        }
        if (!creating) {
            const wxPoint& hit = polygons[size_t(i)][size_t(j)];
            paintBox->NotifyPositionChanged({float(hit.x), float(hit.y)});
            SetToolCursor(cursorOwner, "move");
            return true;
        }
    }
    wxPoint onEdge;
    if (!creating && !mouseControl && FindPolygonEdgeNearPoint(q, polygons, i, j, onEdge)) {
        SetToolCursor(cursorOwner, "insert");
        return true;
    }
    if (creating || !IsPointInPolygons(q, polygons)) {
        // Right after activation the cursor is left alone, because a press in empty space would
        // start nothing yet.
        if (!justActivated) SetToolCursor(cursorOwner, creating ? "insert" : "new");
        return true;
    }
    // Inside a polygon, control drags the whole set, alt starts a new polygon and a plain click
    // just clears the selection, hence "no".
    SetToolCursor(cursorOwner, mouseControl ? "move" : (mouseAlt ? "new" : "no"));
    return true;
}
