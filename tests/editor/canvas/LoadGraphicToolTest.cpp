// The load-graphic tool: its rectangle and mode parameters, the shading outside the selection
// and its outline, and the pipette's point taken by the first left press.
#include <gtest/gtest.h>

#include <memory>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TLoadGraphicTool.h"
#include "gui/core/Component.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Records the shading too, on a canvas of 100 x 80.
class ShadingPaintBox : public RecordingPaintBox {
public:
    ShadingPaintBox() { canvasWidth = 100; }
    int32_t GetCanvasHeight() override { return 80; }
    // The alpha is logged as a whole percentage, so 0.5 reads as 50, and the colour as a decimal
    // number, so black reads as 0.
    void FillRect(const TRect& r, uint32_t color, float alpha) override {
        calls.push_back("fill " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                        "x" + std::to_string(r.height) + " " + std::to_string(color) + " " +
                        std::to_string(int(alpha * 100)));
    }
};

// Obtains the tool by name from CreateTool, as a caller without its type would, and drives it
// through text parameters. The canvas is declared before the tool and so outlives it.
class LoadGraphicToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cast gives null if the name yields a tool of another type; the fatal check then ends
        // SetUp and the test body does not run.
        tool.reset(dynamic_cast<TLoadGraphicTool*>(CreateTool(u"LoadGraphicTool", &canvas)));
        ASSERT_NE(tool, nullptr);
        tool->Activate();
    }
    // Gives "none" for a key the tool does not report, which keeps that apart from a value of 0.
    std::string Read(const char16_t* key) {
        wxString value;
        return tool->GetParameter(key, value) ? WxStringToUtf8(value) : "none";
    }
    void Select(int32_t x, int32_t y, int32_t w, int32_t h) {
        tool->SetParameter(u"x", wxString::Format(u"%d", x));
        tool->SetParameter(u"y", wxString::Format(u"%d", y));
        tool->SetParameter(u"width", wxString::Format(u"%d", w));
        tool->SetParameter(u"height", wxString::Format(u"%d", h));
    }
    // Clears the record first, so the result holds the calls of this one Draw.
    std::vector<std::string> Drawn() {
        canvas.calls.clear();
        tool->Draw(&canvas);
        return canvas.calls;
    }

    ShadingPaintBox canvas;
    std::unique_ptr<TLoadGraphicTool> tool;
};

// Numbers are read from the start of the text: "12px" gives 12 and "abc" gives 0. A negative
// height is stored as it is, and the mode can be set but not read back.
TEST_F(LoadGraphicToolTest, TheRectangleIsSetAndReadIgnoringTheKeysCase) {
    tool->SetParameter(u"X", u"12px");
    tool->SetParameter(u"y", u"abc");
    tool->SetParameter(u"Width", u"30");
    tool->SetParameter(u"HEIGHT", u"-4");
    EXPECT_EQ(Read(u"x"), "12");
    EXPECT_EQ(Read(u"Y"), "0");
    EXPECT_EQ(Read(u"WIDTH"), "30");
    EXPECT_EQ(Read(u"height"), "-4");
    EXPECT_EQ(Read(u"Mode"), "none");
    LogRecorder log(LOG_WARNING);
    tool->SetParameter(u"colour", u"red");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Unknown parameter 'colour' for SelectRectTool"}));
}

// Only the key ignores case. A value that matches no mode sets -1 instead of keeping the previous
// mode, as "pipette" does after "None" has set 0.
TEST_F(LoadGraphicToolTest, TheModeIsComparedWithCase) {
    const struct {
        const char16_t* key;
        const char16_t* value;
        int32_t mode;
    } cases[] = {{u"Mode", u"Pipette", 1}, {u"mode", u"None", 0}, {u"Mode", u"pipette", -1}, {u"MODE", u"none", -1}};
    for (const auto& c : cases) {
        tool->SetParameter(c.key, c.value);
        EXPECT_EQ(tool->GetMode(), c.mode) << WxStringToUtf8(c.value);
    }
}

TEST_F(LoadGraphicToolTest, EverythingOutsideTheSelectionIsShaded) {
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 0,0 0x0 FFFFFF/000000 50"})) << "no selection: outline only";
    // On the 100 x 80 canvas the left and right strips take the full height, the right one
    // starting at 10 + 30 = 40 with width 60. The upper and lower strips are only as wide as the
    // selection, the lower one starting at 20 + 40 = 60, so no area is shaded twice.
    Select(10, 20, 30, 40);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"fill 0,0 10x80 0 50", "fill 40,0 60x80 0 50", "fill 10,0 30x20 0 50",
                                                 "fill 10,60 30x20 0 50", "rect 10,20 30x40 FFFFFF/000000 50"}));
    // Only the size is zero here; the position of 10,20 sets this apart from the untouched
    // rectangle above, which got no shading.
    Select(10, 20, 0, 0);
    EXPECT_EQ(Drawn().size(), 5u) << "a rectangle of no size still shades the four strips";
    Select(0, 0, 100, 80);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 0,0 100x80 FFFFFF/000000 50"})) << "edges shade nothing";
    // An inactive tool draws nothing, not even the outline.
    tool->active = false;
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LoadGraphicToolTest, ThePipetteTakesTheFirstLeftPress) {
    const auto track = [&](uint32_t type, int32_t x, int32_t y) {
        Event e(type);
        e.x = x;
        e.y = y;
        tool->TrackMouse(&e);
    };
    track(kEventMouseMove, 3, 4);
    // Outside pipette mode a press leaves the picked point at its initial 0.
    track(kEventLeftDown, 7, 8);
    EXPECT_EQ(tool->GetPickedPoint().x, 0) << "no pipette yet";
    tool->SetParameter(u"Mode", u"Pipette");
    Component owner("owner");
    EXPECT_TRUE(tool->MouseHit(FloatPoint{1, 1}, &owner));
    // A move does not use up the pipette; the mode stays 1 until the left press stores 15,25 and
    // sets it back to 0.
    track(kEventMouseMove, 3, 4);
    EXPECT_EQ(tool->GetMode(), 1);
    track(kEventLeftDown, 15, 25);
    EXPECT_EQ(tool->GetPickedPoint().x, 15);
    EXPECT_EQ(tool->GetPickedPoint().y, 25);
    EXPECT_EQ(tool->GetMode(), 0);
    EXPECT_EQ(tool->GetLastMousePosition().y, 25);
    // A listener added twice is held twice, and one removal takes away a single entry.
    tool->AddListener(&owner);
    tool->AddListener(&owner);
    tool->RemoveListener(&owner);
    EXPECT_EQ(tool->GetListeners().size(), 1u);
}

} // namespace
