// TComposedFile reading: malformed headers, version 3 containers, lazy loading with the
// two hooks, and loading once under eight threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FilesTestSupport.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"

namespace {

// Builds container files byte by byte and opens them with TComposedFile, so that the reader is
// tested without help from the writer. A version 5 file is the magic, a count, an enciphered block
// of hashes and records between HDR and END, and then the member data. The tests open such files
// at once, deferred or by number, and then ask for members by index. Container mode, the main
// table and the two hooks are shared by the whole process, so the fixture resets them around each
// test.
struct RawEntry {
    uint32_t hash;
    uint32_t container;
    uint32_t offset;
    uint32_t size;
    uint32_t flags;
};

std::string ComposedFileReaderBytes(const TMemoryBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetSize()));
}

// Going through TMemoryBuffer gives the count and the test values the same byte order as the words
// pushed into the header block.
std::string U32(uint32_t value) {
    TMemoryBuffer b;
    b.PushU32(value);
    return ComposedFileReaderBytes(b);
}

// "QEL5", the count and the enciphered header block; tail follows.
std::string Version5(const std::vector<RawEntry>& entries, const wxString& password, const std::string& tail,
                     const char* hdr = "HDR", const char* end = "END") {
    // The hashes come first as one run, then the records in the same order: 20 bytes per member in
    // two places. HDR and END are enciphered along with them, so a wrong password shows as missing
    // markers.
    TMemoryBuffer block;
    block.AppendString(hdr);
    for (const RawEntry& e : entries)
        block.PushU32(e.hash);
    for (const RawEntry& e : entries)
        block.PushU32(e.container).PushU32(e.offset).PushU32(e.size).PushU32(e.flags);
    block.AppendString(end);
    block.Encrypt(password);
    return "QEL5" + U32(uint32_t(entries.size())) + ComposedFileReaderBytes(block) + tail;
}

// The hooks set by a test capture its local variables by reference. They must be cleared in
// TearDown, before another test can trigger them.
void ComposedFileReaderResetGameFiles() {
    TComposedFile::ClearMainTable();
    SetContainerMode(false);
    SetContainerMissingHook(nullptr);
    SetContainerAvailableHook(nullptr);
}

class ComposedFileReader : public testing::Test {
protected:
    void SetUp() override { ComposedFileReaderResetGameFiles(); }
    void TearDown() override { ComposedFileReaderResetGameFiles(); }
    ScratchDir dir;
};

} // namespace

TEST_F(ComposedFileReader, MalformedHeadersFailWithTheirLogLine) {
    const std::string body = "0123456789";
    // Offsets in version 5 records count from the start of the file: 8 bytes of magic and count,
    // 20 for the single member and 6 for the two markers put the data at 34.
    const uint32_t dataAt = 8 + 20 + 6;
    const RawEntry good{1, 0xFFFFFFFF, dataAt, 10, 0};
    // The valid file is 44 bytes long. A member of 11 bytes at 34 would end at 45, one too far.
    // Offset 0xFFFFFFF0 plus size 0x20 wraps to 0x10 in 32 bits and would pass a check done in
    // that width. Count 999999 is within the limit, so that case has to fail later, on the header
    // itself.
    struct Case {
        const char* name;
        std::string bytes;
        const char* logLine; // null: loads
    } cases[] = {
        {"valid", Version5({good}, u"pw", body), nullptr},
        {"count 0", Version5({}, u"pw", ""), nullptr},
        {"no header follows", "QEL5" + U32(0xFFFFFFFF), nullptr},
        {"under 8 bytes", "QEL5\0\0", "is not a composed file."},
        {"bad magic", "QEL4" + U32(0), "is not a composed file."},
        {"count too large", "QEL5" + U32(1000000) + std::string(64, '\0'),
         "Could not open. Its header names 1000000 files, more than the 999999 a composed file holds."},
        {"count 0x7ffffffe", "QEL5" + U32(0x7ffffffe) + std::string(64, '\0'),
         "Could not open. Its header names 2147483646 files, more than the 999999 a composed file holds."},
        {"count 999999 in a short file", "QEL5" + U32(999999) + std::string(64, '\0'),
         "Invalid header. Should be QEL3, but was QEL5"},
        {"no HDR", Version5({good}, u"pw", body, "HDX"), "Invalid header."},
        {"no END", Version5({good}, u"pw", body, "HDR", "EN!"), "Invalid header."},
        {"wrong password", Version5({good}, u"other", body), "Invalid header."},
        {"entry past the end", Version5({{1, 0xFFFFFFFF, dataAt, 11, 0}}, u"pw", body), "Invalid header."},
        {"offset past the end", Version5({{1, 0xFFFFFFFF, 0xFFFFFFF0, 0x20, 0}}, u"pw", body),
         "Invalid header."},
        {"version 3 entry past the end",
         "QEL3" + U32(1) +
             [] {
                 TMemoryBuffer b;
                 // Version 3 records have no hash: offset, two sizes and flags. Offset 100 lies
                 // beyond the 5 bytes that follow the header.
                 b.AppendString("HDR").PushU32(0).PushU32(100).PushU32(100).PushU32(0).AppendString("END");
                 b.Encrypt(u"pw");
                 return ComposedFileReaderBytes(b);
             }() +
             "short",
         "Invalid header."},
    };
    // Opened by the engine's own path; a log line names the file as the system does.
    const wxString enginePath = Utf8ToWxString(dir.Path()) + u"\\c.qel";
    for (const Case& c : cases) {
        WriteWholeFile(dir.File("c.qel"), c.bytes);
        // A new capture for each case keeps the counts below free of lines from earlier files.
        LogCapture log;
        TComposedFile container;
        const bool loaded = container.Open(enginePath, u"pw", -1);
        EXPECT_EQ(loaded, c.logLine == nullptr) << c.name;
        if (c.logLine) {
            EXPECT_EQ(log.Count(c.logLine), 1) << c.name << "\n" << log.Text();
            EXPECT_EQ(log.Count(dir.File("c.qel")), 1) << c.name << "\n" << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "") << c.name;
        }
        // A container that failed to load must also refuse its members, rather than serve records
        // from a half-read header.
        if (!loaded) {
            TFile file;
            EXPECT_FALSE(container.OpenMember(file, u"m", 0)) << c.name;
        }
    }
}

TEST_F(ComposedFileReader, CountTopBitIsIgnoredAndValidMembersOpen) {
    const std::string body = "0123456789";
    std::string bytes = Version5({{1, 0xFFFFFFFF, 34, 10, 0}}, u"pw", body);
    // The count is stored with its high byte first, so byte 4 of the file holds the top bit. With
    // that bit dropped the count is 1 again.
    bytes[4] = char(0x80); // count 0x80000001
    WriteWholeFile(dir.File("c.qel"), bytes);
    TComposedFile container;
    ASSERT_TRUE(container.Open(dir.WxFile("c.qel"), u"pw", -1));
    ASSERT_EQ(container.GetCount(), 1);
    TMemoryFile memory;
    ASSERT_TRUE(container.ReadMember(memory, u"m", 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(memory.GetData()), size_t(memory.GetLength())), body);
    TFile file;
    EXPECT_FALSE(container.OpenMember(file, u"m", 1)); // index equal to the count
    EXPECT_FALSE(container.ReadMember(memory, u"m", -1));
}

TEST_F(ComposedFileReader, Version3OffsetsCountFromTheEndOfTheHeader) {
    TMemoryBuffer block;
    block.AppendString("HDR");
    // The first member has 3 bytes at relative offset 0 and the second 4 bytes at 3. Only the
    // second carries the enciphered flag, so its bytes are enciphered separately from the header.
    block.PushU32(0).PushU32(3).PushU32(3).PushU32(0);
    block.PushU32(3).PushU32(4).PushU32(4).PushU32(TFile::kEnciphered);
    block.AppendString("END");
    block.Encrypt(u"pw");
    TMemoryBuffer second;
    second.Append("wxyz", 4);
    second.Encrypt(u"pw");
    WriteWholeFile(dir.File("old.qel"), "QEL3" + U32(2) + ComposedFileReaderBytes(block) + "abc" +
                                            ComposedFileReaderBytes(second));

    TComposedFile container;
    ASSERT_TRUE(container.Open(dir.WxFile("old.qel"), u"pw", -1));
    ASSERT_EQ(container.GetCount(), 2);
    // The reader turns relative offsets into file offsets: 8 for magic and count, 2 records of 16
    // bytes and 6 for the markers make 46 for relative offset 0.
    EXPECT_EQ(container.GetEntry(0).offset, 8 + 32 + 6);
    EXPECT_EQ(container.GetEntry(1).unpackedSize, 4);
    TFile file;
    ASSERT_TRUE(container.OpenMember(file, u"scenes\\b.txt", 1));
    EXPECT_EQ(file.GetMemberName(), u"scenes\\b.txt");
    TMemoryBuffer content;
    ASSERT_TRUE(file.ReadContent(content));
    EXPECT_EQ(ComposedFileReaderBytes(content), "wxyz");
}

TEST_F(ComposedFileReader, MissingContainerIsRetriedAndReportedUntilItAppears) {
    int missing = 0, available = 0;
    wxString reason;
    SetContainerMissingHook([&](TComposedFile&, const wxString& why) {
        ++missing;
        reason = why;
    });
    SetContainerAvailableHook([&] { ++available; });

    TComposedFile container;
    // With -2 opening succeeds although the file does not exist. Nothing is looked up until a
    // member is asked for, so the missing hook has not run yet.
    ASSERT_TRUE(container.Open(dir.WxFile("late.qel"), u"pw", -2)); // deferred
    EXPECT_EQ(missing, 0);
    {
        LogCapture log;
        TFile file;
        EXPECT_FALSE(container.OpenMember(file, u"m", 0));
        EXPECT_FALSE(container.OpenMember(file, u"m", 0));
        EXPECT_EQ(log.Count("Could not open."), 2);
    }
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(reason, u"not found");

    WriteWholeFile(dir.File("late.qel"), Version5({{1, 0xFFFFFFFF, 34, 3, 0}}, u"pw", "abc"));
    TMemoryFile memory;
    // The failed attempts must not stick: the same container object loads now that the file
    // exists. The second read finds it loaded, so the available hook stays at one call.
    EXPECT_TRUE(container.ReadMember(memory, u"m", 0));
    EXPECT_TRUE(container.ReadMember(memory, u"m", 0));
    EXPECT_EQ(available, 1);
    EXPECT_EQ(missing, 2);
}

TEST_F(ComposedFileReader, NumberedOpeningAppendsThreeDigits) {
    WriteWholeFile(dir.File("game.qs002"), Version5({}, u"", ""));
    TComposedFile container;
    ASSERT_TRUE(container.Open(dir.WxFile("game.qs"), u"", 2));
    EXPECT_EQ(container.GetFileName(), dir.WxFile("game.qs002"));
    EXPECT_TRUE(container.Load());
}

TEST_F(ComposedFileReader, EightThreadsLoadALazyContainerOnce) {
    std::string tail;
    std::vector<RawEntry> entries;
    const uint32_t count = 16;
    // With 16 members the data starts at 8 + 320 + 6 = 334, and member i is the 4-byte word i * 3
    // at 334 + 4 * i.
    const uint32_t dataAt = 8 + 20 * count + 6;
    for (uint32_t i = 0; i < count; ++i) {
        entries.push_back({i, 0xFFFFFFFF, dataAt + 4 * i, 4, 0});
        tail += U32(i * 3);
    }
    WriteWholeFile(dir.File("shared.qel"), Version5(entries, u"pw", tail));

    TComposedFile container;
    ASSERT_TRUE(container.Open(dir.WxFile("shared.qel"), u"pw", -2));
    LogCapture log(3);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (uint32_t i = 0; i < count; ++i) {
                // Even threads start at member 0 and odd ones at member 8, so the first use, which
                // triggers the load, comes from several threads asking for different members.
                uint32_t index = (i + uint32_t(t) * 8) % count;
                TFile file;
                uint32_t value = 0;
                if (!container.OpenMember(file, u"m", int32_t(index)) || !file.ReadU32(value) ||
                    value != index * 3)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Both checks need the joins above. The line with the file count is logged by a load, so
    // finding it once shows that the eight threads shared a single load.
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(log.Count("contains 16 files."), 1);
}
