// TMemoryBuffer: growth, zlib in both directions (against pigz), the password transform
// and the seeded scramble.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FilesTestSupport.h"
#include "files/TMemoryBuffer.h"

namespace {

// Fills buffers from strings, runs one operation on them and compares the bytes as strings again.
// Compression, the password transform and the scramble all work in place, so a test that needs the
// earlier bytes keeps them in a string or a second buffer. Where decompression is expected to
// fail, a LogCapture is set up before the call.
TMemoryBuffer BufferOf(const std::string& bytes) {
    TMemoryBuffer buffer;
    buffer.Append(bytes.data(), bytes.size());
    return buffer;
}

std::string MemoryBufferBytesOf(const TMemoryBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetSize()));
}

} // namespace

TEST(TMemoryBuffer, PushesBigEndianAndGrowsByTheStep) {
    TMemoryBuffer buffer;
    buffer.PushU32(0x01020304).PushU8(5);
    EXPECT_EQ(MemoryBufferBytesOf(buffer), std::string("\x01\x02\x03\x04\x05"));
    // The first push needs 4 bytes and reserves the growth step on top; the fifth byte fits into
    // that reserve, so the capacity does not change again.
    EXPECT_EQ(buffer.GetCapacity(), 4 + TMemoryBuffer::kGrowthStep);
    buffer.AppendString("ab").AppendWide(u"\u00e9");
    // The wide character U+00E9 arrives as its two UTF-8 bytes. Neither append leaves a
    // terminating zero, as the comparison covers everything after byte 5.
    EXPECT_EQ(MemoryBufferBytesOf(buffer).substr(5), "ab\xc3\xa9");
}

TEST(TMemoryBuffer, ResetAllocateAndGrowKeepWhatTheyShould) {
    TMemoryBuffer buffer;
    ASSERT_TRUE(buffer.Reset(100));
    buffer.Append("abc", 3);
    uint8_t* before = buffer.GetData();
    ASSERT_TRUE(buffer.Allocate(50));
    EXPECT_EQ(buffer.GetSize(), 3u); // large enough: content kept
    // Unlike Allocate, Reset drops the content, but it keeps a block that is already large enough,
    // so the data pointer stays the same.
    ASSERT_TRUE(buffer.Reset(50));
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetData(), before);
    buffer.Append("xyz", 3);
    // Grow may move the block but carries the content over. The capacity becomes exactly what was
    // asked for, without the growth step.
    ASSERT_TRUE(buffer.Grow(1000));
    EXPECT_EQ(MemoryBufferBytesOf(buffer), "xyz");
    EXPECT_EQ(buffer.GetCapacity(), 1000u);
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST(TMemoryBuffer, CompressesAndRestoresExactly) {
    TMemoryBuffer buffer = BufferOf(std::string(1000, 'q'));
    ASSERT_TRUE(buffer.Compress());
    EXPECT_LT(buffer.GetSize(), 100u);
    // The caller has to know the unpacked size, as the compressed bytes are passed without it.
    ASSERT_TRUE(buffer.Deompress(1000));
    EXPECT_EQ(MemoryBufferBytesOf(buffer), std::string(1000, 'q'));

    // Compressing nothing still gives a real zlib stream with header and checksum, which must
    // unpack to 0 bytes.
    TMemoryBuffer empty;
    ASSERT_TRUE(empty.Compress());
    ASSERT_TRUE(empty.Deompress(0));
    EXPECT_EQ(empty.GetSize(), 0u);
}

TEST(TMemoryBuffer, DecompressionFailsOnAnyWrongSizeOrStream) {
    const std::string text = TextBytes(5000);
    TMemoryBuffer compressed = BufferOf(text);
    ASSERT_TRUE(compressed.Compress());
    const std::string stream = MemoryBufferBytesOf(compressed);

    // The sizes miss by one in each direction, and 1 << 40 is far beyond the expansion deflate can
    // reach from so short a stream. The damaged case overwrites bytes 10 to 13, behind the
    // two-byte zlib header, so the header stays valid and the fault is found in the data.
    struct Case {
        const char* name;
        std::string input;
        uint64_t n;
    } cases[] = {
        {"size below the content", stream, 4999},
        {"size above the content", stream, 5001},
        {"size no stream could reach", stream, uint64_t(1) << 40},
        {"stream cut short", stream.substr(0, stream.size() / 2), 5000},
        {"stream damaged", std::string(stream).replace(10, 4, "\xff\xff\xff\xff"), 5000},
        {"no stream at all", "not zlib", 5000},
    };
    for (const Case& c : cases) {
        LogCapture log;
        TMemoryBuffer buffer = BufferOf(c.input);
        EXPECT_FALSE(buffer.Deompress(c.n)) << c.name;
        EXPECT_EQ(MemoryBufferBytesOf(buffer), c.input) << c.name << ": the buffer must stay as it was";
        EXPECT_EQ(log.Count("TMemoryBuffer::Decompress failed"), 1) << c.name;
    }
}

TEST(TMemoryBuffer, DecompressWholeHonoursItsMaximum) {
    TMemoryBuffer buffer = BufferOf(TextBytes(70000));
    ASSERT_TRUE(buffer.Compress());
    // The call that fails gets its own copy, so the successful one below starts from an untouched
    // buffer.
    TMemoryBuffer copy = BufferOf(MemoryBufferBytesOf(buffer));
    LogCapture log;
    // The maximum is inclusive: 70000 bytes are refused at 69999 and accepted at 70000. Unlike
    // Deompress, this call takes a limit and not the exact size.
    EXPECT_FALSE(copy.DecompressWhole(69999));
    ASSERT_TRUE(buffer.DecompressWhole(70000));
    EXPECT_EQ(MemoryBufferBytesOf(buffer), TextBytes(70000));
}

TEST(TMemoryBuffer, ZlibStreamsInteroperateWithPigz) {
    if (!HaveTool("pigz")) GTEST_SKIP() << "pigz is not installed";
    for (const std::string& input : {std::string(), TextBytes(100000), RandomBytes(70000, 7)}) {
        TMemoryBuffer ours = BufferOf(input);
        ASSERT_TRUE(ours.Compress());
        EXPECT_EQ(RunFilter("pigz -d -z -c", MemoryBufferBytesOf(ours)), input);

        // Only the unpacked content is compared, because two compressors may produce different
        // streams for the same input.
        TMemoryBuffer theirs = BufferOf(RunFilter("pigz -z -c -9", input));
        ASSERT_TRUE(theirs.Deompress(input.size()));
        EXPECT_EQ(MemoryBufferBytesOf(theirs), input);
    }
}

TEST(TMemoryBuffer, PasswordTransformIsItsOwnInverseAndContinuesAcrossPieces) {
    const std::string plain = RandomBytes(20, 3);
    TMemoryBuffer whole = BufferOf(plain);
    ASSERT_TRUE(whole.Encrypt(u"s3cret"));
    EXPECT_NE(MemoryBufferBytesOf(whole), plain);

    // Encrypt starts at the given position in the key stream and advances it by the buffer's size:
    // 0 to 7, then 7 to 20. Without it the second piece would start at the beginning of the key
    // stream again and the joined pieces would not match the whole.
    uint64_t position = 0;
    TMemoryBuffer first = BufferOf(plain.substr(0, 7)), second = BufferOf(plain.substr(7));
    first.Encrypt(u"s3cret", &position);
    second.Encrypt(u"s3cret", &position);
    EXPECT_EQ(position, 20u);
    EXPECT_EQ(MemoryBufferBytesOf(first) + MemoryBufferBytesOf(second), MemoryBufferBytesOf(whole));

    ASSERT_TRUE(whole.Decrypt(u"s3cret"));
    EXPECT_EQ(MemoryBufferBytesOf(whole), plain);

    TMemoryBuffer other = BufferOf(plain);
    // One more character in the password is enough to change the result.
    other.Encrypt(u"s3cret!");
    EXPECT_NE(MemoryBufferBytesOf(other), MemoryBufferBytesOf(first) + MemoryBufferBytesOf(second));

    TMemoryBuffer untouched = BufferOf(plain);
    ASSERT_TRUE(untouched.Encrypt(u""));
    EXPECT_EQ(MemoryBufferBytesOf(untouched), plain);
}

TEST(TMemoryBuffer, ScrambleRestoresAndRepeatsEvery4096Bytes) {
    // Zero bytes make the pattern itself visible. 10000 bytes hold two full periods of 4096, which
    // can be compared directly, and part of a third.
    TMemoryBuffer zeros = BufferOf(std::string(10000, '\0'));
    zeros.Scramble(12345);
    const std::string scrambled = MemoryBufferBytesOf(zeros);
    EXPECT_NE(scrambled, std::string(10000, '\0'));
    EXPECT_EQ(scrambled.substr(0, 4096), scrambled.substr(4096, 4096));
    // A second pass with the same seed undoes the first, so there is no separate call for
    // unscrambling.
    zeros.Scramble(12345);
    EXPECT_EQ(MemoryBufferBytesOf(zeros), std::string(10000, '\0'));

    TMemoryBuffer other = BufferOf(std::string(100, '\0'));
    other.Scramble(54321);
    EXPECT_NE(MemoryBufferBytesOf(other), scrambled.substr(0, 100));
}
