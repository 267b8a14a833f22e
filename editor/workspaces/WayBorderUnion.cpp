/*
 * Merges border pieces one pair at a time until a pass finds no overlap or the pass limit is
 * reached. UnionWayBorder reads the border, splits it into polygons, runs the merging and sends
 * the joined result as a command text. Each pass in MergeOnePair first works out which pieces lie
 * inside others, with boxes ruling out pairs cheaply, and then lets Clipper intersect and unite
 * pieces that are not contained. A merge rebuilds the polygon list, so indices, boxes and
 * containment lists hold for a single pass.
 */
#include "editor/workspaces/WayBorderUnion.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/FieldHelpers.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"

namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

// Coordinates go in unscaled, so crossing points that Clipper computes come back rounded to whole
// units.
Path ToPath(const TPointList& polygon) {
    Path path;
    path.reserve(polygon.size());
    for (const wxPoint& point : polygon)
        path.emplace_back(ClipperLib::cInt(point.x), ClipperLib::cInt(point.y));
    return path;
}

TPointList ToPolygon(const Path& path) {
    TPointList polygon;
    polygon.reserve(path.size());
    for (const ClipperLib::IntPoint& point : path)
        polygon.emplace_back(int32_t(point.X), int32_t(point.Y));
    return polygon;
}

struct Box {
    // The inverted default stands for an empty polygon. It doesn't fail every box test, so later
    // steps must still cope with empty pieces.
    int32_t left = 0, top = 0, right = -1, bottom = -1;
};

Box BoundsOf(const TPointList& polygon) {
    Box box;
    if (polygon.empty()) return box;
    box = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
    for (const wxPoint& p : polygon) {
        box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

bool BoxWithin(const Box& inner, const Box& outer) {
    // Shared edges count as within, so two equal boxes each lie within the other; Inside then
    // decides on the points.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Boxes that only touch cannot hold an intersection of any area.
bool BoxesOverlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const TPointList& inner, const TPointList& outer) {
    // Without this an empty piece would pass the loop untested and count as inside everything.
    if (inner.empty()) return false;
    for (const wxPoint& point : inner)
        if (!IsPointInPolygon(point, outer)) return false;
    return true;
}

// The subjects of piece a: the pieces inside it, then a itself.
Paths Subjects(const TPolygonList& polygons, const std::vector<size_t>& inside, size_t a) {
    // With the even-odd rule used by the callers, a piece inside a cuts a hole: a 10 by 10 square
    // holding a 4 by 4 one covers an area of 84.
    Paths subjects;
    for (size_t j : inside)
        subjects.push_back(ToPath(polygons[j]));
    subjects.push_back(ToPath(polygons[a]));
    return subjects;
}

// Each outer ring followed by its holes; islands inside holes come after as outers of their own.
void AppendTree(const ClipperLib::PolyNode& node, TPolygonList& out) {
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        out.push_back(ToPolygon(outer->Contour));
        for (const ClipperLib::PolyNode* hole : outer->Childs)
            out.push_back(ToPolygon(hole->Contour));
        // A hole's children are outer rings again, so each recursion goes down two levels of the
        // tree.
        for (const ClipperLib::PolyNode* hole : outer->Childs)
            AppendTree(*hole, out);
    }
}

// One pass: false when no two pieces overlap.
bool MergeOnePair(TPolygonList& polygons) {
    const size_t count = polygons.size();
    // Box tests only skip pairs whose answer they already know: the result is the same.
    std::vector<Box> boxes(count);
    for (size_t i = 0; i < count; ++i)
        boxes[i] = BoundsOf(polygons[i]);
    std::vector<std::vector<size_t>> inside(count);
    std::vector<bool> contained(count, false);
    // By left edge: a piece inside i starts within i's horizontal extent.
    std::vector<size_t> byLeft(count);
    for (size_t i = 0; i < count; ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](size_t x, size_t y) { return boxes[x].left < boxes[y].left; });
    for (size_t i = 0; i < count; ++i) {
        if (polygons[i].empty()) continue;
        // Relies on byLeft being sorted by the same key. With left edges 0, 5 and 12 and a piece
        // spanning 0 to 10, only the first two are looked at.
        auto from = std::lower_bound(byLeft.begin(), byLeft.end(), boxes[i].left,
                                     [&](size_t x, int32_t left) { return boxes[x].left < left; });
        std::vector<size_t> candidates;
        for (auto it = from; it != byLeft.end() && boxes[*it].left <= boxes[i].right; ++it)
            if (*it != i && BoxWithin(boxes[*it], boxes[i])) candidates.push_back(*it);
        // In index order, as the lists of contained pieces are kept.
        std::sort(candidates.begin(), candidates.end());
        for (size_t j : candidates)
            if (Inside(polygons[j], polygons[i])) {
                inside[i].push_back(j);
                contained[j] = true;
            }
    }
    ClipperLib::Clipper clipper;
    for (size_t a = 0; a < count; ++a) {
        // A contained piece is never one side of a pair; it takes part only through the subjects
        // of the piece around it.
        if (contained[a]) continue;
        Paths subjects;
        for (size_t b = 0; b < count; ++b) {
            if (b == a || contained[b] || !BoxesOverlap(boxes[a], boxes[b])) continue;
            // Built once for each a, and only when a first box overlaps. It always holds a itself
            // afterwards, so it isn't built again.
            if (subjects.empty()) subjects = Subjects(polygons, inside[a], a);
            clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
            clipper.AddPath(ToPath(polygons[b]), ClipperLib::ptClip, true);
            Paths overlap;
            clipper.Execute(ClipperLib::ctIntersection, overlap, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            // Paths stay in the clipper after Execute; left there, they would be counted again in
            // the union or for the next b.
            clipper.Clear();
            // Boxes can overlap while the shapes don't, for example two triangles in opposite
            // corners of a square.
            if (overlap.empty()) continue;
            clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
            clipper.AddPath(ToPath(polygons[b]), ClipperLib::ptClip, true);
            ClipperLib::PolyTree merged;
            clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            std::vector<bool> dropped(count, false);
            dropped[a] = dropped[b] = true;
            // The pieces inside a went into the union as subjects, so keeping them would list them
            // twice. Those inside b alone stay in the list, and the next pass sorts them anew. If
            // 0 holds 1 and overlaps 2, then 0, 1 and 2 go, and the union's rings follow the
            // remaining pieces.
            for (size_t j : inside[a])
                dropped[j] = true;
            TPolygonList next;
            for (size_t i = 0; i < count; ++i)
                if (!dropped[i]) next.push_back(std::move(polygons[i]));
            AppendTree(merged, next);
            polygons = std::move(next);
            // The index-based lists above no longer fit the new polygons, so the caller has to
            // start a fresh pass.
            return true;
        }
    }
    return false;
}

} // namespace

void UnionOverlappingPolygons(TPolygonList& polygons) {
    // Every true merge takes away a piece; a pass beyond that many is a hole overlapping for good.
    const size_t passLimit = 2 * polygons.size() + 1;
    // A pass merges at most one pair. Three pieces allow 7 passes; none or one ends in the first.
    for (size_t pass = 0; pass < passLimit; ++pass)
        if (!MergeOnePair(polygons)) return;
}

bool UnionWayBorder(const TQelObjRef& waySystem) {
    if (waySystem.IsEmpty() || waySystem.GetId().table != TableId::WaySystems) return false;
    TPointList points;
    waySystem.GetPointList(XmlId::WaySystemBorder, points);
    TPolygonSet pieces;
    SplitPolygons(points, pieces);
    TPolygonList polygons(pieces.begin(), pieces.end());
    UnionOverlappingPolygons(polygons);
    TPointList flat;
    JoinPolygons(polygons, flat);
    wxString field;
    FieldNameById(field, XmlId::WaySystemBorder);
    wxString text = wxString::Format(u"setValue(V%s,{", field);
    // Commas go in front of every point but the first: two points give {x=0,y=0},{x=10,y=0}, and
    // an empty border leaves the braces empty.
    for (size_t i = 0; i < flat.size(); ++i)
        text += wxString::Format(i ? u",{x=%d,y=%d}" : u"{x=%d,y=%d}", flat[i].x, flat[i].y);
    text += wxString::Format(u"},'%s')", GetObjectIdText(waySystem));
    // The command is run even if nothing was merged, and its result is what the caller gets.
    return ExecuteCommandString(text, nullptr, 0, wxString());
}
