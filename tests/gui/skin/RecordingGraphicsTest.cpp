// The recording back end that the toolkit's and the editor's drawing tests compare against:
// a batch of lines is one call that carries every segment in order with its colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/skin/RecordingGraphics.h"

namespace {

TEST(RecordingGraphics, ABatchOfLinesIsOneCallWithEverySegment) {
    RecordingGraphics recording;
    GuiGraphics* graphics = GetGuiGraphics();
    ASSERT_EQ(graphics, &recording);
    const GuiLineSegment segments[] = {{0, 0, 4, 0, 0xFFFFFF}, {4, 0, 8, 0, 0}, {8, -1, 8, 3, 0x0000FF}};
    graphics->DrawLines(segments, 3, 0.5f);
    graphics->DrawLines(segments, 0, 1.0f);
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"lines 0,0 4,0/16777215 4,0 8,0/0 8,-1 8,3/255 0.5", "lines 1"}));
}

} // namespace
