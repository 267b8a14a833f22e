// The font tool over a base and a derived font: the cells and alphabet each shows, the base
// font's picture tinted for a derived font, the TrueType preview font with the supplying font's
// settings measured like hb-shape for a DejaVu and a Liberation face, a missing file logged
// once, and where the preview line is drawn at a zoom and scroll.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TFontTool.h"
#include "text/TFreetypeFont.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Two fonts are made for every test: a base font with cells, alphabet and picture, and a derived
// one that holds just a link to it and a colour. Bind hands one of them to the tool and has it
// prepare, after which the tests read what the tool worked out or the draw calls the canvas noted.
// Expected text widths come from hb-shape, run as a separate program, so the measuring test needs
// that program and both font files installed.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Records the cells and answers with a zoom and scroll of its own.
class FontPaintBox : public RecordingPaintBox {
public:
    // Only the number of cells and the first colour are noted, the colour in decimal.
    void DrawRects(const std::vector<TRect>& rects, uint32_t c1, uint32_t, float) override {
        calls.push_back("rects " + std::to_string(rects.size()) + " " + std::to_string(c1));
    }
    void GetView(int32_t* x, int32_t* y, float* zoom) override {
        *x = scrollX;
        *y = scrollY;
        *zoom = viewZoom;
    }
    int32_t scrollX = 0, scrollY = 0;
};

// The text's width as hb-shape gives it at the pixel size: each advance in 26.6 units rounded.
int32_t ShaperWidth(const char* face, int32_t pixels, const std::string& text) {
    // The size is given in 64ths of a pixel, 1920 for 30 pixels, so the advances come out in the
    // same unit. Kerning is off, which leaves the plain advance of each glyph. The face and the
    // text stand in single quotes and must not contain one.
    const std::string command = "hb-shape --font-size=" + std::to_string(pixels * 64) + " --font-ppem=" +
                                std::to_string(pixels) + " --features=-kern --no-glyph-names --no-clusters '" +
                                std::string(face) + "' '" + text + "'";
    const CommandResult shaped = RunAndCapture(command);
    // No width can be negative, so the caller can tell a failed run from a measured text.
    if (shaped.status != 0) return -1;
    const std::string& output = shaped.output;
    int32_t width = 0;
    const std::regex advance(R"(\+(\d+))");
    // Each advance is rounded before it is added: 1248 is 19.5 pixels and counts as (1248 + 32) /
    // 64 = 20. Rounding the sum instead could give another width.
    for (auto it = std::sregex_iterator(output.begin(), output.end(), advance); it != std::sregex_iterator(); ++it)
        width += (std::stoi((*it)[1]) + 32) / 64;
    return width;
}

class FontToolTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        base = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
        base.SetName(TUtf8String("Base"));
        // The two cells lie side by side, 10 and 8 wide, in the order of the letters in the
        // alphabet.
        base.SetRectList(XmlId::FontLetters, TRectList{TRect(0, 0, 10, 12), TRect(10, 0, 8, 12)}, 0);
        base.SetString(XmlId::FontAlphabet, wxString(u"AB"), 0);
        TSprite sheet;
        sheet.SetPath(TUtf8String("fonts\\base.png"));
        base.SetSprite(XmlId::FontSprite, sheet, 0);
        derived = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
        derived.StoreLink(XmlId::FontFont, base, false, false);
        // A colour other than white shows whether the tint comes from the derived font.
        derived.SetInt(XmlId::FontColor, 0x0000FF, 0);
        tool.reset(dynamic_cast<TFontTool*>(CreateTool(u"FontTool", &canvas)));
        // The cast gives null for a tool of another class, and the failed assertion then keeps the
        // test body from running.
        ASSERT_NE(tool, nullptr);
        tool->editFieldId = XmlId::FontLetters;
    }
    void TearDown() override {
        // The tool is released before the base fixture's teardown, which runs ahead of the
        // members' destructors.
        tool.reset();
        EditorCommandTest::TearDown();
    }
    // Sets the object directly and prepares at once. The tests call it again after changing a
    // font's fields, so that the tool reads the new values.
    void Bind(const TQelObjRef& font) {
        tool->boundObject = font;
        tool->Prepare();
    }
    void MakeTrueType(const TQelObjRef& font, const char* path, float size) {
        font.SetBool(XmlId::FontTrueTypeFont, true, 0);
        font.SetString(XmlId::FontTrueTypeFontPath, Utf8ToWxString(path), 0);
        font.SetFloat(XmlId::FontSize, size, 0);
        font.SetInt(XmlId::FontColor, 0x00FF00, 0);
        // Without extra spacing the measured width can equal the bare sum of advances.
        font.SetInt(XmlId::FontLetterSpacing, 0, 0);
    }

    FontPaintBox canvas;
    std::unique_ptr<TFontTool> tool;
    TQelObjRef base, derived;
};

TEST_F(FontToolTest, ABaseFontShowsItsCellsOverTheBackground) {
    Bind(base);
    EXPECT_EQ(tool->GetCells().size(), 2u);
    EXPECT_EQ(tool->GetAlphabet(), u"AB");
    EXPECT_EQ(tool->GetPictureColour(), 0xFFFFFFu);
    tool->Activate();
    tool->Draw(&canvas);
    // 16777215 is 0xFFFFFF, white for the active tool; the grey below, 8421504, is 0x808080.
    // Comparing the whole list also proves that nothing else was drawn.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"rects 2 16777215"})) << "no picture of its own";
    tool->active = false;
    canvas.calls.clear();
    tool->Draw(&canvas);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"rects 2 8421504"})) << "grey while inactive";
    EXPECT_EQ(tool->GetTrueTypeFont(), nullptr);
}

TEST_F(FontToolTest, ADerivedFontShowsTheBaseFontsCellsAndPictureInItsColour) {
    Bind(derived);
    EXPECT_EQ(tool->GetCells().size(), 2u);
    EXPECT_EQ(tool->GetAlphabet(), u"AB");
    EXPECT_EQ(tool->GetPictureColour(), 0x0000FFu);
    EXPECT_EQ(WxStringToUtf8(tool->GetPicture().GetPath()), "fonts\\base.png");
    // Binding an empty reference must drop the cells of the font bound before.
    Bind(TQelObjRef());
    EXPECT_TRUE(tool->GetCells().empty());
}

TEST_F(FontToolTest, ATrueTypeFontIsMeasuredLikeTheShaper) {
    for (const char* face : {kDejaVu, kLiberation}) {
        SCOPED_TRACE(face);
        MakeTrueType(base, face, 30);
        Bind(base);
        TFreetypeFont* font = tool->GetTrueTypeFont();
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->loaded);
        EXPECT_EQ(font->textColor, 0x00FF00u);
        const int32_t expected = ShaperWidth(face, 30, kFontPreviewText);
        // Stops the test when hb-shape failed and the expected width is -1.
        ASSERT_GT(expected, 0) << "hb-shape runs";
        EXPECT_EQ(font->GetTextWidth(kFontPreviewText), expected);

        Bind(derived);
        EXPECT_EQ(tool->GetTrueTypeFont(), nullptr) << "the derived font's own switch decides";
        // The derived font has no path or size of its own here; with its switch on, it takes the
        // base font's face and keeps its own colour.
        derived.SetBool(XmlId::FontTrueTypeFont, true, 0);
        Bind(derived);
        ASSERT_NE(tool->GetTrueTypeFont(), nullptr);
        EXPECT_EQ(tool->GetTrueTypeFont()->textColor, 0x0000FFu) << "in the derived font's colour";
        // Switched off again for the next face, whose pass expects the derived font to start
        // without a TrueType font.
        derived.SetBool(XmlId::FontTrueTypeFont, false, 0);
        Bind(derived);
        EXPECT_EQ(tool->GetTrueTypeFont(), nullptr);
    }
}

TEST_F(FontToolTest, AMissingFontFileDrawsNothingAndIsLoggedOnce) {
    MakeTrueType(base, "/nonexistent/none.ttf", 20);
    // Recording starts before the first Bind, since that is the one expected to report the file.
    LogRecorder log(LOG_WARNING);
    for (int i = 0; i < 3; ++i)
        Bind(base);
    // A font object exists even when its file could not be read; only its loaded flag tells the
    // difference.
    ASSERT_NE(tool->GetTrueTypeFont(), nullptr);
    EXPECT_FALSE(tool->GetTrueTypeFont()->loaded);
    size_t reports = 0;
    for (const std::string& line : log.Lines())
        if (line.find("none.ttf") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
}

TEST_F(FontToolTest, ThePreviewStartsInsideTheCanvasAndFollowsZoomAndScroll) {
    MakeTrueType(base, kDejaVu, 20);
    Bind(base);
    canvas.viewZoom = 2;
    canvas.scrollX = 100;
    tool->Draw(&canvas);
    // The margin of 5 is not scaled by the zoom: 5 - 100 = -95, where a scaled margin would give
    // -90. Only the text scale takes the zoom.
    EXPECT_EQ(tool->GetPreviewX(), -95);
    EXPECT_EQ(tool->GetPreviewY(), 5);
    EXPECT_EQ(tool->GetPreviewScale(), 2);
}

} // namespace
