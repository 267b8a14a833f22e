// PNG and WebP codecs: premultiplication, writing (palette, RGB, RGBA; text chunks checked
// by pngcheck), WebP checked by the webp tools, header sizes, and reads that stay inside a
// container member's window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "files/PasswordTransform.h"
#include "files/TFile.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPicturePNG.h"
#include "graphics/pictures/TPictureWebP.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/LogRecorder.h"

namespace {
// Drives the PNG and WebP code both through TPictureIO, which loads and saves whole files, and
// through the single format readers, which need a fixed order: read the header, size the target
// picture, allocate its pixels, read the image. Most inputs are generated pixels written to a
// fresh folder, and some files are then cut, padded or scrambled byte by byte. Outside tools
// (pngcheck, dwebp, cwebp) act as the second opinion, so they must be on the path of the machine
// that runs these tests.
wxString PictureCodecsW(const std::string& text) {
    return Utf8ToWxString(text);
}

// A picture of the given pixels with the alpha flag as given.
void Attach(TPictureMEM& picture, std::vector<uint8_t>& pixels, int32_t width, int32_t height, bool alpha,
            bool bottomUp = false) {
    // The picture gets a new[] copy of its own, so the caller's vector may change or go out of
    // scope afterwards. The copy is not freed here.
    uint8_t* copy = new uint8_t[pixels.size()];
    std::memcpy(copy, pixels.data(), pixels.size());
    picture.AttachPixels(copy, width, height, alpha, true, bottomUp);
    picture.SetAlphaFlag(alpha);
}

// Pixels of n distinct colours, 3 bytes each.
std::vector<uint8_t> Colours(int32_t n, int32_t width, int32_t height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int32_t i = 0; i < width * height; ++i) {
        // The colour number is split over red (low byte) and green (high byte): number 255 gives
        // (255, 0, 7). All n colours appear only if the picture has at least n pixels; 32 x 16 =
        // 512 is enough for 256.
        const int32_t c = i % n;
        rgb[size_t(i) * 3] = uint8_t(c);
        rgb[size_t(i) * 3 + 1] = uint8_t(c >> 8);
        rgb[size_t(i) * 3 + 2] = 7;
    }
    return rgb;
}

bool Load(TPictureIO& picture, const std::string& path, bool premultiply) {
    picture.SetPremultiply(premultiply);
    return picture.LoadFromFile(PictureCodecsW(path), 2);
}

// The PAM written by dwebp: its RGBA pixels.
std::vector<uint8_t> ReadPam(const std::string& path, int32_t& width, int32_t& height) {
    const std::vector<uint8_t> bytes = ReadPictureBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    // The header is text and the pixels follow it directly, so they start 7 bytes on, the length
    // of "ENDHDR\n". Without that mark the result is empty and width and height keep the caller's
    // values.
    const size_t end = text.find("ENDHDR\n");
    if (end == std::string::npos) return {};
    std::sscanf(text.c_str() + text.find("WIDTH"), "WIDTH %d", &width);
    std::sscanf(text.c_str() + text.find("HEIGHT"), "HEIGHT %d", &height);
    return std::vector<uint8_t>(bytes.begin() + int64_t(end + 7), bytes.end());
}
} // namespace

TEST(PictureCodecs, PremultipliedOnlyOnStreamReads) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba = {200, 100, 50, 128, 9, 8, 7, 0};
    ASSERT_TRUE(WritePngFile(folder + "/a.png", rgba, 2, 1, false));
    TPictureIO stream;
    ASSERT_TRUE(Load(stream, folder + "/a.png", true));
    // 200 * 128 / 255 is 100 after truncation, 100 becomes 50 and 50 becomes 25. The second pixel
    // has alpha 0, which takes its colour to 0.
    EXPECT_THAT(std::vector<uint8_t>(stream.GetPixels(), stream.GetPixels() + 8),
                testing::ElementsAre(100, 50, 25, 128, 0, 0, 0, 0));

    const std::vector<uint8_t> file = ReadPictureBytes(folder + "/a.png");
    TPicturePNG png;
    TPictureMEM memory;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(png.ReadHeaderFromMemory(file.data(), int32_t(file.size()), w, h));
    memory.SetSize(w, h);
    ASSERT_TRUE(memory.AllocatePixels(true));
    ASSERT_TRUE(png.ReadImageFromMemory(memory));
    // Premultiplying was not asked for on this picture, so the first pixel keeps its stored
    // colour. The pixel with alpha 0 is expected to come out cleared all the same.
    EXPECT_THAT(std::vector<uint8_t>(memory.GetPixels(), memory.GetPixels() + 8),
                testing::ElementsAre(200, 100, 50, 128, 0, 0, 0, 0));
}

// A file cut off in its image data: the read fails, and the rows it did read are
// premultiplied like those of a complete read.
TEST(PictureCodecs, RowsReadFromADamagedStreamArePremultiplied) {
    const std::string folder = TestFolder();
    const int32_t size = 256; // image data in several chunks: libpng reads one chunk's data at a time
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    uint32_t noise = 12345;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        noise = noise * 1103515245u + 12345u;
        rgba[i] = uint8_t(noise >> 24); // the noise keeps the data from compressing away
        rgba[i + 1] = 100;
        rgba[i + 2] = 50;
        rgba[i + 3] = 128;
    }
    ASSERT_TRUE(WritePngFile(folder + "/whole.png", rgba, size, size, false));
    std::vector<uint8_t> bytes = ReadPictureBytes(folder + "/whole.png");
    // Three quarters of the file keep the header at its front whole, so ReadHeader still succeeds
    // and the failure falls in the image data.
    bytes.resize(bytes.size() * 3 / 4);
    WriteBytes(folder + "/cut.png", bytes);

    TFile stream;
    ASSERT_TRUE(stream.OpenRead(PictureCodecsW(folder + "/cut.png")));
    TPicturePNG png;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(png.ReadHeader(stream, w, h));
    TPictureMEM picture;
    picture.SetSize(w, h);
    ASSERT_TRUE(picture.AllocatePixels(true));
    // Zeroed so that the check of row 0 below cannot pass on values left in the memory.
    std::memset(picture.GetPixels(), 0, size_t(size) * size * 4);
    picture.SetPremultiply(true);
    // The failure is reported, yet row 0 came before the cut and must already be converted: 100
    // and 50 at alpha 128 turn into 50 and 25.
    EXPECT_FALSE(png.ReadImage(stream, picture));
    const uint8_t* first = picture.GetRow(0);
    EXPECT_EQ(first[0], uint8_t(rgba[0] * 128 / 255));
    EXPECT_THAT(std::vector<uint8_t>(first + 1, first + 4), testing::ElementsAre(50, 25, 128));
}

TEST(PictureCodecs, PngWriterChoosesPaletteRgbOrRgba) {
    const std::string folder = TestFolder();
    struct Case {
        int32_t colours;
        bool alpha;
        // The colour type as PNG numbers it: 3 is palette, 2 is RGB, 6 is RGBA. The cases sit on
        // both sides of the palette limit, 255 colours against 256, and show that a picture with
        // alpha is written as RGBA even with two colours.
        int colourType;
    } cases[] = {{255, false, 3}, {256, false, 2}, {2, true, 6}};
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels = Colours(c.colours, 32, 16);
        if (c.alpha) {
            std::vector<uint8_t> rgba;
            // Alpha follows the byte offset in the RGB data, so it runs 0, 3, 6 and so on and
            // covers transparent, partly transparent and opaque pixels.
            for (size_t i = 0; i < pixels.size(); i += 3)
                rgba.insert(rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], uint8_t(i % 256)});
            pixels = rgba;
        }
        TPictureIO picture;
        Attach(picture, pixels, 32, 16, c.alpha);
        const std::string path = folder + "/w" + std::to_string(c.colours) + ".png";
        ASSERT_TRUE(picture.SaveAs(PictureCodecsW(path), false));
        const std::vector<uint8_t> file = ReadPictureBytes(path);
        ASSERT_GT(file.size(), 26u);
        // Offset 25 is the colour type in the IHDR chunk: 8 bytes of signature, 4 of length, 4 of
        // chunk name, 4 of width, 4 of height and 1 of bit depth precede it.
        EXPECT_EQ(file[25], c.colourType) << c.colours;

        std::string report;
        EXPECT_EQ(RunCommand("pngcheck -v " + path, &report), 0) << report;
        const size_t title = report.find("keyword: Title"), author = report.find("keyword: Author"),
                     description = report.find("keyword: Description");
        // One test for npos is enough: npos is the largest size_t, so a missing title or author
        // makes one of the two order checks below fail.
        ASSERT_NE(description, std::string::npos) << report;
        EXPECT_LT(title, author);
        EXPECT_LT(author, description);
        EXPECT_NE(report.find("zTXt"), std::string::npos);

        TPictureIO back;
        ASSERT_TRUE(Load(back, path, false));
        // The loaded picture has 4 bytes per pixel whatever was written, while the source has 3 or
        // 4, hence the two strides. Pixel 0 of the alpha case is (0, 0, 7, 0), and its blue must
        // survive the round trip although it is fully transparent.
        for (int32_t i = 0; i < 32 * 16; ++i)
            for (int32_t ch = 0; ch < (c.alpha ? 4 : 3); ++ch)
                ASSERT_EQ(back.GetPixels()[i * 4 + ch], pixels[size_t(i * (c.alpha ? 4 : 3) + ch)]) << i;
    }
}

TEST(PictureCodecs, PngWriterReportsAFileItCannotCreate) {
    // Recording has to start before the save, as the message is expected during that call, exactly
    // once and with the path in it.
    LogRecorder log(LOG_WARNING);
    TPictureIO picture;
    std::vector<uint8_t> pixels = Colours(3, 4, 4);
    Attach(picture, pixels, 4, 4, false);
    EXPECT_FALSE(picture.SaveAs(u"/nonexistent-folder/x.png", false));
    EXPECT_EQ(log.Matching("Could not create png-file /nonexistent-folder/x.png").size(), 1u);
}

TEST(PictureCodecs, WebPWrittenByUsIsReadByDwebpTheRightWayUp) {
    const std::string folder = TestFolder();
    // Bottom-up, 3 bytes: stored first row blue, image top row (stored last) red.
    std::vector<uint8_t> pixels(16 * 16 * 3);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            uint8_t* p = &pixels[size_t(y * 16 + x) * 3];
            p[0] = y < 8 ? 0 : 255;
            p[2] = y < 8 ? 255 : 0;
        }
    TPictureIO picture;
    Attach(picture, pixels, 16, 16, false, true);
    ASSERT_TRUE(picture.SaveAs(PictureCodecsW(folder + "/b.webp"), true));
    ASSERT_EQ(RunCommand("dwebp -quiet " + folder + "/b.webp -pam -o " + folder + "/b.pam"), 0);
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> rgba = ReadPam(folder + "/b.pam", w, h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 16);
    ASSERT_EQ(rgba.size(), 16u * 16 * 4);
    // Limits rather than exact values, so that small colour changes from the encoding do not fail
    // the test. A picture written upside down would swap red and blue and miss both limits.
    EXPECT_GT(rgba[0], 200);                 // top-left is red
    EXPECT_LT(rgba[2], 60);
    EXPECT_GT(rgba[(15 * 16) * 4 + 2], 200); // bottom-left is blue
    EXPECT_EQ(rgba[3], 255);                 // fully opaque
}

TEST(PictureCodecs, WebPFromCwebpIsRead) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba(40 * 30 * 4);
    // Alpha runs from 255 down to 56 and never reaches 0, so no pixel's colour is hidden by full
    // transparency, and the lossless file can be compared byte for byte. The lossy ones are
    // checked by size alone.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? uint8_t(255 - i / 4 % 200) : uint8_t(i * 13 % 256);
    ASSERT_TRUE(WritePngFile(folder + "/src.png", rgba, 40, 30, false));
    // Lossless (VP8L: read whole by the header), lossy with alpha (VP8X) and opaque lossy (VP8).
    ASSERT_EQ(RunCommand("cwebp -quiet -lossless -exact " + folder + "/src.png -o " + folder + "/l.webp"), 0);
    ASSERT_EQ(RunCommand("cwebp -quiet -q 90 " + folder + "/src.png -o " + folder + "/x.webp"), 0);
    ASSERT_EQ(RunCommand("cwebp -quiet -q 90 -noalpha " + folder + "/src.png -o " + folder + "/v.webp"), 0);
    TPictureIO lossless;
    ASSERT_TRUE(Load(lossless, folder + "/l.webp", false));
    EXPECT_EQ(0, std::memcmp(lossless.GetPixels(), rgba.data(), rgba.size()));
    for (const char* name : {"/x.webp", "/v.webp"}) {
        TPictureIO lossy;
        ASSERT_TRUE(Load(lossy, folder + name, false)) << name;
        EXPECT_EQ(lossy.GetPixelWidth(), 40);
        EXPECT_EQ(lossy.GetPixelHeight(), 30);
    }
    // Premultiplied from the stream: colour never exceeds alpha.
    TPictureIO premultiplied;
    ASSERT_TRUE(Load(premultiplied, folder + "/l.webp", true));
    // Checks the red byte of each pixel. Pixel 1 has red 52 and alpha 254, and 52 * 254 / 255
    // gives 51 because the division truncates.
    for (size_t i = 0; i < rgba.size(); i += 4)
        ASSERT_EQ(premultiplied.GetPixels()[i], uint8_t(rgba[i] * rgba[i + 3] / 255));
}

TEST(PictureCodecs, WebPHeaderSizeLimitsAndVp8Sizes) {
    const std::string folder = TestFolder();
    // Builds the 30 bytes of a file that ends after its VP8X header. Width and height are stored
    // less one, in 3 bytes each with the low byte first: 20000 becomes 19999, or 1F 4E 00. The
    // RIFF length 0x16 is 30 - 8, and the chunk length 0x0a is the 10 bytes after offset 20.
    auto vp8x = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b(30, 0);
        std::memcpy(b.data(), "RIFF\x16\0\0\0WEBPVP8X\x0a\0\0\0", 20);
        const uint32_t wm = w - 1, hm = h - 1;
        b[24] = uint8_t(wm), b[25] = uint8_t(wm >> 8), b[26] = uint8_t(wm >> 16);
        b[27] = uint8_t(hm), b[28] = uint8_t(hm >> 8), b[29] = uint8_t(hm >> 16);
        return b;
    };
    struct Case {
        std::vector<uint8_t> bytes;
        bool ok;
        int32_t width, height;
        // Null where no particular message is looked for. The two cases fix the border: a width of
        // 19999 is accepted and 20000 is refused.
        const char* log;
    } cases[] = {
        {vp8x(19999, 1), true, 19999, 1, nullptr},
        {vp8x(20000, 1), false, 0, 0, "error invalid size 20000x1"},
    };
    std::vector<uint8_t> vp8(30, 0);
    std::memcpy(vp8.data(), "RIFF\x16\0\0\0WEBPVP8 \x0a\0\0\0", 20);
    // 9D 01 2A is the start code of a VP8 key frame. The sizes after it use the low 14 bits of two
    // bytes, low byte first: 80 C2 is 0xC280, which leaves 0x0280 = 640 without its two scale
    // bits, and E0 01 is 480.
    vp8[23] = 0x9D, vp8[24] = 0x01, vp8[25] = 0x2A, vp8[26] = 0x80, vp8[27] = 0xC2, vp8[28] = 0xE0, vp8[29] = 0x01;
    std::vector<uint8_t> unsigned_ = vp8;
    unsigned_[23] = 0;
    for (const Case& c : {cases[0], cases[1], Case{vp8, true, 640, 480, nullptr},
                          Case{unsigned_, false, 0, 0, "error VP8 detected but no chunk sign"}}) {
        WriteBytes(folder + "/h.webp", c.bytes);
        LogRecorder log(LOG_ERROR);
        TFile file;
        ASSERT_TRUE(file.OpenRead(PictureCodecsW(folder + "/h.webp")));
        TPictureWebP webp;
        int32_t w = 0, h = 0;
        EXPECT_EQ(webp.ReadHeader(file, w, h), c.ok);
        if (c.ok) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
        if (c.log) {
            EXPECT_EQ(log.Matching(c.log).size(), 1u);
        }
        webp.Close();
    }
}

TEST(PictureCodecs, RefusedWebPIsDumpedTenBytesPerLine) {
    const std::string folder = TestFolder();
    // Both counts are below what a dump of the whole file would take at ten bytes per line, which
    // is 3 lines for 25 bytes and 50 lines for 500.
    for (const auto& [size, lines] : {std::pair<size_t, size_t>{25, 2}, {500, 19}}) {
        std::vector<uint8_t> bytes(size, 'A');
        std::memcpy(bytes.data(), "RIFF\0\0\0\0WEBPJUNK", 16);
        WriteBytes(folder + "/bad.webp", bytes);
        LogRecorder log(LOG_INFO);
        TFile file;
        ASSERT_TRUE(file.OpenRead(PictureCodecsW(folder + "/bad.webp")));
        TPictureWebP webp;
        int32_t w, h;
        EXPECT_FALSE(webp.ReadHeader(file, w, h));
        webp.Close();
        EXPECT_EQ(log.Matching("has wrong format, error").size(), 1u);
        // The first ten bytes hold no run of 'A' (0x41), so the first line is found by its offset
        // and the letters RIFF, and the later ones by their 41s. The two searches do not count a
        // line twice.
        EXPECT_EQ(log.Matching("41 41 ").size() + log.Matching("00000000 52 49 46 46").size(), lines) << size;
    }
}

// A container member ends at its window: a picture cut short by the window fails, although
// the bytes after the window complete it.
TEST(PictureCodecs, ReadersStayInsideTheMembersWindow) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba = Opaque(64, 64);
    // Scatters the values over all four channels, alpha included, so that the files do not
    // compress to almost nothing and a cut of 40 bytes removes real image data. In the PNG it
    // takes the 12 bytes of the IEND chunk and 28 before them.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 2654435761u >> 13);
    ASSERT_TRUE(WritePngFile(folder + "/p.png", rgba, 64, 64, false));
    ASSERT_EQ(RunCommand("cwebp -quiet -lossless " + folder + "/p.png -o " + folder + "/p.webp"), 0);
    for (const char* name : {"/p.png", "/p.webp"}) {
        // The filler puts the member at offset 100, so a reader that seeks from the start of the
        // file instead of the window finds 0xEE.
        std::vector<uint8_t> container(100, 0xEE);
        const std::vector<uint8_t> picture = ReadPictureBytes(folder + name);
        container.insert(container.end(), picture.begin(), picture.end());
        WriteBytes(folder + "/container.bin", container);
        const bool png = std::strstr(name, "png") != nullptr;
        for (const int64_t cut : {int64_t(0), int64_t(40)}) {
            TFile file;
            ASSERT_TRUE(file.OpenWindow(PictureCodecsW(folder + "/container.bin"), u"", 100,
                                        int64_t(picture.size()) - cut));
            std::unique_ptr<TPictureFormat> reader;
            if (png)
                reader = std::make_unique<TPicturePNG>();
            else
                reader = std::make_unique<TPictureWebP>();
            TPictureMEM target;
            int32_t w = 0, h = 0;
            // A PNG header must be read even from the cut member. A WebP header may fail there,
            // since a lossless picture is decoded with it; the call itself still has to run for
            // both.
            ASSERT_TRUE(reader->ReadHeader(file, w, h) || !png) << name;
            // The known size is used instead of w and h, because a header that failed need not
            // have set them.
            target.SetSize(64, 64);
            ASSERT_TRUE(target.AllocatePixels(true));
            EXPECT_EQ(reader->ReadImage(file, target), cut == 0) << name << " cut " << cut;
            reader->Close();
        }
    }
}

// A member stored with its picture header scrambled reads with its true size from the
// stream; the same bytes from memory are taken as they are.
TEST(PictureCodecs, ScrambledPngHeaderIsUndoneOnStreamReadsOnly) {
    const std::string folder = TestFolder();
    std::vector<uint8_t> rgba = Opaque(12, 5);
    ASSERT_TRUE(WritePngFile(folder + "/s.png", rgba, 12, 5, false));
    std::vector<uint8_t> bytes = ReadPictureBytes(folder + "/s.png");
    TransformPictureHeader(bytes.data(), bytes.size(), u"pics\\s.png");
    WriteBytes(folder + "/member.bin", bytes);

    TFile file;
    ASSERT_TRUE(file.OpenWindow(PictureCodecsW(folder + "/member.bin"), u"", 0, int64_t(bytes.size())));
    // The flag and the name have to be set before the header is read. The name must equal the one
    // given to TransformPictureHeader above, since the scrambling is computed with it.
    file.SetFlags(TFile::kPictureHeaderEnciphered);
    file.SetMemberName(u"pics\\s.png");
    TPicturePNG stream;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(stream.ReadHeader(file, w, h));
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 5);
    TPictureMEM picture;
    picture.SetSize(w, h);
    ASSERT_TRUE(picture.AllocatePixels(true));
    EXPECT_TRUE(stream.ReadImage(file, picture));

    TPicturePNG memory;
    const bool read = memory.ReadHeaderFromMemory(bytes.data(), int32_t(bytes.size()), w, h);
    // The scrambled bytes may be refused or may give some other size; only the true size is ruled
    // out. w and h still hold 12 and 5 from the stream read, so the result of the call has to be
    // part of the condition.
    EXPECT_FALSE(read && w == 12 && h == 5);
    memory.Close();
}

// A save that fails keeps the file already there and leaves no part file behind.
TEST(PictureCodecs, FailedSaveKeepsTheExistingFile) {
    const std::string folder = TestFolder();
    for (const bool webp : {false, true}) {
        const std::string path = folder + (webp ? "/keep.webp" : "/keep.png");
        WriteBytes(path, {1, 2, 3});
        TPictureIO empty;
        // A size without pixels leaves the writer nothing to encode, which is what makes the save
        // fail.
        empty.SetSize(4, 4);
        EXPECT_FALSE(empty.SaveAs(PictureCodecsW(path), webp));
        EXPECT_EQ(ReadPictureBytes(path), std::vector<uint8_t>({1, 2, 3}));
        // A file that does not exist reads as an empty vector, so this holds when no part file is
        // there.
        EXPECT_TRUE(ReadPictureBytes(path + ".part").empty());
    }
}
