// The canvas shape tools: what a left press and drag report, and that other input is ignored.
#include <gtest/gtest.h>

#include "editor/components/TCBoxTool.h"
#include "editor/components/TCPolygonTool.h"
#include "editor/components/TCPosTool.h"
#include "platform/Event.h"

namespace {

// The left flag says whether the left button is down during the event, which is what tells a drag
// from a free move.
struct Input {
    uint32_t type;
    int32_t x, y;
    bool left;
};

Input Press(int32_t x, int32_t y) {
    return {kEventLeftDown, x, y, true};
}
Input Drag(int32_t x, int32_t y) {
    return {kEventMouseMove, x, y, true};
}

// Returns what the tool's HandleEvent answers. The event lives only for this call.
bool Send(TTool& tool, const Input& input) {
    Event event(input.type);
    event.x = input.x;
    event.y = input.y;
    event.left = input.left;
    return tool.HandleEvent(&event);
}

TEST(ShapeTools, TheBoxSpansFromThePressToThePointerBothIncluded) {
    TCBoxTool tool(nullptr);
    int32_t calls = 0;
    tool.callback = [&] { ++calls; };
    for (const Input& input : {Press(10, 20), Drag(20, 22), Drag(30, 25)})
        EXPECT_TRUE(Send(tool, input));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tool.x, 10);
    EXPECT_EQ(tool.y, 20);
    // Both end pixels count: 30 - 10 + 1 = 21 and 25 - 20 + 1 = 6.
    EXPECT_EQ(tool.w, 21);
    EXPECT_EQ(tool.h, 6);
    Send(tool, Drag(5, 10));
    // Left of or above the press the size turns negative by the same sum, 5 - 10 + 1 = -4, while x
    // and y stay at the press. Code that uses the box must allow for negative sizes.
    EXPECT_EQ(tool.w, -4);
    EXPECT_EQ(tool.h, -9);
}

TEST(ShapeTools, TheChainGetsAPointForThePressAndEveryMove) {
    TCPolygonTool tool(nullptr);
    int32_t calls = 0;
    tool.callback = [&] { ++calls; };
    for (const Input& input : {Press(0, 0), Drag(10, 0), Drag(10, 10), Drag(0, 10)})
        Send(tool, input);
    // Each event adds one point and makes one call, the press included.
    EXPECT_EQ(calls, 4);
    ASSERT_EQ(tool.points.size(), 4u);
    EXPECT_EQ(tool.points[2], std::make_pair(10, 10));
}

TEST(ShapeTools, ThePositionFollowsThePointer) {
    TCPosTool tool(nullptr);
    wxPoint reported(0, 0);
    tool.callback = [&](const wxPoint& p) { reported = p; };
    Send(tool, Press(-5, 7));
    // Positions left of the origin are passed on as they are, not cut off at 0.
    EXPECT_EQ(reported.x, -5);
    EXPECT_EQ(reported.y, 7);
}

TEST(ShapeTools, OtherButtonsAndFreeMovesChangeNothing) {
    TCBoxTool box(nullptr);
    TCPolygonTool chain(nullptr);
    TCPosTool position(nullptr);
    int32_t calls = 0;
    box.callback = chain.callback = [&] { ++calls; };
    position.callback = [&](const wxPoint&) { ++calls; };
    for (const Input& input : {Input{kEventRightDown, 10, 10, false}, Input{kEventMouseMove, 12, 12, false},
                               Input{kEventMiddleDown, 3, 3, false}, Input{kEventLeftUp, 4, 4, false}}) {
        // The tools answer true even for input they ignore, so the result does not tell whether
        // anything changed.
        EXPECT_TRUE(Send(box, input));
        EXPECT_TRUE(Send(chain, input));
        EXPECT_TRUE(Send(position, input));
    }
    // All three tools share this counter, so 0 shows that none of them reported.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(chain.points.empty());
    EXPECT_EQ(box.w, 0);
}

} // namespace
