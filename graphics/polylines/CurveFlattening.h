// Chains of cubic Bézier curves flattened into polylines with per-point colours, weights and
// segment lengths, with gradients along the line's length, drawn by the tessellator.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/polylines/TessTypes.h"

struct CurvePointBuffer {
    std::vector<TessPoint> points;
    std::vector<TessColor> colors;
    std::vector<double> weights;
    // Entry 0 is 0; entry i the distance from point i - 1 to point i.
    std::vector<double> lengths;
    int32_t count = 0;
    double totalLength = 0;

    // A point equal to the last one is ignored; no colour repeats the last (opaque black
    // first); weight 0 repeats the last (1.0 first).
    void AddPoint(TessPoint point, const TessColor* color, double weight);
};

struct LineGradient {
    enum Kind : uint8_t { COLOR_WITH_ALPHA = 1, COLOR = 2, ALPHA = 3, WEIGHT = 4 };
    struct Stop {
        double position = 0;
        uint8_t kind = COLOR_WITH_ALPHA;
        TessColor color;
        double weight = 0;
    };
    std::vector<Stop> stops;
    // 0: positions are fractions of the total length; 1: lengths.
    uint8_t unit = 0;
};

struct CurveSettings {
    const StrokeStyle* style = nullptr;
};

// The caller's starting buffer; it receives the flattened points.
struct CurveBufferRecord {
    bool doNotDraw = false;
    CurvePointBuffer buffer;
};

// Control points chained curve to curve (4, 7, 10, ... points).
void TessBezierChain(const TessPoint* controlPoints, const LineGradient* gradient, int32_t count,
                     const CurveSettings* settings, CurveBufferRecord* record);
void TessBezierChain(const TessPoint* controlPoints, const TessColor& color, double weight, int32_t count,
                     const CurveSettings* settings);
// Adds the inner points of one cubic curve (not its end points) to the buffer.
void FlattenBezier(CurvePointBuffer& buffer, const TessPoint* curve);
void ApplyGradient(CurvePointBuffer& buffer, const LineGradient& gradient);
