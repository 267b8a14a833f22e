// Path algebra on the backslash form, POSIX absolute paths, and the working directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/PathFunctions.h"

namespace {

// Runs tables of paths through the path functions and compares the results with exact expected
// text. The first tests work mostly on text alone, while the symbolic link test and those on
// PathFileSystemTest build a real tree under /tmp, because their answers depend on what exists on
// disk. Several functions rewrite their argument, so those loops work on a copy and keep the
// table's path for the failure message, which this helper turns into UTF-8. Tests that change the
// working directory rely on the fixture to restore it.
std::string Utf8(const wxString& s) {
    return s.ToUtf8();
}

} // namespace

// The extension is what follows the last dot of the whole path, not of the file name, so
// "dir.d\file" yields "d\file". The base name is cut within the file name and stays "file" there.
// A leading dot counts too: ".profile" has an empty base name.
TEST(PathFunctionsTest, ExtractsNamePartsByTheSeparatorInUse) {
    struct Case {
        wxString path, fileName, baseName, extension;
    } cases[] = {
        {u"a/b/c.txt", u"c.txt", u"c", u"txt"},
        {uR"(a\b/c.txt)", u"b/c.txt", u"b/c", u"txt"}, // a backslash is present: only it separates
        {u"", u"", u"", u""},
        {uR"(dir\archive.tar.gz)", u"archive.tar.gz", u"archive.tar", u"gz"},
        {uR"(dir.d\file)", u"file", u"file", uR"(d\file)"},
        {u"name.", u"name.", u"name", u""},
        {uR"(x\.profile)", u".profile", u"", u"profile"},
        {uR"(a\b\)", u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.fileName) << Utf8(c.path);
        EXPECT_EQ(ExtractFileBaseName(c.path), c.baseName) << Utf8(c.path);
        EXPECT_EQ(ExtractExtension(c.path), c.extension) << Utf8(c.path);
    }
}

// Each pair of separators shrinks to one in a single pass, which is why three leave two; a pair at
// the very start survives as a server prefix. Normalizing then cancels a name with the ".." after
// it, but just where a separator stands ahead of the name: "x\a\..\c" becomes "x\c", while
// "a\..\b" stays. A "." step is neither removed nor cancelled.
TEST(PathFunctionsTest, NativeAndNormalizedForms) {
    struct Case {
        wxString path, native, normalized;
    } cases[] = {
        {u"//server/share//a", uR"(\\server\share\a)", uR"(\\server\share\a)"},
        {uR"(a\\\b)", uR"(a\\b)", uR"(a\\b)"}, // three in a row become two
        {uR"(\\\x)", uR"(\\x)", uR"(\\x)"},
        {uR"(C:\a\b\..\c)", uR"(C:\a\b\..\c)", uR"(C:\a\c)"},
        {uR"(x\a\..\c)", uR"(x\a\..\c)", uR"(x\c)"},
        {uR"(a\..\b)", uR"(a\..\b)", uR"(a\..\b)"},
        {u"C:/a/b/../../c", uR"(C:\a\b\..\..\c)", uR"(C:\c)"},
        {u"/home/u/../v/./w", uR"(\home\u\..\v\.\w)", uR"(\home\v\.\w)"},
        {uR"(x\..\..\y)", uR"(x\..\..\y)", uR"(x\..\..\y)"}, // ".." does not cancel ".."
        {uR"(x\.\..\y)", uR"(x\.\..\y)", uR"(x\.\..\y)"},
        {uR"(x\a\..b)", uR"(x\a\..b)", uR"(x\a\..b)"},
        {uR"(C:\a\..)", uR"(C:\a\..)", u"C:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToNativePath(c.path), c.native) << Utf8(c.path);
        EXPECT_EQ(NormalizePath(c.path), c.normalized) << Utf8(c.path);
        wxString assigned;
        // The variant that takes UTF-8 characters must agree with ToNativePath on the same input.
        AssignNativePath(assigned, Utf8(c.path).c_str());
        EXPECT_EQ(assigned, c.native) << Utf8(c.path);
    }
    EXPECT_EQ(ConvertPathStyle(uR"(a\b)", 0), uR"(a\b)");
    EXPECT_EQ(ConvertPathStyle(uR"(a\b)", 1), u"a/b");
}

// A drive letter with its colon is enough, with no separator after it: "C:x" counts as absolute.
TEST(PathFunctionsTest, AbsolutePathsIncludePosixRoots) {
    struct Case {
        wxString path;
        bool absolute;
    } cases[] =
        {
            {u"C:x", true},      {uR"(\\host\s)", true}, {u"/etc/passwd", true},
            {uR"(\x)", true}, // reaches the OS as /x
            {u"", false},        {u"x", false},          {uR"(a\b)", false},
            {uR"(..\x)", false}, {u"a/b", false},
        };
    for (const Case& c : cases)
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << Utf8(c.path);
}

// The s suffix on the literals with a NUL keeps the bytes behind it. Without it "room.png\0" would
// reach the check as plain "room.png", and the refusal would not be tested.
TEST(PathFunctionsTest, PathsFromOutsideStayBelowTheirFolder) {
    using namespace std::string_literals;
    const std::string longInside(100000, 'a'), longClimb = [] {
        // 20000 names followed by two ".." steps fold to 19998 names and "x", still below the
        // folder, so the folded check accepts what the strict one refuses. The length also
        // exercises the folding on a very deep path.
        std::string path;
        for (int i = 0; i < 20000; ++i)
            path += "a/";
        return path + "../../x";
    }();
    // Strictly, no ".." at all; folded, a ".." cancels the name before it, and only a climb above
    // the folder, a rooted or joined-on absolute name or a drive is refused.
    struct Case {
        std::string path;
        bool below, belowFolded;
    } cases[] = {
        {"", true, true},
        {"pictures/room.png", true, true},
        {"pictures\\room.png", true, true},
        {"./room.png", true, true},
        {"a/./b", true, true},
        {"...", true, true},
        {"..a/b..", true, true},
        {"a..b/c", true, true},
        {"pictures/", true, true},
        {longInside, true, true},
        {longClimb, false, true},
        {"..", false, false},
        {"../x", false, false},
        {"./../x", false, false},
        {"a/../../b", false, false},
        {"a/..", false, true},
        {"maps/../graphics/x.png", false, true},
        {"a\\..\\..\\b", false, false},
        {"a/..\\b", false, true},
        {"/etc/passwd", false, false},
        {"\\etc\\passwd", false, false},
        {"//host/share", false, false},
        {"\\\\host\\share\\x", false, false},
        {"maps//tmp/x.png", true, false},
        {"maps/c:x.png", true, false},
        {"C:\\Windows\\win.ini", false, false},
        {"c:x", false, false},
        {"C:", false, false},
        {"a\0/../../x"s, false, false},
        {"room.png\0"s, false, false},
        // Bytes that are no UTF-8 are dropped when the path becomes the engine's text.
        {".\xC0\xAE./x", false, false},
        {"maps/\xFF.png", false, false},
        {"bilder/r\xC3\xA4ume.png", true, true},
    };
    // Dropped bytes matter because they can form a new step: ".\xC0\xAE./x" without its two
    // invalid bytes reads "../x", which climbs out.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPathBelowFolder(c.path), c.below) << c.path.substr(0, 40);
        EXPECT_EQ(IsPathBelowFolder(c.path, ""), c.belowFolded) << c.path.substr(0, 40);
    }
}

// With the folder on disk, the path is followed through symbolic links, which must not lead out
// of the folder; a part that does not exist yet is taken as written.
TEST(PathFunctionsTest, FoldedPathsStayInTheirFolderOnDiskThroughLinks) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X characters, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/qel-below-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root(pattern);
    fs::create_directories(root / "game/maps");
    fs::create_directories(root / "game/graphics");
    fs::create_directories(root / "elsewhere");
    // One link leads out of "game" and the next stays inside it, so the cases can tell a link that
    // escapes from one that is merely a link.
    fs::create_directory_symlink(root / "elsewhere", root / "game/maps/out");
    fs::create_directory_symlink(root / "game/graphics", root / "game/maps/in");
    std::FILE* sky = std::fopen((root / "elsewhere/sky.png").c_str(), "w");
    ASSERT_NE(sky, nullptr);
    std::fclose(sky);
    fs::create_symlink(root / "elsewhere/sky.png", root / "game/maps/sky.png");
    // The target is never created. A check that asked just whether the path exists would take the
    // dangling link for a new file, although writing through it would land outside the folder.
    fs::create_symlink(root / "elsewhere/new.png", root / "game/maps/nowhere.png");
    const std::string game = (root / "game").string();
    const struct {
        const char* path;
        bool below;
    } cases[] = {
        {"maps/../graphics/x.png", true}, {"maps/in/x.png", true},     {"maps/in/../maps/x.png", true},
        {"maps/new/x.png", true},         {"maps/out/x.png", false},   {"maps/sky.png", false},
        {"maps/out/../x.png", false},     {"maps/../../x.png", false}, {"maps/nowhere.png", false},
    };
    // A ".." after a link applies to the link's target. "maps/in/../maps/x.png" goes to
    // "game/graphics", up to "game" and down to "game/maps", so it is accepted.
    // "maps/out/../x.png" looks like "maps/x.png" as text but ends beside "game", so it is
    // refused.
    for (const auto& c : cases)
        EXPECT_EQ(IsPathBelowFolder(c.path, game), c.below) << c.path;
    // The folder itself through a link is the same folder.
    fs::create_directory_symlink(root / "game", root / "link");
    EXPECT_TRUE(IsPathBelowFolder("maps/in/x.png", (root / "link").string()));
    // A folder that does not exist refuses even a harmless path.
    EXPECT_FALSE(IsPathBelowFolder("maps/x.png", (root / "missing").string()));
    fs::remove_all(root);
}

TEST(PathFunctionsTest, DirectoryComponentsMakeTheArgumentNative) {
    struct Case {
        wxString path, native;
        std::vector<wxString> components;
    } cases[] = {
        {uR"(C:\x\y\f.txt)", uR"(C:\x\y\f.txt)", {u"C:", u"x", u"y"}},
        {uR"(C:\x\y\)", uR"(C:\x\y\)", {u"C:", u"x"}},
        {u"C:/x//f", uR"(C:\x\f)", {u"C:", u"x"}},
        {uR"(\\srv\f)", uR"(\\srv\f)", {u"", u"", u"srv"}},
        {u"f.txt", u"f.txt", {}},
    };
    // The last part is dropped as the file name, and a trailing backslash adds no empty part:
    // "C:\x\y\" therefore loses "y". The two leading backslashes of "\\srv\f" do give two empty
    // components.
    for (const Case& c : cases) {
        wxString path = c.path;
        EXPECT_EQ(GetDirectoryComponents(path), c.components) << Utf8(c.path);
        EXPECT_EQ(path, c.native);
        // The path is already native here, since the call above rewrote it.
        EXPECT_EQ(CountDirectoryComponents(path), c.components.size());
    }
}

TEST(PathFunctionsTest, ChangesOfNameExtensionAndFolder) {
    using Change = void (*)(wxString&, const wxString&);
    // The lambdas fit SetFileExtension to the Change pointer type. It cuts at the last dot of the
    // whole path, so "a.b\c" becomes "a.x" and loses its file name, whereas SetFileBaseName leaves
    // a dot in the folder alone. InsertFolderName keeps the separators already there and adds a
    // backslash, as in "a/x\c.txt"; MoveIntoFolder and ReplaceFileName return the native form.
    struct Case {
        Change change;
        wxString path, argument, result;
    } cases[] = {
        {[](wxString& p, const wxString& a) { SetFileExtension(p, a); }, uR"(a.b\c)", u"x", u"a.x"},
        {[](wxString& p, const wxString& a) { SetFileExtension(p, a); }, u"c", u"x", u"c.x"},
        {[](wxString& p, const wxString& a) { SetFileExtension(p, a); }, u"p.png", u"jpg", u"p.jpg"},
        {SetFileBaseName, uR"(dir\old.png)", u"new", uR"(dir\new.png)"},
        {SetFileBaseName, uR"(dir.d\old)", u"new", uR"(dir.d\new)"},
        {SetFileBaseName, u"a/old.tar.gz", u"new", u"a/new.gz"},
        {InsertFolderName, uR"(a\b\c.txt)", u"x", uR"(a\b\x\c.txt)"},
        {InsertFolderName, u"c.txt", u"x", uR"(x\c.txt)"},
        {InsertFolderName, u"a/c.txt", u"x", uR"(a/x\c.txt)"},
        {MoveIntoFolder, uR"(a\b\c.txt)", u"d", uR"(d\c.txt)"},
        {MoveIntoFolder, u"a/b/c.txt", u"d/e", uR"(d\e\c.txt)"},
        {ReplaceFileName, uR"(a/b\c.txt)", u"n.txt", uR"(a\b\n.txt)"},
        {ReplaceFileName, u"c.txt", u"n.txt", u"n.txt"},
    };
    for (const Case& c : cases) {
        wxString path = c.path;
        c.change(path, c.argument);
        EXPECT_EQ(path, c.result) << Utf8(c.path) << " with " << Utf8(c.argument);
    }
}

// Letters cross as UTF-8, so é becomes the bytes C3 A9, and a drive prefix gets no special
// treatment.
TEST(PathFunctionsTest, OsBoundaryTurnsSeparatorsOnly) {
    EXPECT_EQ(ToOsPath(uR"(\home\u\a b\é.txt)"), "/home/u/a b/\xC3\xA9.txt");
    EXPECT_EQ(ToOsPath(u"C:x/y"), "C:x/y");
    EXPECT_EQ(FromOsPath("/tmp/x/\xC3\xA9"), uR"(\tmp\x\é)");
    EXPECT_EQ(FromOsPath(""), u"");
}

// A real folder tree "<root>/games/sub" with a file "<root>/games/file.txt"; restores the
// working directory afterwards.
class PathFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qelpathsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The canonical form resolves links in the temporary path itself. The system reports the
        // working directory resolved, so comparisons with it would otherwise fail where /tmp is a
        // link.
        m_OsRoot = std::filesystem::canonical(pattern).string();
        std::filesystem::create_directories(m_OsRoot + "/games/sub");
        std::FILE* f = std::fopen((m_OsRoot + "/games/file.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        m_Root = FromOsPath(m_OsRoot);
        m_SavedCwd = std::filesystem::current_path();
    }
    void TearDown() override {
        // Leave the tree before deleting it, as a test may have made one of its folders the
        // working directory.
        std::filesystem::current_path(m_SavedCwd);
        std::filesystem::remove_all(m_OsRoot);
    }

    std::string m_OsRoot;
    wxString m_Root; // engine form, begins with a backslash
    std::filesystem::path m_SavedCwd;
};

TEST_F(PathFileSystemTest, DirectoryQueriesAskTheFileSystem) {
    const wxString games = m_Root + uR"(\games)";
    EXPECT_TRUE(IsDirectory(games));
    EXPECT_TRUE(IsDirectory(games + u"\\"));
    EXPECT_FALSE(IsDirectory(games + uR"(\file.txt)"));
    EXPECT_FALSE(IsDirectory(u""));
    // Just the folder part has to exist, not the file.
    EXPECT_TRUE(DirectoryOfPathExists(games + uR"(\missing.txt)"));
    EXPECT_FALSE(DirectoryOfPathExists(m_Root + uR"(\nothere\f.txt)"));

    EXPECT_EQ(ExtractDirectory(games), games); // an existing folder is its own folder part
    EXPECT_EQ(ExtractDirectory(games + uR"(\x.txt)"), games + u"\\");
    EXPECT_EQ(ExtractDirectory(u"x.txt"), u"");
    // With no backslash in the path no folder part is found; slashes are not converted first.
    EXPECT_EQ(ExtractDirectory(u"C:/games/x.txt"), u"");
}

TEST_F(PathFileSystemTest, MakeRelativeToStripsWholeFoldersOnly) {
    const wxString games = m_Root + uR"(\games)";
    struct Case {
        wxString path, base, result;
    } cases[] = {
        {games + uR"(\x)", games, u"x"},
        {games + uR"(\sub\y.png)", games + uR"(\save.qed)", uR"(sub\y.png)"},
        {games, games, u""},
        {m_Root + uR"(\gamesaves\x)", games, m_Root + uR"(\gamesaves\x)"}, // not inside
        {m_Root + uR"(\other\x)", games, m_Root + uR"(\other\x)"},         // stays absolute
        {uR"(data\x)", uR"(data\)", u"x"},
        {uR"(data\x)", u"nofolder", uR"(data\x)"},
    };
    // The base may be a folder or a file in one. "games" exists as a folder and is used whole;
    // "games\save.qed" does not exist, so the part before its last backslash is the base. A base
    // without a folder part, such as "nofolder", changes nothing.
    for (const Case& c : cases) {
        wxString path = c.path;
        MakeRelativeTo(path, c.base);
        EXPECT_EQ(path, c.result) << Utf8(c.path) << " against " << Utf8(c.base);
    }
}

TEST_F(PathFileSystemTest, OneFileHasOneAbsolutePathHoweverItIsWritten) {
    const wxString games = m_Root + uR"(\games)";
    // Makes "games" the working directory, which the relative spellings below are resolved
    // against. Demo.qed itself is never created, so the result cannot depend on the file being
    // there.
    SetCurrentDirectoryFromPath(games + uR"(\file.txt)");
    const wxString file = games + uR"(\sub\Demo.qed)";
    // Two or three leading slashes must come down to one here, unlike in ToNativePath, which keeps
    // a leading pair.
    for (const wxString& written :
         {wxString(u"sub/Demo.qed"), wxString(uR"(sub\Demo.qed)"), wxString(uR"(.\sub\.\Demo.qed)"), file,
          ConvertPathStyle(file, 1), u"/" + ConvertPathStyle(file, 1), u"//" + ConvertPathStyle(file, 1),
          ConvertPathStyle(games, 1) + u"//sub///Demo.qed", games + uR"(\sub\..\sub\Demo.qed)"})
        EXPECT_EQ(AbsolutePathOf(written), file) << Utf8(written);
}

TEST_F(PathFileSystemTest, WorkingDirectoryGoesThroughTheOsForm) {
    const wxString games = m_Root + uR"(\games)";
    SetCurrentDirectoryFromPath(games + uR"(\file.txt)");
    EXPECT_EQ(GetCurrentDirectory(), games);
    // Asking the system directly catches an error that the conversions to and from the engine's
    // form would cancel out between them.
    EXPECT_EQ(std::filesystem::current_path().string(), m_OsRoot + "/games");

    wxString inside = games + uR"(\sub\pic.png)";
    MakeRelativeToCurrentDirectory(inside);
    EXPECT_EQ(inside, uR"(sub\pic.png)");
    // A path outside keeps its absolute form and is not written with a ".." step.
    wxString outside = m_Root + uR"(\pic.png)";
    MakeRelativeToCurrentDirectory(outside);
    EXPECT_EQ(outside, m_Root + uR"(\pic.png)");

    // The folder is now "games\sub", and the relative results below, as well as the final check,
    // build on it.
    SetCurrentDirectoryFromNativePath(ConvertPathStyle(games, 1) + u"/sub/x.txt");
    EXPECT_EQ(GetCurrentDirectory(), games + uR"(\sub)");

    // A file's absolute folder ends in a backslash; relative files lie in the working folder.
    EXPECT_EQ(AbsoluteFolderOf(u"Demo.qed"), games + uR"(\sub\)");
    // "out" does not exist on disk; the folder is worked out from the text and the working
    // directory.
    EXPECT_EQ(AbsoluteFolderOf(u"out/Demo.qel"), games + uR"(\sub\out\)");
    EXPECT_EQ(AbsoluteFolderOf(games + uR"(\x.txt)"), games + uR"(\)");
    // An existing folder is taken as itself, not as a file in its parent.
    EXPECT_EQ(AbsoluteFolderOf(games), games + uR"(\)");
    // A file's own absolute path, with its "." and ".." steps folded.
    EXPECT_EQ(AbsolutePathOf(u"out/Demo.qed"), games + uR"(\sub\out\Demo.qed)");
    EXPECT_EQ(AbsolutePathOf(u"./out/../Demo.qed"), games + uR"(\sub\Demo.qed)");
    EXPECT_EQ(AbsolutePathOf(games + u"/x.txt"), games + uR"(\x.txt)");

    // A failed change is silent and keeps the previous directory.
    SetCurrentDirectoryFromPath(m_Root + uR"(\missing\f.txt)");
    // A bare file name has no folder part, so there is nowhere to change to.
    SetCurrentDirectoryFromPath(u"f.txt");
    EXPECT_EQ(GetCurrentDirectory(), games + uR"(\sub)");
}
