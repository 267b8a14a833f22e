// The painted control's scroll clamping and coordinate conversion.
#include <gtest/gtest.h>

#include "graphics/render/TPaintControl.h"

namespace {

// Exercises scrolling through a subclass that adds nothing to TPaintControl. The view size and
// scroll area together set how far a control may scroll, so the tests set these before checking
// positions.
class Control : public TPaintControl {};

TEST(TPaintControl, ScrollIsClampedToTheArea) {
    Control c;
    EXPECT_TRUE(c.GetFirstFlag());
    EXPECT_FALSE(c.GetSecondFlag());
    c.ResetToSize(1024, 768);
    c.SetScrollArea(TRect(0, 0, 2048, 768), 2048, 768);
    c.ScrollX(1500);
    // The furthest scroll is the area less the view: 2048 - 1024 = 1024.
    EXPECT_EQ(c.GetScrollPosition().x, 1024);
    c.ScrollX(-20);
    EXPECT_EQ(c.GetScrollPosition().x, 0);
    c.ScrollX(10.75f);
    EXPECT_FLOAT_EQ(c.GetScrollPositionF().x, 10.75f);
    // The fraction is kept in the float position and dropped from the integer one.
    EXPECT_EQ(c.GetScrollPosition().x, 10);
    c.SetViewSize(3000, 768); // wider than the area
    c.ScrollX(500);
    EXPECT_EQ(c.GetScrollPosition().x, 0);
}

TEST(TPaintControl, ScrollAreaOutsideTheContentIsReset) {
    Control c;
    c.ResetToSize(1024, 768);
    c.SetScrollArea(TRect(-10, 0, 5000, 768), 3000, 768);
    const TRect& area = c.GetScrollArea();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.width, 3000);
    EXPECT_EQ(area.height, 768);
    EXPECT_EQ(c.GetContentSize(), wxPoint(3000, 768));
}

TEST(TPaintControl, SettingTheAreaClampsTheCurrentScroll) {
    Control c;
    c.ResetToSize(100, 100);
    c.SetScrollPosition(wxPoint(0, 400));
    // The scroll of 400 is cut to 300 - 100 = 200.
    EXPECT_EQ(c.SetScrollArea(TRect(0, 0, 100, 300), 100, 300), 200);
}

TEST(TPaintControl, ViewToContent) {
    Control c;
    c.SetScrollPosition(wxPoint(100, 0));
    c.SetViewOffset(0, 20);
    // Scroll is added and the view offset subtracted: 500 + 100 and 300 - 20.
    EXPECT_EQ(c.ViewToContent(wxPoint(500, 300)), wxPoint(600, 280));
}

} // namespace
