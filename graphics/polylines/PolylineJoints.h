// The exact geometry of the tessellator: one segment with its caps, and a joint of three
// points (miter, bevel or round) with its fade bands and the handling of segments shorter
// than the line is wide.
#pragma once

#include <cstdint>

#include "graphics/polylines/TessTypes.h"
#include "graphics/polylines/TessVertexList.h"

struct JointPointRecord {
    TessPoint M;  // joint point to the outer crossing of the core edges
    TessPoint Mf; // matching extension of the fade edge
    TessPoint T;
    TessPoint Rv;
    TessPoint S; // step vector
    TessPoint T1;
    TessPoint Rv1;
    double t = 0;
    double R = 0;
    bool coreDegenerate = false;
    bool fadeDegenerate = false;
    bool keepPrecedingWhole = false;
    TessPoint Dc;
    TessPoint Df;
    double q = 0;
    bool fadeFullyDegenerate = false;
    uint8_t style = 0;
};

struct JointWorkRecord {
    TessPoint P0, P1, P2;
    TessColor C0, C1, C2;
    double W0 = 0, W1 = 0, W2 = 0;
    TessPoint capStart;
    TessPoint capEnd;
    JointPointRecord records[3];
    TessVertexList out;

    // P0 = P1, P1 = P2 and the same for colours and weights.
    void Shift();
};

constexpr uint8_t kStrokeCapStyle = 255;

// The segment P0-P1; lastCapStyle 255 takes the stroke style's cap.
void TessSegment(JointWorkRecord& work, const StrokeStyle& style, bool capFirst, bool capLast, uint8_t lastCapStyle);
// The joint at P1; 1 when joint geometry was built, 0 when it fell back to segments.
int32_t TessJoint(JointWorkRecord& work, StrokeStyle& style, bool capFirst, bool capLast);
