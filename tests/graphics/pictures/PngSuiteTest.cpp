// The PNG reader against the PNG test suite's reference dumps (.sng text beside each file):
// low-bit grey, 16-bit channels, palettes with tRNS; and an Adam7 file against its twin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "graphics/pictures/TPictureIO.h"
#include "tests/graphics/pictures/PictureTestSupport.h"

namespace {
const std::string kSuite = "/usr/share/go-1.19/src/image/png/testdata/pngsuite/";

// The reference pixels of one .sng dump, as 8-bit RGBA.
struct PngSuiteReference {
    // ParseSng stores -1 here when the dump lacks the key; the test then compares these against
    // the decoded size before it looks at any pixel.
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Rounds a 16-bit sample to the nearest 8-bit one, v * 255 / 65535, without a division. 128 gives
// (32640 + 32895) >> 16 = 0, 129 gives 65790 >> 16 = 1, and 65535 gives 255. The largest sum is
// 16744320, so 32 bits are enough.
uint8_t Scale16(uint32_t v) { return uint8_t((v * 255 + 32895) >> 16); }

// Searches the whole text for keywords instead of parsing the grammar, turns the hex image into
// one string of digits and then reads it sample by sample. A false result means that the dump
// can't be compared, and the caller skips that file, so rgba may be partly filled by then.
bool ParseSng(const std::string& path, PngSuiteReference& out) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    int32_t depth = 0;
    // Takes the first place where the key occurs; atoi skips the blanks after the colon and stops
    // at the first character that is no digit.
    auto number = [&](const char* key) {
        const size_t at = text.find(key);
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::strlen(key));
    };
    out.width = number("width:");
    out.height = number("height:");
    depth = number("bitdepth:");
    const size_t using_ = text.find("using ");
    // The colour type is the text between "using " and the next semicolon, such as "color
    // palette"; the exact words select the channel count and the palette path below.
    const std::string kind = text.substr(using_ + 6, text.find(';', using_) - using_ - 6);
    std::vector<std::array<uint8_t, 4>> palette;
    if (size_t p = text.find("PLTE {"); p != std::string::npos) {
        const size_t end = text.find('}', p);
        // The search for the next parenthesis is bounded by the closing brace, so triples after
        // the palette are not taken. When no parenthesis is left, find returns npos, which is not
        // below end, and the loop stops.
        for (size_t at = text.find('(', p); at < end; at = text.find('(', at + 1)) {
            int r, g, b;
            if (std::sscanf(text.c_str() + at, "( %d , %d , %d )", &r, &g, &b) == 3)
                palette.push_back({uint8_t(r), uint8_t(g), uint8_t(b), 255});
        }
    }
    // Must come after the palette is read, since the alphas are written into its entries.
    if (size_t t = text.find("tRNS {"); t != std::string::npos) {
        if (kind != "color palette") return false; // only palette transparency is compared
        std::istringstream values(text.substr(t + 6, text.find('}', t) - t - 6));
        int alpha;
        // Alphas belong to the entries in order, and a list shorter than the palette leaves the
        // remaining entries at their 255.
        for (size_t i = 0; values >> alpha && i < palette.size(); ++i) palette[i][3] = uint8_t(alpha);
    }
    // Starting at the IMAGE block, the scan begins 10 characters on, behind the words "pixels hex"
    // themselves, because their "e" would pass as a hex digit. Line breaks and blanks drop out, so
    // the rows run together.
    const size_t image = text.find("pixels hex", text.find("IMAGE {"));
    std::string hex;
    for (size_t i = image + 10; i < text.size() && text[i] != '}'; ++i)
        if (std::isxdigit(uint8_t(text[i]))) hex += text[i];
    const int32_t channels = kind == "grayscale" ? 1 : kind == "grayscale alpha" ? 2 : kind == "color" ? 3
                           : kind == "color alpha" ? 4 : 1;
    // Palette rows of fewer than 8 bits per pixel are packed bits, each row whole bytes.
    if (kind == "color palette" && depth < 8) {
        // Unpacks the indices to two hex digits each, so that the loop further down can treat the
        // picture as an 8-bit palette one.
        std::string indices;
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, which
        // are 4 digits.
        const size_t rowDigits = size_t((out.width * depth + 7) / 8) * 2;
        for (int32_t y = 0; y < out.height; ++y)
            for (int32_t x = 0; x < out.width; ++x) {
                // The leftmost pixel sits in the highest bits. With depth 2 and x = 1 the bit is 2
                // and the shift 8 - 2 - 2 = 4, so byte 0x1b (00 01 10 11) gives index 1.
                const size_t bit = size_t(x * depth);
                const uint32_t byte = uint32_t(std::stoul(hex.substr(y * rowDigits + bit / 8 * 2, 2), nullptr, 16));
                const uint32_t v = (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                static const char kHex[] = "0123456789abcdef";
                indices += kHex[v >> 4];
                indices += kHex[v & 15];
            }
        hex = indices;
        depth = 8;
    }
    // A 16-bit sample takes four digits and an 8-bit one two.
    const size_t digits = depth >= 8 ? size_t(depth / 4) : 1;
    size_t cursor = 0;
    // Only 16-bit colour or grey samples are scaled; a palette index must stay as it is, being a
    // position and not a brightness. The caller checks beforehand that enough digits are left.
    auto sample = [&]() {
        const uint32_t v = uint32_t(std::stoul(hex.substr(cursor, digits), nullptr, 16));
        cursor += digits;
        return kind == "color palette" ? v : depth == 16 ? Scale16(v) : v;
    };
    for (int32_t i = 0; i < out.width * out.height; ++i) {
        // Checks a whole pixel ahead, so sample() can't run past the end when the dump holds fewer
        // digits than width and height ask for.
        if (cursor + digits * size_t(channels) > hex.size()) return false;
        uint32_t s[4] = {0, 0, 0, 255};
        for (int32_t c = 0; c < channels; ++c) s[c] = sample();
        std::array<uint8_t, 4> px{};
        if (kind == "color palette") {
            // An index without a palette entry would read outside the vector.
            if (s[0] >= palette.size()) return false;
            px = palette[s[0]];
        } else if (channels <= 2) {
            px = {uint8_t(s[0]), uint8_t(s[0]), uint8_t(s[0]), uint8_t(channels == 2 ? s[1] : 255)};
        } else {
            px = {uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]), uint8_t(channels == 4 ? s[3] : 255)};
        }
        out.rgba.insert(out.rgba.end(), px.begin(), px.end());
    }
    return true;
}

// Returns the names without extension, in the order the directory gives them, so that the caller
// can add .sng or .png. A folder that can't be opened gives an empty list, which the test reports
// as a missing suite.
std::vector<std::string> SuiteFiles() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kSuite.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind("basn", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".sng")
                names.push_back(name.substr(0, name.size() - 4));
        }
        closedir(dir);
    }
    return names;
}

// Decodes without premultiplication, so the file's own values come back.
bool PngSuiteDecode(const std::string& path, TPictureIO& picture) {
    picture.SetPremultiply(false);
    // Mode 2 keeps the pixels and makes no texture, so no renderer is set up in these tests.
    return picture.LoadFromFile(Utf8ToWxString(path), 2);
}
} // namespace

TEST(PngSuite, EveryBasicFileMatchesItsReferenceDump) {
    const std::vector<std::string> names = SuiteFiles();
    ASSERT_GE(names.size(), 20u) << "PngSuite not found under " << kSuite;
    int compared = 0;
    for (const std::string& name : names) {
        PngSuiteReference reference;
        // Dumps that ParseSng can't express as RGBA are passed over here; the count at the end
        // keeps this from hiding a general parsing failure.
        if (!ParseSng(kSuite + name + ".sng", reference)) continue;
        TPictureIO picture;
        ASSERT_TRUE(PngSuiteDecode(kSuite + name + ".png", picture)) << name;
        ASSERT_EQ(picture.GetPixelWidth(), reference.width) << name;
        ASSERT_EQ(picture.GetPixelHeight(), reference.height) << name;
        // The byte loop walks both buffers with one index, so the layouts must agree: four bytes
        // per pixel.
        ASSERT_EQ(picture.GetBytesPerPixel(), 4) << name;
        const uint8_t* pixels = picture.GetPixels();
        // A difference of 1 is allowed, because a reader may round 16-bit channels down to 8 bits
        // differently from Scale16.
        for (size_t i = 0; i < reference.rgba.size(); ++i)
            ASSERT_NEAR(int(pixels[i]), int(reference.rgba[i]), 1) << name << " byte " << i;
        ++compared;
    }
    // 16-bit, palette with tRNS and 1-bit grey files are among them.
    EXPECT_GE(compared, 20);
}

// 37 x 23 is no multiple of the 8 x 8 Adam7 block in either direction, so the passes end in
// partial blocks. Both files are compared with the source bytes and not just with each other, so a
// mistake common to both would show.
TEST(PngSuite, InterlacedFileEqualsItsTwin) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba(37 * 23 * 4);
    // The factor is odd, so each run of 256 bytes holds every value once. Alpha varies too, and
    // premultiplied colours would therefore fail the comparison.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7919 % 256);
    ASSERT_TRUE(WritePngFile(folder + "/plain.png", rgba, 37, 23, false));
    ASSERT_TRUE(WritePngFile(folder + "/adam7.png", rgba, 37, 23, true));
    TPictureIO plain, adam7;
    ASSERT_TRUE(PngSuiteDecode(folder + "/plain.png", plain));
    ASSERT_TRUE(PngSuiteDecode(folder + "/adam7.png", adam7));
    EXPECT_EQ(0, std::memcmp(plain.GetPixels(), rgba.data(), rgba.size()));
    EXPECT_EQ(0, std::memcmp(adam7.GetPixels(), rgba.data(), rgba.size()));
}
