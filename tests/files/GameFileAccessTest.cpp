// Game-file access: member keys, the container set, the disk route with its letter-case
// fallback, short reads, movie files read without changing them, and private temp files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "FilesTestSupport.h"
#include "files/GameFileAccess.h"
#include "files/PathCase.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "files/TMemoryFile.h"
#include "files/TempFiles.h"

namespace {

// Reads until a call returns 0. With full pieces of 97 bytes, a 5000-byte member takes 51 of them
// and a last one of 53, so longer contents are also joined across piece borders.
std::string ReadAll(TFile& file) {
    std::string bytes;
    char piece[97];
    for (uint32_t got; (got = file.Read(piece, sizeof piece)) > 0;)
        bytes.append(piece, got);
    return bytes;
}

// Containers, mode and path cache live outside the fixture and would carry over from one test to
// the next. Empty names and zero counts replace whatever sets a test opened, and container mode is
// left off.
void GameFileAccessResetGameFiles() {
    TComposedFile::ClearMainTable();
    SetContainerMode(true);
    OpenCompanionContainers(u"", {});
    OpenKindContainers(u"", u"", 0, u"", 0, u"", 0, u"", 0, 0, u"");
    SetContainerMode(false);
    ClearPathCaseCache();
}

// A version 5 container written by the writer: each (name, content) is added as a block.
void WriteContainer(const std::string& path, int32_t kind, int32_t number, bool hashMode,
                    const std::vector<std::pair<wxString, std::string>>& members, const wxString& password,
                    std::vector<wxString>* memberPaths = nullptr, int32_t flags = 0) {
    TComposedFile writer;
    writer.InitWriterKind(number, kind, hashMode);
    // Sized once before the loop, so the addresses handed to AddData do not move and the buffers
    // outlive the call to Write.
    std::vector<TMemoryBuffer> buffers(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        buffers[i].Append(members[i].second.data(), members[i].second.size());
        wxString memberPath;
        writer.AddData(&buffers[i], members[i].first, memberPath, flags);
        if (memberPaths) memberPaths->push_back(memberPath);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and meets the missing
    // container in its own checks.
    ASSERT_TRUE(writer.Write(hashMode, Utf8ToWxString(path), password, nullptr, nullptr, nullptr));
}

// The scratch folder is a member, so it is removed after TearDown has reset the containers opened
// from it.
class GameFileAccess : public testing::Test {
protected:
    void SetUp() override { GameFileAccessResetGameFiles(); }
    void TearDown() override {
        GameFileAccessResetGameFiles();
        DeleteTempFiles();
    }
    ScratchDir dir;
};

} // namespace

// A key follows a name with an extension, as in name#letter#number#index#. The letter gives the
// kind: s is 1, g is 4, o is 6 and v is 0. Without a letter the kind is 7, or 8 if the index
// starts with m. So "a.png#0012#000017#" reads as kind 7, number 12, index 17, and "-01" reads as
// number -1.
TEST_F(GameFileAccess, ParsesLetteredAndNumberedKeys) {
    struct Case {
        const char16_t* path;
        bool parses;
        int kind, number, index;
    } cases[] = {
        {u"scenes\\room.png#s#002#00042#", true, 1, 2, 42},
        {u"room.png#s#-01#00007#", true, 1, -1, 7},
        {u"a.ogg#g#-01#00001#", true, 4, -1, 1},
        {u"a.txt#o#000#00003#", true, 6, 0, 3},
        {u"a.txt#v#-01#00012#", true, 0, -1, 12},
        {u"a.png#003#000017#", true, 7, 3, 17},
        {u"a.png#0012#000017#", true, 7, 12, 17},
        {u"clip.ogv#002#m00000#", true, 8, 2, 0},
        {u"a.png#x#002#00042#", false, 0, 0, 0},
        {u"a.png", false, 0, 0, 0},
        {u"noextension#s#002#00042#", false, 0, 0, 0},
        {u"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MemberKey key;
        const bool parsed = ParseMemberKey(c.path, key);
        EXPECT_EQ(parsed, c.parses) << wxString(c.path).ToUtf8();
        // The fields are compared only where parsing was expected and succeeded; after a failure
        // the key carries no result to check.
        if (!parsed || !c.parses) continue;
        EXPECT_EQ(key.kind, c.kind) << wxString(c.path).ToUtf8();
        EXPECT_EQ(key.number, c.number) << wxString(c.path).ToUtf8();
        EXPECT_EQ(key.index, c.index) << wxString(c.path).ToUtf8();
    }
}

TEST_F(GameFileAccess, SceneKeysFindTheirContainerOrLogThatNoneExists) {
    std::vector<wxString> memberPaths;
    WriteContainer(dir.File("game.qs"), TComposedFile::KindScenes, -1, true, {{u"room.png", "scene member"}},
                   u"pw", &memberPaths);
    ASSERT_EQ(memberPaths[0], u"room.png#s#-01#00000#");
    // A game whose main container lists nothing: members are found by their keys.
    WriteWholeFile(dir.File("game.qel"), std::string("QEL5\0\0\0\0HDREND", 14));
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("game.qel"), u""));
    // With a count of 1 the scene container is the named file itself, reached by number -1.
    OpenKindContainers(u"pw", u"", 0, dir.WxFile("game.qs"), 1, u"", 0, u"", 0, 0, u"");
    TFile file;
    ASSERT_TRUE(file.Open(u"room.png#s#-01#00000#"));
    EXPECT_EQ(ReadAll(file), "scene member");
    EXPECT_EQ(file.GetMemberName(), u"room.png#s#-01#00000#");

    LogCapture log;
    // The two failures are told apart in the log: number 001 has no container at all, while index
    // 1 asks an existing container for a second member it does not have.
    EXPECT_FALSE(file.Open(u"room.png#s#001#00000#"));
    EXPECT_EQ(log.Count("Could not find container for file 'room.png#s#001#00000#'"), 1);
    EXPECT_FALSE(file.Open(u"room.png#s#-01#00001#"));
    EXPECT_EQ(log.Count("Could not open file 'room.png#s#-01#00001#' in container"), 1);

    // With a count of 3 the same file name no longer serves number -1, so the key that opened
    // above now finds no container.
    OpenKindContainers(u"pw", u"", 0, dir.WxFile("game.qs"), 3, u"", 0, u"", 0, 0, u"");
    EXPECT_FALSE(file.Open(u"room.png#s#-01#00000#"));
    EXPECT_EQ(log.Count("Could not find container for file 'room.png#s#-01#00000#'"), 1);
    FreeContainerArrays();
}

TEST_F(GameFileAccess, ShortMemberReadsFail) {
    WriteContainer(dir.File("Main.qel"), TComposedFile::KindHashed, -1, true,
                   {{u"a.txt", std::string(1000, 'a')}, {u"b.txt", std::string(1000, 'b')}}, u"pw");
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("Main.qel"), u"pw"));
    // The cut comes after the container was opened, so the member list is already known and the
    // loss shows only when the data of a member is read.
    std::filesystem::resize_file(dir.File("Main.qel"), std::filesystem::file_size(dir.File("Main.qel")) - 10);
    LogCapture log;
    TMemoryFile memory;
    // Members lie in the order they were added: the cut reaches into b.txt.
    EXPECT_FALSE(TMemoryFile::Load(memory, u"b.txt"));
    // A failed load leaves the memory file empty instead of holding the part that could be read.
    EXPECT_EQ(memory.GetLength(), 0);
    EXPECT_EQ(log.Count("Could not open file 'b.txt' in container"), 1);
    TFile file;
    EXPECT_FALSE(file.Open(u"b.txt"));
    // Damage to one member does not affect the others: a.txt lies wholly before the cut and still
    // loads in full.
    EXPECT_TRUE(TMemoryFile::Load(memory, u"a.txt"));
    EXPECT_EQ(memory.GetLength(), 1000);
}

TEST_F(GameFileAccess, CompanionNumbersBeyondTheListNameTheMainContainer) {
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("nothing-here.qel"), u"") == false);
    SetContainerMode(true);
    // Numbers count from 1. Keys 1 and 2 give the first two names, but 3, the place of the last
    // name, gives the main container, as does 0. No such files are made here, so only the names
    // and the choice of container are checked.
    OpenCompanionContainers(u"", {"one.qel", "two.qel", "main.qel"});
    EXPECT_EQ(ContainerForKey({5, 1, 7})->GetFileName(), u"one.qel");
    EXPECT_EQ(ContainerForKey({5, 2, 7})->GetFileName(), u"two.qel");
    EXPECT_EQ(ContainerForKey({5, 3, 7}), &GetMainContainer());
    EXPECT_EQ(ContainerForKey({5, 0, 8}), &GetMainContainer());
    // In container mode a path with a key mark counts as existing without any member being looked
    // up, while a plain name that is not listed does not.
    EXPECT_TRUE(GameFileExists(u"anything#at all"));
    EXPECT_FALSE(GameFileExists(u"plain.png"));
}

TEST_F(GameFileAccess, DiskRouteCutsKeysAndForgivesLetterCase) {
    WriteWholeFile(dir.File("Scenes/Room.PNG"), "room picture");
    // This open is meant to fail: no project.qed was written. Container mode must then be off,
    // which sends the paths below to the disk.
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("project.qed"), u"") == false);
    ASSERT_FALSE(IsContainerMode());
    const wxString base = dir.WxFile("");
    struct Case {
        wxString path;
        bool opens;
    } cases[] = {
        {base + u"Scenes/Room.PNG", true},
        {base + u"scenes\\room.png", true},
        {base + u"SCENES/room.png#s#002#00042#", true},
        {base + u"scenes/room.png#x#002#00042#", true}, // unknown letter: the key is cut all the same
        {base + u"scenes/room.png#", false},
        {base + u"scenes/other.png", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count at one message per failed open. It is
        // counted before TMemoryFile::Load runs, which may log as well.
        LogCapture log;
        TFile file;
        EXPECT_EQ(file.Open(c.path), c.opens) << c.path.ToUtf8();
        if (c.opens) {
            EXPECT_EQ(ReadAll(file), "room picture") << c.path.ToUtf8();
        } else {
            EXPECT_EQ(log.Count("could not be opened"), 1) << c.path.ToUtf8();
        }
        TMemoryFile memory;
        EXPECT_EQ(TMemoryFile::Load(memory, c.path), c.opens) << c.path.ToUtf8();
        // Unlike the two ways of opening, the existence check does not cut the key:
        // "SCENES/room.png#s#002#00042#" opens, yet is reported as not existing.
        EXPECT_EQ(GameFileExists(c.path), c.opens && c.path.back() != u'#') << c.path.ToUtf8();
    }
    // A file made after its folder was listed is still found.
    WriteWholeFile(dir.File("Scenes/Later.png"), "later");
    // The loop above has already looked into this folder, so a remembered listing without the new
    // file must not decide the answer.
    TFile file;
    EXPECT_TRUE(file.Open(base + u"scenes/LATER.png"));
}

TEST_F(GameFileAccess, ShortPathsEndingInAHashOpenAsTheyAre) {
    // Too short to carry a key: the name is the file's own.
    struct InFolder {
        // The member initialiser runs before the constructor body, so the old folder is saved
        // before the change. The destructor restores it even when an ASSERT leaves the test early,
        // and before the scratch folder is removed.
        std::filesystem::path previous = std::filesystem::current_path();
        explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
        ~InFolder() { std::filesystem::current_path(previous); }
    } inFolder(dir.Path());
    WriteWholeFile(dir.File("note#"), "five");
    WriteWholeFile(dir.File("eleven.txt#"), "twelve");
    // The names are 5 and 11 characters long, and both keep their final mark when they are opened.
    for (const char16_t* path : {u"note#", u"eleven.txt#"}) {
        TFile file;
        EXPECT_TRUE(file.Open(path)) << wxString(path).ToUtf8();
        TMemoryFile memory;
        EXPECT_TRUE(TMemoryFile::Load(memory, path)) << wxString(path).ToUtf8();
    }
    TFile file;
    ASSERT_TRUE(file.Open(u"note#"));
    EXPECT_EQ(ReadAll(file), "five");
}

TEST_F(GameFileAccess, MoviesAreReadWithTheirHeadUndoneAndNeverRewritten) {
    const std::string movie = RandomBytes(5000, 77);
    WriteWholeFile(dir.File("clip.ogv"), movie);
    TComposedFile writer;
    writer.InitWriterKind(0, TComposedFile::KindMovies, false);
    TComposedFile::PathMap paths;
    wxString memberPath;
    ASSERT_TRUE(writer.AddFile(dir.WxFile("clip.ogv"), memberPath, paths, TFile::kHeadEnciphered));
    ASSERT_TRUE(writer.Write(false, dir.WxFile("game.qv"), u"movie pw", nullptr, nullptr, nullptr));
    // Movie number 0 is added to the given name as three digits, so "game.qv" becomes
    // "game.qv000".
    const std::string stored = ReadWholeFile(dir.File("game.qv000"));
    // The movie is stored without header or padding: 5000 bytes in, 5000 bytes out. Only the
    // content of its head differs.
    ASSERT_EQ(stored.size(), movie.size());
    EXPECT_NE(stored.substr(0, 300), movie.substr(0, 300));

    WriteWholeFile(dir.File("Main.qel"), std::string("QEL5\0\0\0\0HDREND", 14));
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("Main.qel"), u""));
    OpenKindContainers(u"", u"", 0, u"", 0, u"", 0, u"", 0, 1, dir.WxFile("game.qel"));
    wxString moviePath;
    // The movie file name is derived from the name of the game container: "game.qel" with number 0
    // leads to "game.qv000".
    ASSERT_TRUE(ResolveMovieFile(memberPath, moviePath));
    EXPECT_EQ(moviePath, dir.WxFile("game.qv000"));
    TFile file;
    ASSERT_TRUE(TransformMovieFile(memberPath, file, u"movie pw"));
    EXPECT_EQ(ReadAll(file), movie);
    // Undoing the head must depend on the position in the file, not on the number of bytes read so
    // far, or a read after a seek would return wrong bytes.
    ASSERT_TRUE(file.Seek(250, 0));
    char piece[100];
    ASSERT_EQ(file.Read(piece, 100), 100u);
    EXPECT_EQ(std::string(piece, 100), movie.substr(250, 100));
    // The head is undone only in the bytes handed to the reader; the file on disk must stay as it
    // was stored.
    EXPECT_EQ(ReadWholeFile(dir.File("game.qv000")), stored);
}

TEST_F(GameFileAccess, MovieKeysTellWhetherTheirFileOpensWithoutWritingIt) {
    const std::string movie = RandomBytes(1000, 5);
    WriteWholeFile(dir.File("game.qv000"), movie);
    WriteWholeFile(dir.File("Main.qel"), std::string("QEL5\0\0\0\0HDREND", 14));
    ASSERT_TRUE(OpenGameContainer(dir.WxFile("Main.qel"), u""));
    OpenKindContainers(u"", u"", 0, u"", 0, u"", 0, u"", 0, 1, dir.WxFile("game.qel"));
    const struct {
        const char16_t* path;
        bool opens;
    } cases[] = {
        {u"movies\\intro.ogv#m#000#00000#", true},
        {u"movies\\intro.ogv#m#001#00000#", false}, // no game.qv001
        {u"movies\\intro.ogv#m#-01#00000#", false}, // no movie number
        {u"movies\\intro.ogv#s#000#00000#", false}, // not a movie key
        {u"movies\\intro.ogv", false},
    };
    // A key passes only with the letter m and a number whose file exists. The file here holds
    // random bytes, so true says that it opens, not that it contains a playable movie.
    for (const auto& c : cases)
        EXPECT_EQ(TransformMovieFileByKey(c.path, u"movie pw"), c.opens) << wxString(c.path).ToUtf8();
    EXPECT_EQ(ReadWholeFile(dir.File("game.qv000")), movie);
}

TEST_F(GameFileAccess, ExtractedMembersGoToAPrivateFolder) {
    std::vector<wxString> memberPaths;
    WriteContainer(dir.File("save.dat"), TComposedFile::KindSavegame, -1, true,
                   {{u"thumb.webp", "RIFF thumbnail"}}, u"", &memberPaths);
    ASSERT_TRUE(OpenSavegameContainer(dir.WxFile("save.dat"), u""));
    wxString first, second;
    ASSERT_TRUE(ExtractMemberToTempFile(memberPaths[0], u"pics\\thumb.webp", first));
    ASSERT_TRUE(ExtractMemberToTempFile(memberPaths[0], u"pics\\thumb.webp", second));
    // Extracting the same member twice under the same name must give two paths, so a second
    // extraction cannot overwrite a file still in use.
    EXPECT_NE(first, second);
    const std::string path = wxString(first).ToUtf8();
    std::string osPath = path;
    // The returned path may use backslashes as separators, which the file system calls here would
    // take as part of a name.
    for (char& c : osPath)
        if (c == '\\') c = '/';
    EXPECT_EQ(ReadWholeFile(osPath), "RIFF thumbnail");
    EXPECT_EQ(osPath.substr(osPath.size() - 10), "thumb.webp");
    struct stat info;
    ASSERT_EQ(stat(std::filesystem::path(osPath).parent_path().c_str(), &info), 0);
    // Only the owner may read, write or enter the folder that holds the extracted files.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The steps upwards in the name must not lead out of the temporary folder: the result has to
    // lie in the same folder as the extracted members.
    wxString hostile = MakeTempFilePath(u"../../escape", u"");
    for (char16_t& c : hostile)
        if (c == u'\\') c = u'/';
    EXPECT_EQ(std::filesystem::path(hostile.ToUtf8()).parent_path(),
              std::filesystem::path(osPath).parent_path());
    // Removes the folder along with its files. TearDown calls it again, so it must also cope with
    // having nothing left to delete.
    DeleteTempFiles();
    EXPECT_FALSE(std::filesystem::exists(osPath));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(osPath).parent_path()));
}
