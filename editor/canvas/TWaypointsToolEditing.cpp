// The way-system tool's gestures: presses, drags and releases on points, the selection and
// empty canvas, the right-button link toggle, the keys, and the command strings of each edit,
// grouped so that every gesture is one undo step.
#include <algorithm>
#include <cstdlib>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/IWaypointsPanel.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {
// A rubber band must be larger than this in both directions to select. One of 6 by 6 selects,
// while 5 by 40 still counts as a click.
constexpr int32_t kRubberBandClick = 5;
// Stores only a changed value and tells the listeners.
constexpr int32_t kPasteMoveMode = 1;

// The mark places a command in an undo group running from kGroupFirst to kGroupLast. kNoMark
// serves both for a command on its own and for one in the middle of an open group.
bool RunWaypointCommand(const wxString& text, int32_t mark, const wxString& description,
                        TScriptValue** result = nullptr) {
    return ExecuteCommandString(text, result, mark, description);
}

// "setValue(VPointRelations,{...},'p')", or "clearValue(...)" for an empty list.
wxString RelationsCommand(const TQelObjRef& point, const std::vector<TQelObjRef>& related) {
    if (related.empty()) return wxString::Format(u"clearValue(VPointRelations,'%s')", GetObjectIdText(point));
    wxString text = u"setValue(VPointRelations,{";
    for (size_t i = 0; i < related.size(); ++i)
        text += wxString::Format(i ? u",'%s'" : u"'%s'", GetObjectIdText(related[i]));
    return text + wxString::Format(u"},'%s')", GetObjectIdText(point));
}

wxString PositionCommand(const TQelObjRef& point, const wxPoint& p) {
    return wxString::Format(u"setValue(VPointPosition,{x=%d,y=%d},'%s')", p.x, p.y, GetObjectIdText(point));
}

// Removes one occurrence at most, and leaves the list alone when the object is not in it.
void RemoveFirstRelation(std::vector<TQelObjRef>& list, const TQelObjRef& object) {
    const auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}
} // namespace

wxString TWaypointsTool::Description(const char* key) const {
    // The translation is a format of the scene's name; the formatter checks its conversions.
    return wxString::Format(Utf8ToWxString(GetLanguageText(key)),
                            boundObject.GetParent().GetName().ToWxString());
}

bool TWaypointsTool::HandleEvent(Event* event) {
    // Link notifications are taken before the test for an active tool, so the lists stay in step
    // with the project even while the tool is inactive.
    if (event->type == kEventQelLink) {
        OnLinkEvent(event);
        return true;
    }
    if (event->IsMouseEvent()) {
        if (!active || boundObject.IsEmpty()) return false;
        HandleMouse(event);
        // Cleared only after the event has been handled, because OnLeftRelease still reads it: a
        // release that is the first mouse event after activation adds no point.
        justActivated = false;
        return true;
    }
    if (event->type == kEventKeyDown) HandleKey(event);
    return true;
}

void TWaypointsTool::HandleMouse(Event* event) {
    const wxPoint p(event->x, event->y);
    // Must be stored before OnDrag runs, which sizes the rubber band from it. DrawPreview also
    // places the animation here.
    if (event->type == kEventMouseMove) mousePosition = p;
    switch (event->type) {
    case kEventLeftDown:
        OnLeftPress(p);
        break;
    case kEventLeftUp:
        OnLeftRelease(p);
        break;
    case kEventRightDown:
        // Only the press acts: moves with the button held would toggle the link again and again.
        OnRightPress(p);
        break;
    case kEventMouseMove:
        // The middle button can carry on a selection or rubber-band drag, but OnDrag moves a
        // single point only with the left button held.
        if (event->left || event->middle) OnDrag(event, p);
        break;
    case kEventWheelUp:
    case kEventWheelDown:
        if (panel && subItemIndex >= 0) panel->TakeWheel(event);
        break;
    default:
        break;
    }
}

// Tests in order of precedence: inside the selection rectangle the press drags the whole
// selection, even on top of a point; next comes a point, and empty canvas starts a rubber band.
// Nothing is written to the project until the release.
void TWaypointsTool::OnLeftPress(const wxPoint& p) {
    if (selectionRect.width != -1 && selectionRect.Contains(p)) {
        draggingSelection = true;
        dragStartMouse = p;
        return;
    }
    const int32_t hit = FindPointAt(p);
    if (hit < 0) {
        rubberBand = true;
        selectionRect = TRect(p.x, p.y, 0, 0);
        return;
    }
    // A point pressed outside the selection ends it, so that the point's own move is written.
    multiSelection.clear();
    selectionRect = TRect(-1, -1, -1, -1);
    subItemIndex = hit;
    dragStartMouse = p;
    // The position at the press is kept so that OnDrag can compute each new position from it.
    dragStartPosition = positions[size_t(hit)];
    draggingPoint = true;
    ShowPoint(size_t(hit), dragStartPosition);
}

void TWaypointsTool::OnLeftRelease(const wxPoint& p) {
    // A drag has changed only the tool's own positions so far. They are written first, while the
    // selection that tells which points moved is still unchanged.
    if (positionsDirty) WritePositions();
    if (draggingSelection) {
        draggingSelection = false;
    } else if (rubberBand && std::abs(selectionRect.width) > kRubberBandClick &&
               std::abs(selectionRect.height) > kRubberBandClick) {
        SelectByRubberBand();
    } else if (!justActivated && IsOnScene(p)) {
        // A click on empty canvas adds a point linked to the selected one, or a free point when
        // none is selected. If the press hit a point, draggingPoint is still set and nothing is
        // added, so the flag may be cleared only after this branch.
        const bool selected = subItemIndex >= 0 && size_t(subItemIndex) < points.size();
        if (selected && !draggingPoint)
            AddPoint(p, true);
        else if (subItemIndex < 0)
            AddPoint(p, false);
    }
    draggingPoint = false;
    // Reached with the flag set only when the band was too small to select. SelectByRubberBand
    // clears it itself, and its new selection rectangle therefore survives.
    if (rubberBand) {
        rubberBand = false;
        selectionRect = TRect(-1, -1, -1, -1);
    }
}

// On empty canvas the press drops both the selected point and the multi-selection. On a point it
// toggles the link with the selected one, and without a selected point it does nothing.
void TWaypointsTool::OnRightPress(const wxPoint& p) {
    const int32_t hit = FindPointAt(p);
    if (hit < 0) {
        multiSelection.clear();
        selectionRect = TRect(-1, -1, -1, -1);
        subItemIndex = -1;
        return;
    }
    const int32_t s = subItemIndex;
    // Keeps a point from being linked to itself. Comparing the objects as well as the indices
    // covers the same point standing in the list twice.
    if (s >= 0 && size_t(s) < points.size() && hit != s && points[size_t(hit)] != points[size_t(s)])
        ToggleRelation(points[size_t(s)], points[size_t(hit)], false);
}

void TWaypointsTool::OnDrag(Event* event, const wxPoint& p) {
    if (draggingSelection) {
        // The step since the last move, not since the press, as the positions are changed in
        // place. Mouse x going 100, 103, 107 adds 3 and then 4, which is why dragStartMouse must
        // follow the pointer.
        const wxPoint d = p - dragStartMouse;
        for (const TQelObjRef& object : multiSelection) {
            const auto it = std::find(points.begin(), points.end(), object);
            if (it != points.end()) positions[size_t(it - points.begin())] += d;
        }
        selectionRect.Offset(d);
        dragStartMouse = p;
        positionsDirty = true;
    } else if (rubberBand) {
        // Width and height turn negative when dragging left or up. OnLeftRelease therefore
        // compares absolute values, and SelectByRubberBand normalizes the rectangle.
        selectionRect.width = mousePosition.x - selectionRect.x;
        selectionRect.height = mousePosition.y - selectionRect.y;
    } else if (draggingPoint && event->left && subItemIndex >= 0 && size_t(subItemIndex) < points.size()) {
        // Computed from the start of the drag, so the point keeps its distance from the pointer:
        // pressed at x 52 on a point at 50, it stands at 58 when the mouse reaches 60.
        positions[size_t(subItemIndex)] = dragStartPosition + (p - dragStartMouse);
        positionsDirty = true;
    }
}

void TWaypointsTool::SelectByRubberBand() {
    selectionRect.Normalize();
    multiSelection.clear();
    // A point is taken when its zoomed square touches the band, even if its position lies outside.
    for (size_t i = 0; i < points.size(); ++i)
        if (PointSquare(positions[i]).Intersects(selectionRect)) multiSelection.push_back(points[i]);
    selectionRect = TRect(-1, -1, -1, -1);
    // The band gives way to the bounding box of the selected positions, which OnLeftPress uses as
    // the handle for dragging. Points at (10,20) and (40,60) give the rectangle 10, 20 with size
    // 30 by 40.
    if (!multiSelection.empty()) {
        wxPoint low = positions[0], high = positions[0];
        bool first = true;
        for (size_t i = 0; i < points.size(); ++i) {
            if (std::find(multiSelection.begin(), multiSelection.end(), points[i]) == multiSelection.end())
                continue;
            // The first selected point replaces the starting value, as positions[0] may belong to
            // a point outside the selection and would stretch the box.
            low = first ? positions[i]
                        : wxPoint(std::min(low.x, positions[i].x), std::min(low.y, positions[i].y));
            high = first ? positions[i]
                         : wxPoint(std::max(high.x, positions[i].x), std::max(high.y, positions[i].y));
            first = false;
        }
        selectionRect = TRect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    // A selection made by the band replaces the single selected point.
    subItemIndex = -1;
    rubberBand = false;
}

bool TWaypointsTool::IsOnScene(const wxPoint& p) const {
    // A scene without a picture has no edge to keep to.
    if (!paintBox) return true;
    const int32_t width = paintBox->GetCanvasWidth(), height = paintBox->GetCanvasHeight();
    if (width <= 0 || height <= 0) return true;
    // The right and bottom edges lie outside: a width of 800 accepts x from 0 to 799.
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

// A chained call needs a valid subItemIndex. Creation opens the undo group. A free point closes it
// with its position command; for a chained one the position goes in the middle and ToggleRelation
// closes the group.
void TWaypointsTool::AddPoint(const wxPoint& p, bool chained) {
    // Copied before the creation, since the notification of the new point can insert into the list
    // and shift the selected index.
    const TQelObjRef from = chained ? points[size_t(subItemIndex)] : TQelObjRef();
    const wxString waySystem = GetObjectIdText(boundObject);
    const wxString create =
        chained ? wxString::Format(u"createObject(%d,'%s',VWaySystemPoints)", TableId::Points, waySystem)
                : wxString::Format(u"createObject(ePoints,'%s',VWaySystemPoints)", waySystem);
    TScriptValue* result = nullptr;
    if (!RunWaypointCommand(create, TCommand::kGroupFirst, Description("CmdWayPointAdded%s"), &result) ||
        !result)
        return;
    const TQelObjRef point = result->GetObject();
    if (point.IsEmpty()) return;
    RunWaypointCommand(PositionCommand(point, p), chained ? TCommand::kNoMark : TCommand::kGroupLast,
                       wxString());
    if (chained) ToggleRelation(from, point, true);
    // The notification may have entered the point already, in which case only its index is looked
    // up. Otherwise it is appended here to all three lists, with size -1.
    auto it = std::find(points.begin(), points.end(), point);
    if (it == points.end()) {
        points.push_back(point);
        positions.push_back(p);
        sizes.push_back(-1);
        it = points.end() - 1;
    }
    // An entry made by the notification may hold the position read before the position command
    // ran, so the clicked one is stored over it.
    positions[size_t(it - points.begin())] = p;
    subItemIndex = int32_t(it - points.begin());
    if (chained) dragStartMouse = dragStartPosition = p;
    ShowPoint(size_t(subItemIndex), p);
}

// A link is stored on both points, each listing the other, so both lists are always written.
// Whether to link or unlink is decided by a's list alone.
void TWaypointsTool::ToggleRelation(const TQelObjRef& a, const TQelObjRef& b, bool continuing) {
    std::vector<TQelObjRef> relationsA, relationsB;
    a.GetLinks(XmlId::PointRelations, 0, relationsA);
    b.GetLinks(XmlId::PointRelations, 0, relationsB);
    if (std::find(relationsA.begin(), relationsA.end(), b) != relationsA.end()) {
        RemoveFirstRelation(relationsA, b);
        RemoveFirstRelation(relationsB, a);
    } else {
        relationsA.push_back(b);
        relationsB.push_back(a);
    }
    // When continuing, the group is already open and named by the caller, so neither a first mark
    // nor a description is given. The second command closes the group in both cases.
    RunWaypointCommand(RelationsCommand(a, relationsA),
                       continuing ? TCommand::kNoMark : TCommand::kGroupFirst,
                       continuing ? wxString() : Description("CmdWayPointLinkModified%s"));
    RunWaypointCommand(RelationsCommand(b, relationsB), TCommand::kGroupLast, wxString());
}

void TWaypointsTool::DeleteSelectedPoint() {
    if (subItemIndex < 0 || size_t(subItemIndex) >= points.size()) return;
    // A copy, because the list entry is erased before the last command still needs the object.
    const TQelObjRef point = points[size_t(subItemIndex)];
    std::vector<TQelObjRef> related;
    point.GetLinks(XmlId::PointRelations, 0, related);
    // Tells whether a group has been opened. With two neighbours the marks are first, none and
    // last, the deletion being last; a point without relations is deleted by a single unmarked
    // command.
    bool sent = false;
    for (const TQelObjRef& other : related) {
        std::vector<TQelObjRef> theirs;
        other.GetLinks(XmlId::PointRelations, 0, theirs);
        // The neighbours drop the point before it is deleted, so that no relation is left pointing
        // to it.
        theirs.erase(std::remove(theirs.begin(), theirs.end(), point), theirs.end());
        RunWaypointCommand(RelationsCommand(other, theirs), sent ? TCommand::kNoMark : TCommand::kGroupFirst,
                           wxString());
        sent = true;
    }
    // Taken out of the lists before the command, so the deletion notice finds no entry and removes
    // nothing a second time.
    RemovePointAt(size_t(subItemIndex));
    RunWaypointCommand(wxString::Format(u"deleteObject('%s')", GetObjectIdText(point)),
                       sent ? TCommand::kGroupLast : TCommand::kNoMark, Description("CmdWayPointDeleted%s"));
}

void TWaypointsTool::WritePositions() {
    // The moved points: the multi-selection and the selected point, those that differ from the
    // project; all of them one undo step.
    std::vector<size_t> moved;
    // Skips an index already collected, which happens when the selected point is also in the
    // multi-selection, and a point whose stored position is unchanged.
    const auto consider = [&](size_t i) {
        if (i < points.size() && std::find(moved.begin(), moved.end(), i) == moved.end() &&
            points[i].GetPoint(XmlId::PointPosition) != positions[i])
            moved.push_back(i);
    };
    for (const TQelObjRef& object : multiSelection) {
        const auto it = std::find(points.begin(), points.end(), object);
        if (it != points.end()) consider(size_t(it - points.begin()));
    }
    if (subItemIndex >= 0) consider(size_t(subItemIndex));
    for (size_t k = 0; k < moved.size(); ++k) {
        // Three moved points get first, none and last. A single one needs no group.
        const int32_t mark = moved.size() < 2        ? TCommand::kNoMark
                             : k == 0                ? TCommand::kGroupFirst
                             : k + 1 == moved.size() ? TCommand::kGroupLast
                                                     : TCommand::kNoMark;
        RunWaypointCommand(PositionCommand(points[moved[k]], positions[moved[k]]), mark, wxString());
    }
    // Rebuilt after the commands, so that it works from the stored positions.
    scaling.Build(points);
    positionsDirty = false;
}

void TWaypointsTool::HandleKey(Event* event) {
    const bool selected = subItemIndex >= 0 && size_t(subItemIndex) < points.size();
    // Letter keys are counted from kKeyA: C is 2 further and V is 21.
    if (event->control && event->key == kKeyA + ('C' - 'A')) {
        if (!multiSelection.empty()) CopySelection();
    } else if (event->control && event->key == kKeyA + ('V' - 'A')) {
        Paste();
    } else if (event->key == kKeyDelete) {
        DeleteSelectedPoint();
    } else if (selected) {
        if (wxPoint step; ArrowKeyStep(event->key, step)) {
            // Each arrow key event is written at once and so becomes its own undo step, unlike a
            // drag, which is written on release.
            positions[size_t(subItemIndex)] += step;
            WritePositions();
        }
    }
}

void TWaypointsTool::CopySelection() {
    wxString text = u"copyObjects({";
    bool first = true;
    for (const TQelObjRef& object : multiSelection) {
        // The multi-selection may still hold points that have left the list, and these are not
        // copied. The separator therefore depends on the first point written, not on the first one
        // visited.
        if (std::find(points.begin(), points.end(), object) == points.end()) continue;
        text += wxString::Format(first ? u"'%s'" : u",'%s'", GetObjectIdText(object));
        first = false;
    }
    RunWaypointCommand(text + u"})", TCommand::kNoMark, wxString());
}

void TWaypointsTool::Paste() {
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return;
    wxString field;
    FieldNameById(field, editFieldId);
    const wxString text = wxString::Format(u"pasteObjects(%s,'%s',V%s)",
                                           game->GetTableQelName(TableId::Points, false).ToWxString(),
                                           GetObjectIdText(boundObject), field);
    TScriptValue* result = nullptr;
    if (!RunWaypointCommand(text, TCommand::kNoMark, wxString(), &result) || !result) return;
    const std::vector<TQelObjRef> pasted = result->GetLinks();
    // The pasted group lands at the scene's top-left corner, though never moved by more than
    // 10000: points beyond that keep their distance from it.
    wxPoint low(10000, 10000), high(0, 0);
    for (const TQelObjRef& point : pasted) {
        const wxPoint& at = point.GetPoint(XmlId::PointPosition);
        low = wxPoint(std::min(low.x, at.x), std::min(low.y, at.y));
        high = wxPoint(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    // Moves the group by its smallest x and y: points at (200,300) and (250,340) go to (0,0) and
    // (50,40), and the selection rectangle becomes 50 by 40.
    for (const TQelObjRef& point : pasted)
        point.SetPoint(XmlId::PointPosition, point.GetPoint(XmlId::PointPosition) - low, kPasteMoveMode);
    // The pasted points enter the list through their notifications. These must be delivered first,
    // as the loop below selects only points already in the list.
    FlushLinkNotifications();
    selectionRect = TRect(0, 0, high.x - low.x, high.y - low.y);
    multiSelection.clear();
    for (const TQelObjRef& point : pasted)
        if (std::find(points.begin(), points.end(), point) != points.end()) multiSelection.push_back(point);
}
