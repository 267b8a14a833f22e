// The running-action list: one run per source, runs started during a pass, removal of
// finished runs, menu suspension, cutscene skipping, savegame state and the listing.
#include "tests/runtime/actions/ActionTestFixture.h"

#include "data/model/TQuelvarineObject.h"
#include "runtime/actions/RuntimeTrace.h"
#include "tests/platform/LogRecorder.h"

namespace {

using RunningActionsTest = ActionTest;

// Builds a SetValue part whose number n appears in FakeCommands::log when the part executes, so
// the log reads as the order in which the parts ran.
PartSpec RunningActionsR(int32_t n) {
    return {SetValue, n};
}

// Starting an action lists a run but executes nothing: the part index stays -1 until the first
// UpdateActions. That pass runs part 0 and stops in the pause, which is part 1. A second start of
// the same source hands back the existing run and leaves its index at 1 instead of beginning
// again.
TEST_F(RunningActionsTest, OneRunPerSourceAndRefusedStarts) {
    const TQelObjRef action = Action("a", {RunningActionsR(1), {MakePause, 100}, RunningActionsR(2)});
    TGAction* run = StartAction(action);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetName(), TUtf8String("a"));
    EXPECT_EQ(run->GetInt(XmlId::ActionActionPartIndex), -1);
    EXPECT_EQ(run->GetLink(XmlId::ActionSavedObject), action);
    UpdateActions(10, false);
    EXPECT_EQ(StartAction(action), run);
    EXPECT_EQ(run->GetInt(XmlId::ActionActionPartIndex), 1);
    EXPECT_EQ(GetRunningActions().size(), 1u);
    EXPECT_TRUE(IsActionRunning(action));
    EXPECT_EQ(GetActiveActionOf(action), *run);
    EXPECT_EQ(FindActiveActionById(run->GetId().id), *run);
    EXPECT_EQ(FindActiveActionByName("a"), *run);

    // An empty reference and a disabled action are both refused with a null result. A refusal must
    // leave no active object behind: the count of 1 below is still the run of "a".
    EXPECT_EQ(StartAction(TQelObjRef()), nullptr);
    EXPECT_EQ(FindRunningAction(TQelObjRef()), nullptr);
    const TQelObjRef disabled = Action("off", {RunningActionsR(1)});
    disabled.SetBool(XmlId::ActionDisabled, true, 2);
    EXPECT_EQ(StartAction(disabled), nullptr);
    EXPECT_EQ(ActiveObjectCount(), 1);
}

TEST_F(RunningActionsTest, RunsStartedDuringThePassStepInTheSamePass) {
    // Created first because the CallScript part of "first" links to it.
    const TQelObjRef second = Action("second", {RunningActionsR(2)});
    StartAction(
        Action("first", {RunningActionsR(1), {CallScript, 0, false, false, second}, RunningActionsR(3)}));
    UpdateActions(10, false);
    // The called action is queued behind its caller rather than nested in it, which would give 1,
    // 2, 3. It still gets its turn in this pass, since a single UpdateActions call produced the 2.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(services.sections, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RunningActionsTest, FinishedRunsGoAfterTheirStepNeverDuringIt) {
    // The value 9 stands behind ExitAction, so a 9 in the log would mean that the run went on
    // after stopping itself.
    const TQelObjRef first = Action("first", {RunningActionsR(1), {ExitAction}, RunningActionsR(9)});
    const TQelObjRef second = Action("second", {{MakePause, 100}});
    TGAction* stopping = StartAction(first);
    TGAction* waiting = StartAction(second);
    UpdateActions(10, false);
    // The run stopped itself and asked for removal while executing: it is still listed.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{1, -1}));
    ASSERT_EQ(GetRunningActions().size(), 2u);
    EXPECT_TRUE(stopping->finished);
    EXPECT_EQ(ActiveObjectCount(), 2);
    // Removal is a separate call after the pass. It drops the finished run together with its
    // active object, while the pointer to the other run stays valid. Treat `stopping` as gone from
    // here on.
    RemoveFinishedActions();
    ASSERT_EQ(GetRunningActions().size(), 1u);
    EXPECT_EQ(ActiveObjectCount(), 1);
    EXPECT_EQ(FindRunningAction(second), waiting);
    EXPECT_EQ(FindRunningAction(first), nullptr);
    EXPECT_FALSE(IsActionRunning(first));
    // A finished action starts afresh after its removal.
    TGAction* again = StartAction(first);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt(XmlId::ActionActionPartIndex), -1);
}

// A run can be stopped through its source action or through its active object. Stopping marks the
// run instead of deleting it, which is why runB can still be read afterwards. The pass that
// follows executes neither pause and leaves the log empty.
TEST_F(RunningActionsTest, StopActionBySourceOrActiveObject) {
    SetTraceFlags(kTraceActions);
    LogRecorder log(LOG_INFO);
    const TQelObjRef a = Action("a", {{MakePause, 100}});
    const TQelObjRef b = Action("b", {{MakePause, 100}});
    StartAction(a);
    TGAction* runB = StartAction(b);
    StopAction(*runB, false);
    EXPECT_TRUE(runB->finished && runB->suspended);
    StopAction(a, true);
    // The repeated stop finds "a" no longer running and is reported instead of failing. That
    // report is the last line recorded.
    StopAction(a, true);
    UpdateActions(10, false);
    EXPECT_TRUE(FakeCommands::log.empty());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Action was not stopped because it is not running: \"a\""),
              std::string::npos);
    SetTraceFlags(0);
}

TEST_F(RunningActionsTest, MenusSuspendRunsExceptThoseWaitingForTheSceneChange) {
    TGAction* plain = StartAction(Action("plain", {{MakePause, 100}, RunningActionsR(1)}));
    TGAction* changing = StartAction(Action("changing", {{MakePause, 100}, RunningActionsR(2)}));
    UpdateActions(10, false);
    // Set after the first pass, when both runs already sit in their pauses, so that this flag is
    // what makes the menu treat them differently.
    changing->waitsForSceneChange = true;
    SuspendActionsForMenu();
    EXPECT_TRUE(plain->suspended);
    EXPECT_FALSE(changing->suspended);
    FakeCommands::log.clear();
    UpdateActions(200, false);
    // The 200 ms end the 100 ms pause of "changing", which logs -1 for the pause part and then 2.
    // "plain" adds nothing while it is suspended.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{-1, 2}));
    ContinueActionsAfterMenu();
    EXPECT_FALSE(plain->suspended);
    UpdateActions(200, false);
    // The log was not cleared in between, so the first two entries are the earlier ones. The new
    // -1 and 1 come from "plain", which goes on in the part where it was held.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{-1, 2, -1, 1}));
}

TEST_F(RunningActionsTest, SkippingACutsceneRunsItToTheEndAndRestoresThePlayersView) {
    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    hero.SetName("hero");
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    hall.SetName("hall");
    TQelObjRef smoke = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    smoke.SetName("smoke");
    // The player's character and scene as the services report them when the cutscene begins. The
    // skip has to bring them back, seen below as "character hero hall".
    services.character = hero;
    services.scene = hall;
    TQelObjRef action = Action("intro", {{ShowHideAnimation, 1, false, false, smoke},
                                         {BeginEndCutscene, 0},
                                         {ShowHideAnimation, 0, false, false, smoke},
                                         {PlaySound},
                                         {MakePause, 5000},
                                         RunningActionsR(1),
                                         {MakePause, 5000},
                                         RunningActionsR(2)});
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 0, parts);
    // Index 3 is the PlaySound part: 0 and 2 are the ShowHideAnimation parts and 1 begins the
    // cutscene.
    parts[3].SetPath(XmlId::ActionPartPath, u"sounds\\boom.ogg", 2);
    TGAction* run = StartAction(action);
    // Both commands are replaced by the recorder before the first pass executes them, so the list
    // of service calls below holds what the skip does and not what the parts did.
    RegisterActionCommand(ShowHideAnimation, FakeCommands::Record);
    RegisterActionCommand(PlaySound, FakeCommands::Record);
    UpdateActions(10, false);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCutsceneAction), *run);
    EXPECT_TRUE(game.GetGameObject().GetBool(XmlId::GameHideCursor));
    // The run now waits in the first 5000 ms pause. Clearing drops the entries of the parts before
    // it.
    FakeCommands::log.clear();

    SkipCutsceneAction();
    // Neither pause is waited for: the one call passes through both 5000 ms parts and still
    // executes the values 1 and 2.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{-1, 1, -1, 2}));
    EXPECT_TRUE(run->finished);
    // Only the parts from the cutscene's beginning up to the current one are taken back.
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"hide smoke", "sound sounds\\boom.ogg", "walks", "scroll",
                                        "interaction", "character hero hall", "pending"}));
    EXPECT_TRUE(game.GetGameObject().GetLink(XmlId::GameCutsceneAction).IsEmpty());
    EXPECT_FALSE(game.GetGameObject().GetBool(XmlId::GameHideCursor));
}

// The action has no part that ends its cutscene. When the run finishes, the cutscene link and the
// hidden cursor must be reset without one, or the player would be left without a cursor.
TEST_F(RunningActionsTest, ARunThatEndsInsideItsCutsceneShowsCursorAndInterfacesAgain) {
    LogRecorder log(LOG_INFO);
    TGAction* run = StartAction(Action("scene", {{BeginEndCutscene, 0}, RunningActionsR(1)}));
    UpdateActions(10, false);
    EXPECT_TRUE(run->finished);
    EXPECT_TRUE(game.GetGameObject().GetLink(XmlId::GameCutsceneAction).IsEmpty());
    EXPECT_FALSE(game.GetGameObject().GetBool(XmlId::GameHideCursor));
    bool reported = false;
    for (const std::string& line : log.Lines())
        reported |= line.find("A cutscene was started in action \"scene\"") != std::string::npos;
    EXPECT_TRUE(reported);
}

// Saving writes the elapsed pause of a suspended run into its active object, and loading builds
// new runs from those objects: 300 ms go in through ActionPauseTime and come out as elapsedPause.
TEST_F(RunningActionsTest, SavegameStateAndReload) {
    const TQelObjRef pausing = Action("pausing", {{MakePause, 1000}});
    const TQelObjRef done = Action("done", {RunningActionsR(1)});
    TGAction* waiting = StartAction(pausing);
    TGAction* finished = StartAction(done);
    UpdateActions(300, false);
    waiting->SetBool(XmlId::ActionTimerStarted, true, 2);
    // A marker that differs from the 300 ms really elapsed, so it shows whether
    // PrepareActionsForSave wrote the field.
    waiting->SetInt(XmlId::ActionPauseTime, 40, 2);
    PrepareActionsForSave();
    EXPECT_EQ(waiting->GetInt(XmlId::ActionPauseTime), 40); // running: the last stored value stays
    SuspendActionsForMenu();
    PrepareActionsForSave();
    EXPECT_EQ(waiting->GetInt(XmlId::ActionPauseTime), 300);
    EXPECT_TRUE(finished->Get()->IsTemporary());
    EXPECT_FALSE(waiting->Get()->IsTemporary());

    // An active object without its source action is reported and left alone.
    TQelObjRef orphan = game.CreateActiveObject(TableId::ActiveActions, TQelObjRef());
    orphan.SetName("orphan");
    // So is one that a savegame linked to an object of another table.
    TQelObjRef foreign = game.CreateActiveObject(TableId::ActiveActions, TQelObjRef());
    foreign.SetName("foreign");
    foreign.StoreLink(XmlId::ActionSavedObject, game.CreateObject(TableId::Objects, TQelObjRef(), -1, false),
                      false, false);
    SetTraceFlags(kTraceActions);
    // Recording starts here, so the exact count of two below covers just what loading reports, in
    // the order in which the two objects were created.
    LogRecorder log(LOG_WARNING);
    LoadRunningActions(game);
    SetTraceFlags(0);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("Failed to load action: \"orphan\""), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("Failed to load action: \"foreign\""), std::string::npos);
    // The two old runs are finished; the reloaded ones take their place.
    RemoveFinishedActions();
    ASSERT_EQ(GetRunningActions().size(), 2u);
    TGAction* reloaded = FindRunningAction(pausing);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->elapsedPause, 300);
    // The run was suspended when its state was stored, but the new one must not inherit that, or
    // it would wait for a menu to close.
    EXPECT_FALSE(reloaded->suspended);
}

TEST_F(RunningActionsTest, ListingNamesTheCurrentPart) {
    std::vector<wxString> lines;
    ListRunningActions(lines);
    EXPECT_EQ(lines, std::vector<wxString>{u"No actions running"});
    TGAction* run = StartAction(Action("talk", {RunningActionsR(1), {MakePause, 100}}));
    UpdateActions(10, false);
    lines.clear();
    ListRunningActions(lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], wxString(u"Running Actions:"));
    EXPECT_EQ(lines[1].ToUtf8(), "Action \"talk\" (active id: " + std::to_string(run->GetId().id) +
                                     ", data id: " + std::to_string(run->GetSourceAction().GetId().id) + ")");
    // The stored part index counts from 0 and the listing from 1: after the first part the run
    // waits at index 1, shown as 2 of 2.
    EXPECT_NE(lines[2].ToUtf8().find("nr: 2/2)"), std::string::npos) << lines[2].ToUtf8();
    EXPECT_TRUE(lines[3].empty());
}

// The kinds 0 to 14 index the table of expected codes. Kinds may share a code, such as 3 and 4,
// which both give 1. Kind 14 gives 0, as 0, 1, 6 and 7 do.
TEST(MouseEventInteractionCodeTest, MapsEveryKind) {
    const int32_t expected[] = {0, 0, 3, 1, 1, 4, 0, 0, 2, 2, 7, 7, 8, 9, 0};
    for (int32_t kind = 0; kind < 15; ++kind)
        EXPECT_EQ(MouseEventInteractionCode(kind), expected[kind]) << kind;
}

} // namespace
