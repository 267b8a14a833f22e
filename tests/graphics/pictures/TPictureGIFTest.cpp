// The GIF reader: pictures of the imaging module (plain and interlaced twins, long streams
// with 12-bit codes), hand-made files (extensions holding 0x2C, local palettes, interlace
// order) and damaged LZW data.
#include <gtest/gtest.h>

#include "graphics/pictures/TPictureGIF.h"
#include "graphics/pictures/TPictureMEM.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/graphics/pictures/ReaderTestSupport.h"

namespace {
// Builds GIF files byte by byte. The LZW data sends a clear code before every pair of
// indices, so that the code size never grows.
class GifBuilder {
public:
    // Starts the file with the signature and the screen size. Bytes are appended in call order, so
    // Screen has to follow next, then extensions or raw bytes, and Image last.
    GifBuilder(int32_t width, int32_t height) : width_(width), height_(height) {
        bytes_ = {'G', 'I', 'F', '8', '9', 'a'};
        Add16(uint16_t(width));
        Add16(uint16_t(height));
    }
    // Screen flags and the global palette (entries a power of two, at least 2; none when empty).
    GifBuilder& Screen(const std::vector<uint8_t>& palette) {
        // Bit 7 announces a global palette and the low three bits hold its size; the two zeros
        // after it are the background index and the aspect ratio.
        bytes_.push_back(palette.empty() ? 0 : uint8_t(0x80 | TableBits(palette)));
        bytes_.insert(bytes_.end(), {0, 0});
        bytes_.insert(bytes_.end(), palette.begin(), palette.end());
        return *this;
    }
    // Writes the data as a single sub-block with a one-byte length, so it can hold 255 bytes at
    // most; the closing 0 ends the list of sub-blocks.
    GifBuilder& Extension(uint8_t label, const std::vector<uint8_t>& data) {
        bytes_.insert(bytes_.end(), {0x21, label, uint8_t(data.size())});
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        bytes_.push_back(0);
        return *this;
    }
    GifBuilder& Raw(uint8_t byte) {
        bytes_.push_back(byte);
        return *this;
    }
    // Writes the descriptor for the full screen, the optional local palette, the LZW data and the
    // file's trailer. It is meant to be called once per builder: the trailer ends the file, and
    // data_ is not emptied afterwards.
    GifBuilder& Image(const std::vector<uint8_t>& indices, uint8_t minimumCodeSize, bool interlaced = false,
                      const std::vector<uint8_t>& localPalette = {}) {
        bytes_.push_back(0x2C);
        bytes_.insert(bytes_.end(), {0, 0, 0, 0});
        Add16(uint16_t(width_));
        Add16(uint16_t(height_));
        uint8_t packed = interlaced ? 0x40 : 0;
        if (!localPalette.empty()) packed |= uint8_t(0x80 | TableBits(localPalette));
        bytes_.push_back(packed);
        bytes_.insert(bytes_.end(), localPalette.begin(), localPalette.end());
        bytes_.push_back(minimumCodeSize);
        // With a minimum code size of 2 the indices are 0 to 3, clear is 4, end is 5, and each
        // code takes 3 bits.
        const int32_t clear = 1 << minimumCodeSize, size = minimumCodeSize + 1;
        for (size_t i = 0; i < indices.size(); ++i) {
            // After a clear the first index adds nothing to the decoder's table and the second
            // adds one entry. For size 2 that is slot 6, still below 8, so 3-bit codes stay valid
            // until the next clear.
            if (i % 2 == 0) Code(clear, size);
            Code(indices[i], size);
        }
        Code(clear + 1, size);
        // The last byte is padded with zero bits; without this the end code could be lost.
        if (bits_ > 0) data_.push_back(uint8_t(pending_));
        // GIF data comes in sub-blocks of at most 255 bytes, each behind its length byte.
        for (size_t at = 0; at < data_.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data_.size() - at);
            bytes_.push_back(uint8_t(n));
            bytes_.insert(bytes_.end(), data_.begin() + int64_t(at), data_.begin() + int64_t(at + n));
        }
        // A sub-block of length 0 ends the image data and 0x3B ends the file.
        bytes_.insert(bytes_.end(), {0, 0x3B});
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    // GIF stores a palette size as n for 2 << n entries. 12 bytes are 4 entries and give 1; 48
    // bytes are 16 entries and give 3.
    static int32_t TableBits(const std::vector<uint8_t>& palette) {
        int32_t bits = 0;
        while ((2 << bits) * 3 < int32_t(palette.size())) ++bits;
        return bits;
    }
    void Add16(uint16_t value) { bytes_.insert(bytes_.end(), {uint8_t(value), uint8_t(value >> 8)}); }
    // Packs codes from the lowest bit up, as GIF wants them. The 3-bit codes 4, 0, 1 make 4 | 0 <<
    // 3 | 1 << 6 = 0x44, which goes out as a byte while one bit waits.
    void Code(int32_t code, int32_t size) {
        pending_ |= uint32_t(code) << bits_;
        bits_ += size;
        while (bits_ >= 8) {
            data_.push_back(uint8_t(pending_));
            pending_ >>= 8;
            bits_ -= 8;
        }
    }
    int32_t width_, height_;
    std::vector<uint8_t> bytes_, data_;
    // Holds the bits that don't fill a byte yet; between calls of Code there are at most 7, so
    // adding another code fits easily.
    uint32_t pending_ = 0;
    int32_t bits_ = 0;
};

// Palette entry i is (i, 2i, 3i) except where given.
std::vector<uint8_t> Palette(int32_t entries) {
    std::vector<uint8_t> palette;
    for (int32_t i = 0; i < entries; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
    return palette;
}

// Goes through a real file, since DecodeFile opens a path. Width and height are taken from the
// picture even when ok is false, so they mean something only after a success.
std::vector<uint8_t> PictureGIFDecode(const std::vector<uint8_t>& file, int32_t& width, int32_t& height,
                                      bool& ok) {
    const std::string path = TestFolder() + "/p.gif";
    WriteBytes(path, file);
    TPictureGIF reader;
    TPictureMEM picture;
    // The fill 0x5A also sets alpha to 0x5A, so a row the reader leaves out can't equal an
    // expected opaque pixel.
    ok = DecodeFile(reader, path, picture, 0x5A);
    width = picture.GetPixelWidth();
    height = picture.GetPixelHeight();
    return RgbaOf(picture);
}

// Alpha is 255 throughout, also for an index that a graphic control block calls transparent.
std::vector<uint8_t> PictureGIFExpected(const std::vector<uint8_t>& palette,
                                        const std::vector<uint8_t>& indices) {
    std::vector<uint8_t> rgba;
    for (uint8_t i : indices) rgba.insert(rgba.end(), {palette[i * 3u], palette[i * 3u + 1], palette[i * 3u + 2], 255});
    return rgba;
}
} // namespace

TEST(PictureGIF, ImagingModulePicturesPlainAndInterlaced) {
    const std::string folder = TestFolder();
    // Noise in 256 colours fills the dictionary, so the stream reaches 12-bit codes and clears.
    ASSERT_EQ(RunCommand(Python() + " -c \"from PIL import Image\nimport random\nrandom.seed(5)\n"
                                    "im = Image.new('P', (97, 61))\n"
                                    "im.putpalette([random.randrange(256) for i in range(768)])\n"
                                    "im.putdata([random.randrange(256) if x % 13 else y % 7 for y in range(61) for x in range(97)])\n"
                                    "im.save('" + folder + "/plain.gif', interlace=0)\n"
                                    "im.save('" + folder + "/inter.gif', interlace=1)\n"
                                    "im.convert('RGB').save('" + folder + "/expected.ppm')\""),
              0);
    int32_t width = 0, height = 0;
    // The expected colours come from the module's own RGB conversion, so the test doesn't depend
    // on how the module orders or shrinks the palette when saving.
    const std::vector<uint8_t> expected = ReadPnm(folder + "/expected.ppm", width, height);
    for (const char* name : {"plain.gif", "inter.gif"}) {
        SCOPED_TRACE(name);
        TPictureGIF reader;
        TPictureMEM picture;
        ASSERT_TRUE(DecodeFile(reader, folder + "/" + name, picture));
        EXPECT_EQ(picture.GetPixelWidth(), 97);
        EXPECT_EQ(picture.GetPixelHeight(), 61);
        EXPECT_EQ(RgbaOf(picture), expected);
    }
}

// The picture is one pixel wide, so each index in the stream is a whole row and its colour tells
// where the reader put it.
TEST(PictureGIF, InterlacedRowsArriveInPassOrder) {
    std::vector<uint8_t> indices;
    for (uint8_t i = 0; i < 10; ++i) indices.push_back(i);
    const std::vector<uint8_t> palette = Palette(16);
    int32_t width = 0, height = 0;
    bool ok = false;
    const std::vector<uint8_t> rgba = PictureGIFDecode(
        GifBuilder(1, 10).Screen(palette).Image(indices, 4, true).Bytes(), width, height, ok);
    ASSERT_TRUE(ok);
    // Ten rows in the four passes: every 8th from 0 (0, 8), every 8th from 4 (4), every 4th from 2
    // (2, 6), then the odd ones.
    const uint8_t rowOfStreamIndex[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    std::vector<uint8_t> inRows(10);
    // Turns the list round into file rows: stream index 1 belongs to row 8, so row 8 is expected
    // in colour 1.
    for (uint8_t i = 0; i < 10; ++i) inRows[rowOfStreamIndex[i]] = i;
    EXPECT_EQ(rgba, PictureGIFExpected(palette, inRows));
}

// Extension contents equal to the image separator, a palette ending in 0x2C and a local
// palette straight before the code size: the descriptor is found by structure.
TEST(PictureGIF, FindsTheImageBehindBlocksHoldingTheSeparatorByte) {
    std::vector<uint8_t> global = Palette(4);
    // Byte 11 is the blue of the fourth and last entry, so without an extension a 0x2C stands
    // directly before the real separator.
    global[11] = 0x2C;
    const std::vector<uint8_t> local = {9, 8, 7, 0x2C, 0x2C, 0x2C, 200, 100, 50, 1, 2, 3};
    const std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2};
    // The bytes are the flags (bit 0: a transparent index is given), the delay as two bytes, low
    // one first, here 44, and the transparent index.
    const std::vector<uint8_t> transparentIs2 = {0x01, 0x2C, 0x00, 0x02};
    const std::vector<uint8_t> delay44Transparent44 = {0x01, 0x2C, 0x00, 0x2C};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> palette;
    } cases[] = {
        {"graphic control with 44", GifBuilder(3, 2).Screen(global).Extension(0xF9, delay44Transparent44).Image(indices, 2).Bytes(), global},
        {"comment with commas", GifBuilder(3, 2).Screen(global).Extension(0xFE, {',', ',', ' ', ','}).Image(indices, 2).Bytes(), global},
        {"last global blue 44", GifBuilder(3, 2).Screen(global).Image(indices, 2).Bytes(), global},
        {"local palette", GifBuilder(3, 2).Screen(global).Image(indices, 2, false, local).Bytes(), local},
        {"no global palette", GifBuilder(3, 2).Screen({}).Image(indices, 2, false, local).Bytes(), local},
        {"stray byte between blocks", GifBuilder(3, 2).Screen(global).Raw(0x00).Image(indices, 2).Bytes(), global},
        {"transparent index opaque", GifBuilder(3, 2).Screen(global).Extension(0xF9, transparentIs2).Image(indices, 2).Bytes(), global},
    };
    // The same six indices are expected in every case, coloured by whichever palette applies; a
    // local palette wins over the global one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t width = 0, height = 0;
        bool ok = false;
        const std::vector<uint8_t> rgba = PictureGIFDecode(c.file, width, height, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(rgba, PictureGIFExpected(c.palette, indices));
    }
}

TEST(PictureGIF, RefusesBadHeaders) {
    const std::vector<uint8_t> good = GifBuilder(2, 1).Screen(Palette(4)).Image({0, 1}, 2).Bytes();
    std::vector<uint8_t> notGif = good, codeSize1 = good, codeSize10 = good, cut = good;
    notGif[0] = 'g';
    // 13 bytes of signature and screen, 12 of the four-entry palette and 10 of the image
    // descriptor put the minimum code size at offset 35.
    const size_t codeSizeAt = 13 + 12 + 10;
    codeSize1[codeSizeAt] = 1;
    codeSize10[codeSizeAt] = 10;
    // The file ends just before the code size, so the descriptor is complete but nothing follows
    // it.
    cut.resize(codeSizeAt);
    const std::vector<uint8_t> trailerOnly = GifBuilder(2, 1).Screen(Palette(4)).Raw(0x3B).Bytes();
    for (const auto& file : {notGif, codeSize1, codeSize10, cut, trailerOnly, std::vector<uint8_t>{}}) {
        int32_t width = 0, height = 0;
        // Starts as true, so the check can only pass if the decoder really reported a failure.
        bool ok = true;
        PictureGIFDecode(file, width, height, ok);
        EXPECT_FALSE(ok);
    }
}

// Codes beyond the next free slot and streams that stop early end the decoding inside the
// picture and the tables.
TEST(PictureGIF, DamagedDataEndsTheDecoding) {
    // Eight indices for sixteen pixels: even the undamaged stream ends before the picture is full.
    const std::vector<uint8_t> good = GifBuilder(4, 4).Screen(Palette(4)).Image({0, 1, 2, 3, 0, 1, 2, 3}, 2).Bytes();
    // One byte for the code size and one for the sub-block length come before the first data byte,
    // at offset 37.
    const size_t dataAt = 13 + 12 + 11 + 1;
    std::vector<uint8_t> highCodes = good, cut = good, noise = good;
    // Every 3-bit code becomes 7, while the first free slot is 6. The last two bytes, terminator
    // and trailer, are left as they are.
    for (size_t i = dataAt; i + 2 < highCodes.size(); ++i) highCodes[i] = 0xFF;
    // The length byte still promises five data bytes, but only two remain.
    cut.resize(dataAt + 2);
    uint32_t seed = 7;
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    for (size_t i = dataAt; i + 2 < noise.size(); ++i) noise[i] = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    for (const auto& file : {highCodes, cut, noise}) {
        int32_t width = 0, height = 0;
        bool ok = false;
        PictureGIFDecode(file, width, height, ok);
        // Damaged pixel data is no failure for this reader: the header was valid, so the picture
        // keeps its size and whatever was decoded.
        EXPECT_TRUE(ok);
        EXPECT_EQ(width, 4);
    }
}
