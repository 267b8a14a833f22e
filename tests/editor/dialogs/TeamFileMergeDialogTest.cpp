// The team-file merge dialog on a master and a team file on disk: the overview's lists, a
// change on one side copied silently, changes on both sides resolved by keep all or import all,
// new objects imported, a deleted subtree deleted, the master saved, the working folder left
// alone and the undo history empty afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TeamProject.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/dialogs/DlgImportTeamFile.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/widgets/Button.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"
#include "tests/platform/TempFolder.h"

namespace {

// An entry of the undo history that the merge must drop.
class RecordedEdit : public TCommand {
public:
    bool IsUndoable() const override { return true; }
    bool Run() override { return true; }
    bool Execute() override { return true; }
    bool Undo() override { return true; }
};

class TeamFileMergeDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        masterPath = FromOsPath(folder.Os("master.qed"));
        teamPath = FromOsPath(folder.Os("team.qed"));
        // The master at the split.
        for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
            master.ClearTable(table);
        const TQelObjRef hall = Make(master, TableId::Scenes, master.GetGameObject(), XmlId::GameSceneLinks, u"hall");
        Make(master, TableId::Objects, hall, XmlId::SceneObjects, u"a");
        const TQelObjRef b = Make(master, TableId::Objects, hall, XmlId::SceneObjects, u"b");
        Make(master, TableId::Animations, b, XmlId::ObjectAnimations, u"swing");
        for (const char16_t* name : {u"v0", u"v1", u"v2"})
            Make(master, TableId::Values, TQelObjRef(), -1, name);
        ASSERT_TRUE(MakeMasterProject(master));
        NextRevision(master);
        ASSERT_TRUE(master.Save(masterPath, nullptr));
        revision = master.GetRevision();

        // The team member's work.
        TQuelvarineGame team;
        ASSERT_EQ(LoadGame(team, masterPath, u"", 2, false, nullptr, nullptr), 1);
        MakeTeamProject(team);
        SetValue(team, u"v0", 10);
        SetValue(team, u"v1", 11);
        Rename(team, u"v2", u"team name");
        Make(team, TableId::Values, TQelObjRef(), -1, u"created").SetLastModified(revision);
        Named(team, u"b", TableId::Objects).DeleteObject();
        ASSERT_TRUE(team.Save(teamPath, nullptr));

        // Meanwhile in the master.
        SetValue(master, u"v1", 21);
        Rename(master, u"v2", u"master name");
        InitCommandSystem(&master, u"", u"");
        GetCommandQueue()->Push(new RecordedEdit);
        ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
    }
    void TearDown() override { ShutdownCommandSystem(); }

    TQelObjRef Make(TQuelvarineGame& game, int32_t table, const TQelObjRef& parent, int32_t field,
                    const char16_t* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        object.SetLastModified(0);
        return object;
    }
    static TQelObjRef Named(TQuelvarineGame& game, const char16_t* name, int32_t table) {
        TQelObjRef object;
        game.FindObjectByName(name, table, object);
        return object;
    }
    void SetValue(TQuelvarineGame& game, const char16_t* name, int32_t value) {
        const TQelObjRef object = Named(game, name, TableId::Values);
        object.SetInt(XmlId::ValueInt, value, 0);
        object.SetLastModified(revision);
    }
    void Rename(TQuelvarineGame& game, const char16_t* from, const char16_t* to) {
        const TQelObjRef object = Named(game, from, TableId::Values);
        object.SetName(TUtf8String(to));
        object.SetLastModified(revision);
    }
    // Delivers the workers' events until the condition holds, at most 20 s.
    bool Until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            ProcessPostedEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // The whole merge, each conflict answered by the choice; the conflicts' row counts.
    std::vector<int32_t> Merge(bool importAll) {
        DlgImportTeamFile dialog;
        dialog.Start(master, masterPath, teamPath);
        EXPECT_TRUE(Until([&] { return dialog.next->IsEnabled(); }));
        EXPECT_EQ(dialog.GetNewObjects(), std::vector<std::string>{"created"});
        EXPECT_EQ(dialog.GetDeletedObjects().size(), 1u) << "the subtree once, by its top";
        EXPECT_EQ(dialog.GetChangedObjects().size(), 3u);
        std::vector<int32_t> conflicts;
        dialog.OnNext();
        for (int guard = 0; guard < 20 && !dialog.IsFinished(); ++guard) {
            EXPECT_TRUE(Until([&] { return dialog.IsFinished() || dialog.keepAll->IsEnabled(); }));
            if (dialog.IsFinished()) break;
            conflicts.push_back(dialog.grid->GetRowCount());
            importAll ? dialog.OnImportAll() : dialog.OnKeepAll();
            dialog.OnNext();
        }
        EXPECT_TRUE(dialog.IsFinished());
        EXPECT_EQ(dialog.next->GetLabel(), "Close");
        return conflicts;
    }
    // The saved master, read back.
    int32_t SavedValue(const char16_t* name) {
        TQuelvarineGame saved;
        EXPECT_EQ(LoadGame(saved, masterPath, u"", 2, false, nullptr, nullptr), 1);
        return Named(saved, name, TableId::Values).GetInt(XmlId::ValueInt);
    }
    bool SavedHas(const char16_t* name, int32_t table) {
        TQuelvarineGame saved;
        EXPECT_EQ(LoadGame(saved, masterPath, u"", 2, false, nullptr, nullptr), 1);
        return Named(saved, name, table).IsSet();
    }

    TempFolder folder;
    char startFolder[4096] = {};
    wxString masterPath, teamPath;
    TQuelvarineGame master;
    int32_t revision = 0;
};

TEST_F(TeamFileMergeDialog, ImportAllTakesTheTeamsValuesAndSavesTheMaster) {
    // v1 differs in its number (the int and its float mirror), v2 in its name alone.
    EXPECT_EQ(Merge(true), (std::vector<int32_t>{2, 1}));
    char now[4096] = {};
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_STREQ(now, startFolder);
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
    EXPECT_FALSE(master.IsModified());
    EXPECT_EQ(SavedValue(u"v0"), 10) << "changed on one side: copied";
    EXPECT_EQ(SavedValue(u"v1"), 11);
    EXPECT_TRUE(SavedHas(u"team name", TableId::Values));
    EXPECT_TRUE(SavedHas(u"created", TableId::Values));
    EXPECT_FALSE(SavedHas(u"b", TableId::Objects));
    EXPECT_FALSE(SavedHas(u"swing", TableId::Animations));
    EXPECT_TRUE(SavedHas(u"a", TableId::Objects));
}

TEST_F(TeamFileMergeDialog, KeepAllKeepsTheMastersValues) {
    EXPECT_EQ(Merge(false), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(SavedValue(u"v0"), 10);
    EXPECT_EQ(SavedValue(u"v1"), 21);
    EXPECT_TRUE(SavedHas(u"master name", TableId::Values));
    EXPECT_TRUE(SavedHas(u"created", TableId::Values));
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
}

} // namespace
