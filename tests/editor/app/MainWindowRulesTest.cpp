// The main window's rules without a window: what the window system is told a point of the
// window is (edges resize, the title filler drags), and the UI scale chosen from the display
// and the settings.
#include <gtest/gtest.h>

#include "editor/app/EditorUiScale.h"
#include "editor/app/QelWindow.h"
#include "platform/TIniFile.h"

namespace {

// Two table-driven tests call HitTestWindow and ChooseUiScale directly with plain values, so
// neither needs a window or a display. Each row pairs an input with its expected result, and the
// rows sit on both sides of a limit. The loops use EXPECT checks that print the row's input, so
// one failing row does not stop the others.
TEST(MainWindowRules, EdgesResizeCornersFirstAndTheTitleFillerDrags) {
    WindowHitLayout shown;
    shown.width = 1000;
    shown.height = 800;
    shown.hasFiller = true;
    shown.fillerVisible = true;
    // The filler starts at 300, and that column itself is not draggable: the row at x 300, y 20
    // expects kHitNormal.
    shown.fillerLeft = 300;
    shown.fillerWidth = 400;
    shown.fillerHeight = 36;
    shown.rootWidth = 1000;
    WindowHitLayout hidden = shown;
    // With the filler hidden, a strip at the top still drags: x 101 to 799 at y up to 10, while
    // 100, 800 and y 11 are normal.
    hidden.fillerVisible = false;
    WindowHitLayout none = shown;
    // Without a filler even the corner 0,0 is normal, so resizing is off too.
    none.hasFiller = false;
    struct Case {
        const WindowHitLayout* layout;
        int32_t x, y;
        WindowHitArea area;
    } cases[] = {
        {&shown, 0, 0, kHitResizeTopLeft},
        {&shown, 2, 798, kHitResizeBottomLeft},
        {&shown, 998, 1, kHitResizeTopRight},
        {&shown, 999, 799, kHitResizeBottomRight},
        {&shown, 1, 400, kHitResizeLeft},
        {&shown, 500, 2, kHitResizeTop},
        {&shown, 998, 400, kHitResizeRight},
        {&shown, 500, 798, kHitResizeBottom},
        {&shown, 500, 20, kHitDraggable},
        {&shown, 300, 20, kHitNormal},
        {&shown, 500, 37, kHitNormal},
        // Coordinates arrive as 16-bit values: 65535 is one pixel left of the window.
        {&shown, 65535, 400, kHitResizeLeft},
        {&shown, 500, 65534, kHitResizeTop},
        {&hidden, 101, 10, kHitDraggable},
        {&hidden, 101, 11, kHitNormal},
        {&hidden, 100, 5, kHitNormal},
        {&hidden, 799, 5, kHitDraggable},
        {&hidden, 800, 5, kHitNormal},
        {&none, 0, 0, kHitNormal},
        {&none, 500, 20, kHitNormal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestWindow(*c.layout, c.x, c.y), c.area)
            << c.x << "," << c.y << " filler " << c.layout->hasFiller << c.layout->fillerVisible;
}

TEST(MainWindowRules, UiScaleFromTheDisplayUnlessTheSettingsNameOne) {
    struct Case {
        float display;
        // Null leaves the DPI line out of the settings text; "0.5" is stored but the display's 1.5
        // still wins.
        const char* stored;
        float scale;
    } cases[] = {
        {1.2f, nullptr, 1.0f}, {1.25f, nullptr, 1.25f}, {0.8f, nullptr, 1.0f}, {1.0f, nullptr, 1.0f},
        {2.5f, nullptr, 2.5f}, {1.5f, "0.5", 1.5f},     {1.5f, "2.0", 2.0f},   {1.0f, "1", 1.0f},
    };
    for (const Case& c : cases) {
        std::string text = "[General]\n";
        if (c.stored) text += std::string("DPI=") + c.stored + "\n";
        const TIniFile settings(text.data(), text.size());
        EXPECT_FLOAT_EQ(ChooseUiScale(c.display, &settings), c.scale)
            << c.display << " " << (c.stored ? c.stored : "-");
    }
    // Null settings are allowed, and 1.2 still falls to 1.0.
    EXPECT_FLOAT_EQ(ChooseUiScale(1.2f, nullptr), 1.0f);
}

} // namespace
