// Chunk lengths of a PNG are checked against the file before libpng allocates by them.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPicturePNG.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/LogRecorder.h"

namespace {
// The PNG signature, an 8x8 header and a text chunk that declares 0x64a80019 bytes and has none.
const std::string kTextPastTheEnd =
    (std::filesystem::path(QEL_TEST_DATA) / "graphics" / "picture-corpus" / "png-text-chunk-past-the-end.png")
        .string();

TEST(PngChunkLength, ChunkLongerThanTheFileIsRefusedBeforeAllocation) {
    const std::vector<uint8_t> bytes = ReadPictureBytes(kTextPastTheEnd);
    ASSERT_EQ(bytes.size(), 41u);
    LogRecorder log(LOG_WARNING);
    int32_t width = 0, height = 0;
    TPicturePNG fromMemory;
    EXPECT_FALSE(fromMemory.ReadHeaderFromMemory(bytes.data(), int32_t(bytes.size()), width, height));
    TFile stream;
    ASSERT_TRUE(stream.Open(Utf8ToWxString(kTextPastTheEnd)));
    TPicturePNG fromStream;
    EXPECT_FALSE(fromStream.ReadHeader(stream, width, height));
    EXPECT_EQ(log.Matching("PNG chunk at byte 33 declares 1688731673 bytes, more than the file holds").size(),
              2u);
}

// Text chunks are skipped unread, so a real one of any size costs nothing and reads fine.
TEST(PngChunkLength, TextChunksOfAReadablePictureAreSkipped) {
    const std::string folder = TestFolder();
    ASSERT_TRUE(WritePngFile(folder + "/p.png", Opaque(4, 4), 4, 4, false));
    std::vector<uint8_t> bytes = ReadPictureBytes(folder + "/p.png");
    const uint8_t text[] = {0, 0, 0, 4, 't', 'E', 'X', 't', 'k', 0, 'v', 'v', 0x9b, 0xa0, 0xac, 0x33};
    bytes.insert(bytes.begin() + 33, std::begin(text), std::end(text));
    LogRecorder log(LOG_WARNING);
    TPicturePNG reader;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(reader.ReadHeaderFromMemory(bytes.data(), int32_t(bytes.size()), width, height));
    EXPECT_EQ(width, 4);
    TPictureMEM picture;
    picture.SetSize(4, 4);
    ASSERT_TRUE(picture.AllocatePixels(true));
    EXPECT_TRUE(reader.ReadImageFromMemory(picture));
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
