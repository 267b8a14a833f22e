// The interpreter: branch nesting, disabled parts, the endless-loop guard, waiting parts,
// script hooks, plug-in parts and nested runs.
#include "tests/runtime/actions/ActionTestFixture.h"

#include "data/game/TActionPartRef.h"
#include "tests/platform/LogRecorder.h"

namespace {

// The fake case for SetValue appends n to FakeCommands::log, so the expected lists below are
// simply the numbers of the parts that ran, in order.
PartSpec ActionInterpreterR(int32_t n) {
    return {SetValue, n};
}
PartSpec If(bool holds) {
    return {IfValue, holds ? 1 : 0};
}
// An else-if is the IF command with a flag that the fixture stores as ActionPartAltInt2 = 1. It
// continues the open IF, so the programs below close the pair with a single EndIf.
PartSpec ElseIf(bool holds) {
    return {IfValue, holds ? 1 : 0, true};
}
PartSpec ActionInterpreterElse() {
    return {ActionCommand::Else};
}
PartSpec EndIf() {
    return {Endif};
}
// Works on a copy, so the spec passed in stays enabled.
PartSpec Off(PartSpec spec) {
    spec.disabled = true;
    return spec;
}

using ActionInterpreterTest = ActionTest;

TEST_F(ActionInterpreterTest, BranchesRunOnlyTheirChosenPart) {
    struct Case {
        const char* name;
        std::vector<PartSpec> program;
        std::vector<int32_t> expected;
    };
    // Skipping has to count nesting. In "nested in skipped branch" the false outer IF passes the
    // inner Else and EndIf and lands on the outer Else, giving 4, then 5. Without an EndIf the
    // skip runs off the list and the run just finishes. In the aligned-to row the flagged part
    // opens a level of its own, so the first EndIf closes that level, the second closes the outer
    // IF, and 3 is the first part to run.
    const Case cases[] = {
        {"all disabled", {Off(ActionInterpreterR(1)), Off(ActionInterpreterR(2))}, {}},
        {"if false",
         {If(false), ActionInterpreterR(1), ActionInterpreterElse(), ActionInterpreterR(2), EndIf(),
          ActionInterpreterR(3)},
         {2, 3}},
        {"if true",
         {If(true), ActionInterpreterR(1), ActionInterpreterElse(), ActionInterpreterR(2), EndIf(),
          ActionInterpreterR(3)},
         {1, 3}},
        {"nested in skipped branch",
         {If(false), If(true), ActionInterpreterR(1), ActionInterpreterElse(), ActionInterpreterR(2), EndIf(),
          ActionInterpreterR(3), ActionInterpreterElse(), ActionInterpreterR(4), EndIf(),
          ActionInterpreterR(5)},
         {4, 5}},
        {"nested in taken branch",
         {If(true), If(false), ActionInterpreterR(1), ActionInterpreterElse(), ActionInterpreterR(2), EndIf(),
          ActionInterpreterElse(), ActionInterpreterR(4), EndIf(), ActionInterpreterR(5)},
         {2, 5}},
        {"else-if taken",
         {If(false), ActionInterpreterR(1), ElseIf(true), ActionInterpreterR(2), ActionInterpreterElse(),
          ActionInterpreterR(3), EndIf(), ActionInterpreterR(4)},
         {2, 4}},
        {"else-if fails",
         {If(false), ActionInterpreterR(1), ElseIf(false), ActionInterpreterR(2), ActionInterpreterElse(),
          ActionInterpreterR(3), EndIf(), ActionInterpreterR(4)},
         {3, 4}},
        {"if true passes else-if",
         {If(true), ActionInterpreterR(1), ElseIf(true), ActionInterpreterR(2), ActionInterpreterElse(),
          ActionInterpreterR(3), EndIf(), ActionInterpreterR(4)},
         {1, 4}},
        {"if without end-if", {If(false), ActionInterpreterR(1), ActionInterpreterR(2)}, {}},
        {"disabled else is no else",
         {If(false), ActionInterpreterR(1), Off(ActionInterpreterElse()), ActionInterpreterR(2), EndIf(),
          ActionInterpreterR(3)},
         {3}},
        {"disabled part in the branch",
         {If(true), Off(ActionInterpreterR(1)), ActionInterpreterR(2), EndIf()},
         {2}},
        {"aligned-to is never an else-if",
         {If(false), ActionInterpreterR(1), PartSpec{IfCharacterIsAlignedTo, 0, true}, ActionInterpreterR(2),
          EndIf(), EndIf(), ActionInterpreterR(3)},
         {3}},
    };
    for (const Case& c : cases) {
        // The log is static and shared by all cases, so entries of the previous program would
        // otherwise be compared too.
        FakeCommands::log.clear();
        TGAction* run = StartAction(Action(c.name, c.program));
        ASSERT_NE(run, nullptr);
        UpdateActions(20, false);
        EXPECT_EQ(FakeCommands::log, c.expected) << c.name;
        // A finished run stays readable until RemoveFinishedActions, so the flag has to be checked
        // before that call.
        EXPECT_TRUE(run->finished) << c.name;
        RemoveFinishedActions();
    }
}

TEST_F(ActionInterpreterTest, ABackwardGotoEndsTheRunAtThe10001stPart) {
    LogRecorder log(LOG_WARNING);
    TGAction* run = StartAction(Action("loop", {ActionInterpreterR(1), {Goto, 0}}));
    UpdateActions(20, false);
    // The guard trips on more than 10000 parts, so part 10001 still executes. SetValue and Goto
    // alternate, starting with SetValue: 10001 parts are 5001 SetValue and 5000 Goto, which is the
    // log size checked next.
    EXPECT_EQ(FakeCommands::executed, 10001);
    EXPECT_EQ(FakeCommands::log.size(), 5001u);
    EXPECT_TRUE(run->finished);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The message names two ids: that of the running object and that of the action it was started
    // from.
    EXPECT_NE(log.Lines()[0].find("Action \"loop\" (active id: " + std::to_string(run->GetId().id) +
                                  ", data id: " + std::to_string(run->GetSourceAction().GetId().id) +
                                  ") has executed more than 10000 action parts without a pause."),
              std::string::npos)
        << log.Lines()[0];
}

TEST_F(ActionInterpreterTest, AWaitingPartRunsOncePerFrameAndTheLimitIsPerStep) {
    // With 10 ms frames the elapsed time is 10, then 20, both below 30, so the part waits and the
    // index stays at 0. The third frame reaches 30, which is no longer below the limit, and the
    // run ends after three executions of the same part.
    TGAction* run = StartAction(Action("wait", {{MakePause, 30}}));
    for (int frame = 0; frame < 2; ++frame) {
        UpdateActions(10, false);
        EXPECT_FALSE(run->finished);
        EXPECT_EQ(run->GetInt(XmlId::ActionActionPartIndex), 0);
    }
    EXPECT_EQ(FakeCommands::executed, 2);
    UpdateActions(10, false);
    EXPECT_EQ(FakeCommands::executed, 3);
    EXPECT_TRUE(run->finished);

    FakeCommands::executed = 0;
    // One round is four counted parts: pause, SetValue, IF and Goto. The Goto leaves the open IF,
    // so EndIf is not reached. 2500 rounds make 10000 parts and the next pause is the 10001st.
    TGAction* loop = StartAction(
        Action("paced loop", {{MakePause, 0}, ActionInterpreterR(1), {IfValue, 1}, {Goto, 0}, EndIf()}));
    // A pause that is already over does not wait: the loop is counted as any other.
    UpdateActions(10, false);
    EXPECT_TRUE(loop->finished);
    EXPECT_EQ(FakeCommands::executed, 10001);
}

TEST_F(ActionInterpreterTest, HooksThatReturnTrueHandleThePart) {
    FakeScriptHost host;
    host.orvexHooks[SetValue] = false; // passes on to the Lua hook
    host.luaHooks[SetValue] = true;
    host.luaHooks[IfValue] = false; // false: the part runs as usual
    TActionScriptHost::Install(&host);
    TGAction* run = StartAction(Action(
        "hooked", {ActionInterpreterR(1), If(false), ActionInterpreterR(2), EndIf(), ActionInterpreterR(3)}));
    // Both SetValue parts that are reached go to the Lua hook and log nothing. The IF is offered
    // to its hook, gets false and executes, and its skip passes over SetValue 2 without asking the
    // hook.
    UpdateActions(20, false);
    EXPECT_TRUE(FakeCommands::log.empty());
    EXPECT_EQ(FakeCommands::executed, 1); // only the IF
    // The three entries come from SetValue 1, the IF and SetValue 3. EndIf leaves no entry,
    // because the fake host records a name only for commands that have a Lua hook entry.
    EXPECT_EQ(host.hookNames, (std::vector<std::string>{"ActionHook", "ActionHook", "ActionHook"}));
    EXPECT_TRUE(run->finished);

    // Parts a hook handles are not counted: a hooked loop is ended by nothing but its Goto count.
    host.orvexHooks[SetValue] = true;
    FakeCommands::executed = 0;
    TGAction* loop =
        StartAction(Action("hooked loop", {ActionInterpreterR(1), ActionInterpreterR(1), {Goto, 0}}));
    UpdateActions(20, false);
    EXPECT_TRUE(loop->finished);
    // The 10001 executions are all Goto parts. If the two hooked parts of a round counted as well,
    // the guard would trip after 3333 Gotos.
    EXPECT_EQ(FakeCommands::executed, 10001);
}

TEST_F(ActionInterpreterTest, PluginPartsBranchWaitOrReportTheirAbsence) {
    // Registering 1000 as conditional makes it act as an IF, so its false condition sends the run
    // to the Else and 2 is logged instead of 1.
    RegisterConditionalCustomCommand(1000);
    FakeScriptHost host;
    host.luaPlugins[1000] = {true, true, false, false}; // IF part, condition false
    // The last flag is the wait flag: 1002 below has it off and is passed, 1001 has it on and
    // holds the run.
    host.luaPlugins[1001] = {true, true, true, true};   // waits
    host.orvexPlugins[1002] = {true, true, true, false};
    TActionScriptHost::Install(&host);
    LogRecorder log(LOG_ERROR);
    TGAction* run = StartAction(Action("plugins", {{1000},
                                                   ActionInterpreterR(1),
                                                   ActionInterpreterElse(),
                                                   ActionInterpreterR(2),
                                                   EndIf(),
                                                   {1002},
                                                   {ShowCharacteranimation},
                                                   {1001},
                                                   ActionInterpreterR(3)}));
    UpdateActions(20, false);
    EXPECT_EQ(FakeCommands::log, std::vector<int32_t>{2});
    EXPECT_FALSE(run->finished);
    // Counted from 0, index 7 is the part with command 1001. The run got past
    // ShowCharacteranimation at index 6, which has neither a fake case nor a plug-in entry: it is
    // reported once and does not end the run.
    EXPECT_EQ(run->GetInt(XmlId::ActionActionPartIndex), 7);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no plugin registered action part 61"), std::string::npos);
    // The host looks its map up on each call, so the change takes effect when the waiting part is
    // run again in the next frame.
    host.luaPlugins[1001].wait = false;
    UpdateActions(20, false);
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{2, 3}));
    // The fixture's TearDown does not undo this registration, so the test has to do it itself.
    ClearConditionalCustomCommands();
}

TEST_F(ActionInterpreterTest, CallExitActionStepsTheCalledRunInsideTheCallersStep) {
    const TQelObjRef inner =
        Action("inner", {ActionInterpreterR(2), {MakePause, 100}, ActionInterpreterR(4)});
    // The link is the last constructor argument, so the number and both flags before it must be
    // written out.
    const TQelObjRef outer = Action(
        "outer", {ActionInterpreterR(1), {CallExitAction, 0, false, false, inner}, ActionInterpreterR(3)});
    TGAction* run = StartAction(outer);
    UpdateActions(20, false);
    // Inner runs to its pause inside the call, then the outer goes on; the pass then reaches
    // the inner run appended behind it, whose pause runs again.
    EXPECT_EQ(FakeCommands::log, (std::vector<int32_t>{1, 2, -1, 3, -1}));
    // The inner run was stepped twice in this one frame, with 20 ms each time. Its 40 ms are still
    // below 100, so it waits and 4 is not logged.
    EXPECT_TRUE(run->finished);
    EXPECT_FALSE(FindRunningAction(inner)->finished);

    // The inner run is still waiting. If it stayed, the next UpdateActions would step it and add
    // another -1 to the log.
    DestroyAllActions();
    FakeCommands::log.clear();
    TQelObjRef selfCaller = Action("self", {ActionInterpreterR(1)});
    // A part that links to its own action cannot come from Action(), which needs the link before
    // the action exists, so it is appended by hand.
    TQelObjRef part = game.CreateObject(TableId::ActionParts, selfCaller, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, CallExitAction, 2);
    part.StoreLink(XmlId::ActionPartLink, selfCaller, false, false);
    TGAction* self = StartAction(selfCaller);
    UpdateActions(20, false);
    // The executing run is not entered again by the nested step.
    EXPECT_EQ(FakeCommands::log, std::vector<int32_t>{1});
    EXPECT_TRUE(self->finished);
}

} // namespace
