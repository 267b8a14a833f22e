// The thickness table and the small vector helpers of the tessellator.
#include "graphics/polylines/TessTypes.h"

TessColor AverageColor(const TessColor& a, const TessColor& b) {
    return {0.5f * a.r + 0.5f * b.r, 0.5f * a.g + 0.5f * b.g, 0.5f * a.b + 0.5f * b.b, 0.5f * a.a + 0.5f * b.a};
}

void ThicknessForWeight(double w, double& t, double& R) {
    if (w < 0) return;
    // The fraction interpolates within a weight band, and from weight 1 upwards neighbouring bands
    // meet at their ends, so thickness has no jumps. Weight 2.5 gives t = 0.38 + 0.58 * 0.5 = 0.67
    // and R = 1.08.
    const double f = w - std::floor(w);
    if (w < 1) {
        t = 0.05, R = 0.768;
    } else if (w < 2) {
        t = 0.05 + 0.33 * f, R = 0.768 + 0.312 * f;
    } else if (w < 3) {
        t = 0.38 + 0.58 * f, R = 1.08;
    } else if (w < 4) {
        t = 0.96 + 0.48 * f, R = 1.08;
    } else if (w < 5) {
        t = 1.44 + 0.46 * f, R = 1.08;
    } else if (w < 6) {
        t = 1.9 + 0.6 * f, R = 1.08;
    } else {
        t = 2.5 + 0.5 * (w - 6), R = 1.08;
    }
}

void ScaledThickness(double weight, const StrokeStyle& style, double& t, double& R) {
    // These defaults survive for a negative weight, which the table skips, so the outputs are set
    // in every case.
    t = 1;
    R = 0;
    ThicknessForWeight(weight, t, R);
    if (style.scaleFade && !style.keepBandFade) R *= style.fadeFactor;
}

TessPoint Normalized(TessPoint a) {
    const double length = Length(a);
    return length > kTessEpsilon ? a * (1 / length) : a;
}
