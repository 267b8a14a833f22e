// The PCX reader: files of ppmtopcx (8-bit paletted, 24-bit planar), hand-made runs that
// cross planes and line ends, and headers the reader must refuse.
#include <gtest/gtest.h>

#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPicturePCX.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/pictures/ReaderTestSupport.h"

namespace {
// A 128-byte header; image data and palette are appended by the caller.
std::vector<uint8_t> Header(int32_t width, int32_t height, uint8_t planes, uint16_t bytesPerLine) {
    std::vector<uint8_t> header(128, 0);
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    header[8] = uint8_t(width - 1);
    header[9] = uint8_t((width - 1) >> 8);
    header[10] = uint8_t(height - 1);
    header[11] = uint8_t((height - 1) >> 8);
    header[65] = planes;
    header[66] = uint8_t(bytesPerLine);
    header[67] = uint8_t(bytesPerLine >> 8);
    return header;
}

std::vector<uint8_t> PicturePCXDecode(const std::vector<uint8_t>& file, bool& ok) {
    const std::string path = TestFolder() + "/p.pcx";
    WriteBytes(path, file);
    TPicturePCX reader;
    TPictureMEM picture;
    ok = DecodeFile(reader, path, picture, 0x5A);
    return RgbaOf(picture);
}
} // namespace

TEST(PicturePCX, MatchesPpmtopcxFiles) {
    const std::string folder = TestFolder();
    const struct {
        const char* name;
        int32_t width, height;
        const char* options;
        bool fewColours;
    } cases[] = {
        {"24-bit", 37, 23, "-24bit", false},
        {"24-bit one row", 19, 1, "-24bit", false},
        {"8-bit odd width", 37, 23, "-8bit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgb = TestRgb(c.width, c.height);
        if (c.fewColours)
            for (uint8_t& byte : rgb) byte &= 0xC0;
        WritePpm(folder + "/in.ppm", rgb, c.width, c.height);
        ASSERT_EQ(RunCommand(std::string("ppmtopcx ") + c.options + " " + folder + "/in.ppm > " + folder + "/out.pcx 2>/dev/null"), 0);
        int32_t width = 0, height = 0;
        const std::vector<uint8_t> expected = ReadPnm(folder + "/in.ppm", width, height);
        TPicturePCX reader;
        TPictureMEM picture;
        ASSERT_TRUE(DecodeFile(reader, folder + "/out.pcx", picture));
        EXPECT_EQ(picture.GetPixelWidth(), c.width);
        EXPECT_EQ(picture.GetPixelHeight(), c.height);
        EXPECT_EQ(RgbaOf(picture), expected);
    }
}

// Two 24-bit lines of 40 bytes per plane, 40 pixels wide: a run of 63 fills red and crosses
// into green; a run crossing the end of the first line is cut there.
TEST(PicturePCX, RunsCrossPlanesButNotLines) {
    std::vector<uint8_t> file = Header(40, 2, 3, 40);
    file.insert(file.end(), {0xFF, 7, 0xD1, 8, 0xED, 9}); // 63 x 7, 17 x 8, 45 x 9 (5 too many)
    file.insert(file.end(), {0xE8, 1, 0xE8, 2, 0xE8, 3}); // the second line
    bool ok = false;
    const std::vector<uint8_t> rgba = PicturePCXDecode(file, ok);
    ASSERT_TRUE(ok);
    std::vector<uint8_t> expected;
    for (int32_t x = 0; x < 40; ++x) expected.insert(expected.end(), {7, uint8_t(x < 23 ? 7 : 8), 9, 255});
    for (int32_t x = 0; x < 40; ++x) expected.insert(expected.end(), {1, 2, 3, 255});
    EXPECT_EQ(rgba, expected);
}

// Width 3 in lines of 4 bytes: the pad byte of every line is skipped.
TEST(PicturePCX, PalettedLinesSkipTheirPadBytes) {
    std::vector<uint8_t> file = Header(3, 2, 1, 4);
    file.insert(file.end(), {1, 2, 3, 99, 0xC4, 4});
    file.push_back(12);
    for (int32_t i = 0; i < 256; ++i) file.insert(file.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(255 - i)});
    bool ok = false;
    const std::vector<uint8_t> rgba = PicturePCXDecode(file, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{1, 2, 254, 255, 2, 4, 253, 255, 3, 6, 252, 255,  //
                                           4, 8, 251, 255, 4, 8, 251, 255, 4, 8, 251, 255}));
}

// Lines of no bytes and plane counts without a layout would never finish a row.
TEST(PicturePCX, RefusesHeadersItCannotDecode) {
    std::vector<uint8_t> palette(769, 0);
    palette[0] = 12;
    std::vector<uint8_t> noMarker = Header(2, 2, 1, 2);
    noMarker.insert(noMarker.end(), 769, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"no bytes per line", Header(2, 2, 3, 0)},
        {"two planes", Header(2, 2, 2, 2)},
        {"four planes", Header(2, 2, 4, 2)},
        {"no planes", Header(2, 2, 0, 2)},
        {"palette without marker", noMarker},
        {"short header", std::vector<uint8_t>(100, 10)},
    };
    cases[0].file.insert(cases[0].file.end(), palette.begin(), palette.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        PicturePCXDecode(c.file, ok);
        EXPECT_FALSE(ok);
    }
}
