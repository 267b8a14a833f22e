// Labels cut into lines (width 0, trailing line feed, the last blank, the line cap, UTF-8
// sequences), button labels and '&', check boxes and radio groups driven by events,
// tooltips opening on the 31st drawing and kept inside the root, texts shortened inside widgets
// narrower than they are and whole in the tooltip, and the byte caps of labels and status bars
// that must not cut a character.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinSheet.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LineBreaking.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/RadioButtonCollector.h"
#include "gui/widgets/StaticBox.h"
#include "gui/widgets/StatusBar.h"
#include "gui/widgets/TextBox.h"
#include "tests/platform/TempFolder.h"

namespace {

class TextWidgets : public WidgetTest {
protected:
    // The colour of the widget's first drawn character (the block font fills each character with
    // the text colour); all ones when none is drawn.
    uint32_t GlyphColour(Component& widget) {
        graphics.calls.clear();
        DrawAt(widget);
        for (const std::string& call : graphics.calls) {
            std::istringstream fields(call);
            std::string kind;
            int32_t x = 0, y = 0, w = 0, h = 0;
            uint32_t colour = 0;
            if (fields >> kind >> x >> y >> w >> h >> colour && kind == "fill" && w == kAdvance - 2) return colour;
        }
        return 0xFFFFFFFFu;
    }
};

std::vector<std::pair<int32_t, int32_t>> TextWidgetSpans(const Label& label) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const TextLine& line : label.GetLines())
        spans.push_back({line.offset, line.length});
    return spans;
}

std::vector<std::pair<int32_t, int32_t>> Reflowed(const std::string& text, float width, bool wrap) {
    Label label(text);
    if (wrap) label.EnableWordWrap();
    label.SetRect({0, 0, width, 20});
    label.Reflow();
    return TextWidgetSpans(label);
}

using SpanList = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(TextWidgets, LabelLinesEndAtLineFeedsAndWrapAtTheLastBlank) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        SpanList lines;
    } cases[] = {
        {"ab\ncd", 100, false, {{0, 3}, {3, 2}}},
        // A trailing line feed adds an empty line at the line feed.
        {"ab\n", 100, false, {{0, 3}, {2, 0}}},
        // 8 characters fit in 56 pixels; the 9th overflows and the line ends at the blank.
        {"aaa bbb ccc", 56, true, {{0, 8}, {8, 3}}},
        // Without a blank the line ends after the character that overflowed.
        {"abcdefghij", 56, true, {{0, 9}, {9, 1}}},
        // A blank at the line start does not count as a break.
        {" abcdefghij", 56, true, {{0, 9}, {9, 2}}},
        // Word wrap off: never broken however narrow.
        {"aaa bbb ccc", 10, false, {{0, 11}}},
        {"", 100, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reflowed(c.text, c.width, c.wrap), c.lines) << c.text;
}

// Widths that do not add up: each blank of a line measured whole costs one pixel more than
// the blank alone, as a font that rounds its blanks over the whole line measures them.
class RoundingBlanksFont : public GuiFont {
public:
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override {}
    int32_t GetTextWidth(std::string_view text) override {
        const auto blanks = int32_t(std::count(text.begin(), text.end(), ' '));
        return kAdvance * int32_t(text.size()) + (text.size() > 1 ? blanks : 0);
    }
};

TEST_F(TextWidgets, AWrappedLineIsMeasuredAsItShows) {
    RoundingBlanksFont font;
    // "aa aa aa" adds up to 56 pixels but measures 58: it does not fit in 57, "aa aa" does.
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const TextLine& line : BreakLines("aa aa aa aa", &font, 57, true))
        spans.push_back({line.offset, line.length});
    EXPECT_EQ(spans, (SpanList{{0, 6}, {6, 5}}));
    EXPECT_EQ(ShownLine("aa aa aa aa", TextLine{0, 6}), "aa aa");
    // A line that ends at its blank shows without it: "aaa bbb " is 56 pixels, "aaa bbb" 49.
    Label label("aaa bbb ccc");
    label.EnableWordWrap();
    label.SetRect({0, 0, 55, 40});
    label.Reflow();
    ASSERT_EQ(TextWidgetSpans(label), (SpanList{{0, 8}, {8, 3}}));
    auto& log = InstallBlockFonts();
    log.clear();
    label.Draw();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(log[0].find(' ', 7) + 1), "aaa bbb");
    EXPECT_EQ(log[1].substr(log[1].find(' ', 7) + 1), "ccc");
}

TEST_F(TextWidgets, AWrappedLineNeverSplitsAUtf8Sequence) {
    // Each "é" is two bytes, measured 14 pixels by the fake font.
    const SpanList lines = Reflowed("ééé", 20, true);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [offset, length] : lines) {
        EXPECT_EQ(offset % 2, 0);
        EXPECT_EQ(length % 2, 0);
    }
}

TEST_F(TextWidgets, ALabelOfWidthZeroKeepsItsLinesUntilItHasAWidth) {
    Label label("one");
    label.SetRect({0, 0, 100, 20});
    label.Reflow();
    label.SetRect({0, 0, 0, 20});
    label.SetText("two\nlines");
    EXPECT_EQ(TextWidgetSpans(label), (SpanList{{0, 3}}));
    label.SetRect({0, 0, 100, 20});
    label.Layout();
    EXPECT_EQ(TextWidgetSpans(label), (SpanList{{0, 4}, {4, 5}}));
}

TEST_F(TextWidgets, LabelLinesStopAt101) {
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "x\n";
    EXPECT_EQ(Reflowed(text, 100, false).size(), 101u);
    // Exactly 101 lines and the trailing line feed's empty line.
    text.clear();
    for (int i = 0; i < 100; ++i)
        text += "x\n";
    EXPECT_EQ(Reflowed(text, 100, false).size(), 101u);
}

TEST_F(TextWidgets, LabelFitsItsLinesAndItsFixedWidth) {
    Label label("aaa bbb ccc");
    label.EnableWordWrap();
    label.SetRect({0, 0, 56, 20});
    label.Reflow();
    label.Fit();
    EXPECT_EQ(label.GetPreferredSize(), std::make_pair(float(11 * kAdvance), float(2 * kLineHeight)));
    label.SetFixedWidth(40);
    label.Fit();
    EXPECT_EQ(label.GetPreferredSize().first, 40);
}

TEST_F(TextWidgets, ALabelDrawsAtMost500BytesOfALineAndWholeCharactersOnly) {
    std::string text = "a";
    for (int i = 0; i < 300; ++i)
        text += "é";
    Label label(text);
    // Wide enough for the whole line: a narrower label would shorten it.
    label.SetRect({0, 0, 5000, 20});
    label.Reflow();
    auto& log = InstallBlockFonts();
    log.clear();
    label.Draw();
    ASSERT_EQ(log.size(), 1u);
    const std::string drawn = log[0].substr(log[0].find(' ', 7) + 1);
    EXPECT_EQ(drawn.size(), 499u);
    EXPECT_EQ(drawn, text.substr(0, 499));
}

TEST_F(TextWidgets, ATextWiderThanItsWidgetIsShortenedAndWholeInTheTooltip) {
    Label label("Log level", "Which messages", "label");
    CheckBox check("Show volumes");
    RadioButton radio("Information");
    check.SetTooltip("In percent");
    struct Case {
        Component* widget;
        TooltipHolder* holder;
        const char* text;
        const char* tooltip;
    } cases[] = {{&label, &label, "Log level", "Which messages"},
                 {&check, &check, "Show volumes", "In percent"},
                 {&radio, &radio, "Information", ""}};
    auto& log = InstallBlockFonts();
    const std::string ellipsis = "\xE2\x80\xA6";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto drawnAt = [&](float width) {
            c.widget->SetRect({0, 0, width, 20});
            c.widget->Layout();
            log.clear();
            c.widget->Draw();
            EXPECT_EQ(log.size(), 1u);
            return log.empty() ? std::string() : log[0].substr(log[0].find(' ', 7) + 1);
        };
        const auto length = float(std::string(c.text).size());
        // Three letters and the ellipsis (three bytes, so three letters wide here) fit into six.
        const std::string narrow = drawnAt(6 * kAdvance);
        EXPECT_EQ(narrow, std::string(c.text).substr(0, 3) + ellipsis);
        EXPECT_EQ(c.holder->GetTooltip(), c.tooltip[0] ? c.text + std::string("\n") + c.tooltip : c.text);
        // A fraction of a pixel short still shows the whole text.
        EXPECT_EQ(drawnAt(length * kAdvance - 0.5f), c.text);
        EXPECT_EQ(c.holder->GetTooltip(), c.tooltip);
    }
}

TEST_F(TextWidgets, ASkinnedLabelWrapsInsideItsPaddingAndMayShowUpperCase) {
    const std::shared_ptr<SkinSheet> previousSheet = CurrentSkinSheet();
    {
        TempFolder folder;
        SkinManager manager;
        manager.SetSkinDirectory(folder.Os() + "/");
        WriteBytes(folder.Os("skin.css"),
                   "label { padding-left: 4px; padding-right: 4px; text-transform: uppercase; }");
        manager.LoadSkin();
        BaseContainer root;
        auto* label = new Label("aaa bbb ccc");
        label->EnableWordWrap();
        Adopt(root, label);
        label->SetRect({0, 0, 64, 20});
        label->Layout();
        EXPECT_EQ(label->GetText(), "AAA BBB CCC");
        EXPECT_EQ(TextWidgetSpans(*label), (SpanList{{0, 8}, {8, 3}}));
        label->Fit();
        EXPECT_EQ(label->GetPreferredSize().first, 11 * kAdvance + 8);
    }
    SetCurrentSkinSheet(previousSheet);
}

// A disabled text box keeps its text but draws it in the skin's disabled colour, so that a page
// without an object does not read as the last object's editable values; a read-only one looks
// disabled only with its parent. A disabled check box, radio button or button draws its text
// in the disabled colour too: the import dialog's original-language choices, switched off for a
// PO file, must not look like choices that ignore their clicks; the title of their group dims
// with them, whatever colour the widget drawn before it left in the font.
TEST_F(TextWidgets, ADisabledTextBoxDrawsItsTextInTheDisabledColour) {
    const std::shared_ptr<SkinSheet> previousSheet = CurrentSkinSheet();
    // Each drawing shows the state's face whole, with no fade between states.
    GuiFrameStep = 100000;
    {
        TempFolder folder;
        SkinManager manager;
        manager.SetSkinDirectory(folder.Os() + "/");
        std::string css;
        for (const char* kind : {"textbox", "checkbox", "option", "button", "staticbox"})
            css += std::string(kind) + " { color: #c0c0c0; &:disabled { color: #404040; } }\n";
        WriteBytes(folder.Os("skin.css"), css);
        manager.LoadSkin();
        BaseContainer root;
        auto* box = new TextBox;
        Adopt(root, box);
        box->SetRect({0, 0, 100, 20});
        box->SetText("ab");
        const auto blockColour = [&] { return GlyphColour(*box); };
        // Greys, so that the skin's byte order does not matter.
        constexpr uint32_t normal = 0xC0C0C0, dimmed = 0x404040;
        EXPECT_EQ(blockColour(), normal);
        box->SetEnabled(false);
        EXPECT_EQ(blockColour(), dimmed);
        EXPECT_EQ(box->GetText(), "ab");
        // A read-only box takes no typing but looks as its parent does.
        box->SetReadOnly();
        EXPECT_FALSE(box->IsEnabled());
        EXPECT_EQ(blockColour(), normal);
        root.SetEnabled(false);
        EXPECT_EQ(blockColour(), dimmed);
        root.SetEnabled(true);

        auto* check = new CheckBox("ab");
        auto* radio = new RadioButton("ab");
        auto* button = new Button("ab");
        auto* group = new StaticBox("ab");
        const std::pair<Component*, CssSkinnedObject*> choices[] = {
            {check, check}, {radio, radio}, {button, button}, {group, group}};
        for (auto [widget, skinned] : choices) {
            Adopt(root, widget);
            skinned->ApplySkin();
            widget->SetRect({0, 0, 100, 20});
            EXPECT_EQ(GlyphColour(*widget), normal) << widget->GetName();
            widget->SetEnabled(false);
            EXPECT_EQ(GlyphColour(*widget), dimmed) << widget->GetName();
            widget->SetEnabled(true);
            root.SetEnabled(false);
            EXPECT_EQ(GlyphColour(*widget), dimmed) << widget->GetName() << " in a disabled parent";
            root.SetEnabled(true);
        }
    }
    SetCurrentSkinSheet(previousSheet);
}

TEST_F(TextWidgets, LabelClicksRunTheCallbacksAndWheelEventsPassOn) {
    Label label("x");
    int clicks = 0;
    label.clickCallbacks.push_back([&] { ++clicks; });
    EXPECT_TRUE(Send(label, kEventLeftUp));
    EXPECT_TRUE(Send(label, kEventLeftDown));
    EXPECT_FALSE(Send(label, kEventWheelDown));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TextWidgets, AButtonLabelDropsALeadingAmpersandOnlyFromThreeBytesUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"&OK", "OK"}, {"&K", "&K"}, {"&&x", "&x"}, {"OK&", "OK&"}, {"", ""}};
    for (const auto& [given, shown] : cases) {
        Button button(given);
        EXPECT_EQ(button.GetLabel(), shown) << given;
        button.SetLabel(given);
        EXPECT_EQ(button.GetLabel(), shown) << given;
    }
}

TEST_F(TextWidgets, AButtonClicksOnlyWhileEnabled) {
    Button button("Go");
    int clicks = 0;
    button.clickCallbacks.push_back([&] { ++clicks; });
    EXPECT_TRUE(Send(button, kEventLeftUp));
    button.Disable();
    EXPECT_FALSE(Send(button, kEventLeftUp));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TextWidgets, CheckBoxEvents) {
    // "abc" is 21 pixels wide: only x below 21 is clickable.
    struct Step {
        uint32_t type;
        int32_t x;
        uint32_t key;
        bool enabled;
        bool result;
        bool checked;
    } steps[] = {
        {kEventLeftDown, 5, 0, true, true, false},
        {kEventLeftUp, 5, 0, true, true, true},
        {kEventLeftUp, 30, 0, true, true, true},
        // Space toggles on release, wherever it was pressed.
        {kEventKeyUp, 0, kKeySpace, true, true, false},
        {kEventKeyUp, 0, kKeyEscape, true, true, false},
        {kEventWheelDown, 5, 0, true, false, false},
        {kEventLeftUp, 5, 0, false, true, false},
        {kEventKeyUp, 0, kKeySpace, false, true, true},
    };
    CheckBox box("abc");
    std::vector<bool> reported;
    box.changeCallbacks.push_back([&](bool on) { reported.push_back(on); });
    for (const Step& step : steps) {
        box.SetEnabled(step.enabled);
        EXPECT_EQ(Send(box, step.type, step.x, 0, step.key), step.result) << step.type << " at " << step.x;
        EXPECT_EQ(box.IsChecked(), step.checked) << step.type << " at " << step.x;
    }
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
}

TEST_F(TextWidgets, ARadioClickSelectsInTheGroupAndIsNotConsumed) {
    RadioButtonCollector group(2);
    group.SetOptions("Pick", {"a", "b", "c"});
    std::vector<int32_t> changes;
    group.changeCallbacks.push_back([&](int32_t index) { changes.push_back(index); });
    EXPECT_EQ(group.GetCount(), 3);
    EXPECT_EQ(group.GetChildren().size(), 4u);

    EXPECT_FALSE(Send(*group.GetButton(1), kEventLeftUp));
    EXPECT_EQ(group.GetSelection(), 1);
    EXPECT_EQ(changes, std::vector<int32_t>{1});
    EXPECT_TRUE(group.GetButton(1)->IsSelected());

    group.SetSelection(2);
    EXPECT_EQ(changes, std::vector<int32_t>{1});
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(group.GetButton(i)->IsSelected(), i == 2);

    // Options again: the old buttons go, the title stays a single child.
    group.SetOptions("Again", {"x", "y"});
    EXPECT_EQ(group.GetCount(), 2);
    EXPECT_EQ(group.GetChildren().size(), 3u);
    EXPECT_EQ(group.GetTitle()->GetText(), "Again");
    EXPECT_TRUE(group.GetButton(1)->IsSelected() == false && group.GetButton(0)->IsSelected() == false);
}

TEST_F(TextWidgets, ADisabledRadioButtonIgnoresClicks) {
    RadioButton button("a");
    button.Disable();
    EXPECT_FALSE(Send(button, kEventLeftUp));
    EXPECT_FALSE(button.IsSelected());
}

class Tooltips : public WidgetTest {
protected:
    Tooltips() {
        root.SetRect({0, 0, 200, 100});
        label = new Label("x", "tip text", "label");
        label->SetRect({150, 80, 40, 15});
        Adopt(root, label);
        Send(*label, kEventEnter);
        Send(*label, kEventMouseMove, 5, 5);
    }
    void Draws(int count) {
        for (int i = 0; i < count; ++i)
            DrawAt(*label);
    }
    BaseContainer root;
    Label* label;
};

TEST_F(Tooltips, TheBubbleOpensOnThe31stDrawingAfterThePointerSettled) {
    Draws(29);
    // Small moves do not restart the count; a move of 5 pixels does.
    Send(*label, kEventMouseMove, 9, 9);
    Draws(1);
    EXPECT_FALSE(label->IsTooltipOpen());
    Draws(1);
    EXPECT_TRUE(label->IsTooltipOpen());
    EXPECT_TRUE(root.HasLayer(&label->GetBubble()));

    Send(*label, kEventLeave);
    EXPECT_FALSE(label->IsTooltipOpen());
    EXPECT_FALSE(root.HasLayer(&label->GetBubble()));

    Send(*label, kEventEnter);
    Send(*label, kEventMouseMove, 15, 5);
    Draws(30);
    EXPECT_FALSE(label->IsTooltipOpen());
    Draws(1);
    EXPECT_TRUE(label->IsTooltipOpen());
}

TEST_F(Tooltips, ABubbleNearTheEdgesIsPushedInsideTheRoot) {
    Draws(31);
    ASSERT_TRUE(label->IsTooltipOpen());
    // At (155, 85) in the root, 56 by 14: pushed left so that it ends at the right edge.
    const TRectF r = label->GetBubble().GetRect();
    EXPECT_EQ(r.x, 200 - 8 * kAdvance);
    EXPECT_EQ(r.y, 85);
    EXPECT_EQ(r.width, 8 * kAdvance);
    EXPECT_EQ(r.height, kLineHeight);
}

// The bubble opens where the pointer rests: a click there still belongs to the widget below.
TEST_F(Tooltips, AClickUnderAnOpenBubbleReachesItsWidget) {
    int clicks = 0;
    label->clickCallbacks.push_back([&] { ++clicks; });
    Send(root, kEventMouseMove, 155, 85);
    Draws(31);
    ASSERT_TRUE(label->IsTooltipOpen());
    ASSERT_TRUE(label->GetBubble().GetRect().Contains(155, 85));
    for (uint32_t type : {kEventMouseMove, kEventLeftDown, kEventLeftUp})
        Send(root, type, 155, 85);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(label->IsTooltipOpen());
}

TEST_F(Tooltips, DestroyingTheHolderClosesItsBubble) {
    Draws(31);
    const Component* bubble = &label->GetBubble();
    delete label;
    EXPECT_FALSE(root.HasLayer(bubble));
}

TEST_F(TextWidgets, StatusTextsAreCutAt300BytesOnACharacterBoundary) {
    StatusBar bar;
    const std::string exact(300, 'a');
    bar.SetText(exact);
    EXPECT_EQ(bar.GetText(), exact);
    bar.SetText(exact + "b");
    EXPECT_EQ(bar.GetText(), exact + "...");
    std::string accents = "a";
    for (int i = 0; i < 150; ++i)
        accents += "é";
    bar.SetText(accents);
    EXPECT_EQ(bar.GetText(), accents.substr(0, 299) + "...");
}

TEST_F(TextWidgets, AStatusThatChangesAsksForAFrameOfItsWindow) {
    BaseContainer root;
    auto* bar = new StatusBar;
    Adopt(root, bar);
    root.Draw();
    ASSERT_FALSE(root.NeedsRedraw());
    bar->SetText("Debug session ended");
    EXPECT_TRUE(root.NeedsRedraw());
    root.Draw();
    bar->SetText("Debug session ended");
    EXPECT_FALSE(root.NeedsRedraw());
}

TEST_F(TextWidgets, AStaticBoxAsksForRoomForItsTitle) {
    StaticBox box("Group");
    box.marginTop = 40;
    box.Fit();
    EXPECT_EQ(box.marginLeft, 5);
    EXPECT_EQ(box.marginTop, kLineHeight + 5);
    EXPECT_EQ(box.marginRight, 5);
    EXPECT_EQ(box.marginBottom, 5);
}

} // namespace
