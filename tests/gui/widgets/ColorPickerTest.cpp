// The colour swatch and its popup: conversions that truncate, hex text, the popup's bars
// and box driven by the pointer, the hex field, and closing on focus loss.
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/ColorPickerPopup.h"
#include "gui/widgets/TextBox.h"

namespace {

std::vector<int> Rgba(const ColorPicker& picker) {
    TColor c;
    picker.GetColor(c);
    return {c.red, c.green, c.blue, c.alpha};
}

using ColorPickers = WidgetTest;

TEST_F(ColorPickers, ColoursRoundTripWithTruncation) {
    ColorPicker picker;
    EXPECT_EQ(Rgba(picker), (std::vector<int>{255, 255, 255, 255}));
    picker.SetColor(0xFF0000);
    EXPECT_EQ(Rgba(picker), (std::vector<int>{0, 0, 255, 255}));
    picker.SetColor(0x00FF05);
    EXPECT_EQ(Rgba(picker), (std::vector<int>{4, 255, 0, 255}));
    int changes = 0;
    picker.colorChangedCallbacks.push_back([&] { ++changes; });
    picker.SetHsva(0, 1, 1, 0.5f);
    EXPECT_EQ(Rgba(picker), (std::vector<int>{255, 0, 0, 127}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ColorHexText(0, 1, 1, 127, false), "ff0000");
    EXPECT_EQ(ColorHexText(0, 1, 1, 10, true), "0aff0000");
    EXPECT_EQ(ColorHexText(0, 0, 0, 255, false), "000000");
}

class ColorPopup : public ColorPickers {
protected:
    ColorPopup() {
        root.SetRect({0, 0, 800, 600});
        picker = new ColorPicker;
        Adopt(root, picker);
        picker->SetRect({10, 10, 30, 20});
        picker->SetColor(0xFF0000);
        picker->colorChangedCallbacks.push_back([this] { ++changes; });
        Send(*picker, kEventLeftUp);
        popup = picker->GetPopup();
    }
    bool Press(uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        event.left = type != kEventLeftUp;
        return popup->HandleEvent(&event);
    }

    BaseContainer root;
    ColorPicker* picker;
    ColorPickerPopup* popup;
    int changes = 0;
};

TEST_F(ColorPopup, OpensBelowTheSwatchWithTheHexText) {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRect().x, 10);
    EXPECT_EQ(popup->GetRect().y, 30);
    EXPECT_EQ(popup->GetRect().width, 230);
    EXPECT_EQ(popup->GetHexField()->GetText(), "0000ff");
    EXPECT_TRUE(popup->HasFocus());
}

TEST_F(ColorPopup, TheHueBarAndTheBoxFollowThePointerWithinLimits) {
    // The top of the hue bar is red.
    Press(kEventLeftDown, 210, 0);
    Press(kEventLeftUp, 210, 0);
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(popup->GetHexField()->GetText(), "ff0000");
    // A drag that starts in the box and leaves it is clamped to its edges.
    Press(kEventLeftDown, 50, 50);
    Press(kEventMouseMove, -40, 400);
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{0, 0, 0, 255}));
    Press(kEventMouseMove, 900, -5);
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{255, 0, 0, 255}));
    Press(kEventLeftUp, 900, -5);
    // A move without the button changes nothing.
    const int before = changes;
    Event hover(kEventMouseMove);
    hover.x = hover.y = 100;
    popup->HandleEvent(&hover);
    EXPECT_EQ(changes, before);
}

TEST_F(ColorPopup, SixHexDigitsSetTheColourAndEightAreIgnored) {
    TextBox& field = *popup->GetHexField();
    SendKey(field, kKeyA, kControl);
    TypeText(field, "05ff00");
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{4, 255, 0, 255}));
    TypeText(field, "12");
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{4, 255, 0, 255}));
    // Unreadable digits end the number.
    SendKey(field, kKeyA, kControl);
    TypeText(field, "zz0000");
    EXPECT_EQ(Rgba(*picker), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(ColorPopup, FocusLossClosesAndTheNextClickReopensTheSamePopup) {
    Press(kEventFocusLost, 0, 0);
    Send(*picker, kEventLeftUp);
    EXPECT_EQ(picker->GetPopup(), popup);
    EXPECT_EQ(popup->GetHexField()->GetText(), "0000ff");
}

// The hex field is one line: Return and Escape close the popup and keep the colour typed.
TEST_F(ColorPopup, ReturnAndEscapeInTheHexFieldCloseThePopup) {
    for (const uint32_t key : {kKeyReturn, kKeyEscape}) {
        SCOPED_TRACE(key);
        if (!root.HasLayer(popup)) Send(*picker, kEventLeftUp);
        ASSERT_TRUE(root.HasLayer(popup));
        TextBox& field = *popup->GetHexField();
        field.SetFocus();
        SendKey(field, kKeyA, kControl);
        TypeText(field, "05ff00");
        Event down(kEventKeyDown);
        down.key = key;
        root.HandleEvent(&down);
        Event character(kEventChar);
        character.key = 13;
        root.HandleEvent(&character);
        TypeUnit(field, 10);
        EXPECT_EQ(field.GetText(), "05ff00");
        EXPECT_FALSE(root.HasLayer(popup));
        EXPECT_EQ(Rgba(*picker), (std::vector<int>{4, 255, 0, 255}));
    }
}

// The focus going to another field of the page closes the popup, as a person expects.
TEST_F(ColorPopup, FocusGivenToAnotherFieldClosesThePopup) {
    auto* page = new Container("page");
    Adopt(root, page);
    auto* field = new TextBox;
    Adopt(*page, field);
    ASSERT_TRUE(root.HasLayer(popup));
    field->SetFocus();
    EXPECT_FALSE(root.HasLayer(popup));
}

TEST_F(ColorPopup, DrawingShowsBarsAndMarkers) {
    picker->alphaEditing = true;
    Press(kEventFocusLost, 0, 0);
    Send(*picker, kEventLeftUp);
    EXPECT_EQ(popup->GetRect().width, 260);
    EXPECT_EQ(popup->GetHexField()->GetText(), "ff0000ff");
    graphics.calls.clear();
    DrawAt(*popup);
    std::vector<std::string> bars;
    for (const std::string& call : graphics.calls)
        if (call.rfind("gradient 210", 0) == 0 || call.rfind("gradient 230", 0) == 0 ||
            call.rfind("rect", 0) == 0)
            bars.push_back(call);
    ASSERT_EQ(bars.size(), 10u);
    EXPECT_EQ(bars[0], "gradient 210 30 20 33 255 16711935 1 1");
    // Full saturation and value: the box marker at the top right, white not needed.
    EXPECT_EQ(bars[6].substr(0, 18), "rect 209 29 3 3 0 ");
    // Blue: a third of the way down the hue bar (red, magenta, blue, ...).
    EXPECT_EQ(bars[7].substr(0, 20), "rect 209 95 22 3 0 1");
    EXPECT_EQ(bars[8], "gradient 230 30 20 200 0 16777215 1 1");
}

} // namespace
