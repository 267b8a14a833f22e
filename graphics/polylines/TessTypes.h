// Values of the polyline tessellator: points, colours, the stroke style, its output and the
// run flags, and the weight-to-thickness table.
#pragma once

#include <cmath>
#include <cstdint>

class TessVertexList;

struct TessPoint {
    double x = 0;
    double y = 0;
};

inline TessPoint operator+(TessPoint a, TessPoint b) { return {a.x + b.x, a.y + b.y}; }
inline TessPoint operator-(TessPoint a, TessPoint b) { return {a.x - b.x, a.y - b.y}; }
inline TessPoint operator-(TessPoint a) { return {-a.x, -a.y}; }
inline TessPoint operator*(TessPoint a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(TessPoint a, TessPoint b) { return a.x * b.x + a.y * b.y; }
inline double Cross(TessPoint a, TessPoint b) { return a.x * b.y - a.y * b.x; }
inline double Length(TessPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline TessPoint Midpoint(TessPoint a, TessPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
// (-y, x)
inline TessPoint Perpendicular(TessPoint a) { return {-a.y, a.x}; }

// Red, green, blue, alpha in 0..1.
struct TessColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

inline TessColor Transparent(TessColor c) {
    c.a = 0;
    return c;
}
// 0.5 a + 0.5 b per channel.
TessColor AverageColor(const TessColor& a, const TessColor& b);

enum TessJointStyle : uint8_t { JOINT_MITER = 0, JOINT_BEVEL = 1, JOINT_ROUND = 2 };
enum TessCapStyle : uint8_t { CAP_BUTT = 0, CAP_ROUND = 1, CAP_SQUARE = 2, CAP_OUTSET = 3 };

struct StrokeOutput {
    bool outlineTriangles = false;
    uint8_t unused = 0;
    bool collectOnly = false;
    TessVertexList* vertexList = nullptr;
};

struct StrokeStyle {
    StrokeOutput* output = nullptr;
    uint8_t jointStyle = JOINT_MITER;
    // Units digit: the cap style; tens: 0 both ends, 10 first only, 20 last only, 30 neither.
    uint8_t capCode = CAP_BUTT;
    bool scaleFade = false;
    double fadeFactor = 0;
    bool keepCapFade = false;
    bool keepBandFade = false;
};

struct StrokeRunFlags {
    bool oneColor = false;
    bool oneWeight = false;
    bool skipFirstCap = false;
    bool skipLastCap = false;
    bool startsMidSegment = false;
    bool endsMidSegment = false;
    // Entry i: the length from point i-1 to point i; none means computed.
    const double* segmentLengths = nullptr;
};

constexpr double kTessEpsilon = 1e-11;
constexpr double kThinLine = 1.6;

// Core half-width t and fade width R of a weight; a negative weight leaves both unchanged.
void ThicknessForWeight(double weight, double& t, double& R);
// The table values with the fade scaling of the style applied.
void ScaledThickness(double weight, const StrokeStyle& style, double& t, double& R);
// The unit vector of a, or a itself when its length is not above the epsilon.
TessPoint Normalized(TessPoint a);
