// The canvas status labels: texts that follow the paint box's notifications, faulty
// translations that fall back to the key, and labels destroyed before their paint box.
#include <gtest/gtest.h>

#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/objects/LanguageTexts.h"

namespace {

// The labels are checked against a real paint box: each label picks its mode from an event name,
// and its text is read after the box's zoom, view or position has changed. Language texts are
// shared by the whole process, so SetUp registers the formats before a test creates its labels and
// TearDown clears them for the tests that follow.
class EventLabelCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanguageText("CurrentZoom%d", "%d%%");
        SetLanguageText("CurrentCursorPosition%d%d", "(%d,%d)");
    }
    void TearDown() override { ClearLanguageTexts(); }
    TPaintBox box;
};

TEST_F(EventLabelCtrlTest, TextsFollowTheirEventsOnly) {
    EventLabelCtrl zoom(&box, u"ZoomChanged"), cursor(&box, u"CursorPositionChanged"),
        position(&box, u"PositionChanged"), none(&box, u"None");
    // Zoom and cursor labels have a text from construction on, before any notification; the
    // position label starts empty.
    EXPECT_EQ(zoom.GetText(), "100%");
    EXPECT_EQ(cursor.GetText(), "(0,0)");
    EXPECT_EQ(position.GetText(), "");
    box.SetZoom(2.5f);
    EXPECT_EQ(zoom.GetText(), "250%");
    EXPECT_EQ(cursor.GetText(), "(0,0)");
    Event move(kEventMouseMove);
    move.x = 24, move.y = 68;
    // At zoom 2 without scroll the mouse position is halved: (24, 68) becomes (12, 34) on the
    // canvas.
    box.SetView(0, 0, 2.0f);
    box.HandleEvent(&move);
    EXPECT_EQ(cursor.GetText(), "(12,34)");
    struct Case {
        // Only the pair (-1, -1) means no position; a single -1 is an ordinary coordinate.
        float x, y;
        const char* text;
    } cases[] = {{12, 34, "(12,34)"}, {-1, -1, ""}, {-1, 5, "(-1,5)"}};
    for (const Case& c : cases) {
        box.NotifyPositionChanged({c.x, c.y});
        EXPECT_EQ(position.GetText(), c.text);
    }
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetMode(), 0);
}

TEST_F(EventLabelCtrlTest, ATranslationWithOtherConversionsFallsBackToTheKey) {
    // Here the conversion has the wrong type, in the next text the wrong number. Both are refused,
    // and the values are put into the key itself, so 200 gives CurrentZoom200.
    SetLanguageText("CurrentZoom%d", "Zoom %s");
    SetLanguageText("CurrentCursorPosition%d%d", "x=%d");
    EventLabelCtrl zoom(&box, u"ZoomChanged"), cursor(&box, u"CursorPositionChanged");
    box.SetZoom(2.0f);
    EXPECT_EQ(zoom.GetText(), "CurrentZoom200");
    Event move(kEventMouseMove);
    move.x = 3, move.y = 4;
    box.SetView(0, 0, 1.0f);
    box.HandleEvent(&move);
    EXPECT_EQ(cursor.GetText(), "CurrentCursorPosition34");
}

TEST_F(EventLabelCtrlTest, ALabelDestroyedFirstIsNotNotifiedAfterwards) {
    auto* label = new EventLabelCtrl(&box, u"ZoomChanged");
    delete label;
    // A label still registered would be called here after its deletion.
    box.SetZoom(3.0f);
    // The name differs only in the case of one letter and is not recognised.
    EventLabelCtrl unknown(&box, u"Zoomchanged");
    EXPECT_EQ(unknown.GetMode(), 0);
}

TEST_F(EventLabelCtrlTest, ALabelMayOutliveItsPaintBox) {
    auto* own = new TPaintBox;
    EventLabelCtrl label(own, u"ZoomChanged");
    own->SetZoom(1.5f);
    // The label's destructor runs after this, at the end of the scope, and must not reach for the
    // deleted box.
    delete own;
    EXPECT_EQ(label.GetText(), "150%");
}

} // namespace
