// The private temporary folder: what a start removes of the folders that earlier processes
// left in the temporary folder, and what it leaves.
#include "files/TempFiles.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FilesTestSupport.h"
#include "platform/FileFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The temporary folder of this test alone: other programs keep theirs in the system's.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() {
        const char* saved = std::getenv("TMPDIR");
        if (saved) previous = saved;
        hadPrevious = saved != nullptr;
        setenv("TMPDIR", folder.Os().c_str(), 1);
    }
    ~PrivateTemporaryFolder() {
        if (hadPrevious)
            setenv("TMPDIR", previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    std::string Os(const std::string& name) const { return folder.Os(name); }

private:
    TempFolder folder;
    std::string previous;
    bool hadPrevious = false;
};

std::string FolderOf(const wxString& file) {
    std::string path = file.ToUtf8();
    for (char& c : path)
        if (c == '\\') c = '/';
    return fs::path(path).parent_path().string();
}

} // namespace

TEST(TempFiles, AStartRemovesTheFoldersOfProgramsThatDiedAndNothingElse) {
    DeleteTempFiles();
    PrivateTemporaryFolder temporary;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);

    // A player killed while it played: its folder with its lock and an extracted file.
    const pid_t child = fork();
    if (child == 0) {
        MakeTempFilePath(u"movie", u".ogv");
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::path killed;
    for (const auto& entry : fs::directory_iterator(temporary.Os("")))
        killed = entry.path();
    ASSERT_TRUE(fs::exists(killed / "movie.ogv"));

    // A folder whose program still runs holds its lock.
    fs::create_directory(temporary.Os("qel-Live01"));
    std::ofstream(temporary.Os("qel-Live01/owner.lock"));
    const int held = open(temporary.Os("qel-Live01/owner.lock").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // A folder without a lock, however old, may be one whose program still runs.
    fs::create_directory(temporary.Os("qel-Old123"));
    std::ofstream(temporary.Os("qel-Old123/x.png")) << "x";
    fs::last_write_time(temporary.Os("qel-Old123"), old);
    // Not of this form, or not a folder: not ours to remove, even with a lock nobody holds.
    const char* others[] = {"qel-abc", "qel-Abc1234", "qel-bench", "qel-ab_d12", "qelAbc1234"};
    for (const char* name : others) {
        fs::create_directory(temporary.Os(name));
        std::ofstream(temporary.Os(name) + "/owner.lock");
    }
    std::ofstream(temporary.Os("qel-File12")) << "a file";
    fs::create_directory(temporary.Os("target"));
    fs::create_directory_symlink(temporary.Os("target"), temporary.Os("qel-Link12"));
    // This process's own folder.
    const wxString mine = MakeTempFilePath(u"own", u".txt");
    ASSERT_FALSE(mine.empty());

    RemoveStaleTempFolders();
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(temporary.Os("qel-Old123/x.png")));
    EXPECT_TRUE(fs::exists(temporary.Os("qel-Live01/owner.lock")));
    for (const char* name : others)
        EXPECT_TRUE(fs::exists(temporary.Os(name))) << name;
    EXPECT_TRUE(fs::exists(temporary.Os("qel-File12")));
    EXPECT_TRUE(fs::is_symlink(temporary.Os("qel-Link12")));
    EXPECT_TRUE(fs::exists(temporary.Os("target")));
    EXPECT_TRUE(fs::exists(FolderOf(mine) + "/own.txt"));

    // Once its program has ended, the lock is free.
    close(held);
    RemoveStaleTempFolders();
    EXPECT_FALSE(fs::exists(temporary.Os("qel-Live01")));
    DeleteTempFiles();
    EXPECT_FALSE(fs::exists(FolderOf(mine)));
}

// A load removes its kept state itself; the end removes the rest and the folder, and says
// nothing of the file that is already gone.
TEST(TempFiles, TheEndRemovesWhatIsLeftAndNothingIsReportedOfFilesAlreadyRemoved) {
    DeleteTempFiles();
    PrivateTemporaryFolder temporary;
    const wxString removed = MakeTempFilePath(u"running", u".dat");
    const wxString left = MakeTempFilePath(u"movie", u".ogv");
    ASSERT_FALSE(removed.empty());
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(RemoveFile(removed));
    LogCapture log;
    DeleteTempFiles();
    EXPECT_EQ(log.Count("couldn't unlink"), 0) << log.Text();
    EXPECT_FALSE(fs::exists(FolderOf(left)));
}
