// The paint box's view: conversions, wheel zoom with its snapping and limits, zoom steps,
// fit, Home, panning and the notifications to listeners that remove themselves; its line
// drawing as batches of dashes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/canvas/TPaintBox.h"
#include "graphics/Matrix3.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

class PaintBoxTest : public ::testing::Test {
protected:
    // The size of 400 by 300 is what the fit case below divides by.
    void SetUp() override {
        box.SetRect(TRectF{0, 0, 400, 300});
        box.AddListener(&recorder);
    }
    // GetView takes null for the values a caller does not want.
    float Zoom() {
        float z = 0;
        box.GetView(nullptr, nullptr, &z);
        return z;
    }
    // The mouse move goes first because the zoom is centred on the last known mouse position. That
    // move sends a cursor notice of its own, so tests using this helper count notices by type. The
    // wheel event is sent with Ctrl held.
    void Wheel(int32_t delta, float atX = 0, float atY = 0) {
        TestEvent move(kEventMouseMove, int32_t(atX), int32_t(atY));
        box.HandleEvent(&move);
        TestEvent wheel(delta > 0 ? kEventWheelUp : kEventWheelDown, int32_t(atX), int32_t(atY), true);
        wheel.wheel = delta;
        box.HandleEvent(&wheel);
    }

    // Members are built in this order and destroyed in reverse, so the settings are in place
    // before the box is made and until after it is gone.
    CanvasSettingsScope settings;
    TPaintBox box;
    NoticeRecorder recorder;
};

TEST_F(PaintBoxTest, ConvertsBetweenCanvasAndScreen) {
    // With scroll (10, 20) and zoom 2 the screen point (30, 40) becomes ((30 + 10) / 2, (40 + 20)
    // / 2) = (20, 30), and the way back is 20 * 2 - 10 = 30.
    box.SetView(10, 20, 2.0f);
    FloatPoint p{30, 40};
    box.ScreenToCanvas(p);
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 30);
    box.CanvasToView(p);
    EXPECT_FLOAT_EQ(p.x, 30);
    EXPECT_FLOAT_EQ(p.y, 40);
    Matrix3 m;
    // The transform also adds the draw origin, which CanvasToView leaves out. The third component
    // of 1 is what lets the matrix apply its translation.
    const Vector3 screen = box.GetTransform(m).TransformVector({20, 30, 1});
    EXPECT_FLOAT_EQ(screen.x, 30 + DrawOrigin().x);
    EXPECT_FLOAT_EQ(screen.y, 40 + DrawOrigin().y);
}

TEST_F(PaintBoxTest, WheelZoomSnapsToOneAndIgnoresStepsOutOfRange) {
    // One notch is 0.1. From 0.95 and 1.05 it would jump over 1, so the zoom stops there. 7.95 +
    // 0.1 would pass the upper limit and 0.15 - 0.1 the lower one; such a step is dropped whole,
    // not cut to the limit.
    struct Case {
        float from;
        int32_t delta;
        float to;
    } cases[] = {{0.95f, 1, 1.0f}, {1.05f, -1, 1.0f}, {7.95f, 1, 7.95f}, {0.15f, -1, 0.15f}, {1.0f, 1, 1.1f}};
    for (const Case& c : cases) {
        box.SetView(0, 0, c.from);
        // Without this the notices of the earlier cases would add up and the count of one would
        // fail.
        recorder.notices.clear();
        Wheel(c.delta);
        EXPECT_NEAR(Zoom(), c.to, 1e-5) << c.from;
        // Sent even when the zoom stays.
        EXPECT_EQ(recorder.Count(kEventZoomChanged), 1) << c.from;
    }
}

TEST_F(PaintBoxTest, WheelZoomKeepsTheCanvasPointUnderTheMouse) {
    // At zoom 1.1 the canvas point 100 would be drawn at 110, so the scroll has to become 10 to
    // bring it back under the mouse at 100.
    Wheel(1, 100, 100);
    int32_t x = 0, y = 0;
    box.GetView(&x, &y, nullptr);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(recorder.Count(kEventScrollChanged), 1);
}

TEST_F(PaintBoxTest, DoubleStepsAndConfiguredStepSize) {
    settings.SetBool(u"General/ZoomStepSizeDouble", true);
    // In this mode the zoom goes to the next doubled stop: 0.3 lies between 0.25 and 0.5 and
    // reaches either one by direction. 0.25 and 8 are the ends, where a further notch changes
    // nothing.
    struct Case {
        float from;
        int32_t delta;
        float to;
    } cases[] = {{0.3f, 1, 0.5f}, {0.3f, -1, 0.25f}, {0.25f, -1, 0.25f}, {4.0f, 1, 8.0f}, {8.0f, 1, 8.0f}};
    for (const Case& c : cases) {
        box.SetView(0, 0, c.from);
        Wheel(c.delta);
        EXPECT_FLOAT_EQ(Zoom(), c.to) << c.from << " " << c.delta;
    }
    settings.SetBool(u"General/ZoomStepSizeDouble", false);
    // The configured step is in percent and counts once doubling is off: 2.0 - 0.25 = 1.75.
    settings.SetInt(u"General/ZoomStepSize", 25);
    box.SetView(0, 0, 2.0f);
    Wheel(-1);
    EXPECT_FLOAT_EQ(Zoom(), 1.75f);
}

TEST_F(PaintBoxTest, ZoomStepsAndFit) {
    // Mode -1 goes to the next lower stop, 1 to the next higher, 0 to full size and 2 fits the
    // canvas; another number such as 7 keeps the zoom. The fit takes the smaller ratio of 400 /
    // 800 and 300 / 300, so 0.5. A notice goes out in each case, even when the zoom stays.
    struct Case {
        float from;
        int32_t mode;
        float to;
    } cases[] = {{0.8f, -1, 0.75f}, {0.25f, -1, 0.25f}, {8.0f, 1, 8.0f}, {0.1f, 1, 0.25f},
                 {3.0f, 0, 1.0f},   {2.0f, 7, 2.0f},    {1.0f, 2, 0.5f}};
    box.SetCanvasSize(800, 300);
    for (const Case& c : cases) {
        box.SetView(0, 0, c.from);
        recorder.notices.clear();
        box.ZoomStep(c.mode);
        EXPECT_FLOAT_EQ(Zoom(), c.to) << c.from << " " << c.mode;
        EXPECT_EQ(recorder.Count(kEventZoomChanged), 1);
    }
}

TEST_F(PaintBoxTest, FitOnAComponentOfNoSizeKeepsTheZoom) {
    box.SetCanvasSize(800, 300);
    // A box with no width would give a fit ratio of 0, and a zoom of 0 cannot be divided by when
    // converting points. The second rectangle has a height, so a check on the height alone is not
    // enough.
    box.SetRect(TRectF{0, 0, 0, 0});
    box.SetView(0, 0, 1.5f);
    box.ZoomStep(2);
    EXPECT_FLOAT_EQ(Zoom(), 1.5f);
    box.SetRect(TRectF{0, 0, 0, 300});
    box.ZoomStep(2);
    EXPECT_FLOAT_EQ(Zoom(), 1.5f);
}

TEST_F(PaintBoxTest, HomeResetsTheScrollOnlyAtFullSize) {
    Event home(kEventKeyDown);
    home.key = kKeyHome;
    // At zoom 2 the key must leave the scroll alone; the same scroll at zoom 1 goes back to the
    // origin.
    box.SetView(30, 40, 2.0f);
    box.HandleEvent(&home);
    int32_t x = 0, y = 0;
    box.GetView(&x, &y, nullptr);
    EXPECT_EQ(x, 30);
    box.SetView(30, 40, 1.0f);
    box.HandleEvent(&home);
    box.GetView(&x, &y, nullptr);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // SetView sends no notice, so both of these come from the Home key.
    EXPECT_EQ(recorder.Count(kEventScrollChanged), 2);
}

TEST_F(PaintBoxTest, ControlLeftAndMiddleDragsPan) {
    // The left button pans only with Ctrl, the middle one without it. Moving from (100, 100) to
    // (80, 70) raises the scroll by (20, 30), so the canvas follows the mouse.
    for (uint32_t down : {kEventLeftDown, kEventMiddleDown}) {
        box.SetView(0, 0, 1.0f);
        TestEvent press(down, 100, 100, down == kEventLeftDown);
        box.HandleEvent(&press);
        TestEvent move(kEventMouseMove, 80, 70, down == kEventLeftDown);
        (down == kEventLeftDown ? move.left : move.middle) = true;
        box.HandleEvent(&move);
        int32_t x = 0, y = 0;
        box.GetView(&x, &y, nullptr);
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 30);
        // The release is taken as the press type plus one, so this relies on the up event being
        // numbered right after the down event for both buttons. It ends the drag before the next
        // pass starts.
        TestEvent release(down + 1, 80, 70);
        box.HandleEvent(&release);
    }
    // Without Ctrl a left drag does not pan.
    TestEvent press(kEventLeftDown, 100, 100);
    box.HandleEvent(&press);
    TestEvent move(kEventMouseMove, 50, 50);
    move.left = true;
    box.HandleEvent(&move);
    int32_t x = 0;
    box.GetView(&x, nullptr, nullptr);
    // 20 is left over from the last pass of the loop; a pan of 50 would have made it 70.
    EXPECT_EQ(x, 20);
}

TEST_F(PaintBoxTest, CursorPositionIsSentInCanvasCoordinates) {
    box.SetView(10, 0, 2.0f);
    TestEvent move(kEventMouseMove, 30, 40);
    box.HandleEvent(&move);
    // Exactly one notice proves that SetView above is silent. The position is ((30 + 10) / 2, 40 /
    // 2) = (20, 20).
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].type, kEventCursorPositionChanged);
    EXPECT_EQ(recorder.notices[0].data1, 20);
    EXPECT_EQ(recorder.notices[0].data2, 20);
}

// A listener that takes itself (and the one after it) off the list while it is told.
class LeavingListener : public EventHandler {
public:
    bool HandleEvent(Event*) override {
        ++calls;
        // Both removals happen while the box is still walking its listeners, which is the case
        // under test.
        box->RemoveListener(this);
        if (other) box->RemoveListener(other);
        return true;
    }
    TPaintBox* box = nullptr;
    EventHandler* other = nullptr;
    int calls = 0;
};

TEST_F(PaintBoxTest, ListenersMayRemoveThemselvesWhileNotified) {
    TPaintBox own;
    NoticeRecorder before, removed, after;
    LeavingListener leaving;
    leaving.box = &own;
    leaving.other = &removed;
    // The order matters: the leaving listener takes out itself and its direct successor. The
    // successor must not be told even of the change in progress, and the one behind it must not be
    // skipped, so it hears both zoom changes while the leaving one hears one.
    own.AddListener(&before);
    own.AddListener(&leaving);
    own.AddListener(&removed);
    own.AddListener(&after);
    own.SetZoom(2.0f);
    own.SetZoom(3.0f);
    EXPECT_EQ(before.notices.size(), 2u);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_TRUE(removed.notices.empty());
    EXPECT_EQ(after.notices.size(), 2u);
}

TEST_F(PaintBoxTest, AutoZoomSettingResetsTheZoomOnANewCanvas) {
    box.SetView(0, 0, 3.0f);
    box.SetCanvasSize(100, 100);
    EXPECT_FLOAT_EQ(Zoom(), 3.0f);
    settings.SetBool(u"General/AutoZoomPaintBox", true);
    // The size has to differ from the previous one to stand for a new canvas. The reset to 1 sends
    // a canvas size notice but no zoom notice, so listeners cannot rely on the latter here.
    box.SetCanvasSize(200, 100);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f);
    EXPECT_EQ(recorder.Count(kEventCanvasSizeChanged), 2);
    EXPECT_EQ(recorder.Count(kEventZoomChanged), 0);
}

// The paint callback is a plain function with a data pointer, so the pointer carries a
// std::function, which must stay alive as long as the box may paint.
void RunPaint(void* data) {
    (*static_cast<std::function<void()>*>(data))();
}

// Each drawing operation reaches the toolkit as one batch: dashes of 4 window pixels that
// alternate the two colours, lines of 4 pixels or less solid in the first. Deferred lines
// wait for the next other drawing, a change of alpha or the end of the paint.
TEST_F(PaintBoxTest, EachLineDrawingIsOneBatchOfItsDashes) {
    RecordingGraphics graphics;
    // The origin is shared state, so it is zeroed to make the expected coordinates those of the
    // box and put back at the end. The checks in between are EXPECTs, which do not return early
    // and skip that.
    const GuiDrawOrigin origin = DrawOrigin();
    DrawOrigin() = GuiDrawOrigin{};
    using Calls = std::vector<std::string>;
    std::function<void()> draw;
    box.SetPaintCallback(&RunPaint, &draw);
    // TRect(2, 2, 8, 4) spans 2 to 10 and 2 to 6. Its sides of 8 pixels split into a white and a
    // black dash, its sides of 4 stay white, and each side starts again with the first colour.
    const std::string rect =
        "2,2 6,2/16777215 6,2 10,2/0 10,2 10,6/16777215 10,6 6,6/16777215 6,6 2,6/0 2,6 2,2/16777215";
    const std::string square = "0,0 4,0/255 4,0 4,4/255 4,4 0,4/255 0,4 0,0/255";
    struct Case {
        const char* what;
        float zoom;
        std::function<void()> draw;
        Calls expected;
    } cases[] = {
        {"a rectangle",
         1,
         [&] { box.DrawRect(TRect(2, 2, 8, 4), 0xFFFFFF, 0x000000, 0.5f); },
         {"lines " + rect + " 0.5"}},
        {"two rectangles",
         1,
         [&] {
             box.DrawRects({TRect(0, 0, 4, 4), TRect(10, 0, 2, 2)}, 255, 0, 1.0f);
         },
         {"lines " + square + " 10,0 12,0/255 12,0 12,2/255 12,2 10,2/255 10,2 10,0/255 1"}},
        {"a line at zoom 2",
         2,
         [&] {
             // At zoom 2 the line runs from 2 to 10, 8 window pixels, hence two dashes. Dashes are
             // cut after scaling and do not grow with the zoom.
             box.DrawLine({1, 1}, {5, 1}, 7, 9);
         },
         {"lines 2,2 6,2/7 6,2 10,2/9 1"}},
        {"a dashed polyline",
         1,
         [&] {
             // Style 1 cuts the segment of 6 pixels into 4 of the first colour and 2 of the
             // second; the one of 3 pixels stays whole.
             box.SetLineStyle(1);
             box.DrawPolyline({wxPoint(0, 0), wxPoint(6, 0), wxPoint(6, 3)}, 1, 2, 0.25f);
         },
         {"lines 0,0 4,0/1 4,0 6,0/2 6,0 6,3/1 0.25"}},
        {"a solid polyline, each segment in both colours",
         1,
         [&] {
             // Style 0 does not cut segments: each is sent twice in full, the second colour after
             // the first.
             box.SetLineStyle(0);
             box.DrawPolyline({wxPoint(0, 0), wxPoint(6, 0), wxPoint(6, 3)}, 1, 2, 0.25f);
         },
         {"lines 0,0 6,0/1 0,0 6,0/2 6,0 6,3/1 6,0 6,3/2 0.25"}},
        {"deferred lines",
         1,
         [&] {
             // The first two rectangles share alpha 1 and one batch. The third has 0.5 and starts
             // a new one, which must come out before the fill. Switching the deferral off keeps
             // the next rectangle apart despite its equal alpha, and the last one comes out when
             // the paint ends.
             box.DeferLines(true);
             box.DrawRect(TRect(2, 2, 8, 4), 0xFFFFFF, 0x000000, 1.0f);
             box.DrawRect(TRect(0, 0, 4, 4), 255, 0, 1.0f);
             box.DrawRect(TRect(0, 0, 4, 4), 255, 0, 0.5f);
             box.FillRect(TRect(20, 20, 2, 2), 255, 1.0f);
             box.DrawRect(TRect(0, 0, 4, 4), 255, 0, 0.5f);
             box.DeferLines(false);
             box.DrawRect(TRect(0, 0, 4, 4), 255, 0, 0.5f);
             box.DeferLines(true);
             box.DrawRect(TRect(2, 2, 8, 4), 0xFFFFFF, 0x000000, 1.0f);
         },
         {"lines " + rect + " " + square + " 1", "lines " + square + " 0.5", "fill 20 20 2 2 255 1.000000",
          "lines " + square + " 0.5", "lines " + square + " 0.5", "lines " + rect + " 1"}},
    };
    for (const Case& c : cases) {
        box.SetView(0, 0, c.zoom);
        // The box keeps the address of this variable, so assigning a new function is enough. The
        // calls are cleared inside the callback to drop whatever was recorded before it runs.
        draw = [&] {
            graphics.calls.clear();
            c.draw();
        };
        box.Draw();
        EXPECT_EQ(graphics.calls, c.expected) << c.what;
    }
    graphics.calls.clear();
    box.DeferLines(true);
    box.DrawRect(TRect(2, 2, 8, 4), 0xFFFFFF, 0x000000, 1.0f);
    EXPECT_TRUE(graphics.calls.empty()) << "nothing is drawn outside painting";
    draw = [&] {
        graphics.calls.clear();
        box.DrawRect(TRect(2, 2, 8, 4), 0xFFFFFF, 0x000000, 1.0f);
        box.FillRect(TRect(20, 20, 2, 2), 255, 1.0f);
    };
    box.Draw();
    EXPECT_EQ(graphics.calls, (Calls{"lines " + rect + " 1", "fill 20 20 2 2 255 1.000000"}))
        << "a deferral asked for outside painting does not reach into the next paint";
    DrawOrigin() = origin;
}

} // namespace
