// PolygonGeometry: flat point lists split into polygons by the separator point, and the
// geometric questions of path finding, hit tests and the editor's canvas tools.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/PolygonFunctions.h" // SplitPolygons: one definition for both layers
#include "platform/TRect.h"
#include "platform/wxPoint.h"

using TPointList = std::vector<wxPoint>;
using TPolygonList = std::vector<TPointList>;

inline constexpr int32_t kDividingCoordinate = -10000;

struct TTrianglePoint {
    double x;
    double y;
};

struct TTriangle {
    TTrianglePoint a;
    TTrianglePoint b;
    TTrianglePoint c;
    double area = 0.0; // twice the signed area, truncated, times 0.5
    bool hasArea = false;
};

void JoinPolygons(const TPolygonList& polygons, TPointList& flat);
int32_t GetFlatPointIndex(const TPolygonList& polygons, int32_t count, int32_t start);
// Whole degrees 0..359: 0 right, 90 up (y grows downward), 180 left, 270 down.
int32_t DirectionFromVector(float dx, float dy);
TRect GetBoundingRect(const TPointList& points);
TRect GetPolygonsBoundingRect(const TPolygonList& polygons);
double DotProduct(float x1, float y1, float x2, float y2);
// Even-odd scan line; the boundary counts as outside.
bool IsPointInPolygon(const wxPoint& point, const TPointList& polygon);
// An odd number of containing polygons: polygons inside polygons are holes.
bool IsPointInPolygons(const wxPoint& point, const TPolygonList& polygons);
bool SegmentsIntersect(const wxPoint& a, const wxPoint& b, const wxPoint& c, const wxPoint& d);
int32_t CountSegmentCrossings(const wxPoint& a, const wxPoint& b, const TPointList& polygon);
bool SegmentCrossesPolygon(const wxPoint& a, const wxPoint& b, const TPointList& polygon);
bool SegmentCrossesPolygons(const wxPoint& a, const wxPoint& b, const TPolygonList& polygons);
bool IsPointInTriangle(TTriangle& triangle, const wxPoint& point);
wxPoint ProjectPointOnLine(const wxPoint& a, const wxPoint& b, const wxPoint& p);
bool IsPointInSegmentBox(const wxPoint& a, const wxPoint& b, const wxPoint& p);
int32_t Orientation(const wxPoint& a, const wxPoint& b, const wxPoint& c);
int32_t FindPointHandle(const wxPoint& point, const TPointList& points, int32_t size, int32_t offset);
bool FindPolygonPointHandle(const wxPoint& point, const TPolygonList& polygons, int32_t& polygonIndex,
                            int32_t& pointIndex, int32_t size, int32_t offset);
wxPoint GetPolygonPoint(const TPolygonList& polygons, int32_t polygonIndex, int32_t pointIndex);
bool FindEdgeNearPoint(const wxPoint& point, const TPointList& polygon, int32_t& insertIndex, wxPoint& onEdge);
bool FindPolygonEdgeNearPoint(const wxPoint& point, const TPolygonList& polygons, int32_t& polygonIndex,
                              int32_t& insertIndex, wxPoint& onEdge);
int32_t FindRectIndex(const wxPoint& point, const std::vector<TRect>& rects);
