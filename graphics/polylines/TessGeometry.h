// Geometry shared by the tessellator's builders: line crossings and circular arcs.
#pragma once

#include <cstdint>

#include "graphics/polylines/TessTypes.h"

class TessVertexList;

enum LineCrossing : int32_t {
    CROSSING_PARALLEL = 0,
    CROSSING_WITHIN_BOTH = 1,
    CROSSING_COINCIDENT = 2,
    CROSSING_OUTSIDE_FIRST = 3,
    CROSSING_OUTSIDE_SECOND = 4,
    CROSSING_OUTSIDE_BOTH = 5,
};

// The line p1-p2 against the line p3-p4; ua and ub are the crossing's parameters along each.
int32_t IntersectLines(TessPoint p1, TessPoint p2, TessPoint p3, TessPoint p4, TessPoint& at, double& ua,
                       double& ub);
// Angular step of round joints and caps, coarser for wider lines.
double RoundStepAngle(double t, double R);
// The arc from vector a to vector b (the short way) around centre, as vertex pairs of a strip
// appended to the list: the rim at r1 in the inner colour, then the apex or the point at r2.
void EmitArcSpan(TessVertexList& list, TessPoint centre, const TessColor& inner, const TessColor& outer, TessPoint a,
                 TessPoint b, double step, double r1, double r2, bool skipEnds, const TessPoint* apex);
void EmitArc(TessVertexList& list, TessPoint centre, const TessColor& inner, const TessColor& outer, double step,
             double startAngle, double endAngle, double r1, double r2, bool skipEnds, const TessPoint* apex);
