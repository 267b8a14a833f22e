// Scripts read, write, list, rename and remove files and directories in a temporary folder, on
// machine code and interpreted; failures come back as values, never as script failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "script/orvex/classes/oq_File.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Gives a test its own folder and lets it look at the files from C++, so that what a script claims
// to have done is checked on disk and not through the script classes again.
class FileClasses : public DemoScriptTest {
protected:
    void SetUp() override {
        DemoScriptTest::SetUp();
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. folder_ is taken from it only after the call, when it holds
        // the real name.
        char pattern[] = "/tmp/qel-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    // Deletes the folder with whatever is left in it, so the tests need not remove their own
    // files.
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string At(const std::string& name) const { return folder_ + "/" + name; }
    // A script string literal of the path.
    std::string Quoted(const std::string& name) const { return "\"" + At(name) + "\""; }
    // The stream is a temporary that is flushed and closed at the end of the statement, so a
    // script run next sees the bytes. It creates no directories: the parent of a nested name must
    // exist already.
    void Write(const std::string& name, const std::string& bytes) const { std::ofstream(At(name)) << bytes; }
    // A missing file gives an empty text, the same as an empty file; Exists tells the two apart.
    std::string Content(const std::string& name) const {
        std::ifstream in(At(name));
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // True for directories as well as files.
    bool Exists(const std::string& name) const { return access(At(name).c_str(), F_OK) == 0; }

    std::string folder_;
};

// Run answers a single number, so the scripts pack several results into its decimal places and a
// wrong sum shows which part failed. In the second script, 2 bytes read give 200, the kept length
// 10, the negative read 0 and the matching text 10000: 10210.
TEST_P(FileClasses, OpenedFilesReadWriteSeekAndReportTheirState) {
    Write("four.txt", "abcd");
    // Read grows an empty buffer to the asked length and says how much is file data.
    EXPECT_EQ(Run("File f = File.OpenRead(" + Quoted("four.txt") +
                  "); string data = \"\"; int n = f.Read(ref data, 10);"
                  "return n * 100 + data.Len * 1 + (f.IsOpened ? 1000 : 0) + (f.Length == 4L ? 10000 : 0);"),
              10000 + 1000 + 400 + 10);
    // A buffer longer than asked keeps its length; a negative length reads nothing.
    EXPECT_EQ(Run("File f = File.OpenRead(" + Quoted("four.txt") +
                  "); string data = \"0123456789\"; int n = f.Read(ref data, 2); int none = f.Read(ref data, -5);"
                  "return n * 100 + data.Len + none * 1000 + (data.Substring(0, 2) == \"ab\" ? 10000 : 0);"),
              10210);
    // Seek(1, 0) counts from the start and lands on "b". Seek(-1, 2) counts from the end: 4 - 1 =
    // 3, where counting from the position after the read would give 1. The sum is 1 + 10 + 300,
    // and a file still open after Close would add 1000.
    EXPECT_EQ(Run("File f = File.OpenRead(" + Quoted("four.txt") +
                  "); bool moved = f.Seek(1, 0); string d = \"\"; f.Read(ref d, 1); f.Seek(-1, 2);"
                  "long at = f.Position; f.Close();"
                  "return (moved ? 1 : 0) + (d == \"b\" ? 10 : 0) + (at == 3L ? 300 : 0) + (f.IsOpened ? 1000 : 0);"),
              311);
    // Opening for writing truncates; Write answers the bytes written.
    EXPECT_EQ(Run("File f = File.OpenWrite(" + Quoted("four.txt") + "); int n = f.Write(\"xy\"); f.Close(); return n;"),
              2);
    // Without truncation the old tail would remain and the file would hold "xycd".
    EXPECT_EQ(Content("four.txt"), "xy");
}

TEST_P(FileClasses, MissingFilesGiveUnopenedFilesAndEmptyResults) {
    // Only the non-null file counts here. A Read that answered -1 instead of 0 would make the sum
    // -99.
    EXPECT_EQ(Run("File f = File.OpenRead(" + Quoted("none.txt") +
                  "); string d = \"\"; return (f != null ? 1 : 0) + (f.IsOpened ? 10 : 0) + f.Read(ref d, 4) * 100;"),
              1);
    // Appending opens an existing file only: a missing one is not made.
    EXPECT_EQ(Run("File f = File.OpenAppend(" + Quoted("none.txt") + "); return f.IsOpened ? 1 : 0;"), 0);
    // Looks on disk, since a file could have been created even though the script was told it is
    // not open.
    EXPECT_FALSE(Exists("none.txt"));
    EXPECT_EQ(Run("return File.ReadAllText(" + Quoted("none.txt") + ").Len + (File.Exists(" + Quoted("none.txt") +
                  ") ? 10 : 0);"),
              0);
}

TEST_P(FileClasses, WholeFileTextsAreWrittenAppendedAndRead) {
    // The first call makes the missing file, which OpenAppend does not do, and the second adds to
    // its end.
    EXPECT_EQ(Run("File.AppendAllText(" + Quoted("ab.txt") + ", \"a\"); File.AppendAllText(" + Quoted("ab.txt") +
                  ", \"b\"); return File.ReadAllText(" + Quoted("ab.txt") + ") == \"ab\" ? 1 : 0;"),
              1);
    EXPECT_EQ(Run("File.WriteAllText(" + Quoted("ab.txt") + ", \"new\"); return File.Exists(" + Quoted("ab.txt") +
                  ") ? 1 : 0;"),
              1);
    EXPECT_EQ(Content("ab.txt"), "new");
    // OpenAppend of an existing file writes from its start.
    EXPECT_EQ(Run("File f = File.OpenAppend(" + Quoted("ab.txt") + "); f.Write(\"N\"); f.Close(); return 0;"), 0);
    // Only the first byte changed: truncating would have left "N", and appending would have given
    // "newN".
    EXPECT_EQ(Content("ab.txt"), "New");
}

TEST_P(FileClasses, DirectoriesListSubdirectoryFilesFirst) {
    // One call has to make three nested levels. It comes first because the writes below need the
    // directories to exist.
    ASSERT_EQ(Run("return Directory.Create(" + Quoted("top/sub/deeper") + ") ? 1 : 0;"), 1);
    Write("top/f.txt", "f");
    Write("top/sub/g.txt", "g");
    // A trailing slash on the folder must not change the names, which are relative to it.
    for (const char* given : {"top", "top/"}) {
        const std::string dir = "\"" + At(given) + "\"";
        EXPECT_EQ(Run("string[] files = Directory.GetFiles(" + dir +
                      "); return files.Len == 2 && files[0] == \"sub\\\\g.txt\" && files[1] == \"f.txt\" ? 1 : 0;"),
                  1)
            << given;
    }
    // Only direct children are listed: "sub" counts once for 10 and its name adds 100, while
    // "deeper" inside it is left out and is itself empty.
    EXPECT_EQ(Run("string[] d = Directory.GetDirectories(" + Quoted("top") +
                  "); string[] none = Directory.GetDirectories(" + Quoted("top/sub/deeper") +
                  "); return d.Len * 10 + none.Len + (d[0] == \"sub\" ? 100 : 0);"),
              110);
    // A missing folder lists as empty, and Directory.Exists is false for a plain file; were it
    // true, the sum would be 110.
    EXPECT_EQ(Run("return Directory.GetFiles(" + Quoted("missing") + ").Len + (Directory.Exists(" + Quoted("top") +
                  ") ? 10 : 0) + (Directory.Exists(" + Quoted("top/f.txt") + ") ? 100 : 0);"),
              10);
}

TEST_P(FileClasses, RenameAndRemoveReportFailureWithThePlatformsMessages) {
    Write("a.txt", "a");
    EXPECT_EQ(Run("return File.Rename(" + Quoted("a.txt") + ", " + Quoted("b.txt") + ") ? 1 : 0;"), 1);
    EXPECT_TRUE(Exists("b.txt"));
    // Made before the failing calls so that it catches their messages.
    CapturedLog log(0);
    // After the rename "a.txt" is gone, so renaming and deleting it both add 0, and only the
    // deletion of "b.txt" adds its 100.
    EXPECT_EQ(Run("return (File.Rename(" + Quoted("a.txt") + ", " + Quoted("c.txt") + ") ? 1 : 0) + (File.Delete(" +
                  Quoted("a.txt") + ") ? 10 : 0) + (File.Delete(" + Quoted("b.txt") + ") ? 100 : 0);"),
              100);
    EXPECT_NE(log.Text().find("couldn't rename"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("couldn't unlink"), std::string::npos) << log.Text();
    EXPECT_FALSE(Exists("b.txt"));
    // Directories: renamed, and removed once empty.
    ASSERT_EQ(mkdir(At("d").c_str(), 0755), 0);
    // The order matters: "e" exists only once the rename has been done, so the deletion adds its
    // 10 only after a rename that worked.
    EXPECT_EQ(Run("return (Directory.Rename(" + Quoted("d") + ", " + Quoted("e") + ") ? 1 : 0) + (Directory.Delete(" +
                  Quoted("e") + ") ? 10 : 0);"),
              11);
    EXPECT_FALSE(Exists("e"));
}

// Calls the library functions directly, because the fields of the time value are compared with
// what stat and localtime_r give for the same file.
TEST_P(FileClasses, FileTimesAreLocalCalendarValues) {
    Write("t.txt", "t");
    struct stat info;
    ASSERT_EQ(stat(At("t.txt").c_str(), &info), 0);
    ScriptString path{};
    path.Set(At("t.txt"));
    FileTimeValue written{};
    FileGetLastWriteTime(&written, &path);
    EXPECT_EQ(written.time, info.st_mtime);
    std::tm local{};
    const time_t stamp = info.st_mtime;
    localtime_r(&stamp, &local);
    // The calendar entries follow the order of struct tm, seconds first, so index 5 is the year
    // counted from 1900 (2024 is 124) and index 2 is the hour.
    EXPECT_EQ(written.calendar[5], local.tm_year);
    EXPECT_EQ(written.calendar[2], local.tm_hour);
    FileTimeValue created{};
    FileGetCreationTime(&created, &path);
    // The exact creation time is not known here, so it is only bounded: after 1970 and at most one
    // second past the last write.
    EXPECT_GT(created.time, 0);
    EXPECT_LE(created.time, info.st_mtime + 1);
    // A missing file is the start of 1970 in local time.
    path.Set(At("none.txt"));
    // written still holds the time of "t.txt", so a call that left its output untouched for a
    // missing file would fail the checks below.
    FileGetLastWriteTime(&written, &path);
    const time_t zero = 0;
    // The expected year is computed and not written as 70, because west of Greenwich the local
    // time of second 0 still falls in 1969.
    localtime_r(&zero, &local);
    EXPECT_EQ(written.time, 0);
    EXPECT_EQ(written.calendar[5], local.tm_year);
    path.Clear();
    // Shows only that a script can make the call and hold the result; the time itself is checked
    // above.
    EXPECT_EQ(Run("DateTime t = File.GetLastWriteTime(" + Quoted("t.txt") + "); return 1;"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, FileClasses, testing::Values(false, true), DemoScriptModeName);

} // namespace
