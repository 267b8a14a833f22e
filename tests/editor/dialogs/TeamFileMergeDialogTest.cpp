// The team-file merge dialog on a master and a team file on disk: the overview's lists, a
// change on one side copied silently, changes on both sides resolved by keep all or import all,
// new objects imported, a deleted subtree deleted, the master saved exactly as the same edits
// made by hand would save it, the working folder left alone and the undo history empty
// afterwards; the question on differing revisions and the refusal of a file that is no team
// file; team files whose claims do not fit the split, that name files outside the project or
// that cannot be read, each refused with the master untouched; the game object's row and a
// text's conflict in the grid.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TeamProject.h"
#include "data/model/TTable.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/dialogs/DlgImportTeamFile.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "files/TextValue.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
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
        splitPath = FromOsPath(folder.Os("split.qed"));
        // The master at the split, opened from its file as the editor opens it.
        {
            TQuelvarineGame split;
            for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
                split.ClearTable(table);
            const TQelObjRef hall =
                Make(split, TableId::Scenes, split.GetGameObject(), XmlId::GameSceneLinks, u"hall");
            Make(split, TableId::Objects, hall, XmlId::SceneObjects, u"a");
            const TQelObjRef b = Make(split, TableId::Objects, hall, XmlId::SceneObjects, u"b");
            Make(split, TableId::Animations, b, XmlId::ObjectAnimations, u"swing");
            for (const char16_t* name : {u"v0", u"v1", u"v2"})
                Make(split, TableId::Values, TQelObjRef(), -1, name);
            ASSERT_TRUE(MakeMasterProject(split));
            NextRevision(split);
            ASSERT_TRUE(split.Save(splitPath, nullptr));
        }
        std::filesystem::copy_file(ToOsPath(splitPath), ToOsPath(masterPath));
        ASSERT_EQ(LoadGame(master, masterPath, u"", 2, false, nullptr, nullptr), 1);
        revision = master.GetRevision();

        // The team member's work.
        TQuelvarineGame team;
        ASSERT_EQ(LoadGame(team, masterPath, u"", 2, false, nullptr, nullptr), 1);
        MakeTeamProject(team);
        SetValue(team, u"v0", 10);
        SetValue(team, u"v1", 11);
        Rename(team, u"v2", u"team name");
        Make(team, TableId::Values, TQelObjRef(), -1, u"created").SetLastModified(revision);
        NewSubtree(team, revision);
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
    // A new object with a new child, in the scene's list.
    void NewSubtree(TQuelvarineGame& game, int32_t stamp) {
        const TQelObjRef c =
            Make(game, TableId::Objects, Named(game, u"hall", TableId::Scenes), XmlId::SceneObjects, u"c");
        c.SetLastModified(stamp);
        Make(game, TableId::Animations, c, XmlId::ObjectAnimations, u"wave").SetLastModified(stamp);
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
        EXPECT_EQ(dialog.GetNewObjects(), (std::vector<std::string>{"hall: c", "created"}));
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
    // The first line where the saved file differs from the expected one; empty when equal.
    static std::string FirstDifference(const std::string& saved, const std::string& expected) {
        if (saved == expected) return std::string();
        size_t at = 0;
        while (at < saved.size() && at < expected.size() && saved[at] == expected[at])
            ++at;
        const size_t line = saved.rfind('\n', at) == std::string::npos ? 0 : saved.rfind('\n', at) + 1;
        return "saved: " + saved.substr(line, saved.find('\n', at) - line) +
               "\nexpected: " + expected.substr(line, expected.find('\n', at) - line);
    }
    static std::string Bytes(const wxString& path) {
        std::ifstream in(ToOsPath(path), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The master as the merge should leave it, made by hand from the master at the split: the
    // team's change on one side, the choice on both sides, the new object, the subtree gone.
    // The merge takes values and names, not revision stamps: the silent copy keeps the stamp of
    // the split and the imported object starts unstamped, as every copy does.
    std::string Expected(bool importAll) {
        TQuelvarineGame expected;
        EXPECT_EQ(LoadGame(expected, splitPath, u"", 2, false, nullptr, nullptr), 1);
        Named(expected, u"v0", TableId::Values).SetInt(XmlId::ValueInt, 10, 0);
        SetValue(expected, u"v1", importAll ? 11 : 21);
        Rename(expected, u"v2", importAll ? u"team name" : u"master name");
        Named(expected, u"b", TableId::Objects).DeleteObject();
        Make(expected, TableId::Values, TQelObjRef(), -1, u"created").SetLastModified(-1);
        NewSubtree(expected, -1);
        const wxString path = FromOsPath(folder.Os("expected.qed"));
        EXPECT_TRUE(expected.Save(path, nullptr));
        return Bytes(path);
    }
    // The dialog shown in a window, as the main window shows it; its result lands in closedWith.
    DlgImportTeamFile* Open() {
        root.SetRect({0, 0, 1280, 1024});
        auto* dialog = new DlgImportTeamFile;
        dialog->ShowModal(&root, [this](int32_t result) { closedWith = result; });
        dialog->Start(master, masterPath, teamPath);
        return dialog;
    }
    // The team file loaded, changed and written back, as a crafted file would come.
    void RewriteTeamFile(const std::function<void(TQuelvarineGame&)>& change) {
        TQuelvarineGame team;
        ASSERT_EQ(LoadGame(team, teamPath, u"", 2, false, nullptr, nullptr), 1);
        change(team);
        ASSERT_TRUE(team.Save(teamPath, nullptr));
    }
    // The texts of the message box on top of the window.
    std::string MessageText(MessageDialog* message) {
        std::string text;
        for (Component* child : message->GetContent()->GetChildren())
            if (auto* label = dynamic_cast<Label*>(child)) text += label->GetText();
        return text;
    }

    TempFolder folder;
    char startFolder[4096] = {};
    wxString masterPath, teamPath, splitPath;
    TQuelvarineGame master;
    int32_t revision = 0;
    // After the master: the window's dialogs hold it.
    BaseContainer root;
    int32_t closedWith = -1;
};

TEST_F(TeamFileMergeDialog, ImportAllSavesTheMasterWithTheTeamsValues) {
    // v1 differs in its number (the int and its float mirror), v2 in its name alone.
    EXPECT_EQ(Merge(true), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(FirstDifference(Bytes(masterPath), Expected(true)), "");
    char now[4096] = {};
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_STREQ(now, startFolder);
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
    EXPECT_FALSE(master.IsModified());
}

TEST_F(TeamFileMergeDialog, KeepAllSavesTheMasterWithItsOwnValues) {
    EXPECT_EQ(Merge(false), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(FirstDifference(Bytes(masterPath), Expected(false)), "");
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
}

TEST_F(TeamFileMergeDialog, DifferingRevisionsAskFirst) {
    // The master handed out another team file since.
    NextRevision(master);
    ASSERT_TRUE(master.Save(masterPath, nullptr));
    master.SetModified(false);
    const std::string before = Bytes(masterPath);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        closedWith = -1;
        DlgImportTeamFile* dialog = Open();
        MessageDialog* question = nullptr;
        ASSERT_TRUE(
            Until([&] { return (question = dynamic_cast<MessageDialog*>(root.GetTopLayer())) != nullptr; }));
        EXPECT_EQ(question->GetTitle(), GetLanguageText("#TitleImportTeamFile"));
        // The team file's revision first, then the master's.
        const std::string text = MessageText(question);
        const size_t team = text.find(std::to_string(revision));
        EXPECT_NE(team, std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(master.GetRevision()), team + 1), std::string::npos) << text;
        question->Close(yes ? 1 : 0);
        if (yes) {
            EXPECT_TRUE(dialog->next->IsEnabled()) << "the overview";
            EXPECT_EQ(dialog->GetNewObjects(), (std::vector<std::string>{"hall: c", "created"}));
            EXPECT_EQ(closedWith, -1);
            dialog->Close(0);
        } else {
            EXPECT_EQ(closedWith, 0);
            EXPECT_TRUE(Named(master, u"b", TableId::Objects).IsSet());
        }
        EXPECT_EQ(Bytes(masterPath), before);
        EXPECT_FALSE(master.IsModified()) << "the lists' display names are never stored";
        EXPECT_EQ(GetCommandQueue()->Count(), 1) << "nothing merged yet";
    }
}

TEST_F(TeamFileMergeDialog, AFileThatIsNoTeamFileIsRefused) {
    // The master's own file in place of the team file.
    teamPath = splitPath;
    const std::string before = Bytes(masterPath);
    Open();
    MessageDialog* message = nullptr;
    ASSERT_TRUE(
        Until([&] { return (message = dynamic_cast<MessageDialog*>(root.GetTopLayer())) != nullptr; }));
    EXPECT_EQ(message->GetTitle(), GetLanguageText("#TitleImportTeamFileFailed"));
    EXPECT_EQ(MessageText(message), GetLanguageText("#MsgImportTeamFileNoSlave"));
    EXPECT_EQ(closedWith, 0);
    message->Close(1);
    EXPECT_EQ(Bytes(masterPath), before);
    EXPECT_EQ(GetCommandQueue()->Count(), 1);
    EXPECT_TRUE(Named(master, u"b", TableId::Objects).IsSet());
}

// A stranger's team file that claims more than the split handed out, names a file outside the
// project, or cannot be read: the merge stops with the reason before it changes the master, and
// the master's scene made after the split stays.
TEST_F(TeamFileMergeDialog, TeamFilesThatDoNotFitAreRefusedWithTheMasterUntouched) {
    Make(master, TableId::Scenes, master.GetGameObject(), XmlId::GameSceneLinks, u"later");
    ASSERT_TRUE(master.Save(masterPath, nullptr));
    master.SetModified(false);
    const std::string before = Bytes(masterPath);
    const int32_t scenes = master.GetTable(TableId::Scenes)->GetVersionedId();
    struct Case {
        const char* what;
        // None: bytes that are no project.
        std::function<void(TQuelvarineGame&)> craft;
        std::string message;
        std::string outside;
    };
    const Case cases[] = {
        {"a scene boundary past the split",
         [&](TQuelvarineGame& team) { team.GetTable(TableId::Scenes)->SetVersionedId(scenes + 5); },
         GetLanguageText("#MsgImportTeamFileClaims"), ""},
        {"a revision the master never had",
         [&](TQuelvarineGame& team) { team.SetRevision(master.GetRevision() + 1); },
         GetLanguageText("#MsgImportTeamFileClaims"), ""},
        {"music from outside the project",
         [](TQuelvarineGame& team) {
             const TQelObjRef hall = Named(team, u"hall", TableId::Scenes);
             hall.SetPath(XmlId::SceneBackgroundMusic, u"..\\..\\secret.ogg", 0);
             hall.SetLastModified(team.GetRevision());
         },
         "", "hall: " + ToShownPath(u"..\\..\\secret.ogg").ToUtf8()},
        {"a file that is no project", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string team = Bytes(teamPath);
        if (c.craft)
            RewriteTeamFile(c.craft);
        else
            std::ofstream(ToOsPath(teamPath), std::ios::binary) << "<QuelvarineAdventure";
        const std::string message = c.outside.empty() && c.message.empty()
                                        ? GetLanguageTextWith("#MsgImportTeamFileLoadFailed%s",
                                                              ToShownPath(teamPath).ToUtf8())
                                        : c.message;
        closedWith = -1;
        DlgImportTeamFile* dialog = Open();
        if (c.outside.empty()) {
            MessageDialog* refusal = nullptr;
            ASSERT_TRUE(
                Until([&] { return (refusal = dynamic_cast<MessageDialog*>(root.GetTopLayer())) != nullptr; }));
            EXPECT_EQ(refusal->GetTitle(), GetLanguageText("#TitleImportTeamFileFailed"));
            EXPECT_EQ(MessageText(refusal), message);
            EXPECT_EQ(closedWith, 0);
            refusal->Close(1);
        } else {
            ASSERT_TRUE(Until([&] { return dialog->cancel->IsEnabled(); }));
            EXPECT_EQ(dialog->GetOutsidePaths(), std::vector<std::string>{c.outside});
            EXPECT_EQ(dialog->status->GetText(), GetLanguageText("ImportTeamFileOutsideRefused"));
            EXPECT_FALSE(dialog->next->IsEnabled()) << "the merge goes no further";
            dialog->Close(0);
        }
        EXPECT_EQ(Bytes(masterPath), before);
        EXPECT_FALSE(master.IsModified());
        EXPECT_TRUE(Named(master, u"later", TableId::Scenes).IsSet());
        EXPECT_EQ(GetCommandQueue()->Count(), 1);
        std::ofstream(ToOsPath(teamPath), std::ios::binary) << team;
    }
}

// The game object changed on both sides is listed by its language text and shown without a
// name row; a text changed on both sides shows its texts in the grid, in the language the author
// works in, every language on hover, under the field's label.
TEST_F(TeamFileMergeDialog, TheGameObjectAndATextShowWhatChangedInTheirRows) {
    const TQelObjRef english = Make(master, TableId::Languages, master.GetGameObject(), XmlId::GameLanguages,
                                    u"English");
    const TQelObjRef german = Make(master, TableId::Languages, master.GetGameObject(), XmlId::GameLanguages,
                                   u"German");
    const TQelObjRef text = Make(master, TableId::Texts, Named(master, u"a", TableId::Objects), XmlId::ObjectName,
                                 u"t");
    const auto setText = [&](TQuelvarineGame& game, const char* english, const char* german) {
        const TQelObjRef t = Named(game, u"t", TableId::Texts);
        t.SetTextList(XmlId::TextTextLanguages,
                      {TextValue{TUtf8String(english), TUtf8String(), Named(game, u"English", TableId::Languages).GetId().id},
                       TextValue{TUtf8String(german), TUtf8String(), Named(game, u"German", TableId::Languages).GetId().id}},
                      0);
        t.SetLastModified(game.GetRevision());
        const TQelObjRef root = game.GetGameObject();
        root.SetString(XmlId::GameGameName, english, 0);
        root.SetName(TUtf8String(german));
        root.SetLastModified(game.GetRevision());
    };
    // A new split with the languages and the text, then the edits on both sides.
    ASSERT_TRUE(MakeMasterProject(master));
    NextRevision(master);
    ASSERT_TRUE(master.Save(masterPath, nullptr));
    {
        TQuelvarineGame team;
        ASSERT_EQ(LoadGame(team, masterPath, u"", 2, false, nullptr, nullptr), 1);
        MakeTeamProject(team);
        setText(team, "Hello team", "Hallo Team");
        ASSERT_TRUE(team.Save(teamPath, nullptr));
    }
    setText(master, "Hello master", "Hallo Meister");
    ASSERT_TRUE(master.Save(masterPath, nullptr));
    SetCurrentTextLanguage(german);

    DlgImportTeamFile* dialog = Open();
    ASSERT_TRUE(Until([&] { return dialog->next->IsEnabled(); }));
    const std::vector<std::string>& changed = dialog->GetChangedObjects();
    EXPECT_NE(std::find(changed.begin(), changed.end(), GetLanguageText("Game")), changed.end());
    std::map<std::string, std::vector<std::string>> grids;
    dialog->OnNext();
    for (int guard = 0; guard < 20 && !dialog->IsFinished(); ++guard) {
        ASSERT_TRUE(Until([&] { return dialog->IsFinished() || dialog->keepAll->IsEnabled(); }));
        if (dialog->IsFinished()) break;
        std::vector<std::string>& rows = grids[dialog->objectLabel->GetText()];
        for (int32_t r = 0; r < dialog->grid->GetRowCount(); ++r)
            rows.push_back(dialog->grid->GetCellText(r, 0) + "|" + dialog->grid->GetCellText(r, 1) + "|" +
                           dialog->grid->GetCellText(r, 2) + "|" + dialog->grid->GetCellTooltip(r, 2));
        dialog->OnImportAll();
        dialog->OnNext();
    }
    ASSERT_TRUE(Until([&] { return dialog->IsFinished(); }));
    const std::string name = GetFieldLabelText(XmlId::GameGameName).ToUtf8();
    EXPECT_EQ(grids[GetLanguageText("Game")], (std::vector<std::string>{name + "|Hello master|Hello team|"}))
        << "no name row for the game";
    const std::string label = GetFieldLabelText(XmlId::TextTextLanguages).ToUtf8();
    EXPECT_EQ(grids[TeamFileDisplayName(text).ToUtf8()],
              (std::vector<std::string>{label + "|Hallo Meister|Hallo Team|English: Hello team\nGerman: Hallo Team"}));
    EXPECT_EQ(english.GetId().table, TableId::Languages);
    SetCurrentTextLanguage(TQelObjRef());
    dialog->Close(1);
}

} // namespace
