// TFile windows, seeking and writing, the member encodings written by WriteFileMember and
// undone by ReadContent, the chunk reader's size checks, and TQedFile.
#include <gtest/gtest.h>

#include <string>

#include "FilesTestSupport.h"
#include "files/SmallCodecs.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TQedFile.h"

namespace {

// Runs TFile against real files in a scratch folder and checks both the raw bytes on disk and what
// comes back through a window. WriteMember places a member behind five lead bytes and reports its
// stored length; ReadBack opens a window at offset 5 with that length. The reader is told the
// flags and password separately, so a round trip needs the same values in both calls. Some tests
// build or pick apart container bytes by hand instead, and the last two cover TQedFile's format
// detection and version checks.
std::string FileBytesOf(const TMemoryBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetSize()));
}

// Writes source as a member at offset 5 of a container file; returns the stored bytes.
std::string WriteMember(ScratchDir& dir, const std::string& source, int32_t flags, const wxString& password,
                        int64_t& stored) {
    WriteWholeFile(dir.File("source.bin"), source);
    TFile out;
    EXPECT_TRUE(out.OpenWrite(dir.WxFile("container.bin")));
    // The lead moves the member away from position 0, so a mix-up of member offsets and file
    // offsets shows up in the tests. It is written with false and so counts towards the position,
    // which is why 5 + stored is expected below.
    TMemoryBuffer lead;
    lead.AppendString("LEAD!");
    EXPECT_TRUE(out.WriteBuffer(lead, false));
    EXPECT_TRUE(out.WriteFileMember(dir.WxFile("source.bin"), password, flags, stored));
    EXPECT_EQ(out.GetPosition(), 5 + stored);
    EXPECT_TRUE(out.Close());
    return ReadWholeFile(dir.File("container.bin")).substr(5);
}

// Returns false both when the window cannot be opened and when decoding fails. In the first case
// content keeps its earlier value; in the second it receives whatever the buffer holds after the
// failed read.
bool ReadBack(ScratchDir& dir, int64_t stored, int32_t flags, const wxString& password,
              std::string& content) {
    TFile window;
    if (!window.OpenWindow(dir.WxFile("container.bin"), password, 5, stored)) return false;
    // The flags say which encodings ReadContent has to undo, so they are set before it runs.
    window.SetFlags(flags);
    TMemoryBuffer out;
    bool ok = window.ReadContent(out);
    content = FileBytesOf(out);
    return ok;
}

} // namespace

// The window covers file bytes 100 to 109. Reads of 4 bytes therefore return 4, 4, 2 and then 0: a
// read that crosses the end is shortened, not refused.
TEST(TFile, WindowReadsStopAtTheWindowsEnd) {
    ScratchDir dir;
    WriteWholeFile(dir.File("c.bin"), TextBytes(200));
    TFile file;
    ASSERT_TRUE(file.OpenWindow(dir.WxFile("c.bin"), u"", 100, 10));
    char bytes[4];
    EXPECT_EQ(file.Read(bytes, 4), 4u);
    // Comparing this way relies on TextBytes giving the same leading bytes for every length used
    // here, so the last 4 of 104 bytes are bytes 100 to 103 of the file.
    EXPECT_EQ(std::string(bytes, 4), TextBytes(104).substr(100));
    EXPECT_EQ(file.Read(bytes, 4), 4u);
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.Read(bytes, 4), 2u);
    EXPECT_EQ(file.Read(bytes, 4), 0u);
    EXPECT_TRUE(file.Eof());

    // The second argument picks the origin: 0 is the window's start, 1 the current position, 2 the
    // window's end. Going to 0 and then 3 further reads file byte 100 + 3.
    ASSERT_TRUE(file.Seek(0, 0));
    ASSERT_TRUE(file.Seek(3, 1));
    ASSERT_TRUE(file.ReadByte(*reinterpret_cast<uint8_t*>(bytes)));
    EXPECT_EQ(bytes[0], TextBytes(200)[103]);
    // From origin 2 the offset counts backwards. 0 is the end itself, where nothing is left to
    // read, and 11 would land one byte ahead of a window of 10.
    ASSERT_TRUE(file.Seek(0, 2));
    EXPECT_EQ(file.Read(bytes, 4), 0u);
    EXPECT_FALSE(file.Seek(11, 2)); // before the window's start

    TMemoryBuffer rest;
    ASSERT_TRUE(file.Seek(6, 0));
    // A length of 0 asks for everything up to the window's end: from position 6 of 10 that is 4
    // bytes, file bytes 106 to 109.
    EXPECT_EQ(file.ReadInto(rest, 0), 4);
    EXPECT_EQ(FileBytesOf(rest), TextBytes(110).substr(106));
}

// In a file of 50 bytes, 40 + 10 just fits and 40 + 11 is one too many. A start of 51 fails even
// for an empty window, and a negative start fails too.
TEST(TFile, WindowsMustLieInsideTheFile) {
    ScratchDir dir;
    WriteWholeFile(dir.File("c.bin"), TextBytes(50));
    TFile file;
    EXPECT_TRUE(file.OpenWindow(dir.WxFile("c.bin"), u"", 40, 10));
    EXPECT_FALSE(file.OpenWindow(dir.WxFile("c.bin"), u"", 40, 11));
    EXPECT_FALSE(file.OpenWindow(dir.WxFile("c.bin"), u"", 51, 0));
    EXPECT_FALSE(file.OpenWindow(dir.WxFile("c.bin"), u"", -1, 5));
    // A failed OpenWindow does not leave the window of the earlier successful call open, so
    // seeking fails as well.
    EXPECT_FALSE(file.IsOpened());
    EXPECT_FALSE(file.Seek(0, 0));
}

TEST(TFile, WritingCountsBytesUnlessToldNotTo) {
    ScratchDir dir;
    TFile file;
    ASSERT_TRUE(file.OpenWrite(dir.WxFile("w.bin")));
    // A file opened for writing reports -1 as its length, not the number of bytes written.
    EXPECT_EQ(file.GetLength(), -1);
    TMemoryBuffer buffer;
    buffer.Append(TextBytes(1000).data(), 1000);
    ASSERT_TRUE(file.WriteBuffer(buffer, false));
    EXPECT_EQ(file.GetPosition(), 1000);
    // With true the bytes still reach the file but the position stays at 1000, so afterwards the
    // file holds 2000 bytes while the position says 1000.
    ASSERT_TRUE(file.WriteBuffer(buffer, true));
    EXPECT_EQ(file.GetPosition(), 1000);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(dir.File("w.bin")).size(), 2000u);
}

TEST(TFile, EveryMemberEncodingReadsBackAsTheSource) {
    ScratchDir dir;
    const int32_t encodings[] = {0,
                                 TFile::kEnciphered,
                                 TFile::kHeadEnciphered,
                                 TFile::kCompressed,
                                 TFile::kCompressed | TFile::kEnciphered,
                                 TFile::kChunked,
                                 TFile::kChunked | TFile::kEnciphered};
    // 299, 300 and 301 lie around the 300 bytes that head enciphering covers, and 0 and 1 are the
    // smallest members.
    for (size_t size : {0u, 1u, 299u, 300u, 301u, 70000u}) {
        const std::string source = size < 1000 ? RandomBytes(size, uint32_t(size)) : TextBytes(size);
        for (int32_t flags : encodings) {
            int64_t stored = 0;
            const std::string bytes = WriteMember(dir, source, flags, u"pw", stored);
            EXPECT_EQ(int64_t(bytes.size()), stored) << "flags " << flags << " size " << size;
            std::string content;
            EXPECT_TRUE(ReadBack(dir, stored, flags, u"pw", content))
                << "flags " << flags << " size " << size;
            EXPECT_EQ(content, source) << "flags " << flags << " size " << size;
            // The wrong password is tried just where a cipher flag is set, and not for an empty
            // source, where an unchanged result would prove nothing.
            if ((flags & (TFile::kEnciphered | TFile::kHeadEnciphered)) && size > 0) {
                LogCapture quiet(-1);
                // Either outcome counts: the read may fail, or it may succeed with other bytes.
                // ReadBack runs first, so content is compared only after a successful read.
                EXPECT_TRUE(!ReadBack(dir, stored, flags, u"wrong", content) || content != source);
            }
        }
    }
}

TEST(TFile, HeadEncipheringCoversOnlyTheFirst300Bytes) {
    ScratchDir dir;
    int64_t stored = 0;
    const std::string shortSource = RandomBytes(200, 1);
    std::string bytes = WriteMember(dir, shortSource, TFile::kHeadEnciphered, u"pw", stored);
    // Comparing blocks of 50 shows that the cipher reaches the whole short member; one comparison
    // of all 200 bytes would pass if a single byte differed.
    for (size_t i = 0; i < 200; i += 50) {
        EXPECT_NE(bytes.substr(i, 50), shortSource.substr(i, 50));
    }

    const std::string longSource = RandomBytes(1000, 2);
    bytes = WriteMember(dir, longSource, TFile::kHeadEnciphered, u"pw", stored);
    // Bytes 250 to 299 are the last stretch of the enciphered head; from byte 300 on the member is
    // stored as it was.
    EXPECT_NE(bytes.substr(250, 50), longSource.substr(250, 50));
    EXPECT_EQ(bytes.substr(300), longSource.substr(300));

    // Streamed reads undo it as they go.
    TFile window;
    ASSERT_TRUE(window.OpenWindow(dir.WxFile("container.bin"), u"pw", 5, stored));
    window.SetFlags(TFile::kHeadEnciphered);
    window.SetDecipherOnRead(true);
    std::string streamed(1000, '\0');
    // Steps of 7 do not divide 300, so the read at 294 takes six enciphered bytes and one plain
    // byte. The last read starts at 994 and asks for the 6 bytes left.
    for (size_t done = 0; done < 1000; done += 7)
        window.Read(streamed.data() + done, uint32_t(std::min<size_t>(7, 1000 - done)));
    EXPECT_EQ(streamed, longSource);
}

TEST(TFile, CompressedMemberWithoutCipherIsAPlainZlibStream) {
    ScratchDir dir;
    const std::string source = TextBytes(5000);
    int64_t stored = 0;
    const std::string bytes = WriteMember(dir, source, TFile::kCompressed, u"pw", stored);
    if (!HaveTool("pigz")) GTEST_SKIP() << "pigz is not installed";
    EXPECT_EQ(RunFilter("pigz -d -z -c", bytes), source);
}

TEST(TFile, ChunkedMemberOf20MiBHasThreeChunksAndTheEndMarker) {
    ScratchDir dir;
    const std::string source = RandomBytes(20u << 20, 9);
    int64_t stored = 0;
    const std::string bytes = WriteMember(dir, source, TFile::kChunked, u"", stored);
    ASSERT_EQ(int64_t(bytes.size()), stored);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t at = 0;
    std::vector<uint32_t> pieces;
    // Each chunk begins with two big-endian 32-bit numbers, the unpacked size and the stored
    // length, followed by the data. The next chunk is thus 8 + length bytes further on.
    while (ReadBigEndianU32(p + at) != TFile::kChunkEndMarker) {
        pieces.push_back(ReadBigEndianU32(p + at));
        uint32_t length = ReadBigEndianU32(p + at + 4);
        // Random data hardly shrinks and may grow a little under zlib, so the limit is the
        // worst-case compressed size, not the piece size.
        EXPECT_LE(length, TMemoryBuffer::MaxCompressedSize(TFile::kPieceSize));
        at += 8 + length;
    }
    EXPECT_EQ(pieces, (std::vector<uint32_t>{8u << 20, 8u << 20, 4u << 20}));
    EXPECT_EQ(ReadBigEndianU32(p + at + 4), 0u);
    // The end marker has a full header of 8 bytes with length 0, and nothing may follow it.
    EXPECT_EQ(at + 8, bytes.size());
    std::string content;
    ASSERT_TRUE(ReadBack(dir, stored, TFile::kChunked, u"", content));
    // A plain truth check keeps a failure from printing two texts of 20 MiB.
    EXPECT_TRUE(content == source);
}

TEST(TFile, ChunkReaderRejectsImpossibleSizesBeforeAllocating) {
    ScratchDir dir;
    // Writes the sizes it is given without comparing them with the data, so that a chunk can claim
    // sizes that are not true.
    auto chunk = [](uint32_t unpacked, uint32_t stored, const std::string& data) {
        TMemoryBuffer b;
        b.PushU32(unpacked).PushU32(stored).Append(data.data(), data.size());
        return std::string(reinterpret_cast<const char*>(b.GetData()), size_t(b.GetSize()));
    };
    TMemoryBuffer z;
    z.Append("hello", 5);
    z.Compress();
    const std::string stream(reinterpret_cast<const char*>(z.GetData()), size_t(z.GetSize()));
    const std::string end = chunk(TFile::kChunkEndMarker, 0, "");
    // Each case breaks one rule. A stored length 100 too large stays under the size bound but runs
    // past the window, since just the 8 bytes of the end marker follow. An unpacked size of 6
    // contradicts the five bytes of hello. Two zero bytes are too few for a header of 8.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"piece above 8 MiB", chunk((8u << 20) + 1, uint32_t(stream.size()), stream) + end},
        {"stored above the bound", chunk(5, 0x7FFFFFFF, stream) + end},
        {"stored past the window", chunk(5, uint32_t(stream.size()) + 100, stream) + end},
        {"unpacked size wrong", chunk(6, uint32_t(stream.size()), stream) + end},
        {"no end marker", chunk(5, uint32_t(stream.size()), stream)},
        {"cut inside a chunk header", std::string("\0\0", 2)},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir.File("container.bin"), "LEAD!" + c.bytes);
        std::string content;
        LogCapture log;
        EXPECT_FALSE(ReadBack(dir, int64_t(c.bytes.size()), TFile::kChunked, u"", content)) << c.name;
        // This matters most for the case without an end marker: its chunk is valid in itself, yet
        // no partial content may be handed out.
        EXPECT_TRUE(content.empty()) << c.name;
        EXPECT_EQ(log.Count("TFile::ReadContent"), 1) << c.name;
    }
    // The same helper with true sizes is accepted, so the failures above come from the altered
    // numbers and not from how the chunks are built.
    const std::string good = chunk(5, uint32_t(stream.size()), stream) + end;
    WriteWholeFile(dir.File("container.bin"), "LEAD!" + good);
    std::string content;
    ASSERT_TRUE(ReadBack(dir, int64_t(good.size()), TFile::kChunked, u"", content));
    EXPECT_EQ(content, "hello");
}

TEST(TFile, StoredSizeIsWhatWasWrittenWithTheCompanionFile) {
    ScratchDir dir;
    // The companion is found by the source's name with .tsv added, so it must lie beside
    // source.bin before the member is written.
    WriteWholeFile(dir.File("source.bin.tsv"), "id\ttext\n");
    int64_t stored = 0;
    const std::string bytes = WriteMember(dir, "speech", TFile::kWithCompanion, u"", stored);
    // The member is 6 bytes of source, one zero byte and 8 bytes of companion, 15 in all. The
    // length is given explicitly because the literal contains that zero.
    EXPECT_EQ(bytes, std::string("speech\0id\ttext\n", 15));
    EXPECT_EQ(stored, 15);
}

TEST(TFile, PictureHeaderIsEncipheredWithTheFileName) {
    ScratchDir dir;
    const std::string png = RandomBytes(64, 4);
    WriteWholeFile(dir.File("room.png"), png);
    TFile out;
    ASSERT_TRUE(out.OpenWrite(dir.WxFile("container.bin")));
    int64_t stored = 0;
    ASSERT_TRUE(out.WriteFileMember(dir.WxFile("room.png"), u"", TFile::kPictureHeaderEnciphered, stored));
    out.Close();
    std::string bytes = ReadWholeFile(dir.File("container.bin"));
    EXPECT_EQ(bytes.substr(0, 16), png.substr(0, 16));
    // Just bytes 16 to 23 change, the place where a PNG file keeps its width and height. The
    // source is random bytes, so the writer does not depend on a real PNG signature.
    EXPECT_NE(bytes.substr(16, 8), png.substr(16, 8));
    EXPECT_EQ(bytes.substr(24), png.substr(24));
}

TEST(TQedFile, DetectsBinaryFormsAndRewinds) {
    ScratchDir dir;
    const std::pair<std::string, bool> cases[] = {{"<?xml version", false},
                                                  {"VBIN\1\0\0\0", true},
                                                  {std::string("\3\0\2\5rest", 8), true},
                                                  {"VB", false}};
    for (const auto& [bytes, binary] : cases) {
        WriteWholeFile(dir.File("p.qed"), bytes);
        TQedFile file;
        ASSERT_TRUE(file.OpenRead(dir.WxFile("p.qed")));
        // Detection has to look at the first bytes, but it puts the position back to 0 so that a
        // later reader starts at the beginning.
        file.DetectBinary();
        EXPECT_EQ(file.IsBinary(), binary) << bytes;
        EXPECT_EQ(file.GetPosition(), 0);
        // A first byte of 3 marks the scrambled form and also sets the flag; the VBIN form is
        // binary without it. VB alone is too short to match and counts as text.
        EXPECT_EQ((file.GetFlags() & TQedFile::kScrambledFlag) != 0, bytes[0] == '\3');
    }
}

TEST(TQedFile, VersionWindowsFollowTheOpenMode) {
    ScratchDir dir;
    TQedFile file;
    file.SetVersions(10, 30);
    // Before a file is opened for writing, the first number, 10, is tested. The lower bound is
    // inclusive, the upper one exclusive, and -1 means no upper bound: 10 is in (10, -1) but not
    // in (5, 10).
    EXPECT_TRUE(file.IsInVersion(10, -1));
    EXPECT_FALSE(file.IsInVersion(11, -1));
    EXPECT_FALSE(file.IsInVersion(5, 10));
    ASSERT_TRUE(file.OpenWrite(dir.WxFile("out.qed")));
    // After OpenWrite the second number, 30, counts. Both results would be the other way round for
    // 10, which lies below 20 and inside 10 to 20.
    EXPECT_TRUE(file.IsInVersion(20, -1));
    EXPECT_FALSE(file.IsInVersion(10, 20));
}
