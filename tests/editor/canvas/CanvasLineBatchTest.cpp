// The canvas's line batch: alpha changes draw what came before, and a line with more dashes
// than a batch holds is drawn in parts that keep every dash and its colour in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/canvas/CanvasLineBatch.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

size_t Segments(const std::string& call) {
    return size_t(std::count(call.begin(), call.end(), '/'));
}

TEST(CanvasLineBatch, AlphaChangesAndVeryLongLinesDrawInParts) {
    RecordingGraphics graphics;
    CanvasLineBatch batch;
    batch.SetAlpha(0.5f);
    batch.Add(0, 0, 8, 0, 1, 2, true);
    batch.SetAlpha(0.5f);
    batch.Add(0, 1, 3, 1, 1, 2, true);
    EXPECT_TRUE(graphics.calls.empty()) << "the same alpha keeps gathering";
    batch.SetAlpha(1.0f);
    batch.Add(0, 2, 1, 2, 3, 4, false);
    batch.Draw();
    batch.Draw();
    EXPECT_EQ(graphics.calls,
              (std::vector<std::string>{"lines 0,0 4,0/1 4,0 8,0/2 0,1 3,1/1 0.5", "lines 0,2 1,2/3 1"}));

    graphics.calls.clear();
    constexpr size_t kDashes = 70000;
    batch.Add(0, 0, float(kDashes * 4), 0, 1, 2, true);
    batch.Draw();
    ASSERT_EQ(graphics.calls.size(), 2u);
    EXPECT_EQ(Segments(graphics.calls[0]) + Segments(graphics.calls[1]), kDashes);
    EXPECT_EQ(graphics.calls[0].rfind("lines 0,0 4,0/1 4,0 8,0/2 ", 0), 0u);
    // The second part goes on with an even dash, in the first colour.
    const std::string& second = graphics.calls[1];
    const size_t firstEnd = second.find(' ', second.find(' ', 6) + 1);
    EXPECT_EQ(second.substr(firstEnd - 2, 2), "/1") << second.substr(0, 40);
    EXPECT_EQ(Segments(graphics.calls[0]) % 2, 0u);
}

} // namespace
