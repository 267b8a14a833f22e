// Loads and saves on the worker thread never lose the open project or the file on disk: a
// failed load leaves the project, its file name, modified flag and the working folder as they
// were; a failed save leaves the old file and its backup; a save killed half-way leaves a file
// that loads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TQelObjRef.h"
#include "editor/dialogs/LoadSaveThread.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "tests/platform/TempFolder.h"

namespace {

// Drives real loads and saves through LoadSaveThread in a temporary folder, then compares the
// project in memory and the bytes on disk with what they were before. RunWorker does one run from
// start to end, and EndRecorder sorts the posted progress events into status reports and end
// events. The fixture first makes good files on disk and then edits the project without saving, so
// disk and memory differ and a lost edit shows up as the wrong game name. The last test leaves the
// thread out and kills a forked process that is saving.
struct EndRecorder : EventHandler {
    bool HandleEvent(Event* event) override {
        const auto& progress = static_cast<LoadSaveProgressEvent&>(*event);
        if (progress.GetKind() != kLoadSaveStatus)
            ends.push_back(progress.GetKind());
        else
            ++statuses;
        return true;
    }
    std::vector<int32_t> ends;
    int32_t statuses = 0;
};

// The last event of the run: Finished or Failed.
int32_t RunWorker(TQuelvarine& project, const wxString& path, bool load) {
    // Declared before the thread, so it is destroyed after it: the thread holds a pointer to the
    // recorder for its whole life.
    EndRecorder recorder;
    LoadSaveThread thread(&recorder);
    thread.Setup(&project, path, load);
    EXPECT_TRUE(thread.Run());
    // The order matters: once Wait returns the worker can post nothing more, so
    // ProcessPostedEvents delivers the complete run to the recorder before anything is counted.
    thread.Wait();
    ProcessPostedEvents();
    // A run must report its end exactly once. With no end event the function returns -1, which
    // makes the caller's comparison with Finished or Failed fail too.
    EXPECT_EQ(recorder.ends.size(), 1u);
    // Progress comes from every load or save that got as far as the file.
    if (!recorder.ends.empty() && recorder.ends.back() == kLoadSaveFinished) { EXPECT_GT(recorder.statuses, 0); }
    return recorder.ends.empty() ? -1 : recorder.ends.back();
}

wxString GameName(const TQuelvarine& project) {
    return project.GetGameObject().GetString(XmlId::GameGameName);
}

class LoadSaveThreadTest : public ::testing::Test {
protected:
    // Saves the name "Saved" in two formats, then loads Game.qed back so that this is the open
    // file whatever the save to Game.qeb did to the file name. The name is changed to "Edited"
    // only afterwards, so the files still hold "Saved" and the project has an unsaved change to
    // lose.
    void SetUp() override {
        previousFolder = GetCurrentDirectory();
        ASSERT_TRUE(project.InitNewGame());
        project.GetGameObject().SetString(XmlId::GameGameName, wxString(u"Saved"), 0);
        ASSERT_EQ(RunWorker(project, folder.Engine("Game.qed"), false), kLoadSaveFinished);
        ASSERT_EQ(RunWorker(project, folder.Engine("Game.qeb"), false), kLoadSaveFinished);
        ASSERT_EQ(RunWorker(project, folder.Engine("Game.qed"), true), kLoadSaveFinished);
        project.GetGameObject().SetString(XmlId::GameGameName, wxString(u"Edited"), 0);
        project.SetModified(true);
    }
    // Goes back before the fixture's members are destroyed, so the process does not stay in a
    // temporary folder that is going away with them.
    void TearDown() override { SetCurrentDirectoryFromPath(previousFolder + u"\\"); }

    // "Edited" exists only in memory after SetUp, so a project that was reloaded or half replaced
    // fails on the name. Only the last part of the file name is compared, not its folder.
    void ExpectProjectAsItWas() {
        EXPECT_EQ(GameName(project).ToUtf8(), "Edited");
        EXPECT_TRUE(project.IsModified());
        EXPECT_EQ(ExtractFileName(project.GetFileName()).ToUtf8(), "Game.qed");
    }

    TempFolder folder;
    TQuelvarineGame project;
    wxString previousFolder;
};

// The three files fail at different points: one does not exist, one is a binary file cut to half
// its bytes, and one is XML that ends inside an attribute after a game and a scene have already
// been read. The same project goes through all three, so damage from one failure would also show
// in the next round.
TEST_F(LoadSaveThreadTest, AFailedLoadKeepsTheOpenProject) {
    const std::string qeb = ReadBytes(folder.Os("Game.qeb"));
    // The bad files lie in a folder of their own, so a load that moved the working folder to its
    // file and did not move it back is noticed.
    std::filesystem::create_directories(folder.Os("other"));
    WriteBytes(folder.Os("other/Truncated.qeb"), qeb.substr(0, qeb.size() / 2));
    WriteBytes(folder.Os("other/BadTable.qed"),
               "<?xml version=\"1.0\"?>\r\n<QuelvarineAdventure projectType=\"0\" revision=\"0\" "
               "version=\"209\">\r\n"
               "\t<Game name=\"\" id=\"1\" order=\"1\"/>\r\n\t<Scenes newId=\"1000\" tableId=\"3\">\r\n"
               "\t\t<Scene name=\"Hall\" id=\"7\"><SceneObjects><Link id=\"\r\n");
    const wxString workingFolder = GetCurrentDirectory();
    for (const char* file : {"other/Missing.qed", "other/Truncated.qeb", "other/BadTable.qed"}) {
        EXPECT_EQ(RunWorker(project, folder.Engine(file), true), kLoadSaveFailed) << file;
        ExpectProjectAsItWas();
        EXPECT_EQ(GetCurrentDirectory(), workingFolder) << file;
    }
}

TEST_F(LoadSaveThreadTest, AFailedSaveKeepsTheFileAndItsBackup) {
    // This save succeeds and gives the test two different files: Game.qed now holds "Edited" and
    // Game.qed.bak holds older content. If they were equal, the backup check at the end could not
    // tell a kept backup from one overwritten by the failed save.
    ASSERT_EQ(RunWorker(project, folder.Engine("Game.qed"), false), kLoadSaveFinished);
    EXPECT_FALSE(project.IsModified());
    const std::string saved = ReadBytes(folder.Os("Game.qed"));
    const std::string backup = ReadBytes(folder.Os("Game.qed.bak"));
    ASSERT_FALSE(backup.empty());
    ASSERT_NE(saved, backup);

    project.GetGameObject().SetString(XmlId::GameGameName, wxString(u"Edited"), 0);
    // The successful save cleared the flag. It has to be set again, or the check that a failed
    // save leaves the project modified would start from the wrong state.
    project.SetModified(true);
    for (const char* target : {"Game.qed", "Game.qeb"}) {
        const std::string before = ReadBytes(folder.Os(target));
        {
            // The limit makes writing fail part-way and lasts only for this block, so the reads
            // and checks after it run without it.
            FileSizeLimit limit(64);
            EXPECT_EQ(RunWorker(project, folder.Engine(target), false), kLoadSaveFailed) << target;
        }
        EXPECT_EQ(ReadBytes(folder.Os(target)), before) << target;
        EXPECT_FALSE(std::filesystem::exists(folder.Os(std::string(target) + ".tmp"))) << target;
        // After the round for Game.qeb this also shows that a failed save does not take over the
        // new file name: the project still belongs to Game.qed.
        ExpectProjectAsItWas();
    }
    EXPECT_EQ(ReadBytes(folder.Os("Game.qed.bak")), backup);
}

TEST_F(LoadSaveThreadTest, ASaveKilledHalfWayLeavesALoadableFile) {
    // The child never leaves its loop, so it cannot run the rest of the test a second time. It
    // works on its own copy of the project, and the parent's stays untouched.
    const pid_t child = fork();
    if (child == 0) {
        for (;;)
            project.Save(folder.Engine("Game.qed"), nullptr);
    }
    const std::string temporary = folder.Os("Game.qed.tmp");
    // Waits until a save is under way, seen by its temporary file, but gives up after 20000 sleeps
    // of 100 microseconds, about two seconds, so the test cannot hang.
    for (int i = 0; i < 20000 && !std::filesystem::exists(temporary); ++i)
        usleep(100);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. Waiting for it
    // makes sure it has stopped writing before the file is read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    TQuelvarineGame reloaded;
    ASSERT_EQ(LoadGame(reloaded, folder.Engine("Game.qed"), u"", 2, false, nullptr, nullptr), 1);
    const std::string name = GameName(reloaded).ToUtf8();
    // Where the kill lands is chance. The name is "Saved" if no save had replaced the file yet and
    // "Edited" if one had; a mixture or an unreadable file is the failure.
    EXPECT_TRUE(name == "Saved" || name == "Edited") << name;
}

} // namespace
