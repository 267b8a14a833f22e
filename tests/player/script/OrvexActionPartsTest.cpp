// The player's Orvex action parts over a small game: functions and conditions by part, a body
// that waits is a task held until its coroutine ends, and a task released early (its run stopped
// or destroyed) leaves no waiting coroutine and no live script object.
#include <gtest/gtest.h>

#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/TPlayerOrvexActionParts.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TGAction.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "tests/player/script/OrvexGameUnits.h"

namespace {

// Builds one action with three parts: a body that runs straight through, one that waits in a
// Delay, and one without a body. Each test ends with TearDown's checks, so it must leave no task,
// pending delay or extra script object behind.
class OrvexActionParts : public testing::Test {
protected:
    void SetUp() override {
        InstallOrvexPlayerNatives();
        RegisterBuiltinLibrary(game);
        action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
        action.SetName(TUtf8String("Walk"));
        Container(game.GetGameObject(), XmlId::GameBlockContainers, "-p", "class Steps { static int n; }");
        plain = Body("Steps.n = Steps.n + 1;");
        waiting = Body("Steps.n = 10; Delay(100); Steps.n = 20;");
        // Every body has to be in containers by now, since this call compiles just what Container
        // has gathered. The part made next has no source and so needs no compiling.
        CompileGameScripts(containers);
        none = Body("");
        // Counted after compiling, so objects that the loaded scripts hold themselves are part of
        // the baseline. TearDown therefore compares before it unloads the scripts.
        live = LiveScriptObjects();
        TOrvexActionParts::Install(&parts);
    }
    void TearDown() override {
        // parts is a member of the fixture, so the installed pointer has to be cleared before the
        // fixture is destroyed.
        TOrvexActionParts::Install(nullptr);
        EXPECT_EQ(parts.LiveTasks(), 0);
        EXPECT_EQ(PendingScriptDelays(), 0);
        EXPECT_EQ(LiveScriptObjects(), live);
        UnloadGameScripts();
        ReleaseBuiltinLibraryProject();
    }

    // Returns the id of the new part, which is how the tests name a body to parts. An empty source
    // leaves the part without a block container.
    int32_t Body(const std::string& source) {
        const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, ExecOrvexCommand, 0);
        if (!source.empty()) Container(part, XmlId::ActionPartLink, "-b", source);
        return part.GetId().id;
    }
    void Container(const TQelObjRef& parent, int32_t field, const char* mode, const std::string& source) {
        const TQelObjRef container = game.CreateObject(TableId::BlockContainers, parent, field, false);
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(OrvexGameUnit(mode, source)), 0);
        containers.push_back(container);
    }
    TQuelvarineGame game;
    TQelObjRef action;
    std::vector<TQelObjRef> containers;
    TPlayerOrvexActionParts parts;
    int32_t plain = 0, waiting = 0, none = 0;
    int64_t live = 0;
};

TEST_F(OrvexActionParts, PartsAreFoundByKind) {
    // The Delay in the body makes the difference: plain has none and is a Function, waiting has
    // one and is a TaskFunction.
    EXPECT_EQ(parts.FindPartFunction(plain), TOrvexActionParts::Kind::Function);
    EXPECT_EQ(parts.FindPartFunction(waiting), TOrvexActionParts::Kind::TaskFunction);
    EXPECT_EQ(parts.FindPartFunction(none), TOrvexActionParts::Kind::None);
    // 0 stands for no task, which is why the other tests assert a nonzero result from StartTask.
    EXPECT_EQ(parts.StartTask(none), 0);
}

TEST_F(OrvexActionParts, ATaskHoldsItsPartUntilItsCoroutineEnds) {
    const int32_t task = parts.StartTask(waiting);
    ASSERT_NE(task, 0);
    EXPECT_TRUE(parts.StepTask(task));
    // The body waits for 100. After the first 60 it is still waiting and StepTask gives true; the
    // second 60 makes 120, the body runs to its end and StepTask gives false.
    RunScriptDelays(60);
    EXPECT_TRUE(parts.StepTask(task));
    RunScriptDelays(60);
    EXPECT_FALSE(parts.StepTask(task));
    // A task that has ended is still released by its holder; TearDown expects no live tasks.
    parts.ReleaseTask(task);
}

TEST_F(OrvexActionParts, ATaskReleasedEarlyNeverResumes) {
    const int32_t task = parts.StartTask(waiting);
    ASSERT_NE(task, 0);
    parts.ReleaseTask(task);
    // The pending delay is gone at once, without any time being run, so nothing is left that could
    // wake the body.
    EXPECT_EQ(PendingScriptDelays(), 0);
    EXPECT_FALSE(parts.StepTask(task));
    parts.ReleaseTask(task); // a second release does nothing
}

// Stopped, or all runs dropped as the game control goes: the waiting coroutine goes with the run.
TEST_F(OrvexActionParts, AStoppedOrDroppedRunReleasesItsTask) {
    for (const bool stopped : {true, false}) {
        TGAction* run = StartAction(action);
        ASSERT_NE(run, nullptr);
        // The run takes over the task through this field. The test does not call ReleaseTask
        // itself, so the count can fall to 0 only through the end of the run.
        run->scriptTask = parts.StartTask(waiting);
        ASSERT_NE(run->scriptTask, 0);
        EXPECT_EQ(parts.LiveTasks(), 1);
        if (stopped) {
            // The stopped run is checked only after RemoveFinishedActions has cleared it away,
            // while DestroyAllActions below needs no second step.
            StopAction(action, true);
            RemoveFinishedActions();
        } else {
            DestroyAllActions();
        }
        EXPECT_EQ(parts.LiveTasks(), 0) << stopped;
        EXPECT_EQ(PendingScriptDelays(), 0) << stopped;
    }
}

} // namespace
