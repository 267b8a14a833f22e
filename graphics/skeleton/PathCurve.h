// A path in world space as cubic Bézier curves, measured so that points can be found by their
// distance along it. The vertices come three per path point: the handle before the point, the
// point, the handle after it. Curve i runs from point i through its after-handle and the next
// point's before-handle to point i + 1; a closed path has a last curve back to the first point.
#pragma once

#include <vector>

namespace spine {

class PathCurve {
public:
    // world: x, y of each vertex; vertexCount a multiple of three. Reuses its storage.
    void set(const float* world, int vertexCount, bool closed);
    bool empty() const { return curveCount_ == 0; }
    float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    // The point at a distance from the start and the direction of travel there, in radians.
    // A closed path wraps round; an open one goes on straight beyond its ends. With constant
    // speed the distance is measured along the curve; without, each curve takes an equal share
    // of the path's length and its parameter runs evenly over it.
    void pointAt(float distance, bool constantSpeed, float& x, float& y, float& angle) const;

private:
    static constexpr int segments = 32; // straight pieces per curve for measuring
    const float* controls(int curve) const { return &points_[size_t(curve) * 6]; }
    void evaluate(int curve, float t, float& x, float& y, float& angle) const;

    std::vector<float> points_;  // per curve its first three control points, then the end point
    std::vector<float> lengths_; // distance from the start to the end of each measuring piece
    int curveCount_ = 0;
    bool closed_ = false;
};

} // namespace spine
