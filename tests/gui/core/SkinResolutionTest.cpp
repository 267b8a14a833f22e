// Loading skins and resolving widget styles: rule order against states, outer states,
// variables, style classes, fonts per family and size, scaling, the colour tables, and
// widgets that outlive a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GuiTestSupport.h"
#include "data/model/TQuelvarine.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/ColorFormula.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"
#include "gui/skin/UiScale.h"
#include "tests/platform/TempFolder.h"

namespace {

// Shared ground for the skin tests: a temporary skin folder, fake fonts whose calls are logged, a
// manager reading from that folder, and a window root. A test writes a sheet with Load, then asks
// Widget for a laid-out widget and checks its resolved style and faces. Load must come first,
// because a widget keeps the style of the sheet it resolved from.
class SkinFixture : public ::testing::Test {
protected:
    SkinFixture() : fonts(InstallFakeFonts()) {
        // The log is held by reference and is not created anew by this fixture, so its lines are
        // cleared before each test.
        fonts.lines.clear();
        manager.SetSkinDirectory(folder.Os() + "/");
    }
    // Scale and root class are global settings that some tests change. Resetting them here works
    // even when an ASSERT leaves a test early, so the next test starts from scale 1 and skin0.
    ~SkinFixture() override {
        SetUiScale(1.0f);
        SetRootSkinClass("skin0");
    }

    // Each call overwrites skin.css, so a second Load in the same test replaces the first sheet
    // instead of adding to it.
    void Load(const std::string& css) {
        WriteBytes(folder.Os("skin.css"), css);
        manager.LoadSkin();
    }

    // A skinned widget of that class inside a container of the other class, laid out.
    SkinnedWidget* Widget(const std::string& name, const std::string& in = "dialog") {
        // The parent joins the root before the widget joins the parent, so a complete chain up to
        // the window exists by the time the style is resolved.
        auto* parent = new SkinnedContainer(in);
        Adopt(root, parent);
        auto* widget = new SkinnedWidget(name);
        Adopt(*parent, widget);
        // Layout resolves the style and fills the faces. It has to follow both adoptions: a widget
        // with no window above it gets no style at all.
        widget->Layout();
        return widget;
    }

    // Members are destroyed from the last to the first, so root goes while manager and folder
    // still exist.
    FakeFontLog& fonts;
    TempFolder folder;
    SkinManager manager;
    BaseContainer root;
};

// Takes the first declaration of the property that has a value and returns that value's colour
// without looking at its kind. A result of kSkinColorUnset therefore normally means that the list
// lacks the property, which is how tests check that a rule was dropped.
uint32_t FirstColor(const SkinDeclarationList& list, int32_t property) {
    for (const SkinDeclaration* declaration : list)
        if (declaration->property == property && !declaration->values.empty())
            return declaration->values[0].color;
    return kSkinColorUnset;
}

TEST_F(SkinFixture, RootRulesApplyToAllAndDescendantRulesOnlyInside) {
    // Colours are stored with red in the lowest byte, so #f00 reads as 0x0000FF, and textColor
    // carries no alpha. The button in a panel does not match the descendant rule and falls back to
    // the root rule's white.
    Load("skin0 { color: #fff; } dialog button { color: #f00; }");
    EXPECT_EQ(Widget("button")->textColor, 0x0000FFu);
    EXPECT_EQ(Widget("button", "panel")->textColor, 0xFFFFFFu);
    EXPECT_EQ(Widget("label")->textColor, 0xFFFFFFu);
}

// When a normal rule follows a state rule for the same property, the state list loses its entry.
// In the first case hover is therefore unset and normal is #00f, stored as 0xFFFF0000; in the
// second, with the order reversed, both lists keep their own colour.
TEST_F(SkinFixture, ALaterNormalRuleBeatsAnEarlierStateRule) {
    struct Case {
        const char* css;
        uint32_t hover;
        uint32_t normal;
    };
    const Case cases[] = {
        {"button:hover { color: #f00; } button { color: #00f; }", kSkinColorUnset, 0xFFFF0000},
        {"button { color: #00f; } button:hover { color: #f00; }", 0xFF0000FF, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.css);
        Load(c.css);
        const ResolvedSkinStyle* style = Widget("button")->GetResolvedStyle();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(FirstColor(style->lists[kStyleHover], kSkinColor), c.hover);
        EXPECT_EQ(FirstColor(style->lists[kStyleNormal], kSkinColor), c.normal);
    }
}

TEST_F(SkinFixture, StatesOfOuterPartsAreIgnoredAndStateRulesSortIntoTheirLists) {
    // The :disabled on the outer dialog is ignored, so its opacity lands in the button's normal
    // list, while :down and :disabled on the button itself go to their own lists.
    Load("dialog:disabled button { opacity: 0.5; } button:down { color: #0f0; } button:disabled { color: "
         "#00f; } "
         "checkbox glyph { width: 3; } checkbox glyph:checked { width: 4; } checkbox glyph2 { width: 6; } "
         "checkbox glyph2, checkbox { width: 5; }");
    const ResolvedSkinStyle* button = Widget("button")->GetResolvedStyle();
    // One entry exactly: the opacity. A state colour leaking into the normal list would make it
    // two. The ASSERT also guards the index below.
    ASSERT_EQ(button->lists[kStyleNormal].size(), 1u);
    EXPECT_EQ(button->lists[kStyleNormal][0]->property, kSkinOpacity);
    EXPECT_EQ(FirstColor(button->lists[kStyleDown], kSkinColor), 0xFF00FF00u);
    EXPECT_EQ(Widget("button")->GetDisabledTextColor(), 0xFF0000u);
    SkinnedWidget* checkbox = Widget("checkbox");
    EXPECT_EQ(checkbox->glyphFace.width, 3);
    EXPECT_EQ(checkbox->checkedGlyphFace.width, 4);
    // "checkbox glyph2" alone is indexed under glyph2, which a checkbox never looks up.
    EXPECT_EQ(checkbox->secondGlyphFace.width, 5);
    // The last rule also names checkbox itself, yet its width of 5 shows up only on the second
    // glyph; the widget's own face keeps -1.
    EXPECT_EQ(checkbox->currentFace.width, -1);
}

TEST_F(SkinFixture, VariablesStyleClassesAndSpacing) {
    Load("skin0 { accent: #123456; } button { color: var(accent); padding: 4px 8px; line_height: 3; "
         "background: linear-gradient(#000000, #fefefe); } .big { min_height: 40; } button.big { "
         "margin-left: 2; }");
    SkinnedWidget* plain = Widget("button");
    // The accent #123456 comes from the root rule through var and appears with its bytes reversed,
    // as 0x563412.
    EXPECT_EQ(plain->textColor, 0x563412u);
    // Of the two padding values 4 and 8, the first is the one that both left and bottom receive.
    EXPECT_EQ(plain->paddingLeft, 4);
    EXPECT_EQ(plain->paddingBottom, 4);
    EXPECT_EQ(plain->lineSpacing, 3);
    EXPECT_EQ(plain->backgroundColor, 0xFE7F7F7Fu); // each byte: half plus half, rounded down
    // The .big rule asks for 40, but this button has no style class, so the rule must not reach
    // it.
    EXPECT_EQ(plain->minimumHeight, 0);

    auto* parent = new SkinnedContainer("dialog");
    Adopt(root, parent);
    auto* big = new SkinnedWidget("button");
    // The style class is written as element name, dot and class, and is set before Layout so that
    // the style is resolved with it.
    big->SetStyleClass("button.big");
    Adopt(*parent, big);
    big->Layout();
    EXPECT_EQ(big->marginLeft, 2);
}

// A state or glyph list holds none of the root rule's properties (and step by step loses the
// widget's normal ones), so its var values look in the normal list when their own list has none.
TEST_F(SkinFixture, VariablesResolveInStateAndGlyphRules) {
    // Each rule takes its variable from a different place: the root rule, the tab's normal rule,
    // the state's own list, or nowhere. The two glyph rules repeat the first two lookups for glyph
    // lists.
    Load("skin0 { accent: #123456; } tab { edge: #0000ff; &:active { background-color: var(accent); } "
         "&:hover { color: var(edge); } &:down { accent: #00ff00; color: var(accent); } "
         "&:disabled { color: var(missing); } } tab glyph:checked { background-color: var(accent); } "
         "tab glyph { image-color: var(edge); }");
    const ResolvedSkinStyle* tab = Widget("tab")->GetResolvedStyle();
    ASSERT_NE(tab, nullptr);
    struct Case {
        SkinStyleList list;
        int32_t property;
        uint32_t color;
    };
    const Case cases[] = {
        {kStyleActive, kSkinBackgroundColor, 0xFF563412u}, // from the root rule
        {kStyleHover, kSkinColor, 0xFFFF0000u},            // from the widget's normal rule
        {kStyleDown, kSkinColor, 0xFF00FF00u},             // the state rule's own property first
        {kStyleCheckedGlyph, kSkinBackgroundColor, 0xFF563412u},
        {kStyleGlyph, kSkinImageColor, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.list));
        const SkinDeclarationList& list = tab->lists[size_t(c.list)];
        const auto declaration = std::find_if(
            list.begin(), list.end(), [&](const SkinDeclaration* d) { return d->property == c.property; });
        ASSERT_NE(declaration, list.end());
        const auto& values = (*declaration)->values;
        // The search goes by kind and not by position, so the check holds wherever the resolved
        // colour sits among the declaration's values.
        const auto color = std::find_if(values.begin(), values.end(),
                                        [](const SkinValue& v) { return v.kind == kSkinValueColor; });
        ASSERT_NE(color, values.end());
        EXPECT_EQ(color->color, c.color);
    }
    // A name no list defines stays a var value and gives no colour.
    const SkinDeclarationList& disabled = tab->lists[kStyleDisabled];
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0]->values[0].kind, kSkinValueVar);
}

// A parent alone is not enough: panel has no window above it, so the second Layout resolves
// nothing either.
TEST_F(SkinFixture, AWidgetOutsideAWindowTreeKeepsItsDefaultsUntilAttached) {
    Load("label { color: #f00; }");
    SkinnedWidget detached("label");
    detached.Layout();
    EXPECT_EQ(detached.GetResolvedStyle(), nullptr);
    EXPECT_EQ(detached.textColor, kSkinColorUnset);
    Container panel("panel");
    Adopt(panel, &detached);
    detached.Layout();
    EXPECT_EQ(detached.GetResolvedStyle(), nullptr);
    // The widget lives on the stack and panel, declared after it, is destroyed first. Both links
    // must be cut before the scope ends, so that neither object reaches the other during
    // destruction.
    panel.RemoveChild(&detached);
    detached.SetParent(nullptr);
}

TEST_F(SkinFixture, OneFontPerFamilyAndSize) {
    Load("a, b { font_family: DINPro-Light.ttf; font_size: 14px; } c { font_family: DINPro-Light.ttf; "
         "font_size: 15px; } d { font_size: 16px; }");
    // Counted after Load, so that fonts made by loading the sheet stay out of the difference.
    // Widgets a and c then bring two fonts each, b shares a's, which gives 4; d is created only
    // after the count.
    const int before = fonts.made;
    SkinnedWidget* a = Widget("a");
    SkinnedWidget* b = Widget("b");
    SkinnedWidget* c = Widget("c");
    EXPECT_EQ(a->font, b->font);
    EXPECT_NE(a->font, c->font);
    EXPECT_NE(a->font, GetDefaultFont());
    // Each new DINPro font brings its medium companion.
    EXPECT_EQ(fonts.made - before, 4);
    auto* font = static_cast<FakeFont*>(a->font);
    EXPECT_EQ(font->loadedPath, folder.Os() + "/DINPro-Light.ttf");
    ASSERT_EQ(font->subFonts.size(), 1u);
    EXPECT_EQ(static_cast<FakeFont*>(font->subFonts[0].get())->loadedPath,
              folder.Os() + "/DINPro-Medium.ttf");
    EXPECT_TRUE(font->fixedLineHeight);
    EXPECT_TRUE(font->backgroundAware);
    EXPECT_GT(font->measured, 0);

    // A size without a family: the system's font for "Arial" (or its stand-in), at that size.
    auto* sized = static_cast<FakeFont*>(Widget("d")->font);
    EXPECT_EQ(sized->size, 16);
    EXPECT_FALSE(sized->loadedPath.empty());
}

TEST_F(SkinFixture, PlayerFontsHaveNoMediumCompanion) {
    // Player mode is a global switch. It must be on while the font is made and is turned off
    // before the check, so that it does not carry over into other tests. No other sheet here uses
    // size 21, so a font made elsewhere cannot be mistaken for this one.
    TQuelvarine::SetPlayerDataMode(true);
    Load("e { font_family: DINPro-Light.ttf; font_size: 21px; }");
    GuiFont* font = Widget("e")->font;
    TQuelvarine::SetPlayerDataMode(false);
    EXPECT_TRUE(font->subFonts.empty());
}

// At scale 1.5 the width of 20 becomes 30, while corner radius and line height stay as written.
// The second pass catches a scale applied on top of an earlier one, which would give 45.
TEST_F(SkinFixture, TheScaleMultipliesSizesOncePerLoad) {
    SetUiScale(1.5f);
    const std::string css = "button { width: 20px; border_radius: 4; line_height: 3; }";
    for (int load = 0; load < 2; ++load) {
        Load(css);
        SkinnedWidget* button = Widget("button");
        EXPECT_EQ(button->currentFace.width, 30);
        EXPECT_EQ(button->currentFace.cornerRadius, 4);
        EXPECT_EQ(button->lineSpacing, 3);
    }
}

TEST_F(SkinFixture, ColourTablesAndTheDefaultFontAreTheSameAfterASecondLoad) {
    // Loading the same sheet twice shows that the tables and the default font are rebuilt to the
    // same result and do not depend on what the first load left behind.
    const std::string css =
        "script { keyword: #f00; background-color: #010203; } actionparts { say: #00ff00; } "
        "global { font-family: DejaVu Sans Mono; font-size: 13px; }";
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Load(css);
        EXPECT_EQ(manager.GetScriptColor(u"keyword"), 0xFF0000FFu);
        // The script table holds the background-color property under the shorter name
        // "background".
        EXPECT_EQ(manager.GetScriptColor(u"background"), 0xFF030201u);
        // An unknown name gives 0, not kSkinColorUnset.
        EXPECT_EQ(manager.GetScriptColor(u"missing"), 0u);
        EXPECT_EQ(manager.GetActionPartColor(u"say"), 0xFF00FF00u);
        auto* font = static_cast<FakeFont*>(GetDefaultFont());
        EXPECT_NE(font->loadedPath.find("DejaVuSansMono.ttf"), std::string::npos) << font->loadedPath;
        EXPECT_EQ(font->size, 13);
        EXPECT_TRUE(font->subFonts.empty());
    }
    // The second argument is the fallback. Hex text of three or six digits gives a colour without
    // alpha, while a name found in the table keeps its alpha byte. An unknown name and the
    // five-digit "#12345" both return 7.
    EXPECT_EQ(manager.GetNamedColor("#0f0", 7), 0x0000FF00u);
    EXPECT_EQ(manager.GetNamedColor("#00ff00", 7), 0x0000FF00u);
    EXPECT_EQ(manager.GetNamedColor("say", 7), 0xFF00FF00u);
    EXPECT_EQ(manager.GetNamedColor("shout", 7), 7u);
    EXPECT_EQ(manager.GetNamedColor("#12345", 7), 7u);
}

TEST_F(SkinFixture, AMissingSheetLeavesDefaultsAndArial12) {
    // No skin.css was written to the folder, so this load finds no sheet. The current sheet must
    // still exist, only without rules.
    manager.LoadSkin();
    EXPECT_TRUE(CurrentSkinSheet()->GetRules().empty());
    auto* font = static_cast<FakeFont*>(GetDefaultFont());
    EXPECT_EQ(font->size, 12);
    EXPECT_FALSE(font->loadedPath.empty());
    EXPECT_EQ(Widget("button")->textColor, kSkinColorUnset);
}

// A widget that outlives a skin reload still reads the sheet it resolved from.
TEST_F(SkinFixture, ResolvedStylesKeepTheirSheetAliveAcrossAReload) {
    Load("button { color: #f00; width: 7; }");
    SkinnedWidget* button = Widget("button");
    Load("button { color: #0f0; }");
    const ResolvedSkinStyle* style = button->GetResolvedStyle();
    // Two declarations prove that this is still the first sheet's style, since the second sheet
    // has only one. The widget's pointers would dangle if the reload had freed that sheet.
    ASSERT_EQ(style->lists[kStyleNormal].size(), 2u);
    EXPECT_EQ(FirstColor(style->lists[kStyleNormal], kSkinColor), 0xFF0000FFu);
    // ReloadSkin puts the widget back to its defaults; without a Layout afterwards it has not yet
    // picked up the new green, which a freshly made widget shows.
    static_cast<Component*>(button)->ReloadSkin();
    EXPECT_EQ(button->textColor, kSkinColorUnset);
    EXPECT_EQ(FirstColor(Widget("button")->GetResolvedStyle()->lists[kStyleNormal], kSkinColor), 0xFF00FF00u);
}

TEST_F(SkinFixture, TheInspectorTextOfAComponent) {
    Load("* { opacity: 1; } dialog button { width: 3; }");
    SkinnedWidget* button = Widget("button");
    // The whole text is compared, layout included. Plain numbers are printed with a px suffix,
    // even the opacity of 1. A widget outside any window gives an empty text.
    EXPECT_EQ(GetSkinCssText(button), "* {\nopacity: 1px;\n}\ndialog button \n{\n  width: 3px;\n}\n");
    SkinnedWidget loose("button");
    EXPECT_EQ(GetSkinCssText(&loose), "");
}

// The skin that ships with the programs, with its font from the system.
TEST_F(SkinFixture, TheShippedSkinLoads) {
    // The path is joined from adjacent string literals, so QEL_GUI_TEST_DIR has to be defined as a
    // quoted string. This replaces the temporary folder set by the fixture.
    manager.SetSkinDirectory(QEL_GUI_TEST_DIR "/../../../skins/0/");
    manager.LoadSkin();
    auto* font = static_cast<FakeFont*>(GetDefaultFont());
    EXPECT_NE(font->loadedPath.find("DejaVuSans.ttf"), std::string::npos) << font->loadedPath;
    EXPECT_EQ(font->size, 13);
    // Without a formula the colours still pass the conversion, which truncates each channel.
    EXPECT_EQ(manager.GetScriptColor(u"keyword"), ApplyColorFormula(0xFF3278CC, {}));
    // The literal pins the conversion itself, which the comparison above would follow if it
    // changed: 0x32 becomes 0x31 and 0x78 becomes 0x77, while 0xCC stays.
    EXPECT_EQ(manager.GetScriptColor(u"keyword"), 0xFF3177CCu);
    EXPECT_EQ(manager.GetActionPartColor(u"flow"), ApplyColorFormula(0xFFC99E6A, {}));
    SkinnedWidget* button = Widget("button");
    EXPECT_EQ(button->textColor, 0xEAE7E6u);
    EXPECT_EQ(button->GetDisabledTextColor(), 0x87807Du);
    EXPECT_EQ(button->paddingLeft, 12);
    EXPECT_EQ(button->currentFace.gradientStops.size(), 2u);
    // Rounded, it fills with its colour: without one its black shadow would show.
    EXPECT_GT(button->currentFace.cornerRadius, 0);
    EXPECT_EQ(button->currentFace.backgroundColor, ApplyColorFormula(0xFF3F3936, {}));
    auto* dialog = static_cast<SkinnedContainer*>(button->GetParent());
    // Widget lays out only the inner widget, so the dialog needs its own Layout before its face
    // can be read.
    dialog->Layout();
    EXPECT_EQ(dialog->currentFace.backgroundColor, ApplyColorFormula(0xFF312D2B, {}));
    EXPECT_EQ(dialog->currentFace.cornerRadius, 6);
    // The path is compared as text, so the doubled slash after the skin directory is part of the
    // expected value.
    EXPECT_EQ(Widget("close", "dialogtitle")->currentFace.backgroundImage,
              QEL_GUI_TEST_DIR "/../../../skins/0//icons/close.svg");
}

// A colour that a colour scheme's root rule declares: a custom property, or "color".
uint32_t SchemeColor(const std::string& scheme, const std::string& name) {
    for (const SkinRule& rule : CurrentSkinSheet()->GetRules()) {
        // Only a rule whose first selector is the scheme's class alone counts; a selector such as
        // "skin1 button" has two parts and is passed over.
        if (rule.selectors.empty() || rule.selectors[0].parts.size() != 1 ||
            rule.selectors[0].parts[0].className != scheme)
            continue;
        for (const SkinDeclaration& declaration : rule.declarations) {
            // A custom property stores its name as the first value and its colour as the second,
            // hence the check for two values. The ordinary color property has no name entry, so
            // its colour is the first.
            if (declaration.property == kSkinCustom && declaration.values.size() >= 2 &&
                declaration.values[0].text == name)
                return declaration.values[1].color;
            if (name == "color" && declaration.property == kSkinColor && !declaration.values.empty())
                return declaration.values[0].color;
        }
    }
    return kSkinColorUnset;
}

// Under each colour scheme the shipped skin's accented, highlighted and panel-coloured places
// take that scheme's colours, in the states and glyphs that show them, and its texts the
// scheme's text colour.
TEST_F(SkinFixture, TheShippedSkinFollowsEachColourScheme) {
    enum Shown { kNormal, kHover, kActive, kDisabled, kCheckedGlyph };
    enum Field { kBackground, kText };
    struct Case {
        const char* widget;
        const char* in;
        Shown shown;
        Field field;
        const char* variable;
    };
    const Case cases[] = {
        {"option", "dialog", kCheckedGlyph, kBackground, "accent"},
        {"gridcheck", "grid", kCheckedGlyph, kBackground, "accent"},
        {"menu", "menubar", kHover, kBackground, "accent"},
        {"menupoint", "menuoverlay", kHover, kBackground, "accent"},
        {"savemenupoint", "menuoverlay", kHover, kBackground, "accent"},
        {"treeviewitem", "treeview", kActive, kBackground, "accent"},
        {"selection", "textbox", kNormal, kText, "accent-light"},
        {"newgame", "home", kNormal, kText, "accent-light"},
        {"lru", "home", kNormal, kText, "accent-light"},
        {"alink", "plugininfo", kNormal, kText, "accent-light"},
        {"textbox", "dialog", kDisabled, kBackground, "panel"},
        {"combobox", "dialog", kDisabled, kBackground, "panel"},
        {"menuoverlay", "menubar", kNormal, kBackground, "panel"},
        {"listbox", "combopopup", kNormal, kBackground, "panel"},
        {"overlaymenu", "dialog", kNormal, kBackground, "panel"},
        {"overlay", "dialog", kNormal, kBackground, "panel"},
        {"blendcontainer", "dialog", kNormal, kBackground, "panel"},
        {"label", "dialog", kNormal, kText, "color"},
        {"staticbox", "dialog", kNormal, kText, "color"},
        {"checkbox", "dialog", kNormal, kText, "color"},
        {"option", "dialog", kNormal, kText, "color"},
        {"pagelabel", "dialog", kNormal, kText, "color"},
        {"listbox", "dialog", kNormal, kText, "color"},
        {"actionpartlistbox", "dialog", kNormal, kText, "color"},
        {"topbutton", "menubar", kNormal, kText, "color"},
        {"menu", "menubar", kNormal, kText, "color"},
        {"treeview", "dialog", kNormal, kText, "color"},
        {"gridcell", "grid", kNormal, kText, "color"},
        {"syncbus", "dialog", kNormal, kText, "color"},
        {"synctimeline", "dialog", kNormal, kText, "color"},
        {"syncmarker", "dialog", kNormal, kText, "color"},
        {"mixtracks", "dialog", kNormal, kText, "color"},
        {"blendcontainer", "dialog", kNormal, kText, "color"},
        {"menupoint", "menuoverlay", kNormal, kText, "color"},
        {"savemenupoint", "menuoverlay", kNormal, kText, "color"},
        {"link", "home", kNormal, kText, "color"},
    };
    manager.SetSkinDirectory(QEL_GUI_TEST_DIR "/../../../skins/0/");
    for (int scheme = 0; scheme < 4; ++scheme) {
        const std::string rootClass = "skin" + std::to_string(scheme);
        // The root class is set before loading, so that the sheet and every widget made afterwards
        // follow this scheme.
        SetRootSkinClass(rootClass);
        manager.LoadSkin();
        for (const Case& c : cases) {
            SCOPED_TRACE(rootClass + " " + c.in + " " + c.widget + " " + std::to_string(c.shown));
            // The expected colour is read from the loaded sheet itself, so the scheme colours can
            // be changed without touching this test. The ASSERT stops a missing variable from
            // matching a face that is merely unset.
            const uint32_t expected = SchemeColor(rootClass, c.variable);
            ASSERT_NE(expected, kSkinColorUnset);
            SkinnedWidget* widget = Widget(c.widget, c.in);
            // Layout has already filled the checked glyph's face. The other cases read
            // currentFace, which must first be driven into the wanted state.
            const CssFace* face = &widget->checkedGlyphFace;
            if (c.shown != kCheckedGlyph) {
                for (int draw = 0; draw < 20; ++draw) // past any fade into the state
                    widget->UpdateFace(c.shown != kDisabled, c.shown == kHover, false, c.shown == kActive);
                face = &widget->currentFace;
            }
            // A face keeps alpha in its background colour but not in its text colour, so the
            // expected value is masked for texts.
            if (c.field == kBackground)
                EXPECT_EQ(face->backgroundColor, expected);
            else
                EXPECT_EQ(face->textColor, expected & 0xFFFFFFu);
        }
    }
}

TEST(SkinFaces, ApplyPlacementCopyAndBlend) {
    SkinSheet sheet;
    sheet.Parse("a { ninerect: 1 2 3 4; right: 10; width: 20; shadow: 3 2 2 #102030; border_radius: 4; "
                "image_color: #ff0000 #00ff00 #0000ff; border-top: #123; text_transform: uppercase; } "
                "b { ninerect: 9 9 9; image_color: #ff0000; } c { width: ; }");
    // The lists built below hold pointers into this copy, so it must outlive them and must not be
    // resized while they are in use.
    std::vector<SkinRule> rules = sheet.GetRules();
    auto listOf = [&](size_t r) {
        SkinDeclarationList list;
        for (SkinDeclaration& declaration : rules[r].declarations)
            list.push_back(&declaration);
        return list;
    };
    CssFace face;
    face.Apply(listOf(0));
    // Four ninerect values run left, top, right, bottom, so right is 3.
    EXPECT_EQ(face.nineRight, 3);
    // The shadow's leading 3 is not the horizontal offset; that is 2.
    EXPECT_EQ(face.shadowOffsetX, 2);
    EXPECT_EQ(face.shadowColor, 0xFF302010u);
    EXPECT_EQ(face.imageColor1, 0x0000FFu);
    EXPECT_EQ(face.imageColor2, kFaceImageColorUnset); // three values: only the first is taken
    EXPECT_EQ(face.borderColorTop, 0xFF332211u);
    // A border given only as a colour sets the colour and leaves the width at 0.
    EXPECT_EQ(face.borderWidthTop, 0);
    EXPECT_TRUE(face.upperCase);
    const TRectF placed = face.GetPlacement({100, 0, 200, 30});
    // The area ends at 100 + 200 = 300; taking off the right distance of 10 and the width of 20
    // gives 270.
    EXPECT_EQ(placed.x, 270);
    EXPECT_EQ(placed.width, 20);
    face.Apply(listOf(1));
    // Three ninerect values are not accepted, so the left value from the first rule stays.
    EXPECT_EQ(face.nineLeft, 1);
    face.Apply(listOf(2));
    // A width without a value changes nothing; the 20 remains.
    EXPECT_EQ(face.width, 20);

    // Copying is deliberately partial in these expectations: corner radius and shadow softness
    // start again at 0, while width and border colours are carried over. Code that needs those two
    // must set them after the copy.
    const CssFace copy(face);
    EXPECT_EQ(copy.cornerRadius, 0);
    EXPECT_EQ(copy.shadowSoftness, 0);
    EXPECT_EQ(copy.width, 20);
    EXPECT_EQ(copy.borderColorTop, face.borderColorTop);

    // The second colour's alpha, 128 of 255, is the weight for all four bytes. Each colour channel
    // becomes 128, or 0x80, and alpha becomes (255 * 127 + 128 * 128) / 255 = 191, or 0xBF. With
    // an alpha of 0 the first colour comes back unchanged.
    EXPECT_EQ(BlendColor(0xFF000000, 0x80FFFFFF), 0xBF808080u);
    EXPECT_EQ(BlendColor(0x11223344, 0x00FFFFFF), 0x11223344u);
}

} // namespace
