// Base64, SHA-1 and MD5 against their RFC vectors and the system's tools; the big-endian
// reader and the settings-text parsers.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FilesTestSupport.h"
#include "files/Base64.h"
#include "files/Md5.h"
#include "files/Sha1.h"
#include "files/SmallCodecs.h"

namespace {

// Checks the text and digest codecs in three ways: published vectors, fixed edge cases, and random
// bytes compared with the output of the system's command line tools. Sha1Hex and ToolDigest bring
// both sides of a digest comparison to the same lower-case hex text. The random bytes take their
// seed from the size, so a failing size names the input that failed. The parser tests feed one
// accepted text and then a list of near misses, since strictness is what they guard.
std::string Sha1Hex(const std::string& bytes) {
    Sha1Hash digest = Sha1Digest(bytes.data(), int32_t(bytes.size()));
    char hex[41];
    Sha1ToHex(digest.data(), hex);
    return hex;
}

// The tools print the digest first and an input name after it. The cut keeps the digest alone: 128
// bits are 32 hex digits for md5sum, and 160 bits are 40 for the other tool used here, sha1sum.
std::string ToolDigest(const std::string& tool, const std::string& bytes) {
    return RunFilter(tool, bytes).substr(0, tool == "md5sum" ? 32 : 40);
}

// Sizes around the padding limits of one block.
const size_t kDigestSizes[] = {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 4099};

} // namespace

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, text] : vectors) {
        EXPECT_EQ(Base64Encode(plain, int32_t(std::string(plain).size())), text);
        EXPECT_EQ(Base64Decode(text), plain);
    }
}

TEST(Base64, DecodingEndsQuietlyAtTheFirstForeignCharacter) {
    // Each character carries 6 bits and a byte comes out once 8 are there. So "Zm9" before the
    // space holds 18 bits and gives "fo", while the fifth character of "Zm9vY" adds 6 bits that
    // fill no byte.
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v\nYmFy", "foo"},                    // a line break ends the data
        {"Zm9vY", "foo"},                         // one character left over gives nothing
        {"Zm9vYm", "foob"},                       // two give one byte
        {"Zm9 vYmFy", "fo"},                      // a space in the middle
        {"Zm-9v", "f"},        {"Zg==Zm9v", "f"}, // stops at '='
    };
    for (auto [text, plain] : cases)
        EXPECT_EQ(Base64Decode(text), plain) << text;
}

TEST(Base64, MatchesTheBase64Tool) {
    // Sizes 1, 2 and 3 end in two, one and no padding characters. The option -w0 keeps the tool
    // from breaking lines, which Base64Encode does not do and at which Base64Decode would stop.
    for (size_t size : {1u, 2u, 3u, 1000u, 4099u}) {
        const std::string bytes = RandomBytes(size, uint32_t(size));
        const std::string encoded = Base64Encode(bytes.data(), int32_t(bytes.size()));
        EXPECT_EQ(encoded, RunFilter("base64 -w0", bytes)) << size;
        EXPECT_EQ(Base64Decode(encoded), bytes) << size;
    }
}

TEST(Sha1, GivesTheFipsVectors) {
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // This message is 56 bytes long, so the padding byte and the 8-byte length no longer fit in
    // its block and a second block is needed.
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, MatchesSha1sumAndTheIncrementalForm) {
    for (size_t size : kDigestSizes) {
        const std::string bytes = RandomBytes(size, uint32_t(size) + 11);
        EXPECT_EQ(Sha1Hex(bytes), ToolDigest("sha1sum", bytes)) << size;

        Sha1State state = Sha1Init();
        uint32_t work[16];
        size_t done = 0;
        // Whole blocks go through Sha1Block, and Sha1Final gets the 0 to 63 bytes left over plus
        // the full size. For 119 bytes that is one block and a rest of 55, the longest rest that
        // still pads within one block.
        for (; size - done >= 64; done += 64)
            Sha1Block(reinterpret_cast<const uint8_t*>(bytes.data()) + done, work, state);
        uint8_t digest[20];
        Sha1Final(reinterpret_cast<const uint8_t*>(bytes.data()) + done, work, int(size - done), size, state,
                  digest);
        Sha1Hash oneCall = Sha1Digest(bytes.data(), int32_t(bytes.size()));
        EXPECT_TRUE(std::equal(oneCall.begin(), oneCall.end(), digest)) << size;
    }
}

TEST(Sha1, CountsTheMessageLengthInSixtyFourBits) {
    // Lengths 2^29 bytes apart differ by 2^32 bits: a 32-bit count could not tell them apart.
    const uint8_t last[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // State and tail are the same in each call, so a difference between two digests can come only
    // from the total length written into the padding.
    auto finish = [&](uint64_t totalLength) {
        Sha1State state = Sha1Init();
        uint32_t work[16];
        std::array<uint8_t, 20> digest;
        Sha1Final(last, work, 10, totalLength, state, digest.data());
        return digest;
    };
    EXPECT_NE(finish(10), finish(10 + (uint64_t(1) << 29)));
    EXPECT_NE(finish(10 + (uint64_t(1) << 29)), finish(10 + (uint64_t(1) << 30)));
}

TEST(Md5, GivesTheRfcVectorsAndMatchesMd5sum) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [plain, hex] : vectors)
        EXPECT_EQ(Md5Hex(plain, uint32_t(std::string(plain).size())), hex) << plain;
    for (size_t size : kDigestSizes) {
        const std::string bytes = RandomBytes(size, uint32_t(size) + 5);
        EXPECT_EQ(Md5Hex(bytes.data(), uint32_t(size)), ToolDigest("md5sum", bytes)) << size;
    }
}

TEST(SmallCodecs, ReadsBigEndianWordsUnaligned) {
    // The leading 9 puts the first word at an odd offset and shows up in the result if reading
    // starts too early. The second word has its top bit set, which would expose a sign extension.
    const uint8_t bytes[] = {9, 0, 0, 1, 0, 0xFF, 0xEE, 0xFF, 0xEE};
    EXPECT_EQ(ReadBigEndianU32(bytes + 1), 256u);
    EXPECT_EQ(ReadBigEndianU32(bytes + 5), 0xFFEEFFEEu);
}

TEST(SmallCodecs, ParsesResolutionsStrictly) {
    int32_t width = -1, height = -1;
    ASSERT_TRUE(ParseResolution(u"1920x1080", width, height));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // Near misses: a capital X, a missing number on either side, text after the height, a space,
    // and a sign before either number.
    for (const char16_t* bad : {u"", u"1920X1080", u"x1080", u"1920x", u"1920x1080p", u"1920 x1080",
                                u"-1920x1080", u"1920x+1080", u"x"}) {
        EXPECT_FALSE(ParseResolution(bad, width, height)) << wxString(bad).ToUtf8();
    }
}

TEST(SmallCodecs, ParsesSixHexDigitColours) {
    TColor colour;
    ASSERT_TRUE(ParseHexColour(u"Ff8001", colour));
    EXPECT_EQ(colour.red, 0xFF);
    EXPECT_EQ(colour.green, 0x80);
    EXPECT_EQ(colour.blue, 0x01);
    EXPECT_EQ(colour.alpha, 0);
    for (const char16_t* bad : {u"#ff8001", u"ff800", u"ff80011", u"ff80g1", u""}) {
        TColor untouched;
        // The colour is filled beforehand so that a parser which writes its first component before
        // it meets the bad digit, as in "ff80g1", is caught.
        untouched.Set(1, 2, 3, 4);
        EXPECT_FALSE(ParseHexColour(bad, untouched)) << wxString(bad).ToUtf8();
        EXPECT_EQ(untouched.red, 1);
    }
}
