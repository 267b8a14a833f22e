// The sheet reader, shorthands, index, matching, preparation, colour formula and writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/skin/ColorFormula.h"
#include "gui/skin/ResolvedSkinStyle.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"

namespace {

// The parts are joined by single spaces with none before the first, so an expected string reads
// like the selector in a sheet. A state shows up only as far as ToText adds it: a part in the
// normal state prints its bare name.
std::string SelectorText(const SkinSelector& selector) {
    std::string text;
    for (const SkinSelectorPart& part : selector.parts)
        text += (text.empty() ? "" : " ") + part.ToText();
    return text;
}

// Every rule as "selector, selector {property values...; ...}".
std::vector<std::string> Dump(const SkinSheet& sheet) {
    std::vector<std::string> out;
    for (const SkinRule& rule : sheet.GetRules()) {
        std::string text;
        for (const SkinSelector& selector : rule.selectors)
            text += (text.empty() ? "" : ", ") + SelectorText(selector);
        text += " {";
        // No separator is added here, because each declaration's text ends with its own semicolon.
        // A property the reader doesn't know is printed with a colon in front, as in ":accent
        // #ffffffff;", which tells it apart from a known one in the expected strings.
        for (const SkinDeclaration& declaration : rule.declarations)
            text += declaration.ToText();
        out.push_back(text + "}");
    }
    return out;
}

// Parses without calling Prepare, so the tests that use it see sizes, colours and picture paths as
// the sheet gives them, before any scaling or colour formula.
SkinSheet Read(const std::string& text) {
    SkinSheet sheet;
    sheet.Parse(text);
    return sheet;
}

// Names run from the outermost widget to the innermost, and each element gets the normal state. A
// rule with :hover therefore doesn't match a path built here.
SkinPath PathOf(std::initializer_list<const char*> names) {
    SkinPath path;
    for (const char* name : names)
        path.push_back({name, kSkinStateNormal});
    return path;
}

TEST(SkinValues, ColoursNumbersKeywordsAndTexts) {
    struct Case {
        const char* text;
        std::vector<SkinValueKind> kinds;
        // Compared for the first value whatever its kind, so rows that start with a colour or a
        // keyword need 0 here.
        double number;
        uint32_t color;
        // An empty string means the first value's text isn't compared.
        const char* firstText;
    };
    // Colours are stored as alpha, blue, green, red from the top byte down, while the text gives
    // red first: #a1b2c3 becomes 0xFFC3B2A1. Short forms double each digit, so #abcd is red AA,
    // green BB, blue CC, alpha DD and becomes 0xDDCCBBAA. Without alpha digits the alpha is FF.
    // Five digits, or a digit that isn't hexadecimal, give no value at all.
    const Case cases[] = {
        {"#abc", {kSkinValueColor}, 0, 0xFFCCBBAA, ""},
        {"#abcd", {kSkinValueColor}, 0, 0xDDCCBBAA, ""},
        {"#a1b2c3", {kSkinValueColor}, 0, 0xFFC3B2A1, ""},
        {"#a1b2c3d4", {kSkinValueColor}, 0, 0xD4C3B2A1, ""},
        {"#12345", {}, 0, 0, ""},
        {"#12g", {}, 0, 0, ""},
        {"12px", {kSkinValueNumber}, 12, 0, ""},
        {"12", {kSkinValueNumber}, 12, 0, ""},
        {"12.5px", {kSkinValueNumber}, 12.5, 0, ""},
        {"-3px", {kSkinValueNumber}, -3, 0, ""},
        {"-px", {kSkinValueNumber}, 0, 0, ""},
        {"1e999", {kSkinValueNumber}, 0, 0, ""},
        {"10%", {kSkinValueNumber, kSkinValueText}, 10, 0, ""},
        {"DINPro-Light", {kSkinValueText}, 0, 0, "DINPro-Light"},
        {"DejaVu Sans", {kSkinValueText}, 0, 0, "DejaVu Sans"},
        {"1px solid #333", {kSkinValueNumber, kSkinValueSolid, kSkinValueColor}, 1, 0, ""},
        {"calc(100 - 20)", {kSkinValueCalc}, 0, 0, "100 - 20"},
        {"var(accent)", {kSkinValueVar}, 0, 0, "accent"},
        {"url(img/a b.png) no-repeat", {kSkinValueUrl, kSkinValueNoRepeat}, 0, 0, "img/a b.png"},
        {"none transparent repeat-x repeat-y repeat",
         {kSkinValueNone, kSkinValueTransparent, kSkinValueRepeatX, kSkinValueRepeatY, kSkinValueRepeat},
         0,
         0,
         ""},
        {"linear-gradient(#000, #fff) #123", {kSkinValueGradient, kSkinValueColor}, 0, 0, ""},
        {"", {}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<SkinValue> values = ParseSkinValues(c.text);
        std::vector<SkinValueKind> kinds;
        for (const SkinValue& value : values)
            kinds.push_back(value.kind);
        EXPECT_EQ(kinds, c.kinds);
        // The comparison of kinds has already covered an empty result, and there is no first value
        // to index.
        if (values.empty()) continue;
        // A number without digits (-px) and one too large to hold (1e999) both stay numbers with
        // the value 0; they don't turn into text.
        EXPECT_EQ(values[0].number, c.number);
        if (values[0].kind == kSkinValueColor) {
            EXPECT_EQ(values[0].color, c.color);
        }
        if (*c.firstText) {
            EXPECT_EQ(values[0].text, c.firstText);
        }
    }
    // The loop looks inside the first value only. Here the second one is checked: what follows the
    // number isn't understood, so a text value with the whole string, digits included, is added
    // after the number 10.
    const std::vector<SkinValue> percent = ParseSkinValues("10%");
    EXPECT_EQ(percent[1].text, "10%");
    const std::vector<SkinValue> gradient = ParseSkinValues("linear-gradient(#000, #fff) #123");
    // The gradient keeps its colours as nested arguments, and the #123 after the bracket is a
    // separate value at the top level. The assertion stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(gradient[0].arguments.size(), 2u);
    EXPECT_EQ(gradient[0].arguments[0].color, 0xFF000000u);
    EXPECT_EQ(gradient[0].arguments[1].color, 0xFFFFFFFFu);
}

TEST(SkinSheetReader, NamesStatesAndPropertyDashes) {
    // Hover is accepted in a sheet and printed as hover, but HOVER and focus give the normal
    // state, which prints no suffix, so the second rule reads "a b". The doubled dash keeps
    // text-background--color from being taken for text-background-color: it stays an unknown
    // property under its own spelling.
    const SkinSheet sheet = Read("button-like-name:Hover { padding-left: 3px; text-background-color: #fff; "
                                 "text-background--color: 1; } a:HOVER b:focus {} c:down{}");
    EXPECT_EQ(Dump(sheet),
              (std::vector<std::string>{
                  "button-like-name:hover {padding_left: 3px;text_background_color: #ffffffff;:text-"
                  "background--color 1px;}",
                  "a b {}",
                  "c:down {}",
              }));
    EXPECT_EQ(SkinStateFromName("hover"), kSkinStateHover);
    EXPECT_EQ(SkinStateFromName("HOVER"), kSkinStateNormal);
    EXPECT_EQ(SkinPropertyFromName("background-color"), kSkinBackgroundColor);
    EXPECT_EQ(SkinPropertyFromName("min-height"), kSkinMinHeight);
}

TEST(SkinSheetReader, NestedRulesTakeTheirNumbersAfterTheirParent) {
    // A nested selector gets its parent's parts in front, giving "dialog button", while & attaches
    // the state to the parent's last part, giving "dialog:hover". The parent takes its place in
    // the list before its children even though it has no declarations of its own.
    const SkinSheet sheet =
        Read("dialog { button { color: #fff; } &:hover { color: #ccc; } } label, .x glyph {}");
    EXPECT_EQ(Dump(sheet), (std::vector<std::string>{
                               "dialog {}",
                               "dialog button {color: #ffffffff;}",
                               "dialog:hover {color: #ffcccccc;}",
                               "label, .x glyph {}",
                           }));
}

TEST(SkinSheetReader, AValueRunsToTheNextSemicolonAcrossABrace) {
    const SkinSheet sheet = Read("a { color: #fff } b { color: #000; } /* c { } */ d { width: 2 }");
    // The missing semicolon after #fff lets the value swallow the brace and the whole start of b,
    // up to the semicolon after #000. The next brace then closes a, the comment is skipped, and d
    // is the second rule.
    ASSERT_EQ(sheet.GetRules().size(), 2u);
    const SkinDeclaration& color = sheet.GetRules()[0].declarations.at(0);
    ASSERT_EQ(color.values.size(), 2u);
    EXPECT_EQ(color.values[0].color, 0xFFFFFFFFu);
    // As with "10%", the part that isn't understood adds a text value holding the entire string,
    // so the colour #fff appears both as the first value and at the start of this text.
    EXPECT_EQ(color.values[1].kind, kSkinValueText);
    EXPECT_EQ(color.values[1].text, "#fff } b { color: #000");
    EXPECT_EQ(SelectorText(sheet.GetRules()[1].selectors[0]), "d");
}

TEST(SkinSheetReader, ShorthandsExpandIntoSides) {
    // Each side receives the full value list; "4px 8px" isn't divided between vertical and
    // horizontal sides. In background, a picture is stored under both background_color and
    // background_image, a colour under background_color alone. Declarations follow the order of
    // the values, so b ends with the picture and c with the colour.
    const SkinSheet sheet =
        Read("a { border: 1px solid #333; padding: 4px 8px; }"
             "b { background: url(a.png) #102030; } c { background: #102030 url(a.png); }");
    EXPECT_EQ(Dump(sheet), (std::vector<std::string>{
                               "a {border_bottom: 1px solid #ff333333;border_top: 1px solid #ff333333;"
                               "border_right: 1px solid #ff333333;border_left: 1px solid #ff333333;"
                               "padding_bottom: 4px 8px;padding_top: 4px 8px;padding_right: 4px 8px;"
                               "padding_left: 4px 8px;}",
                               "b {background_color: #ff302010;background_color: url(a.png);"
                               "background_image: url(a.png);}",
                               "c {background_color: url(a.png);background_image: url(a.png);"
                               "background_color: #ff302010;}",
                           }));
}

TEST(SkinSheetIndex, KeysAreTheLastClassOrTheOneBeforeAGlyph) {
    const SkinSheet sheet =
        Read("* { color: #fff; } checkbox glyph {} checkbox glyph2 {} a, b {} b {} glyph {}");
    // The numbers are positions in GetRules. Only the exact name glyph passes the key on to the
    // class before it, so rule 1 is found under checkbox but rule 2 under glyph2. A glyph with
    // nothing before it is its own key. Rule 3 is reached through the second selector of its list,
    // and b lists its rules in ascending order.
    EXPECT_EQ(sheet.GetIndex("*"), (std::vector<int>{0}));
    EXPECT_EQ(sheet.GetIndex("checkbox"), (std::vector<int>{1}));
    EXPECT_EQ(sheet.GetIndex("glyph2"), (std::vector<int>{2}));
    EXPECT_EQ(sheet.GetIndex("b"), (std::vector<int>{3, 4}));
    EXPECT_EQ(sheet.GetIndex("glyph"), (std::vector<int>{5}));
    EXPECT_TRUE(sheet.GetIndex("missing").empty());
}

TEST(SkinSelectorMatching, GreedyWalkWithStates) {
    struct Case {
        const char* selector;
        std::vector<const char*> path;
        SkinState lastState;
        bool matches;
        bool matchesWidget;
    };
    // The walk goes from the outermost name inwards, takes the first fit and never goes back: on
    // a, b, c, b the selector "a b" is used up at the first b, short of the end, and fails.
    // Skipping is allowed, so a, c, b matches. MatchesWidget ignores states and also accepts a
    // selector that goes one step further, to glyph or glyph2, but not to glyph3.
    const Case cases[] = {
        {"a b", {"a", "b", "c", "b"}, kSkinStateNormal, false, false},
        {"a b", {"a", "c", "b"}, kSkinStateNormal, true, true},
        {"b", {"a", "b"}, kSkinStateNormal, true, true},
        {"a", {"a", "b"}, kSkinStateNormal, false, false},
        {"b:hover", {"a", "b"}, kSkinStateNormal, false, true},
        {"b:hover", {"a", "b"}, kSkinStateHover, true, true},
        {"a:disabled b", {"a", "b"}, kSkinStateNormal, false, true},
        {"checkbox glyph", {"dialog", "checkbox"}, kSkinStateNormal, false, true},
        {"checkbox glyph2", {"dialog", "checkbox"}, kSkinStateNormal, false, true},
        {"checkbox glyph3", {"dialog", "checkbox"}, kSkinStateNormal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        const SkinSheet sheet = Read(std::string(c.selector) + " {}");
        SkinPath path;
        for (const char* name : c.path)
            path.push_back({name, kSkinStateNormal});
        // Only the innermost element gets the state of the case; its ancestors stay normal, which
        // is why "a:disabled b" fails Matches but passes MatchesWidget.
        path.back().state = c.lastState;
        const SkinSelector& selector = sheet.GetRules().at(0).selectors.at(0);
        EXPECT_EQ(selector.Matches(path), c.matches);
        EXPECT_EQ(selector.MatchesWidget(path), c.matchesWidget);
    }
}

TEST(SkinColorFormula, FormulasOnWhiteBlackAndColours) {
    struct Case {
        const char* formula;
        uint32_t in;
        uint32_t out;
    };
    // Here v is the brightness from 0 to 255. White has 255, above 200, so it becomes 195 (C3);
    // black fails the condition and, with no second branch, stays as it is. With both branches, 16
    // becomes 56 (38) and 240 becomes 200 (C8). Red with v-215 drops to 40 (28) and keeps its hue.
    // Alpha passes through untouched, as the 80 and 12 rows show.
    const Case cases[] = {
        {"v>200 ?v-60", 0xFFFFFFFF, 0xFFC3C3C3},
        {"v>200 ?v-60", 0xFF000000, 0xFF000000},
        {"v<128 ?v+40 :v-40", 0x80101010, 0x80383838},
        {"v<128 ?v+40 :v-40", 0xFFF0F0F0, 0xFFC8C8C8},
        {"", 0xFF336699, 0xFF336699},
        {"v+0", 0x12336699, 0x12336699},
        {"v+100", 0xFFC8C8C8, 0xFF2C2C2C}, // 300 wraps to 44
        {"s", 0xFF0000FF, 0xFF0000FF},
        {"v-215", 0xFF0000FF, 0xFF000028},
        {"40", 0xFF0000FF, 0xFF0000FF}, // a literal alone sets g, not v
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(ApplyColorFormula(c.in, TokenizeColorFormula(c.formula)), c.out);
    }
}

TEST(SkinSheetPreparation, PicturesScaleAndFormulaOutsideTheRootRules) {
    SkinSheet sheet;
    sheet.Parse("skin0 { color_formula_v: v>200 ?v-60; accent: #fff; } "
                "button { background_image: url(b.png); width: 20px 20px; border_radius: 4; color: #fff; "
                "background: linear-gradient(#fff, #000); } skinButton1 { color: #fff; }");
    // Changes the parsed declarations in place. At 1.5 the first width grows from 20 to 30, while
    // the second value and the radius keep their numbers. The directory is joined with a further
    // slash, hence "skins/0//b.png". The formula comes from skin0 and turns the button's 255 into
    // 195, but the colours in skin0 itself and in skinButton1 stay white.
    sheet.Prepare("skins/0/", 1.5f, "skin0");
    EXPECT_EQ(Dump(sheet),
              (std::vector<std::string>{
                  "skin0 {color_formula_v:v>200 ?v-60;:accent #ffffffff;}",
                  "button {background_image: url(skins/0//b.png);width: 30px 20px;border_radius: 4px;"
                  "color: #ffc3c3c3;background_image: linear-gradient();}",
                  "skinButton1 {color: #ffffffff;}",
              }));
    // The writer prints a gradient without its arguments, so they are read directly. Declaration 4
    // is the one the background shorthand produced, after picture, width, radius and colour.
    const SkinValue& gradient = sheet.GetRules()[1].declarations[4].values[0];
    EXPECT_EQ(gradient.arguments[0].color, 0xFFC3C3C3u);
    EXPECT_EQ(gradient.arguments[1].color, 0xFF000000u);
}

TEST(SkinSheetWriter, RulesForAPath) {
    SkinSheet sheet;
    sheet.Parse(
        "* { opacity: 1; } button:hover { color: #f00; } dialog button { width: 3; } checkbox glyph {}");
    // The * rule comes first in its own unindented form. The button:hover rule is left out because
    // the path is in the normal state. A matching rule without declarations is still written, as
    // the checkbox glyph case shows.
    EXPECT_EQ(sheet.FormatRulesForPath(PathOf({"basecontainer", "dialog", "button"})),
              "* {\nopacity: 1px;\n}\ndialog button \n{\n  width: 3px;\n}\n");
    EXPECT_EQ(sheet.FormatRulesForPath(PathOf({"basecontainer", "checkbox", "glyph"})),
              "* {\nopacity: 1px;\n}\ncheckbox glyph \n{\n}\n");
    // With neither a * rule nor a match the result is empty, without even the * heading.
    SkinSheet empty;
    empty.Parse("button { color: #fff; }");
    EXPECT_EQ(empty.FormatRulesForPath(PathOf({"basecontainer", "label"})), "");
}

// Hostile input: every byte value, unbalanced braces and stray characters end reading.
TEST(SkinSheetReader, ReadsAnyBytesToTheirEnd) {
    const char* texts[] = {
        "}}}}{{{{",
        ",,,:::",
        "a { b { c { d",
        "&:hover { color: #fff; }",
        "a:",
        "a { :;:; }",
        "> + ~ # @ \xEF\xBB\xBF * * *",
        "a { color: url(",
        "a { b: linear-gradient(linear-gradient(#fff",
        "/*",
        "a /* b",
        ", b { c {} , d { } }",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // ResolveStyle takes the sheet itself as a shared pointer, so it can't be a plain local
        // here. Nothing is compared in this loop: an input passes when parsing, preparing,
        // resolving and writing all return.
        auto sheet = std::make_shared<SkinSheet>();
        sheet->Parse(text);
        sheet->Prepare("d/", 2.0f, "skin0");
        sheet->ResolveStyle(sheet, PathOf({"skin0", "basecontainer", "d"}));
        sheet->FormatRulesForPath(PathOf({"basecontainer", "b"}));
    }
    std::string bytes;
    // The counter is an int because an 8-bit one could never reach 256. The zero byte comes first
    // and doesn't end the text, since std::string carries its length. Doubling the sequence makes
    // the reader meet each byte again in whatever state the first round left it.
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    Read(bytes + bytes);
}

} // namespace
