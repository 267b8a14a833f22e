// Stroke coverage of the tessellator against cairo's anti-aliased stroke of the same
// polyline: the triangles are rasterised here with alpha blending, and drawn through the
// OpenGL device (Mesa's llvmpipe), and each result is compared pixel by pixel.
#include "graphics/polylines/PolylineTessellator.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "graphics/ProjectionFunctions.h"
#include "graphics/TBuffer.h"
#include "graphics/TShader.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "tests/glcontext/GLTestWindow.h"
#include "graphics/polylines/TessRenderHost.h"
#include "graphics/polylines/TessVertexList.h"


namespace {

// Both renderings and the reference share this canvas, so coverage arrays can be compared index by
// index. Points in kCases must leave room for half the stroke and its caps inside it.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Runs the reference script through the shell and reads one line of hex digits per row, two digits
// per pixel, scaled to 0 to 1. The arguments go in a fixed order: size, weight, join, cap, then
// the points.
std::vector<double> CairoCoverage(const std::vector<TessPoint>& points, double weight, const char* join,
                                  const char* cap) {
    std::string command = QEL_SYSTEM_PYTHON " '" QEL_POLYLINE_TEST_DIR "/stroke_reference.py' " +
                          std::to_string(kWidth) + " " + std::to_string(kHeight) + " " + std::to_string(weight) + " " +
                          join + " " + cap;
    for (const TessPoint& p : points) command += " " + std::to_string(p.x) + " " + std::to_string(p.y);
    std::vector<double> coverage;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return coverage;
    // A row is 192 digits plus a newline and the terminating zero, so it fits and each fgets call
    // reads a whole one.
    char line[kWidth * 2 + 8];
    while (std::fgets(line, sizeof line, pipe))
        for (int x = 0; x + 1 < kWidth * 2 + 1 && line[x] != '\n' && line[x]; x += 2)
            coverage.push_back(std::stoi(std::string(line + x, 2), nullptr, 16) / 255.0);
    pclose(pipe);
    return coverage;
}

// Source-over blending of every triangle's interpolated alpha, sampled at pixel centres.
std::vector<double> Rasterise(const TessVertexList& list) {
    std::vector<double> coverage(kWidth * kHeight, 0);
    // The bound t + 2 ignores an incomplete triangle at the end.
    for (int32_t t = 0; t + 2 < list.count; t += 3) {
        const TessPoint a = list.GetPoint(t), b = list.GetPoint(t + 1), c = list.GetPoint(t + 2);
        const double alpha[3] = {list.GetColor(t).a, list.GetColor(t + 1).a, list.GetColor(t + 2).a};
        // Twice the signed area. The weights below are divided by it, so its sign cancels and
        // triangles of either winding are filled; triangles taken from strips alternate in
        // winding.
        const double area = Cross(b - a, c - a);
        // Slivers without area would divide by nearly zero, and they cover no pixel centre.
        if (std::fabs(area) < 1e-12) continue;
        // The bounding box is clipped to the canvas, which keeps the index into coverage in range.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))),
                  x1 = std::min(kWidth - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))),
                  y1 = std::min(kHeight - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const TessPoint p{x + 0.5, y + 0.5};
                // Barycentric weights of the pixel centre. They add up to 1, and a negative one
                // puts the centre outside the triangle.
                const double wa = Cross(b - p, c - p) / area, wb = Cross(c - p, a - p) / area, wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const double src = wa * alpha[0] + wb * alpha[1] + wc * alpha[2];
                double& dst = coverage[size_t(y) * kWidth + x];
                // The same formula as the alpha blending of the OpenGL test: 0.5 over 0.5 gives
                // 0.75, and the result cannot exceed 1.
                dst = src + dst * (1 - src);
            }
        }
    }
    return coverage;
}

// jointStyle and join, and likewise capCode and cap, state one setting twice, for the tessellator
// and for cairo. They must be changed together or the two pictures differ by design.
struct StrokeCase {
    const char* name;
    std::vector<TessPoint> points;
    double weight;
    uint8_t jointStyle;
    const char* join;
    uint8_t capCode;
    const char* cap;
};

// Both tests run the whole table, so a new case is checked by the software rasteriser and by
// OpenGL.
const StrokeCase kCases[] = {
    {"straight", {{10, 20}, {85, 44}}, 5, JOINT_BEVEL, "bevel", CAP_BUTT, "butt"},
    {"zigzag bevel", {{8, 50}, {30, 12}, {52, 50}, {88, 20}}, 5, JOINT_BEVEL, "bevel", CAP_ROUND, "round"},
    {"right angle miter", {{12, 12}, {70, 12}, {70, 54}}, 7, JOINT_MITER, "miter", CAP_SQUARE, "square"},
    {"gentle curve", {{6, 40}, {26, 30}, {46, 26}, {66, 28}, {86, 36}}, 6, JOINT_ROUND, "round", CAP_BUTT, "butt"},
    // Strip runs on both sides of a corner run, meeting at segment midpoints.
    {"straight parts around a corner", {{6, 50}, {20, 50}, {34, 50}, {48, 50}, {60, 20}, {74, 20}, {88, 20}}, 5,
     JOINT_BEVEL, "bevel", CAP_ROUND, "round"},
};

// White at full alpha makes a pixel's red value on a black background equal to its coverage. The
// list is only collected here; the OpenGL test draws it afterwards.
TessVertexList Tessellate(const StrokeCase& c) {
    TessVertexList list;
    StrokeOutput output;
    output.collectOnly = true;
    output.vertexList = &list;
    StrokeStyle style;
    style.output = &output;
    style.jointStyle = c.jointStyle;
    style.capCode = c.capCode;
    const TessColor white{1, 1, 1, 1};
    TessPolyline(c.points.data(), white, c.weight, int32_t(c.points.size()), &style);
    return list;
}

// Both arrays must have the same size, and the reference must contain some ink because its sum is
// the divisor.
void ExpectCoverageLike(const std::vector<double>& ours, const std::vector<double>& reference, const char* name) {
    double sumOurs = 0, sumReference = 0, difference = 0;
    int wrongPixels = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        sumOurs += ours[i];
        sumReference += reference[i];
        difference += std::fabs(ours[i] - reference[i]);
        wrongPixels += std::fabs(ours[i] - reference[i]) > 0.5;
    }
    // Ink within 5 %, and the differences confined to a few edge pixels.
    EXPECT_NEAR(sumOurs / sumReference, 1, 0.05) << name;
    // Catches a stroke that is shifted: its total ink would still match, but the differences of
    // the separate pixels add up.
    EXPECT_LT(difference / sumReference, 0.08) << name;
    // At most seven pixels may be off by more than half.
    EXPECT_LT(wrongPixels, 8) << name;
}

TEST(StrokeCoverageTest, MatchesCairoWithinTolerance) {
    for (const StrokeCase& c : kCases) {
        const std::vector<double> reference = CairoCoverage(c.points, c.weight, c.join, c.cap);
        // 96 * 64 = 6144 values are expected. Stopping here keeps ExpectCoverageLike from reading
        // past a short reference when the script did not run.
        ASSERT_EQ(reference.size(), size_t(kWidth * kHeight)) << "python3-cairo missing?";
        ExpectCoverageLike(Rasterise(Tessellate(c)), reference, c.name);
    }
}

// The renderer's share of drawing a vertex list: the colour program and a vertex buffer.
class ColorHost : public TessRenderHost {
public:
    // The shader and the buffer come from the device, so the device must outlive them.
    explicit ColorHost(TGraphicsSubSystem& device)
        : shader(device.CreateShader()), vertices(device.CreateBuffer(false, true, 0)) {
        shader->LoadFile("color2.bin");
    }
    TShader* ActivateColorShader() override {
        shader->Bind();
        // Passing kHeight before 0 puts y = 0 at the top, as in the cairo picture. The matrix is
        // set after Bind because it belongs to the bound program.
        shader->SetMatrix4v("mvp_mat", MakeOrthoProjection(0, kWidth, kHeight, 0).m);
        return shader.get();
    }
    // The collected lists hold plain triangles, which are drawn without strip indices, so there is
    // nothing to extend.
    void ExtendStripIndices(int32_t) override {}
    // One buffer is enough, as each case is drawn and read back before the next one fills it.
    TBuffer* NextVertexBuffer() override { return vertices.get(); }
    std::unique_ptr<TShader> shader;
    std::unique_ptr<TBuffer> vertices;
};

TEST(StrokeCoverageTest, DrawnThroughOpenGLMatchesCairo) {
    GLTestWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({kWidth, kHeight, "strokes"}, error)) << error;
    {
        // Kept in an inner block so that the device is destroyed while the window is still open.
        TGraphicsSubSystemGL device;
        SetGraphicsSubSystem(&device);
        SetApplicationWindow(window.Window());
        ASSERT_TRUE(device.Init(kWidth, kHeight, kWidth, kHeight));
        ColorHost host(device);
        ASSERT_TRUE(host.shader->IsValid());
        SetTessRenderHost(&host);
        device.BindDefaultFramebuffer();
        device.SetViewport(0, 0, kWidth, kHeight);
        for (const StrokeCase& c : kCases) {
            // Each case starts from opaque black; ink left by the case before would count as
            // coverage.
            device.SetClearColor(0, 0, 0, 1);
            device.Clear(false);
            Tessellate(c).Draw();
            std::vector<uint8_t> rgb(kWidth * kHeight * 3);
            ASSERT_TRUE(device.ReadPixels(0, 0, kWidth, kHeight, rgb.data()));
            std::vector<double> ours(kWidth * kHeight);
            // The pixels arrive with the bottom row first, so y = 0 takes row 63. The factor 3
            // steps over whole RGB pixels and lands on red.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) ours[size_t(y) * kWidth + x] = rgb[size_t((kHeight - 1 - y) * kWidth + x) * 3] / 255.0;
            ExpectCoverageLike(ours, CairoCoverage(c.points, c.weight, c.join, c.cap), c.name);
        }
        // The host and the device are locals, so the global pointers are cleared before they go
        // out of scope. The shader and the buffer are released while the device still exists.
        SetTessRenderHost(nullptr);
        host.shader.reset();
        host.vertices.reset();
        SetGraphicsSubSystem(nullptr);
        SetApplicationWindow(nullptr);
    }
}

} // namespace
