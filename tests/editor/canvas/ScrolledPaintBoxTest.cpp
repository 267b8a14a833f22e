// The scrolled paint box: bars and pages that follow the view, fit, the zoom rescaled by a
// resize, bar moves that reach every listener but the box itself, and bars drawn with their
// skins in a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TScrolledPaintBox.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinSheet.h"
#include "gui/widgets/ScrollBar.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/platform/TempFolder.h"

namespace {

// Holds a box that stands alone, outside any window; its size, canvas size and view are set by
// each test.
class ScrolledPaintBoxTest : public ::testing::Test {
protected:
    // Asks GetView for the zoom alone and passes null for the two scroll values.
    float Zoom() {
        float z = 0;
        box.GetView(nullptr, nullptr, &z);
        return z;
    }

    // Declared before the box, so the settings scope is in place when the box is built and is left
    // only after the box is gone.
    CanvasSettingsScope settings;
    TScrolledPaintBox box;
};

TEST_F(ScrolledPaintBoxTest, BarsAndPagesFollowTheCanvas) {
    box.SetSize(400, 300);
    box.SetCanvasSize(1000, 500);
    ASSERT_TRUE(box.IsVerticalBarShown());
    ASSERT_TRUE(box.IsHorizontalBarShown());
    // With both bars shown, a page is the view less 16 pixels for the other bar: 400 - 16 = 384
    // across and 300 - 16 = 284 down. The totals are the canvas size at zoom 1.
    EXPECT_EQ(box.GetHorizontalBar()->visible, 384);
    EXPECT_EQ(box.GetHorizontalBar()->total, 1000);
    EXPECT_EQ(box.GetVerticalBar()->visible, 284);
    EXPECT_EQ(box.GetVerticalBar()->total, 500);
    // A 100 x 100 canvas fits the 400 x 300 view, so both bars have to go again.
    box.SetCanvasSize(100, 100);
    EXPECT_FALSE(box.IsVerticalBarShown());
    EXPECT_FALSE(box.IsHorizontalBarShown());
}

TEST_F(ScrolledPaintBoxTest, AutomaticZoomFitsALargeCanvas) {
    // The setting is switched on before the canvas gets its size, because it is SetCanvasSize that
    // does the fit here.
    settings.SetBool(u"General/AutoZoomPaintBox", true);
    NoticeRecorder recorder;
    box.AddListener(&recorder);
    box.SetSize(400, 300);
    box.SetCanvasSize(1000, 500);
    // The tighter direction decides: 400 / 1000 = 0.4 against 300 / 500 = 0.6. At 0.4 the canvas
    // takes 400 x 200, so no bar is needed.
    EXPECT_FLOAT_EQ(Zoom(), 0.4f);
    EXPECT_FALSE(box.IsVerticalBarShown());
    EXPECT_FALSE(box.IsHorizontalBarShown());
    // Listeners hear of the fit once, although the size and the canvas size were set in two calls.
    EXPECT_EQ(recorder.Count(kEventZoomChanged), 1);
}

TEST_F(ScrolledPaintBoxTest, FitOfACanvasWithoutSizeKeepsTheZoom) {
    settings.SetBool(u"General/AutoZoomPaintBox", true);
    // A view with no width would give a fit of 0, so the zoom has to stay at 1.
    box.SetSize(0, 300);
    box.SetCanvasSize(1000, 500);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    box.SetSize(400, 300);
    box.SetView(0, 0, 2.0f);
    // An empty canvas offers nothing to divide by; the zoom of 2 set just before goes to 1.
    box.SetCanvasSize(0, 0);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    EXPECT_FALSE(box.IsHorizontalBarShown());
}

TEST_F(ScrolledPaintBoxTest, ResizeRescalesTheZoom) {
    struct Case {
        int32_t width, height;
        // The width alone sets the factor: 800 / 400 = 2 although the height grows only by 1.5,
        // and 200 / 400 = 0.5. At a width of 8 the ratio would be 0.02, and the zoom is 1 instead.
        float zoom;
    } cases[] = {{800, 450, 2.0f}, {200, 300, 0.5f}, {8, 300, 1.0f}};
    for (const Case& c : cases) {
        // Each case needs a new box, since a second resize would start from the zoom that the
        // first one left.
        TScrolledPaintBox resized;
        resized.SetSize(400, 300);
        resized.SetSize(c.width, c.height);
        float z = 0;
        resized.GetView(nullptr, nullptr, &z);
        EXPECT_FLOAT_EQ(z, c.zoom) << c.width << "x" << c.height;
    }
}

TEST_F(ScrolledPaintBoxTest, BarMovesReachEveryListenerButTheBox) {
    box.SetSize(400, 300);
    box.SetCanvasSize(1000, 500);
    NoticeRecorder recorder;
    box.AddListener(&recorder);
    box.GetHorizontalBar()->position = 120;
    // Setting the position alone tells nobody; running the bar's callbacks by hand stands for a
    // user moving the bar.
    for (auto& callback : box.GetHorizontalBar()->scrollCallbacks)
        callback();
    int32_t x = 0;
    box.GetView(&x, nullptr, nullptr);
    EXPECT_EQ(x, 120);
    // Exactly one notice arrives, and it carries the new position as data1. The ASSERT guards the
    // call of back() below.
    ASSERT_EQ(recorder.Count(kEventScrollChanged), 1);
    EXPECT_EQ(recorder.notices.back().data1, 120);
}

TEST_F(ScrolledPaintBoxTest, ResetViewCentresALargeCanvas) {
    box.SetSize(400, 300);
    box.SetCanvasSize(1000, 500);
    // Moves the view and the zoom away from their starting values, so that ResetView has something
    // to undo.
    box.SetView(5, 5, 2.0f);
    box.ResetView();
    int32_t x = 0, y = 0;
    box.GetView(&x, &y, nullptr);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    // The centre is that of the page without the bars: 500 - 192 = 308 across and 250 - 142 = 108
    // down, not half of 400 x 300.
    EXPECT_EQ(x, 1000 / 2 - 384 / 2);
    EXPECT_EQ(y, 500 / 2 - 284 / 2);
}

// A bar that comes into view inside a window is drawn with its skin and its thumb's: the
// track and the thumb both reach the screen.
TEST(ScrolledPaintBoxInAWindow, ABarThatComesIntoViewIsDrawnWithItsThumb) {
    CanvasSettingsScope settings;
    // The sheet is the process's: the later tests get theirs back.
    struct SheetScope {
        // Holds a reference to the sheet in use. The destructor puts it back even when an ASSERT
        // leaves the test early.
        std::shared_ptr<SkinSheet> previous = CurrentSkinSheet();
        ~SheetScope() { SetCurrentSkinSheet(previous); }
    } sheet;
    TempFolder folder;
    // The style file must be on disk before LoadSkin reads the folder.
    WriteBytes(folder.Os("skin.css"),
               "scrollbar { background-color: #ff0000; } scrollbarglyph { background-color: #00ff00; }");
    SkinManager skins;
    skins.SetSkinDirectory(folder.Os() + "/");
    skins.LoadSkin();
    BaseContainer root;
    auto* box = PlaceInWindow<TScrolledPaintBox>(root, 1000, 500);
    ASSERT_TRUE(box->IsVerticalBarShown());
    ASSERT_TRUE(box->IsHorizontalBarShown());
    // The recorded colours are numbers with alpha in the top byte and red in the lowest, so
    // #ff0000 reads 0xFF0000FF and #00ff00 reads 0xFF00FF00.
    const std::string red = std::to_string(0xFF0000FFu), green = std::to_string(0xFF00FF00u);
    struct Case {
        ScrollBar* bar;
        // The thumb is the track's share of the page, rounded down: 300 * 284 / 500 = 170.4 gives
        // 170, and 390 * 384 / 1000 = 149.76 gives 149. The horizontal track is 390 long because
        // it leaves the corner to the vertical bar.
        std::string track, thumb;
    } cases[] = {{box->GetVerticalBar(), "fill 0 0 10 300 " + red, "fill 0 0 10 170 " + green},
                 {box->GetHorizontalBar(), "fill 0 0 390 10 " + red, "fill 0 0 149 10 " + green}};
    for (const Case& c : cases) {
        RecordingGraphics graphics;
        // The draw origin is shared state; it is set to zero so that the recorded coordinates
        // count from the bar's own corner.
        DrawOrigin() = {};
        c.bar->Draw();
        // The count must hold before the two calls are indexed: the track first, then the thumb
        // over it.
        ASSERT_EQ(graphics.calls.size(), 2u) << c.track;
        // A search by rfind from position 0 tests for a prefix, so whatever the recorder appends
        // after the colour is ignored.
        EXPECT_EQ(graphics.calls[0].rfind(c.track, 0), 0u) << graphics.calls[0];
        EXPECT_EQ(graphics.calls[1].rfind(c.thumb, 0), 0u) << graphics.calls[1];
    }
}

} // namespace
