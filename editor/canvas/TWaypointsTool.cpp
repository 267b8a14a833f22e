// The way-system tool's model: the point lists loaded from the way system and kept in step
// with change notifications, the zoom-dependent squares and their hit test, the drawing of
// links, points and the walking preview, the panel connection and the cursor.
#include "editor/canvas/TWaypointsTool.h"

#include <algorithm>
#include <cmath>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/CanvasAnimation.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/IWaypointsPanel.h"
#include "editor/canvas/ToolCursors.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"

namespace {
constexpr uint32_t kWaypointRed = 0x0000FF; // 0x00BBGGRR
} // namespace

// The tool owns two listeners that both report to it. The first watches the points table from the
// start, while the second gets its way system in Prepare. Their events arrive through HandleEvent
// and are sorted out in OnLinkEvent.
TWaypointsTool::TWaypointsTool(IPaintBox* box) : TTool(box) {
    pointsLink = new TQelLink;
    pointsLink->SetTable(TableId::Points, nullptr);
    pointsLink->SetAllReceivers(this);
    pointsLink->SetActive(true);
    waySystemLink = new TQelLink;
    waySystemLink->SetAllReceivers(this);
    waySystemLink->SetActive(true);
}

TWaypointsTool::~TWaypointsTool() {
    preview.reset();
    TQelLink::Delete(pointsLink);
    TQelLink::Delete(waySystemLink);
}

bool TWaypointsTool::CanActivate(Event* event) {
    return event->type == kEventLeftDown;
}

void TWaypointsTool::SetParameter(const wxString& key, const wxString&) {
    QEL_LOG(LOG_WARNING, u"WaypointsTool: Unknown parameter '%s'", key);
}

bool TWaypointsTool::IsToolFor(const TQelObjRef& object) {
    return object.IsSet() && object.GetId().table == TableId::WaySystems;
}

// Rebuilds points, positions and sizes together. The three lists run in parallel: index i names
// the same point in each, so whatever adds or removes an entry must do so in all three.
// UpdateScaling comes last because it builds from the filled list.
void TWaypointsTool::Prepare() {
    positions.clear();
    points.clear();
    sizes.clear();
    waySystemLink->Reset();
    if (boundObject.IsEmpty() || editFieldId <= 0) {
        subItemIndex = -1;
    } else {
        waySystemLink->SetObject(boundObject, -1);
        boundObject.GetLinks(editFieldId, 0, points);
        for (const TQelObjRef& point : points) {
            positions.push_back(point.GetPoint(XmlId::PointPosition));
            sizes.push_back(point.GetInt(XmlId::PointSize));
        }
        // The selection survives a reload but is held inside the list: index 7 with 5 points left
        // becomes 4, and with no points it becomes -1. Without the test for -1, the cast to size_t
        // would give a huge number and select the last point.
        if (subItemIndex != -1 && size_t(subItemIndex) >= points.size())
            subItemIndex = int32_t(points.size()) - 1;
    }
    if (panel) panel->SetWaySystem(boundObject);
    UpdateScaling();
}

// The panel is told to let go of the tool before the pointer is dropped. Later calls to the panel
// are guarded by a null test.
void TWaypointsTool::Release() {
    if (panel) panel->SetTool(nullptr);
    panel = nullptr;
}

void TWaypointsTool::AttachPanel(IWaypointsPanel* newPanel) {
    panel = newPanel;
    if (!panel) return;
    panel->SetTool(this);
    panel->SetWaySystem(boundObject);
}

// Needs points to be filled already, since Build works from them, and sets the mode first. Without
// a way system the mode is 0.
void TWaypointsTool::UpdateScaling() {
    scaling.SetMode(boundObject.IsEmpty() ? 0 : boundObject.GetInt(XmlId::WaySystemScaleInterpolation));
    scaling.Build(points);
}

void TWaypointsTool::SetPreviewAnimation(const TQelObjRef& animation) {
    preview.reset();
    if (animation.IsEmpty()) return;
    const TQelObjRef mirror = animation.GetLink(XmlId::AnimationMirror);
    preview = std::make_unique<CanvasAnimation>(mirror.IsEmpty() ? animation : mirror);
}

// The sizes are divided by the zoom to stay constant on screen. At zoom 0.5 the square is 10
// canvas units wide and starts 4 before the position, which shows as 5 pixels. At zoom 2 the lower
// limits apply, giving 5 units and an offset of 2.
TRect TWaypointsTool::PointSquare(const wxPoint& position) const {
    float zoom = 1;
    if (paintBox) paintBox->GetView(nullptr, nullptr, &zoom);
    // Written as a negation so that a NaN zoom is replaced too; zero would otherwise divide by
    // zero below.
    if (!(zoom > 0)) zoom = 1;
    const int32_t half = int32_t(std::max(2.0f / zoom, 2.0f)), size = int32_t(std::max(5.0f / zoom, 5.0f));
    return TRect(position.x - half, position.y - half, size, size);
}

// Where squares overlap, the point with the lower index wins, so the order of the lists decides
// what a click hits.
int32_t TWaypointsTool::FindPointAt(const wxPoint& p) const {
    for (size_t i = 0; i < positions.size(); ++i)
        if (PointSquare(positions[i]).Contains(p)) return int32_t(i);
    return -1;
}

TRect TWaypointsTool::GetBounds(const FloatPoint& p) {
    const int32_t hit = FindPointAt(wxPoint(int32_t(p.x), int32_t(p.y)));
    if (hit < 0) return TRect();
    const wxPoint& at = positions[size_t(hit)];
    return TRect(at.x - 2, at.y - 2, 5, 5);
}

void TWaypointsTool::ShowPoint(size_t index, const wxPoint& position) {
    if (panel && index < points.size()) panel->ShowPoint(points[index], position);
}

void TWaypointsTool::InsertPoint(const TQelObjRef& point) {
    // At its place in the way system's list (a point brought back by undo returns to its place),
    // so that the hit test keeps the list's order.
    std::vector<TQelObjRef> listed;
    boundObject.GetLinks(editFieldId, 0, listed);
    size_t at = 0;
    // Counts the listed points before the new one that the tool already holds. With A, B, C, D
    // listed and A, D held, C gets place 1, between A and D, because B is not counted. A point
    // that is not listed goes after all the held ones.
    for (const TQelObjRef& other : listed) {
        if (other == point) break;
        if (std::find(points.begin(), points.end(), other) != points.end()) ++at;
    }
    at = std::min(at, points.size());
    points.insert(points.begin() + ptrdiff_t(at), point);
    positions.insert(positions.begin() + ptrdiff_t(at), point.GetPoint(XmlId::PointPosition));
    sizes.insert(sizes.begin() + ptrdiff_t(at), point.GetInt(XmlId::PointSize));
    // Keeps the same point selected when its index moves up: selection 2 becomes 3 after an
    // insertion at 1. An empty selection, -1, is below any place and stays.
    if (subItemIndex >= int32_t(at)) ++subItemIndex;
}

// The index must be valid. If the selection now lies past the end it moves to the new last point,
// and to -1 when the list has become empty.
void TWaypointsTool::RemovePointAt(size_t index) {
    points.erase(points.begin() + ptrdiff_t(index));
    positions.erase(positions.begin() + ptrdiff_t(index));
    sizes.erase(sizes.begin() + ptrdiff_t(index));
    if (subItemIndex >= int32_t(points.size())) subItemIndex = int32_t(points.size()) - 1;
}

void TWaypointsTool::OnLinkEvent(Event* event) {
    auto* link = static_cast<QelLinkEvent*>(event);
    if (link->link != pointsLink && link->link != waySystemLink) return;
    if (link->kind == ON_ADD) {
        // Additions count only for the bound way system and the field being edited.
        if (link->object != boundObject || link->field != editFieldId || link->other.IsEmpty()) return;
        // AddPoint may have entered the point already, so a second entry is prevented here;
        // AddPoint makes the same check from its side.
        if (std::find(points.begin(), points.end(), link->other) == points.end()) InsertPoint(link->other);
        return;
    }
    if (link->link == waySystemLink) {
        // The scaling mode changed, by the panel or by undo and redo.
        if (link->kind == ON_CHANGEFIELD && link->field == XmlId::WaySystemScaleInterpolation) {
            UpdateScaling();
            if (panel) panel->SetWaySystem(boundObject);
        }
        return;
    }
    const TQelObjRef object = link->GetObject();
    const auto it = std::find(points.begin(), points.end(), object);
    // The points table also reports points that are not in the list, and those are ignored. That
    // covers a point deleted by DeleteSelectedPoint as well, which has left the lists before its
    // deletion is reported.
    if (it == points.end()) return;
    const size_t index = size_t(it - points.begin());
    if (link->kind == ON_DELETE) {
        RemovePointAt(index);
    } else if (link->field == XmlId::PointPosition) {
        positions[index] = object.GetPoint(XmlId::PointPosition);
    } else if (link->field == XmlId::PointSize) {
        scaling.Build(points);
        sizes[index] = object.GetInt(XmlId::PointSize);
    }
}

void TWaypointsTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (active) {
        // The preview is drawn first so that links and squares stay visible on top of it.
        if (box->IsMouseInside() && preview) DrawPreview(box);
        const uint32_t active1 = ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF);
        box->DrawRelationLines(positions, points, active1,
                               ReadCanvasColor(u"General/ActiveColor2", 0x000000));
        const uint32_t pointColor = ReadCanvasColor(u"General/PointColor", 0xFFFFFF);
        for (size_t i = 0; i < positions.size(); ++i) {
            const TRect square = PointSquare(positions[i]);
            // With a point selected, the squares are drawn at half opacity and just the selected
            // one is solid. While it is being dragged it turns half transparent too.
            if (subItemIndex >= 0) {
                const bool bright = int32_t(i) == subItemIndex && !draggingPoint;
                box->FillRect(square, active1, bright ? 1.0f : 0.5f);
                continue;
            }
            // The red frame is a filled square one unit larger on each side, 7 by 7 around a 5 by
            // 5 one. It must be drawn before the inner square that covers its middle.
            if (sizes[i] >= 0)
                box->FillRect(TRect(square.x - 1, square.y - 1, square.width + 2, square.height + 2),
                              kWaypointRed, 1.0f);
            box->FillRect(square, points[i].GetInt(XmlId::PointSize) != -1 ? pointColor : active1, 1.0f);
        }
    } else {
        box->DrawRelationLines(positions, points, ReadCanvasColor(u"General/InactiveColor1", 0x808080),
                               ReadCanvasColor(u"General/InactiveColor2", 0x000000));
    }
    // All four values at -1 mean that there is no rectangle. A rubber band dragged up or left may
    // hold a single -1, so one value alone does not decide.
    if (selectionRect.x != -1 || selectionRect.y != -1 || selectionRect.width != -1 ||
        selectionRect.height != -1)
        box->DrawRect(selectionRect, kWaypointRed, kWaypointRed, 1.0f);
}

// Needs a preview, which Draw checks. The animation advances one step per call, so it moves only
// as the canvas is repainted.
void TWaypointsTool::DrawPreview(IPaintBox* box) {
    TEditableAnimation& animation = preview->Get();
    const float scale = scaling.GetScaleAt(mousePosition);
    animation.StepFrame(false);
    const TQelObjRef character = animation.GetAnimationObject().GetParent().GetParent();
    const float factor = character.GetBool(XmlId::CharacterScale)
                             ? float(character.GetInt(XmlId::CharacterScaleFactor)) / 100.0f
                             : 1.0f;
    // Skeletal walks have no frame picture to show here.
    TPictureIO* picture = preview->ShownPicture();
    if (!picture) return;
    // Both percentages are combined: a scale of 50 and a character factor of 1.2 give 0.6. A
    // negative scale counts as 0, so the picture is never mirrored by it.
    const float m = std::max(scale, 0.0f) / 100.0f * factor;
    const wxPoint center =
        animation.GetAnimationObject().GetPoint(XmlId::AnimationCenter) - picture->GetPosition();
    // Places the top-left corner so that the scaled centre falls on the pointer. With the pointer
    // at x 300, a centre 40 into the picture and m 0.6, the corner is at 276.
    const wxPoint p(mousePosition.x - int32_t(float(center.x) * m),
                    mousePosition.y - int32_t(float(center.y) * m));
    Matrix3 view;
    box->GetTransform(view);
    // Scales about p, so the corner computed above stays in place while the picture grows or
    // shrinks, and then applies the canvas view.
    const Matrix3 placed = Matrix3::Translation(-float(p.x), -float(p.y))
                               .Multiply(Matrix3::Scaling(m, m))
                               .Multiply(Matrix3::Translation(float(p.x), float(p.y)))
                               .Multiply(view);
    box->DrawPicture(placed, *picture, {float(p.x), float(p.y)}, 0xFFFFFF, 1.0f, nullptr);
}

// The tool claims the whole canvas, hence true in every case; without an owner there is no cursor
// to set. A drag takes precedence over a point under the pointer, and right after activation the
// cursor over empty canvas is left as it is.
bool TWaypointsTool::MouseHit(const FloatPoint& p, Component* cursorOwner) {
    if (!cursorOwner) return true;
    if (draggingPoint)
        SetToolCursor(cursorOwner, "cross");
    else if (FindPointAt(wxPoint(int32_t(p.x), int32_t(p.y))) >= 0)
        SetToolCursor(cursorOwner, "move");
    else if (!justActivated)
        SetToolCursor(cursorOwner, "new");
    return true;
}
