// The flow, value and condition cases of the interpreter run on real parts.
#include "tests/runtime/actions/ActionTestFixture.h"

#include <climits>

#include "data/game/TTextRef.h"
#include "platform/ProjectRandom.h"
#include "runtime/actions/FlowValueCommands.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Carries more fields than PartSpec, because the real cases also read the alternative number and
// link and the text. The trailing defaults let a test write just the fields up to the last one it
// needs.
struct Part {
    Part(int32_t c, int32_t n = 0, TQelObjRef l = {}, int32_t a = 0, TQelObjRef al = {}, int32_t a2 = 0,
         const char* t = "")
        : command(c), number(n), link(l), alt(a), altLink(al), alt2(a2), text(t) {}
    int32_t command;
    int32_t number;     // ActionPartInt
    TQelObjRef link;    // ActionPartLink
    int32_t alt;        // ActionPartAltInt
    TQelObjRef altLink; // ActionPartAltLink
    int32_t alt2;       // ActionPartAltInt2
    // Not owned. The text must live until Program has stored it in the project, which string
    // literals do.
    const char* text;   // ActionPartString
};

class FlowValueCommandsTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Must follow the base SetUp, which installs the fakes. The real cases then take over the
        // commands they share, while the opposite order would leave the fakes in place.
        RegisterFlowValueCommands();
    }
    void TearDown() override {
        // Registrations outlive the fixture, and the fakes cover just a few commands. Without this
        // loop the other real cases would still be active in tests that expect no handler.
        for (int32_t id = 0; id < MaxActionpartCommand; ++id) RegisterActionCommand(id, nullptr);
        ActionTest::TearDown();
    }

    TQelObjRef Program(const std::vector<Part>& parts) {
        TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        // The fixed name matters, because the checks of log messages look for action 'program'.
        action.SetName(TUtf8String("program"));
        for (const Part& p : parts) {
            TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
            part.SetInt(XmlId::ActionPartCommand, p.command, 2);
            part.SetInt(XmlId::ActionPartInt, p.number, 2);
            part.SetInt(XmlId::ActionPartAltInt, p.alt, 2);
            part.SetInt(XmlId::ActionPartAltInt2, p.alt2, 2);
            part.SetString(XmlId::ActionPartString, TUtf8String(p.text), 2);
            if (p.link.IsSet()) part.StoreLink(XmlId::ActionPartLink, p.link, false, false);
            if (p.altLink.IsSet()) part.StoreLink(XmlId::ActionPartAltLink, p.altLink, false, false);
        }
        return action;
    }
    TQelObjRef Value(int32_t number, const char* text = "") {
        TQelObjRef value = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        value.SetName(TUtf8String("v"));
        value.SetInt(XmlId::ValueInt, number, 2);
        value.SetString(XmlId::ValueString, TUtf8String(text), 2);
        return value;
    }
    TQelObjRef Condition(bool variable, bool value) {
        TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        condition.SetBool(XmlId::ConditionIsVariable, variable, 2);
        condition.SetBool(XmlId::ConditionValue, value, 2);
        return condition;
    }
    // Starts the program and runs one frame.
    TGAction* Run(const std::vector<Part>& parts, int32_t deltaMs = 16) {
        // UpdateActions steps all running actions, not just the new one, so a run left waiting by
        // an earlier line moves on too. The returned pointer may be used until finished runs are
        // removed.
        TGAction* run = StartAction(Program(parts));
        UpdateActions(deltaMs, false);
        return run;
    }
    // A part that adds number to the marker value.
    Part Mark(int32_t number) { return {SetValue, 1, marker, number}; }

    // Initialised while the fixture is constructed, which works because the base class has already
    // built the game. Tests add 1, 10 and 100 to it, so the digits of the sum tell which marks
    // ran: 11 means the first two but not the third.
    TQelObjRef marker = Value(0);
};

TEST_F(FlowValueCommandsTest, MakePauseCountsFramesUntilTheDurationIsPassed) {
    struct Case {
        int32_t amount, unit, frameMs, frames; // frames of waiting before the part finishes
    };
    // The first update starts the timer and adds no time, and the duration has to be exceeded, not
    // just reached. For 50 ms at 20 ms a frame the updates stand at 0, 20, 40 and 60, so three
    // wait and the fourth passes.
    const Case cases[] = {
        {0, 0, 16, 1},    // 0 ms: one frame to start the timer
        {2, 1, 16, 126},  // 2 s: 125 frames reach exactly 2000 ms, the next one passes it
        {1, 2, 1000, 61}, // 1 minute
        {50, 7, 20, 3},   // unknown unit: milliseconds
    };
    for (const Case& c : cases) {
        TGAction* run = StartAction(Program({{MakePause, c.amount, {}, c.unit}, Mark(1)}));
        int32_t frames = 0;
        // The bound keeps a pause that does not end from hanging the test.
        while (marker.GetInt(XmlId::ValueInt) == 0 && frames < 10000) {
            UpdateActions(c.frameMs, false);
            ++frames;
        }
        // The table holds the waiting frames. The extra one is the update in which the pause
        // passes and the mark behind it runs at once.
        EXPECT_EQ(frames, c.frames + 1) << c.amount << " unit " << c.unit;
        // The flag has to be down after the pause, or a later pause in the same run would not
        // start its own timer.
        EXPECT_FALSE(run->GetBool(XmlId::ActionTimerStarted));
        RemoveFinishedActions();
        marker.SetInt(XmlId::ValueInt, 0, 2);
    }
}

TEST_F(FlowValueCommandsTest, MakePauseReadsALinkedValueAndPassesWhenSkipping) {
    // The linked value 30 replaces the part's own 5000. At 20 ms a frame the updates stand at 0,
    // 20 and 40, so the mark runs in the third.
    TGAction* run = StartAction(Program({{MakePause, 5000, Value(30)}, Mark(1)}));
    UpdateActions(20, false);
    UpdateActions(20, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 0);
    UpdateActions(20, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    EXPECT_TRUE(run->finished);

    TActionSkipState skipState;
    TGAction* skipped = StartAction(Program({{MakePause, 5000}, Mark(10)}));
    // No time passes in this step, so the 5000 ms pause can be left only because of skip mode. The
    // mark adds 10 to the 1 from above.
    StepAction(*skipped, 0, true, skipState);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 11);
}

TEST_F(FlowValueCommandsTest, SetValueOperatorsAndFaultyDivisions) {
    struct Case {
        int32_t op, value, operand, expected;
        bool logged;
    };
    // Operators 0 to 4 set, add, subtract, multiply and divide, and an unknown one such as 9
    // leaves the value alone. Division drops the fraction towards zero, so -17 / 5 gives -3.
    // Dividing by 0, or INT_MIN by -1, has no valid result: the value is kept and a warning is
    // logged. 65536 * 65536 is 2 to the power of 32, which wraps to 0.
    const Case cases[] = {
        {0, 5, 7, 7, false},        {1, 5, 7, 12, false},           {2, 5, 7, -2, false},
        {3, 5, 7, 35, false},       {4, 17, 5, 3, false},           {4, -17, 5, -3, false},
        {9, 5, 7, 5, false},        {4, 17, 0, 17, true},           {4, INT_MIN, -1, INT_MIN, true},
        {1, INT_MAX, 1, INT_MIN, false}, // wraps as the 32-bit field did, without overflow
        {3, 65536, 65536, 0, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that a warning is credited to the division that caused
        // it.
        LogRecorder log(LOG_WARNING);
        TQelObjRef value = Value(c.value);
        Run({{SetValue, c.op, value, c.operand}});
        EXPECT_EQ(value.GetInt(XmlId::ValueInt), c.expected) << c.op << " " << c.value << " " << c.operand;
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.op << " " << c.value << " " << c.operand;
        RemoveFinishedActions();
    }
}

TEST_F(FlowValueCommandsTest, SetValueTakesTheAltLinkedValueAndReportsAnEmptyValue) {
    TQelObjRef value = Value(10);
    // The alternative link wins over the number: 10 - 4 gives 6, where the part's own 3 would give
    // 7.
    Run({{SetValue, 2, value, 3, Value(4)}});
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 6);

    LogRecorder log(LOG_WARNING);
    Run({{SetValue, 0, {}, 3}});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("in 'Set value' action part of action 'program' (data id: "), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("cannot be set because it is empty"), std::string::npos);
}

TEST_F(FlowValueCommandsTest, GotoJumpsAbsoluteOrRelativeAndEndsTheRunOutsideTheList) {
    // 1/1 jumps to the first part: the marker counts up until the pause stops the frame.
    TGAction* run = Run({Mark(1), {MakePause, 1000}, {Goto, 1, {}, 1}});
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    EXPECT_FALSE(run->finished);
    // A relative jump past the end finishes the run with the index -1.
    TGAction* out = Run({{Goto, 0, {}, 5}, Mark(100)});
    // The list has two parts, so a jump of 5 from index 0 leaves it. That is an ordinary end of
    // the run, and the mark behind the Goto is not reached.
    EXPECT_TRUE(out->finished);
    EXPECT_EQ(out->GetInt(XmlId::ActionActionPartIndex), -1);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    // 0/0 runs itself again until the endless-loop guard ends it.
    LogRecorder log(LOG_WARNING);
    TGAction* self = Run({{Goto, 0, {}, 0}, Mark(100)});
    EXPECT_TRUE(self->finished);
    // Still 1: the mark behind the Goto did not run, and the first run, which these later frames
    // step as well, is held in its 1000 ms pause.
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Action is probably in an endless loop"), std::string::npos);
}

TEST_F(FlowValueCommandsTest, IfValueAndIfStringEqChooseTheirBranch) {
    struct Case {
        Part test;
        bool holds;
    };
    // The link is the left operand. The right one is the alternative link if set, otherwise the
    // part's own number or text: Value(4) equals the linked 4 although the number is 0, and "abc"
    // matches the linked "abc" although the text is "x". Strings are compared with their case, so
    // "abc" and "ABC" differ.
    const Case cases[] = {
        {{IfValue, 0, Value(3), 3}, true},          {{IfValue, 1, Value(3), 3}, false},
        {{IfValue, 2, Value(3), 3}, true},          {{IfValue, 3, Value(3), 3}, false},
        {{IfValue, 4, Value(2), 3}, false},         {{IfValue, 5, Value(4), 3}, true},
        {{IfValue, 8, Value(4), 3}, true},          {{IfValue, 0, {}, -1}, true}, // empty reads -1
        {{IfValue, 0, Value(4), 0, Value(4)}, true},
        {{IfStringEq, 0, Value(0, "abc"), 0, {}, 0, "abc"}, true},
        {{IfStringEq, 0, Value(0, "abc"), 0, {}, 0, "abcd"}, false},
        {{IfStringEq, 0, Value(0, "abc"), 0, Value(0, "abc"), 0, "x"}, true},
        {{IfStringEq, 0, Value(0, "abc"), 0, Value(0, "ABC")}, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        marker.SetInt(XmlId::ValueInt, 0, 2);
        // The marker shows the path taken: 1 for the IF branch, 2 for the Else. Running both would
        // leave 3 and running neither 0, so a broken skip shows up as well.
        Run({c.test, Mark(1), {Else}, Mark(2), {Endif}});
        EXPECT_EQ(marker.GetInt(XmlId::ValueInt), c.holds ? 1 : 2) << "case " << i++;
        RemoveFinishedActions();
    }
}

TEST_F(FlowValueCommandsTest, ConditionsAreTestedAndSetOnlyWhenVariable) {
    TQelObjRef on = Condition(true, true);
    // Number 0 tests for true and number 1 for false. The condition is true, so the first mark
    // runs and the second is skipped.
    Run({{IfCondition, 0, on}, Mark(1), {Endif}, {IfCondition, 1, on}, Mark(10), {Endif}});
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);

    struct Case {
        bool variable, before;
        int32_t op;
        bool after;
    };
    // Operator 0 sets true, 1 sets false and 2 inverts, shown in both directions. An operator
    // outside these, 7, also turns true into false. The last row is not variable and keeps its
    // false although operator 0 would set true.
    const Case cases[] = {{true, false, 0, true}, {true, true, 1, false}, {true, true, 2, false},
                          {true, false, 2, true}, {true, true, 7, false}, {false, false, 0, false}};
    for (const Case& c : cases) {
        TQelObjRef condition = Condition(c.variable, c.before);
        Run({{SetCondition, c.op, condition}});
        EXPECT_EQ(condition.GetBool(XmlId::ConditionValue), c.after) << c.op;
    }
}

TEST_F(FlowValueCommandsTest, WaitonValueAndConditionWaitForTheirChange) {
    TQelObjRef value = Value(5);
    TGAction* run = StartAction(Program({{WaitonValueChanged, 0, value}, Mark(1)}));
    // Two frames with the value still at 5 show that the part goes on waiting after the frame in
    // which it started.
    UpdateActions(16, false);
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 0);
    value.SetInt(XmlId::ValueInt, 6, 2);
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    // The started flag belongs to the run, so it must be cleared for the next waiting part to
    // begin afresh.
    EXPECT_FALSE(run->GetBool(XmlId::ActionActionPartStarted));

    TQelObjRef limit = Value(3);
    // The value is 6 by now, so 6 > 3 holds the run. Raising the limit to 6 makes 6 > 6 false and
    // releases it, which also shows that the linked limit is read again in each frame.
    StartAction(Program({{WaitonValueChanged, 3, value, 0, limit}, Mark(10)})); // wait while v > o
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    limit.SetInt(XmlId::ValueInt, 6, 2);
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 11);

    TQelObjRef condition = Condition(true, false);
    // The same pattern for a condition: it is held while the condition stays false and released in
    // the first update after it turns true.
    StartAction(Program({{WaitonConditionChanged, 0, condition}, Mark(100)}));
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 11);
    condition.SetBool(XmlId::ConditionValue, true, 2);
    UpdateActions(16, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 111);
}

TEST_F(FlowValueCommandsTest, SetRandomValueStaysInItsRange) {
    // A fixed seed gives the same draws on each run of the test, so a failure can be repeated.
    SeedProjectRandom(7);
    TQelObjRef value = Value(0);
    for (int i = 0; i < 200; ++i) {
        // Both ends belong to the range, here -3 to 4. The second part spans all 32-bit integers,
        // a count of 2 to the power of 32 that does not fit in 32 bits itself. Its result is not
        // checked, since any integer lies in that range.
        Run({{SetRandomValue, -3, value, 4}, {SetRandomValue, INT_MIN, Value(0), INT_MAX}});
        const int32_t drawn = value.GetInt(XmlId::ValueInt);
        EXPECT_GE(drawn, -3);
        EXPECT_LE(drawn, 4);
        RemoveFinishedActions();
    }
}

TEST_F(FlowValueCommandsTest, CutsceneBracketsAndExit) {
    TQelObjRef g = game.GetGameObject();
    // The first frame begins the cutscene and stops in the pause, so the hidden cursor and
    // interfaces and the link to this run can be checked while it is active.
    TGAction* run = Run({{BeginEndCutscene, 0}, {MakePause, 100}, {BeginEndCutscene, 1}, {ExitAction}, Mark(1)});
    EXPECT_TRUE(g.GetBool(XmlId::GameHideCursor));
    EXPECT_TRUE(g.GetBool(XmlId::GameHideInterfaces));
    EXPECT_EQ(g.GetLink(XmlId::GameCutsceneAction), *run);
    // Skipping stops at the end of the cutscene; the rest runs in the next frame.
    TActionSkipState skipState;
    // Skip mode passes the pause and runs the end of the cutscene, then stops before ExitAction.
    // That is why the run is not finished yet although no waiting part is left.
    StepAction(*run, 16, true, skipState);
    EXPECT_FALSE(g.GetBool(XmlId::GameHideCursor));
    EXPECT_TRUE(g.GetLink(XmlId::GameCutsceneAction).IsEmpty());
    EXPECT_FALSE(run->finished);
    UpdateActions(16, false);
    EXPECT_TRUE(run->finished);
    // ExitAction ended the run, so the mark behind it did not execute.
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 0);
}

TEST_F(FlowValueCommandsTest, CallExitActionStartsWaitsAndStops) {
    // Not at once: the called run is first stepped by the pass that follows its caller.
    game.GetGameObject().SetBool(XmlId::GameExecuteCalledActionImmediately, false, 2);
    TQelObjRef called = Program({{MakePause, 30}, Mark(1)});
    // Number 0 starts the linked action, and the trailing 1 makes the caller wait until that run
    // has ended.
    TGAction* caller = StartAction(Program({{CallExitAction, 0, called, 0, {}, 1}, Mark(10)}));
    UpdateActions(20, false);
    EXPECT_TRUE(IsActionRunning(called));
    UpdateActions(20, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 0);
    // The called pause stands at 0, 20 and 40 ms over the three updates, so it passes 30 here and
    // adds 1. The caller was stepped earlier in this pass, while the called run was still active,
    // and adds its 10 in the next frame.
    UpdateActions(20, false); // the called run ends; the caller sees it the frame after
    RemoveFinishedActions();
    UpdateActions(20, false);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 11);
    EXPECT_TRUE(caller->finished);
    RemoveFinishedActions();

    TQelObjRef looping = Program({{MakePause, 100000}});
    StartAction(looping);
    // Number 1 stops the linked action's run instead of starting one. Its long pause rules out
    // that it ended by itself.
    Run({{CallExitAction, 1, looping}});
    RemoveFinishedActions();
    EXPECT_FALSE(IsActionRunning(looping));

    // At once: the called run's first part runs inside the caller's step.
    game.GetGameObject().SetBool(XmlId::GameExecuteCalledActionImmediately, true, 2);
    TQelObjRef quick = Program({Mark(100), {MakePause, 1000}});
    TActionSkipState skipState;
    TGAction* at = StartAction(Program({{CallExitAction, 0, quick}}));
    // The caller is stepped directly, without a pass over all runs. The added 100 can therefore
    // come only from the called run being stepped inside this call.
    StepAction(*at, 16, false, skipState);
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 111);
}

TEST_F(FlowValueCommandsTest, IfLanguageComparesTheCurrentLanguage) {
    TQelObjRef german = game.CreateObject(TableId::Languages, TQelObjRef(), -1, false);
    TQelObjRef french = game.CreateObject(TableId::Languages, TQelObjRef(), -1, false);
    SetCurrentLanguage(german);
    // Of the two tests, the one for the current language adds its 1, and the other skips to its
    // Endif.
    Run({{IfLanguage, 0, german}, Mark(1), {Endif}, {IfLanguage, 0, french}, Mark(10), {Endif}});
    EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 1);
    // The current language is kept outside the fixture and refers to an object of this test's
    // game, so it must be reset before that game is destroyed.
    ResetLanguages();
}

} // namespace
