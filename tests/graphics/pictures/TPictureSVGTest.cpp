// The SVG reader: icons of the desktop theme against rsvg-convert at scales 1 and 2, size
// rounding at the picture object's scale factor, premultiplied output and refused files.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/TFile.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureSVG.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/pictures/ReaderTestSupport.h"

namespace {
// The theme must be installed on the machine that runs the tests. The trailing slash lets the
// relative icon names be appended directly.
const std::string kIcons = "/usr/share/icons/Adwaita/scalable/";

// The scale factor is set before the load, because the pixel size of the loaded picture depends on
// it.
bool LoadScaled(TPictureIO& picture, const std::string& path, float scale) {
    picture.SetScaleFactor(scale);
    return picture.LoadFromFile(Utf8ToWxString(path), 2);
}

// The body starts inside the open svg tag: it gives the attributes first, then closes the tag with
// its own bracket, then adds the children. The file name is fixed, so a second call with the same
// folder overwrites the first drawing.
std::string WriteSvg(const std::string& folder, const std::string& body) {
    const std::string path = folder + "/p.svg";
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" " + body + "</svg>";
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
}
} // namespace

// The tool renders each icon to a PNG at the same zoom, and both pictures are then compared in
// size and pixel by pixel.
TEST(PictureSVG, ThemeIconsMatchRsvgConvert) {
    const std::string folder = TestFolder();
    for (const char* icon : {"places/folder-music-symbolic.svg", "legacy/accessories-calculator-symbolic.svg",
                             "actions/address-book-new-symbolic.svg"}) {
        for (float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::string(icon) + " at " + std::to_string(scale));
            const std::string svg = kIcons + icon;
            ASSERT_TRUE(std::filesystem::exists(svg));
            ASSERT_EQ(RunCommand("rsvg-convert -z " + std::to_string(scale) + " -o " + folder + "/ref.png " + svg), 0);
            TPicturePNG png;
            TPictureMEM expected;
            // SVG pixels come out premultiplied, so the PNG must be decoded that way too.
            // Otherwise half-transparent edge pixels would differ by far more than rounding.
            expected.SetPremultiply(true);
            ASSERT_TRUE(DecodeFile(png, folder + "/ref.png", expected));
            TPictureIO picture;
            ASSERT_TRUE(LoadScaled(picture, svg, scale));
            EXPECT_EQ(picture.GetPixelWidth(), expected.GetPixelWidth());
            EXPECT_EQ(picture.GetPixelHeight(), expected.GetPixelHeight());
            // A difference of one step per channel is accepted, which leaves room for different
            // rounding in the two paths.
            EXPECT_LE(MaxDifference(RgbaOf(picture), RgbaOf(expected)), 1);
        }
    }
}

// Sizes round up before scaling; the scaled size is truncated.
TEST(PictureSVG, SizesRoundUpThenScale) {
    const std::string folder = TestFolder();
    const std::string sized = WriteSvg(folder, "width=\"100.2\" height=\"50\"><rect width=\"10\" height=\"10\"/>");
    TPictureSVG reader;
    TFile file;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(file.OpenRead(Utf8ToWxString(sized)));
    // The header alone reports the unscaled size, already rounded up: 100.2 becomes 101.
    ASSERT_TRUE(reader.ReadHeader(file, width, height));
    reader.Close();
    EXPECT_EQ(width, 101);
    EXPECT_EQ(height, 50);
    // The factor 2 shows the order: 101 * 2 is 202, while scaling first would give 200.4 and so at
    // most 201. The factor 1.5 shows the truncation: 101 * 1.5 is 151.5 and becomes 151.
    const struct {
        float scale;
        int32_t width, height;
    } cases[] = {{1.0f, 101, 50}, {2.0f, 202, 100}, {1.5f, 151, 75}};
    for (const auto& c : cases) {
        TPictureIO picture;
        ASSERT_TRUE(LoadScaled(picture, sized, c.scale));
        EXPECT_EQ(picture.GetPixelWidth(), c.width) << c.scale;
        EXPECT_EQ(picture.GetPixelHeight(), c.height) << c.scale;
    }
    // Without an absolute size the viewBox gives it.
    const std::string boxed = WriteSvg(folder, "viewBox=\"0 0 30.5 12\"><rect width=\"10\" height=\"10\"/>");
    // The viewBox width follows the same rule, so 30.5 becomes 31.
    TPictureIO picture;
    ASSERT_TRUE(LoadScaled(picture, boxed, 1.0f));
    EXPECT_EQ(picture.GetPixelWidth(), 31);
    EXPECT_EQ(picture.GetPixelHeight(), 12);
}

// An opacity of 0.502 gives alpha 0.502 * 255, about 128, and full red multiplied by it is also
// 128. Straight alpha would leave red at 255, so the expected pixel tells the two forms apart
// under both flag values.
TEST(PictureSVG, PixelsArePremultipliedWhateverTheFlag) {
    const std::string path =
        WriteSvg(TestFolder(), "width=\"4\" height=\"2\"><rect width=\"4\" height=\"2\" fill=\"#ff0000\" "
                               "fill-opacity=\"0.502\"/>");
    for (bool premultiply : {true, false}) {
        TPictureSVG reader;
        TPictureMEM picture;
        picture.SetPremultiply(premultiply);
        ASSERT_TRUE(DecodeFile(reader, path, picture));
        const std::vector<uint8_t> rgba = RgbaOf(picture);
        EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{128, 0, 0, 128}));
    }
}

TEST(PictureSVG, RefusesWhatIsNotSvg) {
    const std::string folder = TestFolder();
    // The texts include plain text, markup with another root element, and an svg start tag that
    // breaks off before its closing bracket. The last one shows that the right element name alone
    // is not enough.
    const std::vector<std::string> texts = {"hello", "", "<html><body/></html>", "<svg xmlns=\"http://www.w3.org/2000/svg\""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        WriteBytes(folder + "/bad.svg", std::vector<uint8_t>(text.begin(), text.end()));
        TPictureSVG reader;
        TPictureMEM picture;
        EXPECT_FALSE(DecodeFile(reader, folder + "/bad.svg", picture));
    }
}
