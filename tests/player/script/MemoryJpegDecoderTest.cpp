// JPEG bytes from a script's string: decoded pixels, the largest side refused before decoding,
// cut and foreign data refused, and the picture corpus replayed through the fuzz step.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/script/MemoryJpegDecoder.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/player/script/fuzz/MemoryJpegFuzzStep.h"

namespace {

// Binary mode keeps the picture's bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string CorpusFile(const char* name) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/graphics/picture-corpus/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Decode(const std::string& bytes, int32_t largest, std::vector<uint8_t>& rgba, int32_t& width,
            int32_t& height) {
    return DecodeMemoryJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), largest, rgba,
                            width, height);
}

} // namespace

TEST(MemoryJpegDecoder, DecodesOpaqueRgbaAndRefusesLargeCutAndForeignData) {
    const std::string jpeg = CorpusFile("s420.jpg");
    std::vector<uint8_t> rgba;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Decode(jpeg, 4096, rgba, width, height));
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height, 7);
    ASSERT_EQ(rgba.size(), 9u * 7u * 4u);
    // Byte 3 of each four is alpha, and a JPEG carries none, so 255 must come from the decoder.
    for (size_t i = 3; i < rgba.size(); i += 4)
        ASSERT_EQ(rgba[i], 255);

    struct Refused {
        const char* name;
        std::string bytes;
        int32_t largest;
    };
    // One side over the limit is enough to refuse: the picture is 9 by 7, so with a largest side
    // of 8 only its width is too big.
    const Refused cases[] = {
        {"wider than the largest side", jpeg, 8},
        {"cut in its header", jpeg.substr(0, 40), 4096},
        {"a PNG", CorpusFile("grey1.png"), 4096},
        {"empty", "", 4096},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // Three stale bytes go in before each case, so an empty vector afterwards shows that the
        // decoder cleared it. In the first case width still holds 9 from the decode above, so its
        // 0 is written by the refusal too.
        rgba.assign(3, 1);
        EXPECT_FALSE(Decode(c.bytes, c.largest, rgba, width, height));
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(width, 0);
    }
}

TEST(MemoryJpegDecoder, PictureCorpusReplaysThroughTheFuzzStep) {
    // The floor of 10 keeps a nearly empty corpus from passing as a replay.
    EXPECT_GE(ReplayCorpus("graphics/picture-corpus", FuzzMemoryJpegInput), 10);
}
