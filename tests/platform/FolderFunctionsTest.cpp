// Folder iteration and listings (checked against find), folder chains, the temporary
// folder, file status, removing and renaming.
#include "platform/FolderFunctions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/ChildProcess.h"
#include "platform/FileFunctions.h"
#include "platform/TDirIterator.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Gives each test a fresh folder tree with nested folders, a space, non-ASCII names and an empty
// folder. The exact lists below depend on it, so an entry added here must be added there too.
class FolderFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir : {"sub", "sub/deeper", "with space",
                                "\xC3\xBC"
                                "ber",
                                "empty"})
            std::filesystem::create_directories(folder_.Os(dir));
        // Each file holds its own relative path as content, which lets a test recognise a file
        // after it was renamed.
        for (const char* file : {"a.txt", "b.png", "a.b.png", "bookmark03.dat", "sub/c.txt",
                                 "sub/deeper/d.txt", "with space/e f.txt",
                                 "\xC3\xBC"
                                 "ber/\xE2\x82\xAC.txt"})
            WriteBytes(folder_.Os(file), file);
    }

    // Collects the matching names of the top folder, without descending. A failed Open and a
    // pattern without a match both give an empty list.
    std::vector<std::string> Listing(int kind, const wxString& pattern) {
        TDirIterator iterator;
        std::vector<std::string> names;
        wxString name;
        if (iterator.Open(folder_.Engine()) && iterator.GetFirst(name, pattern, kind)) {
            // GetFirst has already delivered a name, so it is stored before GetNext replaces it.
            do
                names.push_back(WxStringToUtf8(name));
            while (iterator.GetNext(name));
        }
        // Folder entries come in no fixed order, so sorting is needed before comparing with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
};

using Names = std::vector<std::string>;

TEST_F(FolderFunctionsTest, IteratorFiltersByKindAndPattern) {
    const Names folders = {"empty", "sub", "with space",
                           "\xC3\xBC"
                           "ber"};
    const Names files = {"a.b.png", "a.txt", "b.png", "bookmark03.dat"};
    Names all = folders;
    all.insert(all.end(), files.begin(), files.end());
    // Only the joined list needs sorting; the two above are written in byte order, where the name
    // starting with C3 comes after the ASCII ones.
    std::sort(all.begin(), all.end());

    // An empty pattern lets every name through, just as "*" does below.
    EXPECT_EQ(Listing(TDirIterator::AnyEntry, u""), all); // never "." or ".."
    EXPECT_EQ(Listing(TDirIterator::FoldersOnly, u"*"), folders);
    EXPECT_EQ(Listing(TDirIterator::FilesOnly, u"*"), files);
    // For a.b.png the '*' covers "a", and then ".png" is compared with ".b.png" and fails.
    EXPECT_EQ(Listing(TDirIterator::FilesOnly, u"*.png"), Names{"b.png"}); // the '*' stops at the first '.'
    EXPECT_EQ(Listing(TDirIterator::FilesOnly, u"bookmark*.*"), Names{"bookmark03.dat"});
    EXPECT_EQ(Listing(TDirIterator::FilesOnly, u"A*"), Names{}); // case-sensitive
}

TEST_F(FolderFunctionsTest, IteratorWithoutFolder) {
    TDirIterator iterator;
    // A marker value: the check further down shows that failed calls leave the caller's name
    // alone.
    wxString name = u"before";
    EXPECT_FALSE(iterator.GetFirst(name, u"*", 0));
    EXPECT_FALSE(iterator.Open(u""));
    EXPECT_FALSE(iterator.Open(folder_.Engine("missing")));
    EXPECT_FALSE(iterator.GetFirst(name, u"*", 0));
    EXPECT_EQ(name, u"before");
    ASSERT_TRUE(iterator.Open(folder_.Engine("empty")));
    // Opening an empty folder succeeds, but there is no first entry, since "." and ".." are not
    // reported.
    EXPECT_FALSE(iterator.GetFirst(name, u"*", 0));
    EXPECT_FALSE(iterator.GetNext(name)); // stays at its end
}

TEST_F(FolderFunctionsTest, RecursiveListingMatchesFind) {
    std::string found;
    // The arguments go as a list, and the doubled backslash leaves \n for find itself to
    // interpret. %P prints each path without the starting folder, which is the form the listing is
    // brought into below.
    ASSERT_EQ(RunProcessCaptureOutput(std::vector<wxString>{u"find", Utf8ToWxString(folder_.Os()), u"-type",
                                                            u"f", u"-printf", u"%P\\n"},
                                      found),
              0);
    Names expected = SplitLines(found);
    std::sort(expected.begin(), expected.end());

    std::vector<wxString> listed;
    ListFilesRecursive(folder_.Engine(), listed, u"");
    Names actual;
    for (const wxString& path : listed) {
        std::string text = WxStringToUtf8(path);
        // The folder was passed without a final backslash, so its direct files arrive as "\a.txt"
        // while deeper ones arrive as "sub\c.txt".
        if (!text.empty() && text[0] == '\\') text.erase(0, 1); // files directly inside
        std::replace(text.begin(), text.end(), '\\', '/');
        actual.push_back(text);
    }
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

TEST_F(FolderFunctionsTest, RecursiveListingShapes) {
    std::vector<wxString> listed;
    ListFilesRecursive(folder_.Engine("sub"), listed, u"");
    // The order is part of the check: files of subfolders come before the folder's own files.
    EXPECT_EQ(listed, (std::vector<wxString>{u"deeper\\d.txt", u"\\c.txt"}));

    listed.clear();
    ListFilesRecursive(folder_.Engine("sub") + u"\\", listed, u"");
    // With the final backslash on the folder, the direct file loses its leading one; the deeper
    // path is the same in both cases.
    EXPECT_EQ(listed, (std::vector<wxString>{u"deeper\\d.txt", u"c.txt"}));

    // The root is removed only from the front, never from the middle of a path.
    listed.clear();
    // An empty third argument removed the listed folder itself from the paths. A given one is
    // removed instead, and as no path begins with this one, both come back whole.
    ListFilesRecursive(folder_.Engine("sub"), listed, u"deeper\\");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], folder_.Engine("sub/deeper/d.txt"));
    EXPECT_EQ(listed[1], folder_.Engine("sub/c.txt"));

    // The entry already present must survive, which shows that the function appends and does not
    // clear the list.
    std::vector<wxString> subfolders = {u"kept"};
    ListSubdirectories(folder_.Engine("sub"), subfolders);
    EXPECT_EQ(subfolders, (std::vector<wxString>{u"kept", u"deeper"}));
}

TEST_F(FolderFunctionsTest, CreatesWholeFolderChains) {
    // Captures the log from the start, so the empty text checked below covers all the successful
    // calls before it.
    LogFileCapture log;
    const wxString deep = folder_.Engine("n1/n2/n3");
    ASSERT_TRUE(CreateDirectoryTree(deep));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("n1/n2/n3")));
    EXPECT_TRUE(CreateDirectoryTree(deep + u"\\"));                          // all there: fine, and silent
    EXPECT_TRUE(CreateDirectoryTree(Utf8ToWxString(folder_.Os("m1//m2/")))); // POSIX form
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("m1/m2")));
    EXPECT_EQ(log.Text(), "");

    // Relative paths start at the working directory; "name\.." pairs fold away.
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back straight after the one
    // call that needs it.
    std::filesystem::current_path(folder_.Os());
    EXPECT_TRUE(CreateDirectoryTree(u"x\\..\\y\\z"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("y/z")));
    // "x\..\y\z" becomes "y\z" before anything is created, so no folder x is left behind.
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("x")));

    EXPECT_FALSE(CreateDirectoryTree(folder_.Engine("a.txt/below"))); // a file is in the way
    // The log names the part of the chain that could not be made, a.txt, and not the full path
    // that was asked for.
    EXPECT_TRUE(log.Contains("Error creating directory " + folder_.Os("a.txt") + "\n"));

    // The last part is taken as a file name, so p1 and p2 are created but file.txt is not.
    CreateParentDirectory(folder_.Engine("p1/p2/file.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Os("p1/p2")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("p1/p2/file.txt")));
}

TEST_F(FolderFunctionsTest, TemporaryFolderFromTheEnvironment) {
    const char* names[] = {"TMPDIR", "TMP", "TEMP"};
    // An optional keeps a variable that was unset apart from one set to an empty text, so the end
    // of the test can restore either state.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    // TMPDIR names a folder that does not exist, so it is passed over and TMP is used. The result
    // has a final slash added.
    setenv("TMPDIR", folder_.Os("missing").c_str(), 1);
    setenv("TMP", folder_.Os("sub").c_str(), 1);
    EXPECT_EQ(GetTempDirectory(), Utf8ToWxString(folder_.Os("sub") + "/"));
    unsetenv("TMPDIR");
    unsetenv("TMP");
    // With the other two unset, TEMP is used; once it is gone as well, the answer is /tmp/.
    setenv("TEMP", folder_.Os("with space").c_str(), 1);
    EXPECT_EQ(GetTempDirectory(), Utf8ToWxString(folder_.Os("with space") + "/"));
    unsetenv("TEMP");
    EXPECT_EQ(GetTempDirectory(), u"/tmp/");

    // The environment is shared by the whole test program, so each variable is set back or removed
    // again.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST_F(FolderFunctionsTest, FileStatusHas64BitSizes) {
    const std::string big = folder_.Os("big.bin");
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Sets the length without writing data. The size, 6442450945, does not fit in 32 bits: cut to
    // that width it would read 2147483649.
    ASSERT_EQ(::ftruncate(fd, (int64_t(6) << 30) + 1), 0);
    ::close(fd);

    FileStat stat;
    GetFileStat(FromOsPath(big), stat);
    EXPECT_EQ(stat.size, (int64_t(6) << 30) + 1);
    EXPECT_TRUE(S_ISREG(stat.mode));
    EXPECT_EQ(stat.linkCount, 1);

    struct stat reference;
    ::stat(big.c_str(), &reference);
    // The system's own stat gives the reference. Starting from -1, a time that was not filled in
    // could not pass for a real one.
    int64_t access = -1, modification = -1, change = -1;
    EXPECT_TRUE(GetFileTimes(Utf8ToWxString(big), &access, &modification, &change));
    EXPECT_EQ(modification, reference.st_mtim.tv_sec);
    EXPECT_EQ(change, reference.st_ctim.tv_sec);
    EXPECT_EQ(GetFileModificationTime(FromOsPath(big)), reference.st_mtim.tv_sec);

    // Reuses the struct still filled from the big file, so the zeros below prove that a missing
    // file resets it.
    GetFileStat(folder_.Engine("missing"), stat);
    EXPECT_EQ(stat.size, 0);
    EXPECT_EQ(stat.mode, 0u);
    EXPECT_EQ(stat.modificationTime, 0);
    // A missing file still returns true, with the time set to 0, so the result cannot serve as an
    // existence test. Times that are not wanted may be null.
    EXPECT_TRUE(GetFileTimes(folder_.Engine("missing"), nullptr, &modification, nullptr));
    EXPECT_EQ(modification, 0);
}

TEST_F(FolderFunctionsTest, RemovesAndRenamesFiles) {
    LogFileCapture log;
    EXPECT_TRUE(RenameFile(folder_.Engine("a.txt"), folder_.Engine("renamed.txt")));
    // The content is the old name written by SetUp, so this is the same file under its new name.
    EXPECT_EQ(ReadBytes(folder_.Os("renamed.txt")), "a.txt");
    EXPECT_TRUE(RemoveFile(folder_.Engine("renamed.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Os("renamed.txt")));
    EXPECT_EQ(log.Text(), "");

    const wxString missing = folder_.Engine("missing");
    EXPECT_FALSE(RemoveFile(missing));
    // The message gives the path in its OS form, although the call received the engine form.
    EXPECT_TRUE(log.Contains("couldn't unlink " + folder_.Os("missing")));
    EXPECT_FALSE(RenameFile(missing, folder_.Engine("other")));
    // A failed rename logs both names, again in OS form.
    EXPECT_TRUE(log.Contains("couldn't rename " + folder_.Os("missing") + " to " + folder_.Os("other")));
}

} // namespace
