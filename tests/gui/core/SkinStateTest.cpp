// Skin states: the face of each state, transitions of 200 ms eased by 1 - (1 - t)^2 that end
// on the 13th draw at 16 ms, reverse from where they are, items with their own progress,
// fading colours, recolouring and the font background.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GuiTestSupport.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinValue.h"
#include "tests/platform/TempFolder.h"

namespace {

class SkinStates : public ::testing::Test {
protected:
    SkinStates() {
        InstallFakeFonts();
        manager.SetSkinDirectory(folder.Os() + "/");
    }
    ~SkinStates() override { GuiFrameStep = 16; }

    SkinnedWidget* Widget(const std::string& css) {
        WriteBytes(folder.Os("skin.css"), css);
        manager.LoadSkin();
        auto* widget = new SkinnedWidget("button");
        Adopt(root, widget);
        widget->Layout();
        return widget;
    }
    // The background colour drawn.
    uint32_t Draw(SkinnedWidget* widget, bool hovered, int32_t item = -1) {
        graphics.calls.clear();
        widget->DrawSkin(TRectF{0, 0, 50, 20}, true, hovered, false, false, item);
        for (const std::string& call : graphics.calls)
            if (call.starts_with("fill ")) {
                std::istringstream fields(call.substr(5));
                int32_t x, y, w, h;
                uint32_t color;
                fields >> x >> y >> w >> h >> color;
                return color;
            }
        return kSkinColorUnset;
    }

    RecordingGraphics graphics;
    TempFolder folder;
    SkinManager manager;
    BaseContainer root;
};

constexpr uint32_t kDark = 0xFF202020, kLight = 0xFF404040;

TEST_F(SkinStates, AHoverFadeEndsOnTheThirteenthDrawAndReversesWithoutAJump) {
    SkinnedWidget* button = Widget("button { background_color: #202020; } "
                                   "button:hover { background_color: #404040; }");
    Draw(button, false);
    const uint32_t border = button->currentFace.borderColorTop;
    EXPECT_EQ(button->currentFace.backgroundColor, kDark);
    EXPECT_TRUE(button->transitions.empty());

    uint32_t previous = kDark;
    for (int draw = 1; draw <= 13; ++draw) {
        Draw(button, true);
        const uint32_t now = button->currentFace.backgroundColor;
        EXPECT_GE(now & 0xFF, previous & 0xFF) << draw;
        previous = now;
        if (draw == 1) {
            // e = 1 - (1 - 16/200)^2 = 0.1536 of the way from 0x20 to 0x40.
            EXPECT_EQ(now & 0xFF, uint32_t(0x20 + 0x20 * 0.1536f));
            EXPECT_EQ(button->transitions.size(), 1u) << "only the background animates";
        }
        if (draw == 12) {
            EXPECT_NE(now, kLight);
        }
    }
    EXPECT_EQ(previous, kLight);
    EXPECT_TRUE(button->transitions.empty());
    EXPECT_EQ(button->currentFace.borderColorTop, border);

    // Half-way back, hover again: the new transition starts from the colour on screen.
    for (int draw = 0; draw < 3; ++draw) Draw(button, false);
    const uint32_t between = button->currentFace.backgroundColor;
    EXPECT_LT(between & 0xFF, 0x40u);
    EXPECT_GT(between & 0xFF, 0x20u);
    Draw(button, true);
    ASSERT_EQ(button->transitions.size(), 1u);
    EXPECT_EQ(button->transitions[0].startColor, between);
    EXPECT_GE(button->currentFace.backgroundColor & 0xFF, between & 0xFF);
}

TEST_F(SkinStates, ItemsKeepTheirOwnProgress) {
    SkinnedWidget* list = Widget("button { background_color: #202020; } "
                                 "button:hover { background_color: #404040; }");
    uint32_t row1 = 0;
    for (int draw = 0; draw < 4; ++draw) {
        EXPECT_EQ(Draw(list, false, 0), kDark) << "row 0 draws the normal face";
        row1 = Draw(list, true, 1);
    }
    EXPECT_GT(row1 & 0xFF, 0x20u);
    EXPECT_LT(row1 & 0xFF, 0x40u);
    // After drawing, the shared face holds row 1's full face for the next row.
    ASSERT_TRUE(list->itemTransitions[1]);
    EXPECT_EQ(list->currentFace.backgroundColor, kLight);
    EXPECT_EQ(Draw(list, false, 0), kDark);
    EXPECT_GT(Draw(list, true, 1) & 0xFF, row1 & 0xFF);
    for (int draw = 0; draw < 20; ++draw) Draw(list, true, 1);
    EXPECT_FALSE(list->itemTransitions[1]) << "a finished item drops its list";
}

TEST_F(SkinStates, StateListsFadesRecolouringAndTheFontBackground) {
    SkinnedWidget* button = Widget(
        "button { color: #ffffff; image_color: #ff0000 #0000ff #00ff00; opacity: 1; } "
        "button:hover { background_color: #00ff00; image_color: #ff0000 #0000ff; } "
        "button:disabled { opacity: 0.5; } button:down { border_bottom: 3px #ff0000; } "
        "button:active { border_bottom: 1px #0000ff; }");
    Draw(button, false);
    // Three values set only image colour 1: the one-colour program.
    EXPECT_EQ(button->GetRecolorShader().program, GuiRecolor::kRecolorAlpha);
    EXPECT_FLOAT_EQ(button->GetRecolorShader().color1[0], 1.0f);

    Draw(button, true);
    // The background was unset: it fades in from green with alpha 0.
    ASSERT_FALSE(button->transitions.empty());
    EXPECT_EQ(button->transitions[0].startColor, 0x0000FF00u);
    EXPECT_EQ(button->GetRecolorShader().program, GuiRecolor::kRecolor);
    EXPECT_FLOAT_EQ(button->GetRecolorShader().color2[2], 1.0f);

    // Not enabled and hovered: the disabled list, not the hover list.
    button->DrawSkin(TRectF{0, 0, 50, 20}, false, true, false, false);
    EXPECT_EQ(button->transitions.back().endNumber, 0.5f);
    for (const SkinTransition& t : button->transitions) {
        if (t.kind == 4) {
            EXPECT_EQ(t.endColor, 0x0000FF00u) << "the hover background fades out";
        }
    }

    // Down and active: the active list wins.
    button->UpdateFace(true, false, true, true);
    for (int draw = 0; draw < 13; ++draw) button->UpdateFace(true, false, true, true);
    EXPECT_EQ(button->currentFace.borderColorBottom, 0xFFFF0000u);
    EXPECT_EQ(button->currentFace.borderWidthBottom, 1.0f);

    // Half-transparent white over black: the font blends against mid-grey.
    SkinnedWidget* label = Widget("button { text_background_color: #ffffff80; }");
    label->underlyingColor = 0xFF000000;
    Draw(label, false);
    EXPECT_EQ(label->font->backgroundColor, 0x808080u);
}

TEST(SkinTransitions, AGradientWithFewerThanTwoStopsOnASideTakesEffectAtOnce) {
    CssFace one, two, other;
    one.gradientStops = {{0xFF0000FF, 0}};
    two.gradientStops = {{0xFF0000FF, 0}, {0xFFFF0000, 1}};
    other.gradientStops = {{0xFF00FF00, 0}, {0xFFFF0000, 1}};
    std::vector<SkinTransition> transitions;
    AddFaceTransitions(one, two, transitions);
    AddFaceTransitions(two, CssFace(), transitions);
    EXPECT_TRUE(transitions.empty());
    AddFaceTransitions(other, two, transitions);
    ASSERT_EQ(transitions.size(), 1u);
    // Written into a face with one stop, the gradient stays as it is.
    transitions[0].WriteInto(one, 0.5f);
    EXPECT_EQ(one.gradientStops.size(), 1u);
    transitions[0].WriteInto(two, 0.5f);
    EXPECT_EQ(two.gradientStops[0].color, 0xFF007F7Fu);
}

} // namespace
