// The dialog, video, savegame and running-game parts.
#include "tests/runtime/actionparts/ActionPartsFixture.h"

namespace {

// Checks the parts that reach beyond their own action: savegames, video, dialogs, language,
// quitting and resetting. Most checks come down to whether a part ends its run, holds it or lets
// it go on in the same step, which the marker shows. Saves, deletions and videos reach operations
// at once, whereas a valid load is queued and appears in the output of the next Frame.
TEST_F(ActionPartsTest, SaveWithoutContinuationEndsTheRunAndWithItSavesThePosition) {
    std::vector<std::string> seen;
    TGAction* run = nullptr;
    operations.onSave = [&] {
        seen.push_back(std::to_string(run->GetInt(XmlId::ActionActionPartIndex)) + (run->finished ? " finished" : ""));
    };
    // The callback reads run while the save is happening, so the run must be assigned before the
    // step. Run would return it too late, with the pointer still null inside onSave.
    run = StartAction(Program({{LoadSaveGame, 1, {}, 0}, Mark(1)}));
    Step();
    EXPECT_EQ(operations.calls, std::vector<std::string>{"save -1"});
    EXPECT_EQ(seen, std::vector<std::string>{"0 finished"});
    EXPECT_TRUE(run->finished);
    EXPECT_EQ(Marked(), 0);

    seen.clear();
    // alt 1 lets the program continue. The index has already moved from 0 to 1 when the save
    // happens, so a restored run would go on after the saving part and not save again.
    run = StartAction(Program({{LoadSaveGame, 1, {}, 1}, Mark(1)}));
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"1"}); // saved past the saving part, parts remain
    EXPECT_EQ(Marked(), 1);

    seen.clear();
    run = StartAction(Program({Mark(1), {LoadSaveGame, 1, {}, 1}}));
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"2 finished"}); // nothing after it: the save leaves it out
}

TEST_F(ActionPartsTest, BookmarksUseSlotsUpTo99AndLoadingEndsTheRun) {
    TGAction* saved = Run({{LoadSaveBookmark, 1, {}, 99, {}, 0}, Mark(1)});
    EXPECT_EQ(operations.calls, std::vector<std::string>{"save 99"});
    EXPECT_EQ(Marked(), 1); // a bookmark save goes on
    EXPECT_TRUE(saved->finished); // ... to its end

    operations.calls.clear();
    // Slot 100 is beyond the limit for both directions. Nothing is saved, and the run still ends
    // before its mark, so the marker keeps the 1 from the first run.
    TGAction* invalid = Run({{LoadSaveBookmark, 1, {}, 100}, {LoadSaveBookmark, 0, {}, 100}, Mark(1)});
    EXPECT_TRUE(operations.calls.empty());
    EXPECT_TRUE(invalid->finished);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Only(Frame(), "LoadSavegame").size(), 0u); // no load was queued either

    // The run ends at the load, so its mark is not reached. The load itself comes with the
    // following Frame.
    Run({{LoadSaveBookmark, 0, {}, 5}, Mark(1)});
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Count(Frame(), "LoadSavegame 5"), 1);
}

TEST_F(ActionPartsTest, SavegameSlotsOfDeleteAndExistenceTests) {
    // number 0 ignores the slot in alt and deletes -1, while number 1 deletes the given slot 4.
    Run({{DeleteSavegame, 0, {}, 4}, {DeleteSavegame, 1, {}, 4}});
    EXPECT_EQ(operations.calls, (std::vector<std::string>{"delete -1", "delete 4"}));

    // The expected results of modes 0, 1 and 2 fit the slots -1, -2 and -3 in turn, whatever alt
    // says. Mode 3 asks for the slot in alt, and mode 4 succeeds for slot 9, which is missing from
    // this map.
    operations.existing = {{-1, true}, {-2, false}, {-3, true}, {8, true}};
    struct Case {
        int32_t mode, slot;
        bool entered;
    } cases[] = {{0, 0, true}, {1, 0, false}, {2, 0, true}, {3, 8, true}, {3, 9, false}, {4, 9, true}};
    for (const Case& k : cases) {
        const int32_t before = Marked();
        Run({{IfSavegameExists, k.mode, {}, k.slot}, Mark(1), {Endif}});
        EXPECT_EQ(Marked() - before, k.entered ? 1 : 0) << k.mode << " " << k.slot;
    }
}

TEST_F(ActionPartsTest, VideoModeFollowsTheNextPartAndThePartWaitsForTheVideo) {
    TQelObjRef hall = New(TableId::Scenes, "Hall");
    // number becomes the skippable flag. The scene change that follows makes the mode 3, while the
    // mark after the second video makes it 1.
    Run({{PlayVideo, 1, {}, 0, {}, 0, "intro.ogv"}, {ShowScene, 0, hall}});
    Run({{PlayVideo, 0, {}, 0, {}, 0, "b.ogv"}, Mark(1)});
    ASSERT_EQ(operations.calls.size(), 1u); // the second waits while the first plays
    EXPECT_EQ(operations.calls[0], "video intro.ogv 1 3");
    operations.videoPlaying = false;
    // One step moves both runs: the first goes on to its scene change, and the second finds no
    // video playing and starts its own, then waits at it.
    Step();
    EXPECT_EQ(control.GetCurrentScene(), hall);
    ASSERT_EQ(operations.calls.size(), 2u);
    EXPECT_EQ(operations.calls[1], "video b.ogv 0 1");
    EXPECT_EQ(Marked(), 0);
    operations.videoPlaying = false;
    Step();
    EXPECT_EQ(Marked(), 1);

    Run({{PlayVideo, 0, {}, 0, {}, 0, "c.ogv"}, Mark(1)}, true);
    EXPECT_EQ(operations.calls.size(), 2u); // skipping plays nothing
    EXPECT_EQ(Marked(), 2);
}

TEST_F(ActionPartsTest, StopDialogKeepsTheDialogsOwnActionFromStartingItAgain) {
    TQelObjRef talk = New(TableId::Dialogs, "talk");
    TQelObjRef other = New(TableId::Dialogs, "other");
    TQelObjRef dialogAction = Program({{StopDialog}, {StartDialog, 0, other}});
    // The link marks this action as the dialog's own. After StopDialog, the StartDialog later in
    // the same run is ignored, so no dialog is running once the step is over.
    game.GetGameObject().StoreLink(XmlId::GameDialogAction, dialogAction, false, false);
    Run({{StartDialog, 0, talk}});
    EXPECT_EQ(control.GetRunningDialog(), talk);
    TGAction* run = StartAction(dialogAction);
    Step();
    EXPECT_TRUE(run->dialogStopped);
    EXPECT_TRUE(control.GetRunningDialog().IsEmpty());

    Run({{StartDialog, 0, other}}); // any other run still starts dialogs
    EXPECT_EQ(control.GetRunningDialog(), other);
}

TEST_F(ActionPartsTest, LanguageQuitAndResetStartingTheLinkedAction) {
    TQelObjRef german = New(TableId::Languages, "Deutsch");
    TQelObjRef start = Program({Mark(5)});
    Run({{ChangeLanguage, 0, german}, {QuitGame}});
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameStandardLanguage), german);
    EXPECT_TRUE(control.IsQuitRequested());

    // The reset ends its own run before the mark, withdraws the quit request and starts the linked
    // action. That action does its first step with the next Step, so the marker reads 5 and not 6.
    TGAction* run = Run({{ResetGame, 0, start}, Mark(1)});
    EXPECT_TRUE(run->finished);
    EXPECT_FALSE(control.IsQuitRequested());
    EXPECT_TRUE(IsActionRunning(start));
    Step();
    EXPECT_EQ(Marked(), 5);
}

} // namespace
