// The JPEG reader against djpeg's decodes: subsampling, progressive, restart markers, grey,
// CMYK, files cut off inside the image, and a JPEG read from a container member's window.
#include <gtest/gtest.h>

#include "files/TFile.h"
#include "graphics/pictures/TPictureJPG.h"
#include "graphics/pictures/TPictureMEM.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/pictures/ReaderTestSupport.h"

namespace {
// Neither side is a multiple of 8 or 16, so the last blocks on the right and at the bottom are
// only partly filled. With 2x2 sampling a coding unit covers 16 x 16 pixels: 45 = 2 * 16 + 13 and
// 37 = 2 * 16 + 5.
constexpr int32_t kWidth = 45, kHeight = 37;

// The test picture compressed by cjpeg with the given options.
std::string MakeJpeg(const std::string& folder, const std::string& name, const std::string& options) {
    const std::string ppm = folder + "/source.ppm";
    WritePpm(ppm, TestRgb(kWidth, kHeight), kWidth, kHeight);
    const std::string jpg = folder + "/" + name + ".jpg";
    // An ASSERT would not compile here because the function returns a value. After a failed run
    // the path is still returned, and the caller's own checks stop the test.
    EXPECT_EQ(RunCommand("cjpeg " + options + " -outfile " + jpg + " " + ppm), 0) << options;
    return jpg;
}

// The expected pixels come back four bytes per pixel, top row first, so they compare directly with
// RgbaOf. Width and height are outputs, filled from the decoded PNM.
std::vector<uint8_t> PictureJPGReference(const std::string& jpg, int32_t& width, int32_t& height) {
    const std::string pnm = jpg + ".pnm";
    EXPECT_EQ(RunCommand("djpeg -pnm -outfile " + pnm + " " + jpg), 0);
    return ReadPnm(pnm, width, height);
}
} // namespace

TEST(PictureJPG, MatchesDjpegAcrossEncodings) {
    const std::string folder = TestFolder();
    // The name is both the trace label and the file name, so each encoding gets its own jpg and
    // pnm in the shared folder.
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"s444", "-sample 1x1"},        {"s422", "-sample 2x1"},       {"s420", "-sample 2x2"},
        {"s440", "-sample 1x2"},        {"progressive", "-progressive"}, {"restart", "-restart 1 -sample 2x2"},
        {"grey", "-grayscale"},         {"optimised", "-optimize -quality 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string jpg = MakeJpeg(folder, c.name, c.options);
        int32_t width = 0, height = 0;
        const std::vector<uint8_t> expected = PictureJPGReference(jpg, width, height);
        TPictureJPG reader;
        TPictureMEM picture;
        // Must be an ASSERT: the lines below read pixels that exist only after a successful
        // decode.
        ASSERT_TRUE(DecodeFile(reader, jpg, picture));
        EXPECT_EQ(picture.GetPixelWidth(), kWidth);
        EXPECT_EQ(picture.GetPixelHeight(), kHeight);
        // One step per channel is tolerated, as two decoders may round differently.
        EXPECT_LE(MaxDifference(RgbaOf(picture), expected), 1);
    }
}

TEST(PictureJPG, GreyIsOpaqueWithEqualChannels) {
    const std::string jpg = MakeJpeg(TestFolder(), "grey", "-grayscale");
    TPictureJPG reader;
    TPictureMEM picture;
    ASSERT_TRUE(DecodeFile(reader, jpg, picture));
    const std::vector<uint8_t> rgba = RgbaOf(picture);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        ASSERT_EQ(rgba[i], rgba[i + 1]);
        ASSERT_EQ(rgba[i], rgba[i + 2]);
        ASSERT_EQ(rgba[i + 3], 255);
    }
}

TEST(PictureJPG, CmykIsConvertedLikeDjpeg) {
    const std::string folder = TestFolder();
    const std::string jpg = folder + "/cmyk.jpg";
    // The inner loop runs over x, which gives putdata its row-by-row order. Every ink stays within
    // a byte: at x = 23, y = 15 the four values are 230, 225, 25 and 190.
    ASSERT_EQ(RunCommand(Python() + " -c \"from PIL import Image\n"
                                    "im = Image.new('CMYK', (24, 16))\n"
                                    "im.putdata([(x * 10, y * 15, 255 - x * 10, (x + y) * 5) for y in range(16) for x "
                                    "in range(24)])\n"
                                    "im.save('" + jpg + "', quality=95)\""),
              0);
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> expected = PictureJPGReference(jpg, width, height);
    TPictureJPG reader;
    TPictureMEM picture;
    ASSERT_TRUE(DecodeFile(reader, jpg, picture));
    EXPECT_EQ(width, 24);
    EXPECT_LE(MaxDifference(RgbaOf(picture), expected), 1);
}

// The rows decoded before the data ran out are kept; the rows below stay as allocated.
TEST(PictureJPG, CutOffFileKeepsUpperRows) {
    const std::string folder = TestFolder();
    const std::string jpg = MakeJpeg(folder, "whole", "-sample 1x1 -quality 95");
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> expected = PictureJPGReference(jpg, width, height);
    std::vector<uint8_t> bytes = ReadPictureBytes(jpg);
    // Multiplies before dividing to keep the integer result close to 60 percent. The headers sit
    // at the front and survive the cut, so only image data is lost.
    bytes.resize(bytes.size() * 6 / 10);
    WriteBytes(folder + "/cut.jpg", bytes);
    TPictureJPG reader;
    TPictureMEM picture;
    // 0x5A is the fill that marks rows the decoder never wrote. The decode must still report
    // success.
    ASSERT_TRUE(DecodeFile(reader, folder + "/cut.jpg", picture, 0x5A));
    const std::vector<uint8_t> rgba = RgbaOf(picture);
    const size_t rowBytes = size_t(kWidth) * 4;
    // Without subsampling one row of blocks is 8 pixel rows, and no chroma is interpolated from
    // the rows below. These 8 * 180 = 1440 bytes must therefore match exactly, with no tolerance.
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + rowBytes * 8),
              std::vector<uint8_t>(expected.begin(), expected.begin() + rowBytes * 8));
    // Row 36 lies in the fifth and last row of blocks, beyond the cut, so all its 180 bytes, alpha
    // included, keep the fill.
    EXPECT_EQ(std::vector<uint8_t>(rgba.end() - rowBytes, rgba.end()), std::vector<uint8_t>(rowBytes, 0x5A));
}

TEST(PictureJPG, RefusesWhatIsNotJpeg) {
    const std::string folder = TestFolder();
    const std::string jpg = MakeJpeg(folder, "whole", "");
    std::vector<uint8_t> bytes = ReadPictureBytes(jpg);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
        {"start only", {bytes.begin(), bytes.begin() + 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder + "/bad.jpg", c.bytes);
        TPictureJPG reader;
        TPictureMEM picture;
        EXPECT_FALSE(DecodeFile(reader, folder + "/bad.jpg", picture));
    }
}

// A container member starts after other bytes; the reader sees only the member.
TEST(PictureJPG, ReadsFromAContainerMember) {
    const std::string folder = TestFolder();
    const std::string jpg = MakeJpeg(folder, "member", "");
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> expected = PictureJPGReference(jpg, width, height);
    const std::vector<uint8_t> member = ReadPictureBytes(jpg);
    std::vector<uint8_t> container = {'f', 'o', 'r', 'e', 'i', 'g', 'n'};
    container.insert(container.end(), member.begin(), member.end());
    // The trailing bytes look like the start of another JPEG, so reading past the window's end
    // would meet plausible data.
    container.insert(container.end(), {0xFF, 0xD8, 0xFF});
    WriteBytes(folder + "/container", container);
    TFile file;
    // The window starts at 7, the length of the prefix, and spans exactly the member's bytes.
    ASSERT_TRUE(file.OpenWindow(Utf8ToWxString(folder + "/container"), u"", 7, int64_t(member.size())));
    TPictureJPG reader;
    // The order matters: the header supplies the size, the picture is allocated to it, and the
    // same reader then decodes from the same file.
    ASSERT_TRUE(reader.ReadHeader(file, width, height));
    TPictureMEM picture;
    picture.SetSize(width, height);
    ASSERT_TRUE(picture.AllocatePixels(true));
    ASSERT_TRUE(reader.ReadImage(file, picture));
    EXPECT_LE(MaxDifference(RgbaOf(picture), expected), 1);
}
