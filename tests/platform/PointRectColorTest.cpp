// Point arithmetic, rectangle edges, hit tests, intersection and combination, colour bytes.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/TColor.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

// Both scaling operators drop the fraction instead of rounding: 7 / 2 is 3.5 and becomes 3, and
// -3.5 becomes -3, where rounding down would give -4.
TEST(PointTest, ArithmeticWrapsAndScalesTowardZero) {
    EXPECT_EQ(wxPoint(7, -7) / 2.0f, wxPoint(3, -3));
    EXPECT_EQ(wxPoint(7, -7) * 0.5f, wxPoint(3, -3));
    // Integer sums and negation wrap in 32 bits: INT_MAX + 1 becomes INT_MIN, and INT_MIN, which
    // has no positive counterpart, negates to itself.
    EXPECT_EQ(wxPoint(INT_MAX, 0) + wxPoint(1, 0), wxPoint(INT_MIN, 0));
    EXPECT_EQ(-wxPoint(INT_MIN, 5), wxPoint(INT_MIN, -5));
    EXPECT_EQ(wxPoint(1, 2) - wxPoint(3, 5), wxPoint(-2, -3));

    wxPoint p(10, 20);
    p += wxPoint(1, 1);
    p -= wxPoint(0, 2);
    // The point is (11, 19) here after the sum and the difference, so scaling gives 16.5 and 28.5,
    // cut to 16 and 28.
    p *= 1.5f;
    EXPECT_EQ(p, wxPoint(16, 28));
    p /= 4.0f;
    EXPECT_EQ(p, wxPoint(4, 7));
    EXPECT_NE(p, wxPoint(4, 8));
}

TEST(PointTest, ScalingBeyondThirtyTwoBitsIsClamped) {
    // Scaled values are clamped rather than wrapped, since 1e33 fits a float but not an int.
    EXPECT_EQ(wxPoint(1000, -1000) * 1e30f, wxPoint(INT_MAX, INT_MIN));
    // A float division by zero gives infinity, which clamps like any other large value; 0 / 0
    // gives NaN, for which zero is expected.
    EXPECT_EQ(wxPoint(1, 1) / 0.0f, wxPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(wxPoint(0, 0) / 0.0f, wxPoint(0, 0)); // NaN
}

TEST(RectTest, EdgesCenterAndNormalize) {
    TRect r(10, 10, 5, 3);
    // The right and bottom edges are the last cells inside, so 10 + 5 - 1 is 14.
    EXPECT_EQ(r.GetRight(), 14);
    EXPECT_EQ(r.GetBottom(), 12);
    // Setting an edge keeps the position and changes the size: 19 - 10 + 1 is a width of 10, and a
    // bottom equal to the top leaves a height of 1.
    r.SetRight(19);
    r.SetBottom(10);
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 1);

    EXPECT_EQ(TRect(0, 0, 5, 5).GetCenter(), wxPoint(2, 2));
    // Half of a negative size is cut toward zero too, so -2.5 becomes -2.
    EXPECT_EQ(TRect(0, 0, -5, -5).GetCenter(), wxPoint(-2, -2));

    // Normalizing moves the position by the negative size and flips the sign, covering the same
    // area: x is 10 - 4 = 6 and y is 20 - 6 = 14.
    TRect n(10, 20, -4, -6);
    n.Normalize();
    EXPECT_EQ(n.GetPosition(), wxPoint(6, 14));
    EXPECT_EQ(n.GetSize(), std::make_pair(4, 6));

    n.Offset(wxPoint(1, -1));
    n.Offset(2, 2);
    EXPECT_EQ(n.GetPosition(), wxPoint(9, 15));
    EXPECT_FALSE(n.IsZero());
    EXPECT_TRUE(TRect().IsZero());
}

TEST(RectTest, ContainsIncludesTheFarBound) {
    const TRect r(10, 10, 5, 5);
    // The bound at position plus size counts as inside, one past GetRight: x = 15 passes although
    // the right edge is 14, and 16 is the first to fail.
    struct Case {
        wxPoint p;
        bool inside;
    } cases[] = {
        {{10, 10}, true}, {{15, 12}, true},  {{16, 12}, false}, {{9, 12}, false},
        {{12, 15}, true}, {{12, 16}, false}, {{15, 15}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(RectTest, ARectangleIsInsideWhenAllOfItIs) {
    const TRect outer(10, 10, 20, 20);
    // The outer rectangle reaches 30 on both axes, and an inner one may end exactly there: 25 + 5
    // passes, 26 + 5 and 15 + 16 fail.
    struct Case {
        TRect inner;
        bool inside;
    } cases[] = {
        {outer, true},
        {{15, 15, 5, 5}, true},
        {{25, 25, 5, 5}, true},
        {{26, 25, 5, 5}, false},
        {{9, 15, 5, 5}, false},
        {{15, 9, 5, 5}, false},
        {{15, 15, 5, 16}, false},
        // Far edges past the 32-bit range are compared, not wrapped.
        {{15, 15, 2147483647, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outer.Contains(c.inner), c.inside) << c.inner.x << "," << c.inner.y << " " << c.inner.width;
}

TEST(RectTest, TouchingRectanglesAreNearButDoNotIntersect) {
    const TRect a(0, 0, 10, 10), b(10, 0, 10, 10);
    // The first rectangle covers x from 0 to 9, so one starting at 10 shares no cell with it and
    // is near only with a distance of at least 1.
    EXPECT_FALSE(a.Intersects(b));
    EXPECT_TRUE(a.IsNear(b, 1));
    EXPECT_FALSE(a.IsNear(b, 0));
    EXPECT_TRUE(a.Intersects(TRect(9, 9, 1, 1)));
    EXPECT_TRUE(a.IsNear(TRect(5, 5, 2, 2), 0));
    EXPECT_FALSE(a.IsNear(TRect(11, 20, 2, 2), 1)); // near on x, far on y
}

TEST(RectTest, IntersectKeepsOverlapOrEmptiesSize) {
    TRect r(0, 0, 10, 10);
    // The overlap runs from the larger start to the smaller end: x from 5 to 10, y from 0 to 5.
    r.Intersect(TRect(5, -5, 10, 10));
    EXPECT_EQ(r.GetPosition(), wxPoint(5, 0));
    EXPECT_EQ(r.GetSize(), std::make_pair(5, 5));

    TRect d(0, 0, 10, 10);
    d.Intersect(TRect(20, 30, 5, 5));
    // Without an overlap the position still takes the larger start on each axis, and the size
    // becomes zero rather than negative.
    EXPECT_EQ(d.GetPosition(), wxPoint(20, 30));
    EXPECT_EQ(d.GetSize(), std::make_pair(0, 0));
}

TEST(RectTest, CombineBoundsNearRectanglesAndRefusesOthers) {
    // The second rectangle ends at y = 7, within the first one's height, so the bounding box grows
    // only in width.
    const TRect c = TRect::Combine(TRect(0, 0, 10, 10), TRect(10, 2, 10, 5), 1, false);
    EXPECT_EQ(c.GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(c.GetSize(), std::make_pair(20, 10));

    // Strict mode accepts this pair because the bounding box is the first rectangle itself.
    const TRect inner = TRect::Combine(TRect(0, 0, 10, 10), TRect(2, 2, 3, 3), 0, true);
    EXPECT_EQ(inner.GetSize(), std::make_pair(10, 10));

    try {
        // The gap of two cells exceeds the allowed distance of 1. FAIL is reached only when
        // nothing is thrown, so a missing exception cannot pass unnoticed.
        TRect::Combine(TRect(0, 0, 10, 10), TRect(12, 0, 10, 10), 1, false);
        FAIL() << "far rectangles combined";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "combined(a,b): a and b don't satisfy adjacency requirements "
                               "(are the coords normalized?)");
    }
    try {
        // The pair is near enough, but its bounding box is 20 by 15, or 300 cells, while the two
        // cover only 200, and strict mode refuses that growth.
        TRect::Combine(TRect(0, 0, 10, 10), TRect(10, 5, 10, 10), 1, true);
        FAIL() << "strict combination grew";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "combined(a,b): strict combination not available");
    }
}

TEST(ColorTest, SetStoresBytesInOrder) {
    TColor c;
    c.Set(1, 2, 3, 255);
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.green, 2);
    EXPECT_EQ(c.blue, 3);
    EXPECT_EQ(c.alpha, 255);
    // Checked at compile time: the four channels fill the type with no padding or further members.
    static_assert(sizeof(TColor) == 4);
}
