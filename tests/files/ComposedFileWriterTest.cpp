// TComposedFile writing: member paths, round trips over encodings, sizes and writer kinds
// through the game's container set, real files of the system, and the writer's failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "FilesTestSupport.h"
#include "files/GameFileAccess.h"
#include "files/TBuildProgressSink.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"

namespace {

// Writes containers with TComposedFile and reads them back, mostly by path through the game's
// container set. A test adds files or buffers, keeps the member path that AddFile or AddData hands
// back, writes the container, opens it and looks the member up by that same path. Data is taken in
// at Write and not when a file is added, which the tests on changed and vanished files rely on.
// The container set is shared by the whole process, so the fixture resets it before and after each
// test.
std::string ComposedFileWriterBytes(const TMemoryBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetSize()));
}

// An empty file returns early, without asking for its data pointer.
std::string ComposedFileWriterBytes(TMemoryFile& file) {
    return file.GetLength() == 0
               ? std::string()
               : std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetLength()));
}

// The empty companion list is passed while container mode is on, and the mode is switched off
// last. Tests therefore begin outside container mode, which the savegame test asserts.
void ComposedFileWriterResetGameFiles() {
    TComposedFile::ClearMainTable();
    SetContainerMode(true);
    OpenCompanionContainers(u"", {});
    SetContainerMode(false);
}

// The member as the game reads it: by path through the container set, encodings undone.
bool ReadGameFile(const wxString& path, std::string& content) {
    TFile file;
    if (!file.Open(path)) return false;
    TMemoryBuffer buffer;
    if (!file.ReadContent(buffer)) return false;
    content = ComposedFileWriterBytes(buffer);
    return true;
}

// Passed to the Write of the main container. It records the member indexes in the order they are
// reported, so that a test can compare their number and the first one.
struct Progress : TBuildProgressSink {
    std::vector<int32_t> indices;
    void PostBuildProgress(const TBuildProgress& progress) override {
        EXPECT_EQ(progress.kind, TBuildProgress::FileWritten);
        indices.push_back(progress.memberIndex);
    }
};

// The smallest shared library of the system above 9 MiB: real, partly incompressible data
// that crosses the chunk limit.
std::string LargeSystemLibrary() {
    std::string best;
    uintmax_t bestSize = 0;
    std::error_code error;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib"}) {
        // With an error code a folder that cannot be opened gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
            if (entry.path().filename().string().find(".so") == std::string::npos) continue;
            // A failed size query returns the largest uintmax_t, which the upper limit below then
            // rejects. An empty result means that no library fits, and the caller leaves that
            // member out.
            uintmax_t size = entry.file_size(error);
            if (size > (9u << 20) && size < (64u << 20) && (best.empty() || size < bestSize)) {
                best = entry.path().string();
                bestSize = size;
            }
        }
    }
    return best;
}

class ComposedFileWriter : public testing::Test {
protected:
    void SetUp() override { ComposedFileWriterResetGameFiles(); }
    // Runs while dir still exists, so the shared set lets go of the containers before their
    // scratch folder goes away.
    void TearDown() override { ComposedFileWriterResetGameFiles(); }
    ScratchDir dir;
};

} // namespace

TEST_F(ComposedFileWriter, MemberPathsCarryTheKindsKey) {
    WriteWholeFile(dir.File("scenes/room.png"), "png");
    WriteWholeFile(dir.File("README"), "text");
    const wxString room = dir.WxFile("scenes") + u"\\room.png";
    TComposedFile scenes;
    scenes.InitWriterKind(2, TComposedFile::KindScenes, true);
    TMemoryBuffer filler;
    wxString memberPath;
    // The fillers take indexes 0 to 41, which gives the next member index 42 and lets the test see
    // the padding to five digits.
    for (int i = 0; i < 42; ++i)
        scenes.AddData(&filler, wxString::Format(u"f%d.bin", i), memberPath, 0);
    TComposedFile::PathMap paths;
    ASSERT_TRUE(scenes.AddFile(room, memberPath, paths, 0));
    EXPECT_EQ(memberPath, room + u"#s#002#00042#");
    // The path map remembers files already added: the same path gets its old key back and no
    // second member is made. The count is therefore 43, and the next addition gets index 43.
    ASSERT_TRUE(scenes.AddFile(room, memberPath, paths, 0));
    EXPECT_EQ(memberPath, room + u"#s#002#00042#");
    EXPECT_EQ(scenes.GetCount(), 43);
    scenes.AddData(&filler, u"scenes\\room.png", memberPath, 0);
    EXPECT_EQ(memberPath, u"scenes/room.png#s#002#00043#");
    scenes.AddFile(dir.WxFile("README"), memberPath, paths, 0);
    // A name without an extension gets a dot before the key.
    EXPECT_EQ(memberPath, dir.WxFile("README") + u".#s#002#00044#");
    EXPECT_EQ(scenes.GetExtension(), u"qs002");

    TComposedFile savegame;
    savegame.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    savegame.AddData(&filler, u"qtp_savedata.xml", memberPath, 0);
    // The container number is padded to three characters including the sign, so -1 becomes "-01".
    EXPECT_EQ(memberPath, u"qtp_savedata.xml#g#-01#00000#");
    EXPECT_EQ(savegame.GetExtension(), u"");

    TComposedFile hashed;
    hashed.InitWriter(-1, dir.WxFile("main.qel"), true, false);
    hashed.AddData(&filler, u"scenes\\room.png", memberPath, 0);
    // A writer set up with InitWriter adds no key. Its members are found by the hash of the path,
    // and backslashes have become slashes.
    EXPECT_EQ(memberPath, u"scenes/room.png");

    LogCapture log(1);
    EXPECT_FALSE(hashed.AddFile(dir.WxFile("missing.png"), memberPath, paths, 0));
    EXPECT_EQ(log.Count("File was not added."), 1);
    // This file does not exist either, but kSizeNotKnown announces one that is made later, so
    // adding it succeeds.
    EXPECT_TRUE(hashed.AddFile(dir.WxFile("later.png"), memberPath, paths, TFile::kSizeNotKnown));
}

TEST_F(ComposedFileWriter, EmptyWriterWritesCountZeroAndTheSixByteBlock) {
    TComposedFile writer;
    writer.InitWriter(-1, dir.WxFile("empty.qel"), true, false);
    ASSERT_TRUE(writer.Write(true, u""));
    // The length 14 is given because the literal contains zero bytes: 4 for the magic, 4 for the
    // count and 6 for the markers. With an empty password the markers appear in plain text.
    EXPECT_EQ(ReadWholeFile(dir.File("empty.qel")), std::string("QEL5\0\0\0\0HDREND", 14));
    TComposedFile reader;
    EXPECT_TRUE(reader.Open(dir.WxFile("empty.qel"), u"", -1));
    EXPECT_EQ(reader.GetCount(), 0);
}

TEST_F(ComposedFileWriter, EveryEncodingAndSizeRoundTripsThroughAGameWithCompanions) {
    const int32_t encodings[] = {0,
                                 TFile::kEnciphered,
                                 TFile::kHeadEnciphered,
                                 TFile::kCompressed,
                                 TFile::kCompressed | TFile::kEnciphered,
                                 TFile::kChunked,
                                 TFile::kChunked | TFile::kEnciphered};
    const size_t sizes[] = {0, 1, 299, 300, 301, 5000};
    // Main container, a companion with its own 8-byte prefix and one without.
    TComposedFile main, withPrefix, bare;
    main.InitWriter(-1, dir.WxFile("game/Main.qel"), true, false);
    withPrefix.InitWriter(1, dir.WxFile("game/data1.qel"), true, false);
    bare.InitWriter(2, dir.WxFile("game/data2.qel"), false, false);
    TComposedFile* writers[] = {&main, &withPrefix, &bare};

    std::map<wxString, std::string> expected;
    // The writers receive bare pointers to these buffers, and the list keeps the buffers alive
    // until after Write. Holding them through unique_ptr keeps their addresses fixed while the
    // vector grows.
    std::vector<std::unique_ptr<TMemoryBuffer>> buffers;
    TComposedFile::PathMap paths;
    int n = 0;
    for (size_t size : sizes) {
        for (int32_t flags : encodings) {
            for (bool fromMemory : {false, true}) {
                // n is even for members from files and odd for those from memory, so files hold
                // random bytes and buffers hold text. The 6 sizes, 7 encodings and 2 sources make
                // 84 members, 28 for each writer.
                const std::string content = n % 2 ? TextBytes(size) : RandomBytes(size, uint32_t(n));
                TComposedFile& writer = *writers[n % 3];
                const std::string name = "data/m" + std::to_string(n) + (fromMemory ? ".mem" : ".bin");
                wxString memberPath;
                if (fromMemory) {
                    buffers.push_back(std::make_unique<TMemoryBuffer>());
                    buffers.back()->Append(content.data(), content.size());
                    ASSERT_TRUE(
                        writer.AddData(buffers.back().get(), Utf8ToWxString(name), memberPath, flags));
                } else {
                    WriteWholeFile(dir.File(name), content);
                    ASSERT_TRUE(writer.AddFile(dir.WxFile(name), memberPath, paths, flags));
                }
                expected[memberPath] = content;
                ++n;
            }
        }
    }
    std::vector<wxString> log;
    // The companions are written before the main container, whose header lists the members of all
    // three writers. Their first argument is false because they carry no header of their own.
    ASSERT_TRUE(withPrefix.Write(false, withPrefix.GetFileName(), u"pw", &log, nullptr, nullptr));
    ASSERT_TRUE(bare.Write(false, bare.GetFileName(), u"pw", &log, nullptr, nullptr));
    const std::vector<TComposedFile*> all = {&main, &withPrefix, &bare};
    Progress progress;
    ASSERT_TRUE(main.Write(true, main.GetFileName(), u"pw", &log, &progress, &all));
    EXPECT_EQ(progress.indices.size(), size_t(main.GetCount()));
    EXPECT_EQ(progress.indices.front(), 0);
    // The prefix is the magic with a count of 0xFFFFFFFF, the value the reader accepts as a
    // container without a header.
    EXPECT_EQ(ReadWholeFile(dir.File("game/data1.qel")).substr(0, 8), "QEL5\xff\xff\xff\xff");
    EXPECT_NE(ReadWholeFile(dir.File("game/data2.qel")).substr(0, 4), "QEL5"); // data from offset 0
    EXPECT_FALSE(std::filesystem::exists(dir.File("game/Main.qel.part")));

    ASSERT_TRUE(OpenGameContainer(dir.WxFile("game/Main.qel"), u"pw"));
    ASSERT_TRUE(IsContainerMode());
    OpenCompanionContainers(u"pw", {dir.File("game/data1.qel"), dir.File("game/data2.qel"), "last"});
    for (const auto& [memberPath, content] : expected) {
        std::string read;
        ASSERT_TRUE(ReadGameFile(memberPath, read)) << memberPath.ToUtf8();
        EXPECT_EQ(read, content) << memberPath.ToUtf8();
        int32_t flags = -1;
        ASSERT_TRUE(GetMemberFlags(memberPath, flags));
        TMemoryFile raw;
        // Load is compared only for members without encoding, where the raw bytes are the content.
        // For the others it is enough here that loading succeeds.
        ASSERT_TRUE(TMemoryFile::Load(raw, memberPath));
        if (flags == 0) {
            EXPECT_EQ(ComposedFileWriterBytes(raw), content) << memberPath.ToUtf8();
        }
    }
}

TEST_F(ComposedFileWriter, LargeAndRealFilesCrossTheChunkLimit) {
    const std::string library = LargeSystemLibrary();
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A size of 0 means that the content comes from source. The generated sizes lie one byte below
    // and one byte above 8 MiB, to catch an error at the chunk limit itself.
    struct Member {
        std::string source; // a file of the system, or empty for generated bytes
        size_t size;
        int32_t flags;
        bool fromMemory;
    } members[] = {
        {"", (8u << 20) - 1, TFile::kEnciphered, false},
        {"", (8u << 20) + 1, TFile::kChunked | TFile::kEnciphered, true},
        {"", (8u << 20) + 1, TFile::kCompressed, false},
        {font, 0, TFile::kChunked | TFile::kEnciphered, false},
        {font, 0, TFile::kCompressed | TFile::kEnciphered, false},
        {font, 0, TFile::kHeadEnciphered, false},
        {library, 0, TFile::kChunked | TFile::kEnciphered, false},
    };
    TComposedFile writer;
    writer.InitWriter(-1, dir.WxFile("big.qel"), true, false);
    std::map<wxString, std::string> expected;
    std::vector<std::unique_ptr<TMemoryBuffer>> buffers;
    TComposedFile::PathMap paths;
    int n = 0;
    for (const Member& m : members) {
        // Real files that this system lacks are skipped, including an empty library path, so the
        // test still runs with the generated members.
        if (m.size == 0 && (m.source.empty() || !std::filesystem::exists(m.source))) continue;
        const std::string content =
            m.source.empty() ? RandomBytes(m.size, uint32_t(n)) : ReadWholeFile(m.source);
        wxString memberPath;
        if (m.fromMemory) {
            buffers.push_back(std::make_unique<TMemoryBuffer>());
            buffers.back()->Append(content.data(), content.size());
            ASSERT_TRUE(
                writer.AddData(buffers.back().get(), wxString::Format(u"mem%d", n), memberPath, m.flags));
        } else {
            const std::string path = m.source.empty() ? dir.File("gen" + std::to_string(n)) : m.source;
            if (m.source.empty()) WriteWholeFile(path, content);
            // The same real file twice needs a path of its own for each encoding.
            const std::string link =
                dir.File("link" + std::to_string(n) + std::filesystem::path(path).extension().string());
            // AddFile would answer a repeated path with the member already added and ignore the
            // new flags. A link has a different path but the same content, so the font can be
            // stored three times.
            std::filesystem::create_symlink(path, link);
            ASSERT_TRUE(writer.AddFile(Utf8ToWxString(link), memberPath, paths, m.flags));
        }
        expected[memberPath] = content;
        ++n;
    }
    ASSERT_TRUE(writer.Write(true, u"big secret"));
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("big.qel"), u"big secret"));
    for (const auto& [memberPath, content] : expected) {
        std::string read;
        ASSERT_TRUE(ReadGameFile(memberPath, read)) << memberPath.ToUtf8();
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not megabytes of
        // binary data.
        EXPECT_TRUE(read == content) << memberPath.ToUtf8() << " differs";
    }
}

TEST_F(ComposedFileWriter, StoredSizeIsWhatWasWrittenWhenAFileChangedAfterAdding) {
    WriteWholeFile(dir.File("grows.txt"), "short");
    WriteWholeFile(dir.File("after.txt"), "after");
    TComposedFile writer;
    writer.InitWriter(-1, dir.WxFile("c.qel"), true, false);
    TComposedFile::PathMap paths;
    wxString grows, after, late;
    ASSERT_TRUE(writer.AddFile(dir.WxFile("grows.txt"), grows, paths, 0));
    ASSERT_TRUE(writer.AddFile(dir.WxFile("after.txt"), after, paths, TFile::kWithCompanion));
    ASSERT_TRUE(writer.AddFile(dir.WxFile("late.txt"), late, paths, TFile::kSizeNotKnown));
    // The file grows from 5 to 23 bytes between adding and writing. If the writer kept the size
    // seen by AddFile, this member would be cut short and the offset of the one after it would be
    // wrong.
    WriteWholeFile(dir.File("grows.txt"), "much longer than before");
    WriteWholeFile(dir.File("late.txt"), "made after adding");
    ASSERT_TRUE(writer.Write(true, u""));
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("c.qel"), u""));
    std::string read;
    ASSERT_TRUE(ReadGameFile(grows, read));
    EXPECT_EQ(read, "much longer than before");
    ASSERT_TRUE(ReadGameFile(after, read));
    // The stored text ends in a zero byte, and nothing follows it because there is no companion
    // file.
    EXPECT_EQ(read, std::string("after\0", 6)); // the companion file is missing: empty
    ASSERT_TRUE(ReadGameFile(late, read));
    EXPECT_EQ(read, "made after adding");
    int32_t flags = 0;
    ASSERT_TRUE(GetMemberFlags(late, flags));
    // The size is known once the data has been written, so the flag must not reach the stored
    // record.
    EXPECT_EQ(flags & TFile::kSizeNotKnown, 0);
}

TEST_F(ComposedFileWriter, MembersSharingAHashKeepTheirOwnRecordsOrFailTheBuild) {
    TMemoryBuffer a, b;
    a.AppendString("first");
    b.AppendString("second");
    // The test depends on these two names colliding. Should the hash function change, this stops
    // the test here and another pair has to be found.
    ASSERT_EQ(MemberNameHash(u"pics/p86640.png"), MemberNameHash(u"pics/p130441.png"));
    {
        TComposedFile writer;
        writer.InitWriter(-1, dir.WxFile("clash.qel"), true, false);
        wxString path;
        writer.AddData(&a, u"pics/p86640.png", path, 0);
        writer.AddData(&b, u"pics/p130441.png", path, 0);
        std::vector<wxString> log;
        LogCapture capture;
        // Lookup by hash could not tell the two paths apart, so the build fails and leaves no file
        // behind.
        EXPECT_FALSE(writer.Write(true, writer.GetFileName(), u"", &log, nullptr, nullptr));
        EXPECT_EQ(capture.Count("have the same hash"), 1);
        EXPECT_FALSE(std::filesystem::exists(dir.File("clash.qel")));
    }
    // The same path twice: both stored with their own records, the first is found.
    TComposedFile writer;
    writer.InitWriter(-1, dir.WxFile("twice.qel"), true, false);
    wxString path;
    writer.AddData(&a, u"same.txt", path, 0);
    // The second member has the same path but other content and flags. If the records were swapped
    // while the header is put in order, plain data would be unpacked or packed data returned as it
    // is.
    writer.AddData(&b, u"same.txt", path, TFile::kCompressed);
    std::vector<wxString> log;
    ASSERT_TRUE(writer.Write(true, writer.GetFileName(), u"", &log, nullptr, nullptr));
    EXPECT_NE(std::find(log.begin(), log.end(), u"same.txt has duplicated hash\n"), log.end());
    TComposedFile reader;
    ASSERT_TRUE(reader.Open(dir.WxFile("twice.qel"), u"", -1));
    ASSERT_EQ(reader.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        TFile file;
        // Opened by index, because a lookup by path would reach only the first of the two.
        ASSERT_TRUE(reader.OpenMember(file, u"same.txt", i));
        TMemoryBuffer content;
        ASSERT_TRUE(file.ReadContent(content));
        EXPECT_EQ(ComposedFileWriterBytes(content), i == 0 ? "first" : "second");
    }
}

TEST_F(ComposedFileWriter, AFailedWriteKeepsTheOldFile) {
    WriteWholeFile(dir.File("savegame01.dat"), "old savegame");
    WriteWholeFile(dir.File("vanishes.txt"), "here now");
    TComposedFile writer;
    writer.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    TComposedFile::PathMap paths;
    wxString path;
    TMemoryBuffer state;
    state.AppendString("VBIN state");
    writer.AddData(&state, u"qtp_savedata", path, TFile::kCompressed);
    ASSERT_TRUE(writer.AddFile(dir.WxFile("vanishes.txt"), path, paths, 0));
    // AddFile has already accepted the file, so the loss is noticed only while the container is
    // being written.
    std::filesystem::remove(dir.File("vanishes.txt"));
    LogCapture log;
    EXPECT_FALSE(writer.Write(true, dir.WxFile("savegame01.dat"), u"pw", nullptr, nullptr, nullptr));
    EXPECT_EQ(log.Count("Failed to paste file"), 1);
    // The new container is built under a name ending in ".part" and takes the real name only on
    // success. After a failure the old savegame is intact and the partial file is gone.
    EXPECT_EQ(ReadWholeFile(dir.File("savegame01.dat")), "old savegame");
    EXPECT_FALSE(std::filesystem::exists(dir.File("savegame01.dat.part")));

    std::filesystem::create_directory(dir.File("blocked.dat.part")); // the temporary file cannot be made
    EXPECT_FALSE(writer.Write(true, dir.WxFile("blocked.dat"), u"pw", nullptr, nullptr, nullptr));
}

TEST_F(ComposedFileWriter, SavegameMembersAreFoundByTheirIndexWithoutContainerMode) {
    TComposedFile writer;
    writer.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    TMemoryBuffer state, thumbnail;
    state.AppendString("VBIN saved state");
    thumbnail.AppendString("RIFF webp");
    wxString statePath, thumbnailPath;
    // Added in an order that differs from the order of their hashes.
    writer.AddData(&thumbnail, u"thumbnail.webp", thumbnailPath, 0);
    writer.AddData(&state, u"qtp_savedata_1", statePath, TFile::kCompressed | TFile::kEnciphered);
    // The thumbnail has index 0 but the greater hash, so a header sorted by hash lists it second.
    // Without this the test would pass even if the index in the path were mistaken for a position
    // in the header.
    ASSERT_GT(MemberNameHash(u"thumbnail.webp"), MemberNameHash(u"qtp_savedata_1"));
    ASSERT_TRUE(writer.Write(true, dir.WxFile("savegame03.dat"), u"pw", nullptr, nullptr, nullptr));

    ASSERT_FALSE(IsContainerMode());
    ASSERT_TRUE(OpenSavegameContainer(dir.WxFile("savegame03.dat"), u"pw"));
    std::string read;
    // The key in the path, here "#g#-01#00001#" for the state, leads to the savegame container
    // although container mode is off.
    ASSERT_TRUE(ReadGameFile(statePath, read));
    EXPECT_EQ(read, "VBIN saved state");
    ASSERT_TRUE(ReadGameFile(thumbnailPath, read));
    EXPECT_EQ(read, "RIFF webp");
}

TEST_F(ComposedFileWriter, MainHeaderIndexingACompanionOpensBothWays) {
    // The companion's member lies far beyond the end of the small main file.
    TMemoryBuffer small, large;
    small.AppendString("main member");
    // The main file takes about 65 bytes: 8 for magic and count, 2 records of 20, 6 for the
    // markers and 11 of data. A record of 100000 bytes would be past its end if it were checked
    // against this file.
    const std::string big = RandomBytes(100000, 5);
    large.Append(big.data(), big.size());
    TComposedFile main, companion;
    main.InitWriter(-1, dir.WxFile("game/Main.qel"), true, false);
    companion.InitWriter(1, dir.WxFile("game/data1.qel"), true, false);
    wxString smallPath, largePath;
    main.AddData(&small, u"small.txt", smallPath, 0);
    companion.AddData(&large, u"large.bin", largePath, 0);
    ASSERT_TRUE(companion.Write(false, companion.GetFileName(), u"pw", nullptr, nullptr, nullptr));
    const std::vector<TComposedFile*> all = {&main, &companion};
    ASSERT_TRUE(main.Write(true, main.GetFileName(), u"pw", nullptr, nullptr, &all));

    // As the game's main container, its header becomes the shared table.
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("game/Main.qel"), u"pw"));
    OpenCompanionContainers(u"pw", {dir.File("game/data1.qel"), "last"});
    std::string read;
    ASSERT_TRUE(ReadGameFile(smallPath, read));
    EXPECT_EQ(read, "main member");
    ASSERT_TRUE(ReadGameFile(largePath, read));
    EXPECT_TRUE(read == big);

    // As a container of its own: the companion's record is not this file's to check, and
    // only the member that lies in this file opens.
    TComposedFile reader;
    // Loading has to accept the companion's record by its container number, where the same range
    // in a record of this file would make the header invalid.
    ASSERT_TRUE(reader.Open(dir.WxFile("game/Main.qel"), u"pw", -1));
    ASSERT_EQ(reader.GetCount(), 2);
    int opened = 0;
    for (int32_t i = 0; i < 2; ++i) {
        TFile file;
        TMemoryBuffer content;
        // The test does not assume which index belongs to which member. The one stored in the
        // companion is expected to refuse, and the count at the end makes sure that exactly one
        // opened.
        if (!reader.OpenMember(file, u"member", i)) continue;
        ASSERT_TRUE(file.ReadContent(content));
        EXPECT_EQ(ComposedFileWriterBytes(content), "main member");
        ++opened;
    }
    EXPECT_EQ(opened, 1);
}
