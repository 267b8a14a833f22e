// TWayScaleTable: barycentric weights of a scale triangle.
#include "data/game/TWayScaleTable.h"

// Gives corners 1 and 2 their barycentric weights: twice the signed area opposite the corner, over
// twice the triangle's signed area. The winding cancels out, and the area must not be zero.
bool TScaleTriangle::GetWeights(const wxPoint& p, double& w1, double& w2) const {
    const int64_t n1 =
        (int64_t(x0) - x2) * p.y + (int64_t(y2) - y0) * p.x + int64_t(y0) * x2 - int64_t(x0) * y2;
    const int64_t n2 =
        (int64_t(y0) - y1) * p.x + (int64_t(x1) - x0) * p.y + int64_t(x0) * y1 - int64_t(y0) * x1;
    const float twiceArea = 2.0f * area;
    w1 = static_cast<float>(n1) / twiceArea;
    w2 = static_cast<float>(n2) / twiceArea;
    const double w0 = 1.0f - static_cast<float>(w1) - static_cast<float>(w2);
    return w0 >= 0 && w1 >= 0 && w2 >= 0;
}
