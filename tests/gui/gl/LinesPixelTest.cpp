// A batch of lines on the OpenGL device against the same segments drawn one by one: every
// pixel equal, with blending, overlaps in order and a batch larger than the one before.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "tests/graphics/gl/GLTestContext.h"

namespace {

constexpr int32_t kSize = 48;

class LinesTest : public GLTest {
protected:
    // A grey ground, then the segments blended over it, one call each or all in one; every
    // pixel of the target, bottom row first.
    std::vector<uint8_t> Draw(const std::vector<GuiLineSegment>& segments, float opacity, bool batched) {
        const auto target = Target(kSize, kSize);
        graphics.SetTargetSize(kSize, kSize);
        Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
        graphics.FillRect(TRect(0, 0, kSize, kSize), 0x404040, 1.0f);
        Device().SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
        if (batched)
            graphics.DrawLines(segments.data(), int32_t(segments.size()), opacity);
        else
            for (const GuiLineSegment& s : segments)
                graphics.DrawLine(s.x1, s.y1, s.x2, s.y2, s.color, opacity);
        std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
        target->ReadPixels(rgba.data(), 0, 0, kSize, kSize);
        Device().SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
        return rgba;
    }

    GuiGraphicsGL graphics{Device()};
};

// The dashes of a marquee, crossing lines of other colours, steep and shallow diagonals,
// reversed ends and a segment of no length.
std::vector<GuiLineSegment> Segments(int32_t copies) {
    std::vector<GuiLineSegment> segments;
    for (int32_t n = 0; n < copies; ++n) {
        const int32_t o = n % 8;
        for (int32_t x = 2; x < 42; x += 4)
            segments.push_back({x + o, 3 + o, x + 4 + o, 3 + o, (x / 4) % 2 ? 0x000000u : 0xFFFFFFu});
        segments.push_back({40, 2, 40, 40, 0x0000FF});
        segments.push_back({45, 44, 3, 20, 0x00FF00});
        segments.push_back({10, 45, 14, 1, 0xFF0000});
        segments.push_back({30, 30, 30, 30, 0xFFFF00});
        segments.push_back({44, 10, 1, 12, 0x00FFFF});
    }
    return segments;
}

int32_t LinesPixelCountDifferent(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int32_t different = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        different += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return different;
}

TEST_F(LinesTest, ABatchOfLinesEqualsTheSegmentsDrawnOneByOne) {
    struct Case {
        int32_t copies;
        float opacity;
    } cases[] = {{1, 1.0f}, {1, 0.6f}, {40, 0.35f}, {2, 1.0f}};
    for (const Case& c : cases) {
        const std::vector<GuiLineSegment> segments = Segments(c.copies);
        const std::vector<uint8_t> single = Draw(segments, c.opacity, false);
        const std::vector<uint8_t> batch = Draw(segments, c.opacity, true);
        const std::string where = std::to_string(c.copies) + " at " + std::to_string(c.opacity);
        const std::vector<uint8_t> ground = Draw({}, c.opacity, true);
        EXPECT_GT(LinesPixelCountDifferent(single, ground), 200) << where << ": the lines cover the ground";
        EXPECT_EQ(LinesPixelCountDifferent(batch, single), 0) << where;
    }
}

} // namespace
