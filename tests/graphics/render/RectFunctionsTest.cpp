// Clipping of rectangles given by their edges.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/render/RectFunctions.h"

TEST(RectFunctions, EdgeRectanglesClipToTheirOverlap) {
    const struct Case {
        TEdgeRect a, b, out;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, true},
        {{5, 2, 20, 8}, {0, 0, 10, 10}, {5, 2, 10, 8}, true},
        {{-5, -5, 5, 5}, {-10, 0, 0, 10}, {-5, 0, 0, 5}, true},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, true},
        // Touching edges and apart: nothing in common.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, -1, -1}, false},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, -1, -1}, false},
        {{0, 0, 10, 10}, {30, 30, 40, 40}, {0, 0, -1, -1}, false},
        // An inverted rectangle has no area.
        {{10, 10, 0, 0}, {0, 0, 10, 10}, {0, 0, -1, -1}, false},
        // A width past 32 bits is still positive.
        {{INT32_MIN, 0, INT32_MAX, 10}, {INT32_MIN, 0, INT32_MAX, 10}, {INT32_MIN, 0, INT32_MAX, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        TEdgeRect out{7, 7, 7, 7};
        EXPECT_EQ(IntersectEdgeRects(out, c.a, c.b), c.overlap);
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
}
