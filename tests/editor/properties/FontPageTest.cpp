// The font page: rows enabled by the kind of font and its linked font, a linked-font choice
// without the font itself, and the letters found in a sprite font's picture, written in the
// undo step of the picture's path.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/EditorFontProperties.h"
#include "editor/properties/FontLetterDetection.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/PathFunctions.h"
#include "tests/editor/properties/PageHarness.h"
#include "tests/editor/properties/fuzz/FuzzFontLetters.h"
#include "tests/platform/TempFolder.h"

namespace {

// A picture in memory: a background and inked rectangles, rows padded to the stride.
class Sheet {
public:
    // Four-byte pixels start as 0, which is fully transparent; the other depths have no alpha, so
    // they start as a uniform 30 that has to be recognised as background.
    Sheet(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t padding = 0)
        : width(width), height(height), bytesPerPixel(bytesPerPixel), stride(width * bytesPerPixel + padding),
          bytes(size_t(stride) * size_t(height), bytesPerPixel == 4 ? 0 : 30) {
        // The padding holds what would be ink, so reading it shows.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t i = width * bytesPerPixel; i < stride; ++i)
                bytes[size_t(y) * size_t(stride) + size_t(i)] = 255;
    }
    // The rectangle's columns x..x+w-1 and rows y..y+h-1.
    Sheet& Ink(int32_t x, int32_t y, int32_t w, int32_t h) {
        // All bytes of a pixel become 200, alpha included. Nothing is clipped, so the rectangle
        // must lie within the picture.
        for (int32_t row = y; row < y + h; ++row)
            for (int32_t column = x; column < x + w; ++column)
                for (int32_t b = 0; b < bytesPerPixel; ++b)
                    bytes[size_t(row) * size_t(stride) + size_t(column * bytesPerPixel + b)] = 200;
        // Returning the sheet lets calls be chained, one glyph after another.
        return *this;
    }
    // The result points into this sheet's own bytes, so the sheet must outlive it. A temporary
    // sheet works only when the pixels are used within the same full expression, as in the
    // one-line test.
    FontPixels Pixels() const { return {bytes.data(), stride, width, height, bytesPerPixel}; }

    // Members are initialised in the order of declaration, and the size of bytes is computed from
    // stride, so stride has to stay declared before it.
    int32_t width, height, bytesPerPixel, stride;
    std::vector<uint8_t> bytes;
};

TRectList Letters(const TQelObjRef& font) {
    TRectList letters;
    font.GetRectList(XmlId::FontLetters, letters);
    return letters;
}

// Rectangles become text such as {7,1,3,10}, in the order x, y, width, height, so a failed
// comparison prints readable numbers.
std::string FontPageText(const std::vector<TRect>& rects) {
    std::string text;
    for (const TRect& r : rects)
        text += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                std::to_string(r.height) + "}";
    return text;
}

// Three glyphs; the second reaches a row higher, so the line's top comes from it.
Sheet OneLine(int32_t bytesPerPixel, int32_t padding = 0) {
    // The ink covers columns 2 to 4, 7 to 9 and 12 to 15, and rows 2 to 8 taken together.
    Sheet sheet(20, 12, bytesPerPixel, padding);
    sheet.Ink(2, 3, 3, 6).Ink(7, 2, 3, 7).Ink(12, 3, 4, 6);
    return sheet;
}

// The glyph at column 2 yields no letter. The other two keep their own columns but share rows 1 to
// 10, which is one row above the line's ink and two below it, even though the last glyph starts a
// row lower than the second.
TEST(FontLetters, OneLineSkipsTheLeftmostGlyphAndSharesTheLinesRows) {
    for (int32_t bytesPerPixel : {1, 2, 3, 4}) {
        SCOPED_TRACE(bytesPerPixel);
        EXPECT_EQ(FontPageText(DetectFontLetters(OneLine(bytesPerPixel).Pixels())), "{7,1,3,10}{12,1,4,10}");
        // Seven bytes of padding make the stride 67 for three-byte pixels, which is no multiple of
        // the pixel size. A reader that derived the row length from the width would drift with
        // each row.
        EXPECT_EQ(FontPageText(DetectFontLetters(OneLine(bytesPerPixel, 7).Pixels())),
                  "{7,1,3,10}{12,1,4,10}")
            << "padded rows are read only to the width";
    }
}

TEST(FontLetters, AtMostFortyLinesAlongTheLeftColumn) {
    // Every line takes four rows, two inked and two blank, and holds two glyphs. The left one is
    // skipped, so each line gives one letter and 41 lines would give 41 without the limit.
    Sheet sheet(8, 41 * 4, 4);
    for (int32_t line = 0; line < 41; ++line)
        sheet.Ink(0, line * 4, 2, 2).Ink(4, line * 4, 2, 2);
    const std::vector<TRect> letters = DetectFontLetters(sheet.Pixels());
    ASSERT_EQ(letters.size(), 40u);
    EXPECT_EQ(letters.back().x, 4);
    EXPECT_LT(letters.back().y, 40 * 4);
}

TEST(FontLetters, NothingFoundInEmptyOrBrokenPictures) {
    Sheet transparent(16, 8, 4);
    Sheet plain(16, 8, 3);
    Sheet onlyFirst(16, 8, 4);
    // This single glyph is the leftmost of its line, so skipping it leaves nothing to return.
    onlyFirst.Ink(3, 2, 2, 2);
    // The malformed entries, apart from the one without pixels, point into the real 512-byte
    // buffer and differ only in their stated dimensions. Sixteen pixels of four bytes need a
    // stride of 64, so 32 is too short, while 80 matches sixteen pixels of five bytes.
    const struct {
        const char* name;
        FontPixels pixels;
    } cases[] = {
        {"fully transparent", transparent.Pixels()},
        {"one colour, 24 bits", plain.Pixels()},
        {"only the skipped glyph", onlyFirst.Pixels()},
        {"no pixels", FontPixels{}},
        {"zero width", {transparent.bytes.data(), 64, 0, 8, 4}},
        {"zero height", {transparent.bytes.data(), 64, 16, 0, 4}},
        {"five bytes per pixel", {transparent.bytes.data(), 80, 16, 1, 5}},
        {"rows shorter than the width", {transparent.bytes.data(), 32, 16, 8, 4}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DetectFontLetters(c.pixels).empty()) << c.name;
}

TEST(FontLetters, AGlyphAtTheRightEdgeEndsAtTheWidth) {
    Sheet sheet(10, 6, 4);
    // The second glyph fills columns 7 to 9 of a picture ten wide. No blank column follows to end
    // it, so the picture's edge must. Its rows 1 to 3 widen to 0 to 5, exactly the height of 6.
    sheet.Ink(0, 1, 2, 3).Ink(7, 1, 3, 3);
    EXPECT_EQ(FontPageText(DetectFontLetters(sheet.Pixels())), "{7,0,3,6}");
}

TEST(FontLetters, BottomUpStorageReadsTopRowFirst) {
    Sheet sheet = OneLine(4);
    std::vector<uint8_t> flipped(sheet.bytes.size());
    for (int32_t y = 0; y < sheet.height; ++y)
        std::copy_n(sheet.bytes.begin() + y * sheet.stride, sheet.stride,
                    flipped.begin() + (sheet.height - 1 - y) * sheet.stride);
    // The data pointer marks the top row, which is stored last here, and the negative stride walks
    // back from it. With a stride of 80 and 12 rows, the top row starts at byte 880 and the bottom
    // row at byte 0.
    const FontPixels pixels{flipped.data() + (sheet.height - 1) * sheet.stride, -sheet.stride, sheet.width,
                            sheet.height, 4};
    EXPECT_EQ(FontPageText(DetectFontLetters(pixels)), "{7,1,3,10}{12,1,4,10}");
}

// A line of letters of a DejaVu font drawn by ImageMagick: every glyph but the first has the
// columns of its connected component, as ImageMagick's own component analysis finds them.
TEST(FontLetters, DejaVuGlyphsMatchImageMagicksComponents) {
    TempFolder folder;
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf"}) {
        SCOPED_TRACE(font);
        const std::string sheet = folder.Os(std::string(font) + ".png");
        // The spaces between the letters leave blank columns between the glyphs, and each of these
        // capitals is one connected piece, so six components are expected. A letter with a
        // separate dot, such as i, would count twice.
        const std::string draw = "convert -size 460x70 xc:none -font /usr/share/fonts/truetype/dejavu/" +
                                 std::string(font) + " -pointsize 36 -fill black -annotate +10+50 'A B C D E K' PNG32:'" +
                                 sheet + "'";
        ASSERT_EQ(std::system(draw.c_str()), 0);
        // The analysis runs on the alpha channel, and the threshold of 0 turns any partly covered
        // pixel white, so soft glyph edges belong to the component.
        const std::string analyse = "convert '" + sheet + "' -alpha extract -threshold 0 -define "
                                    "connected-components:verbose=true -connected-components 8 null:";
        FILE* pipe = popen(analyse.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::vector<std::pair<int32_t, int32_t>> components;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            int32_t id = 0, w = 0, h = 0, x = 0, y = 0;
            // Only white components are glyphs; the black background is listed too and is dropped
            // here. A line starting "3: 25x27+60+23" would give x 60 and width 25.
            if (std::strstr(line, "gray(255)") && std::sscanf(line, " %d: %dx%d+%d+%d", &id, &w, &h, &x, &y) == 5)
                components.push_back({x, w});
        }
        pclose(pipe);
        // The components need not be listed from left to right, so they are sorted by x. The first
        // is then the glyph that the detection skips, and it is erased before comparing.
        std::sort(components.begin(), components.end());
        ASSERT_EQ(components.size(), 6u);
        components.erase(components.begin());

        TPictureIO picture;
        ASSERT_TRUE(picture.LoadFromFile(Utf8ToWxString(sheet), 2));
        std::vector<std::pair<int32_t, int32_t>> found;
        // Only columns are compared, because the rows of a letter belong to its whole line and not
        // to its own component.
        for (const TRect& letter : DetectFontLetters(FontPixelsOf(picture)))
            found.push_back({letter.x, letter.width});
        EXPECT_EQ(found, components);
    }
}

// The fuzz step over seeded random inputs: no read outside the pixels, no letter outside.
TEST(FontLetters, RandomSmallPicturesStayInside) {
    // The fixed seed gives the same 3000 inputs on every run, so a failure can be repeated.
    uint32_t state = 12345;
    // The comma operator advances the state first and then returns bits 16 to 23 of it; the lowest
    // bits of such a generator repeat after short periods. Unsigned overflow simply wraps.
    const auto next = [&state] { return state = state * 1103515245u + 12345u, uint8_t(state >> 16); };
    for (int round = 0; round < 3000; ++round) {
        // Inputs are 4 to 203 bytes long.
        std::vector<uint8_t> input(4 + next() % 200);
        // About a third of the bytes are forced to zero, which makes blank areas likelier than
        // evenly spread values would.
        for (uint8_t& byte : input)
            byte = next() % 3 == 0 ? 0 : next();
        // The loop asserts nothing itself, so a failure has to be raised inside this call.
        FuzzFontLetters(input.data(), input.size());
    }
}

// Sets up two fonts, the link rules and a saved project in a temporary folder. The working
// directory, the saved flag and the rules outlive a single test, so TearDown puts each of them
// back.
class FontPage : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        ASSERT_TRUE(LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
        serif = MakeFont("Serif");
        mono = MakeFont("Mono");
        // The old directory must be remembered before the switch. Afterwards a relative name such
        // as sheet.png resolves inside the project folder.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(project.Os(""));
        SetProjectSaved(true);
    }
    void TearDown() override {
        // The process leaves the project folder here, before the member that owns the folder is
        // destroyed with the fixture.
        std::filesystem::current_path(previous);
        SetProjectSaved(false);
        ClearValidLinkRules();
        PageHarness::TearDown();
    }
    TQelObjRef MakeFont(const char* name) {
        TQelObjRef font = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
        font.SetName(TUtf8String(name));
        return font;
    }
    // Returns the texts the drop-down currently offers, in its own order, so it has to be called
    // again after each selection.
    std::vector<std::string> LinkedFontEntries(EditorFontProperties& page) {
        std::vector<std::string> entries;
        for (int32_t i = 0; i < page.GetLinkedFont()->GetCount(); ++i)
            entries.push_back(page.GetLinkedFont()->GetItem(i).text);
        return entries;
    }
    TQelObjRef serif, mono;
    TempFolder project;
    std::filesystem::path previous;
};

// The TrueType rows need a TrueType font without a linked font. The sprite rows depend on the kind
// alone, so a link left on a sprite font does not disable them.
TEST_F(FontPage, RowsAreEnabledByKindAndLinkedFont) {
    EditorFontProperties* page = Open(new EditorFontProperties);
    const struct {
        const char* name;
        bool trueType, linked;
        bool trueTypeRows, spriteRows;
    } cases[] = {
        {"TrueType with a linked font", true, true, false, false},
        {"TrueType without", true, false, true, false},
        {"sprite font", false, false, false, true},
        {"sprite font with a linked font", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serif.SetBool(XmlId::FontTrueTypeFont, c.trueType, 0);
        // Border and shadow are both on, so their colour, size and offset rows cannot be disabled
        // merely by an unticked box.
        serif.SetBool(XmlId::FontBorder, true, 0);
        serif.SetBool(XmlId::FontShadow, true, 0);
        // The same font is reused, so every pass either stores the link or empties it; otherwise
        // the link of the first case would carry over into the second.
        if (c.linked)
            serif.StoreLink(XmlId::FontFont, mono, false, false);
        else
            serif.StoreEmptyLink(XmlId::FontFont, false);
        // The values were changed directly in the data. Selecting nothing first makes the next
        // line a real change of selection, so the page loads the font afresh.
        Select(TQelObjRef());
        Select(serif);
        for (Component* row : {(Component*)page->GetTrueTypePath(), (Component*)page->GetSize(),
                               (Component*)page->GetBorder(), (Component*)page->GetBorderColor(),
                               (Component*)page->GetBorderSize()})
            EXPECT_EQ(row->IsEnabled(), c.trueTypeRows);
        for (Component* row : {(Component*)page->GetShadow(), (Component*)page->GetShadowOffset(),
                               (Component*)page->GetShadowColor()})
            EXPECT_EQ(row->IsEnabled(), c.trueType) << "the shadow follows the kind alone";
        for (Component* row : {(Component*)page->GetSprite(), (Component*)page->GetSpaceWidth(),
                               (Component*)page->GetKerning()})
            EXPECT_EQ(row->IsEnabled(), c.spriteRows);
    }
    // The loop ends on a sprite font with a link, so kind and link are reset before the two tick
    // boxes are checked on their own.
    serif.SetBool(XmlId::FontTrueTypeFont, true, 0);
    serif.StoreEmptyLink(XmlId::FontFont, false);
    serif.SetBool(XmlId::FontShadow, false, 0);
    Select(TQelObjRef());
    Select(serif);
    EXPECT_FALSE(page->GetShadowOffset()->IsEnabled());
    EXPECT_FALSE(page->GetLineWidth()->IsEnabled());
    ExpectOneUndoStep([&] { SendKey(*page->GetAutoLineBreak(), kKeySpace, {}, kEventKeyUp); });
    EXPECT_TRUE(page->GetLineWidth()->IsEnabled()) << "line breaking enables the line width";
}

TEST_F(FontPage, TheLinkedFontChoiceNeverOffersTheFontItself) {
    EditorFontProperties* page = Open(new EditorFontProperties);
    // Counting single names leaves room for further entries in the list, such as one for no font.
    Select(serif);
    std::vector<std::string> entries = LinkedFontEntries(*page);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Serif"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Mono"), 1);
    // The second selection shows that the list is rebuilt for each font: Mono disappears and Serif
    // comes back.
    Select(mono);
    entries = LinkedFontEntries(*page);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Mono"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Serif"), 1);
}

TEST_F(FontPage, AClearedOrUnloadablePictureWritesAnEmptyList) {
    Open(new EditorFontProperties);
    Select(serif);
    // A stored letter is needed first, since otherwise an empty list afterwards would prove
    // nothing.
    serif.SetRectList(XmlId::FontLetters, {TRect(1, 2, 3, 4)}, 0);
    // The queue is emptied so that the history compared below can hold only what the detection
    // writes.
    Queue().Clear();
    // The font has been given no picture here, and the detection is called directly, without the
    // path control.
    EditorFontProperties::DetectLetters(serif);
    EXPECT_EQ(History(), std::vector<std::string>{"setValue(VFontLetters,{}," + Ref(serif) + ")"});
    EXPECT_TRUE(Letters(serif).empty());
}

TEST_F(FontPage, PickingASpriteFontPictureStoresItsLettersInTheSameUndoStep) {
    EditorFontProperties* page = Open(new EditorFontProperties);
    Select(serif);
    const std::string sheet = project.Os("sheet.png");
    // ImageMagick's rectangles include both corners, so 2,3 to 4,8 is three columns by six rows.
    // The picture repeats the sheet of the one-line test and must give the same two letters.
    const std::string draw = "convert -size 20x12 xc:none -fill black -draw 'rectangle 2,3 4,8' "
                             "-draw 'rectangle 7,2 9,8' -draw 'rectangle 12,3 15,8' PNG32:'" + sheet + "'";
    ASSERT_EQ(std::system(draw.c_str()), 0);
    // A failed assertion inside the lambda leaves only the lambda, so the size check that follows
    // is what stops the test.
    const std::vector<std::string> step =
        ExpectOneUndoStep([&] { ASSERT_TRUE(page->GetSprite()->AcceptChosenFile(u"sheet.png")); });
    // The path is the first command and the letters the second, both in one step, so a picture is
    // never undone without its letters.
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[1], "setValue(VFontLetters,{{x=7,y=1,width=3,height=10},{x=12,y=1,width=4,height=10}}," +
                           Ref(serif) + ")");
    EXPECT_EQ(Letters(serif).size(), 2u);

    FILE* broken = std::fopen(project.Os("broken.png").c_str(), "wb");
    ASSERT_NE(broken, nullptr);
    std::fputs("not a picture", broken);
    std::fclose(broken);
    const std::vector<std::string> unloadable =
        ExpectOneUndoStep([&] { ASSERT_TRUE(page->GetSprite()->AcceptChosenFile(u"broken.png")); });
    ASSERT_EQ(unloadable.size(), 2u) << "one undo takes back the path and the emptied letters";
    EXPECT_EQ(unloadable[1], "setValue(VFontLetters,{}," + Ref(serif) + ")");
    EXPECT_TRUE(Letters(serif).empty());
    // A single undo restores both letters of the earlier picture, and the redo empties the list
    // again.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Letters(serif).size(), 2u);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();

    // The list is empty after the redo, so a letter is put back to make the effect of clearing the
    // path visible.
    serif.SetRectList(XmlId::FontLetters, {TRect(1, 2, 3, 4)}, 0);
    const std::vector<std::string> cleared = ExpectOneUndoStep([&] { page->GetSprite()->Clear(); });
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared.back(), "setValue(VFontLetters,{}," + Ref(serif) + ")");
    EXPECT_TRUE(Letters(serif).empty());
}

} // namespace
