// Test helper: a game project with actions made of parts, fake command cases that record
// what ran, and fakes of the game services and the script host.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TActionScriptHost.h"
#include "runtime/actions/TActionServices.h"

using namespace ActionCommand;

// One part of a test program.
struct PartSpec {
    // The defaults and the implicit constructor let a program be written as nested braces such as
    // {Goto, 0} or {1000}. The command is a plain integer, so plug-in ids fit beside the named
    // commands.
    PartSpec(int32_t c, int32_t n = 0, bool e = false, bool d = false, TQelObjRef l = TQelObjRef())
        : command(c), number(n), elseIf(e), disabled(d), link(l) {}
    int32_t command;
    int32_t number; // ActionPartInt: what Record logs, an IF's outcome, a Goto's target
    // Stored as ActionPartAltInt2 for any command, not just IfValue, so a test can set it on a
    // part that must not treat it as an else-if.
    bool elseIf;
    bool disabled;
    TQelObjRef link;
};

// The fake cases, recording into one shared log.
struct FakeCommands {
    // Holds the numbers of executed SetValue parts, and -1 for each pass through MakePause, so the
    // order of parts across several runs can be compared in one list.
    static inline std::vector<int32_t> log;
    static inline int32_t executed = 0; // every executed fake case

    // SetValue records its number.
    static void Record(TActionStepContext& c) {
        // The fakes count before they do anything else, so a failed IF, a waiting pass and a part
        // that stops its run are all included.
        ++executed;
        log.push_back(c.part.GetInt(XmlId::ActionPartInt));
    }
    // IfValue holds when its number is not 0.
    static void If(TActionStepContext& c) {
        ++executed;
        // When the condition holds there is nothing to do, and the run goes on with the next part,
        // the first of the branch.
        if (c.part.GetInt(XmlId::ActionPartInt) == 0) SkipBranch(c);
    }
    static void GoTo(TActionStepContext& c) {
        ++executed;
        // The number is an index counted from 0 in the list of parts, so 0 restarts the program.
        MoveToPart(c, static_cast<size_t>(c.part.GetInt(XmlId::ActionPartInt)));
    }
    // MakePause waits its number of milliseconds, not at all in skip mode.
    static void Pause(TActionStepContext& c) {
        ++executed;
        log.push_back(-1);
        // The frame's time is added before the comparison. With 20 ms frames a 30 ms pause waits
        // once at 20 and passes at 40, logging -1 both times.
        c.run.elapsedPause += c.deltaMs;
        if (!c.skip && c.run.elapsedPause < c.part.GetInt(XmlId::ActionPartInt)) {
            // Stopping without moving on leaves the run at this part, so the next frame executes
            // it again.
            c.stop = true;
            return;
        }
        // The elapsed time belongs to the run, not to the part, so a later pause of the same run
        // would start with time already spent if it were not reset here.
        c.run.elapsedPause = 0;
    }
    // CallExitAction starts the linked action and steps it at once.
    static void CallExit(TActionStepContext& c) {
        ++executed;
        // The called run gets the caller's frame time, skip mode and skip state. If nothing was
        // started, the part counts as done and the caller goes on.
        if (TGAction* called = StartAction(c.part.GetLink(XmlId::ActionPartLink)))
            StepAction(*called, c.deltaMs, c.skip, c.skipState);
    }
    // CallScript starts the linked action without stepping it.
    static void Start(TActionStepContext& c) {
        ++executed;
        StartAction(c.part.GetLink(XmlId::ActionPartLink));
    }
    // ExitAction stops its own run and asks for the removal of finished runs at once.
    static void StopSelf(TActionStepContext& c) {
        ++executed;
        StopAction(c.run, false);
        // Removal is requested while this run is still inside its own step. The stop set
        // afterwards keeps the step from going on to the next part.
        RemoveFinishedActions();
        c.stop = true;
    }
    // BeginEndCutscene 0 begins a cutscene of the run and hides the cursor.
    static void Cutscene(TActionStepContext& c) {
        ++executed;
        if (c.part.GetInt(XmlId::ActionPartInt) != 0) return;
        // The link on the game object tells which run the cutscene belongs to.
        c.game.StoreLink(XmlId::GameCutsceneAction, c.run, false, false);
        c.game.SetBool(XmlId::GameHideCursor, true, 0);
    }

    // The command table is global, so this replaces whatever was registered for these commands.
    // Else and Endif get no fake and therefore do not show in the executed count.
    static void Install() {
        log.clear();
        executed = 0;
        RegisterActionCommand(SetValue, Record);
        RegisterActionCommand(IfValue, If);
        RegisterActionCommand(Goto, GoTo);
        RegisterActionCommand(MakePause, Pause);
        RegisterActionCommand(CallExitAction, CallExit);
        RegisterActionCommand(CallScript, Start);
        RegisterActionCommand(ExitAction, StopSelf);
        RegisterActionCommand(BeginEndCutscene, Cutscene);
    }
};

// Stands in for the game around the interpreter. Character and scene are empty references until a
// test sets them, and the fixture fills in just the game object.
struct FakeServices : TActionServices {
    TQelObjRef game, character, scene;
    // Calls are kept as short texts in the order they arrive, so a test can check both which
    // services were used and their sequence.
    std::vector<std::string> calls;
    TQelObjRef GetGameObject() override { return game; }
    TQelObjRef GetCurrentCharacterObject() override { return character; }
    TQelObjRef GetCurrentSceneObject() override { return scene; }
    void CompleteCharacterWalks() override { calls.push_back("walks"); }
    void JumpToScrollTarget() override { calls.push_back("scroll"); }
    void ResetInteraction() override { calls.push_back("interaction"); }
    void ChangeCharacter(const TQelObjRef& c, const TQelObjRef& s) override {
        calls.push_back("character " + c.GetName().ToWxString().ToUtf8() + " " +
                        s.GetName().ToWxString().ToUtf8());
    }
    void ClearPendingScene() override { calls.push_back("pending"); }
    void RequestQuit() override { calls.push_back("quit"); }
    void HideAnimation(const TQelObjRef& a) override {
        calls.push_back("hide " + a.GetName().ToWxString().ToUtf8());
    }
    void RemoveText(const TQelObjRef& t) override {
        calls.push_back("text " + t.GetName().ToWxString().ToUtf8());
    }
    void StopSoundIfPlaying(const wxString& path) override { calls.push_back("sound " + path.ToUtf8()); }
    // Section names go to a list of their own and do not disturb comparisons of calls.
    void BeginProfilerSection(const TUtf8String& name) override {
        sections.push_back(name.ToWxString().ToUtf8());
    }
    void EndProfilerSection() override {}
    std::vector<std::string> sections;
};

// Answers from maps keyed by command. They are read on each call, so a test can change an answer
// between two frames.
struct FakeScriptHost : TActionScriptHost {
    std::map<int32_t, bool> orvexHooks, luaHooks;
    std::map<int32_t, TPluginPartOutcome> luaPlugins, orvexPlugins;
    std::vector<std::string> hookNames;
    std::optional<bool> CallOrvexHook(int32_t command, const TQelObjRef&) override {
        const auto it = orvexHooks.find(command);
        // No entry gives nullopt, meaning no hook, which stays distinct from a hook that ran and
        // returned false.
        return it == orvexHooks.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    std::optional<bool> CallLuaHook(int32_t command, const char* hookName, const TQelObjRef&) override {
        const auto it = luaHooks.find(command);
        if (it == luaHooks.end()) return std::nullopt;
        hookNames.push_back(hookName);
        return it->second;
    }
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef&, const TQelObjRef&, bool) override {
        const auto it = luaPlugins.find(command);
        // A command without an entry gets a default outcome, which the interpreter reports as a
        // part no plug-in registered.
        return it == luaPlugins.end() ? TPluginPartOutcome{} : it->second;
    }
    TPluginPartOutcome CallOrvexPlugin(int32_t command, const TQelObjRef&, const TQelObjRef&) override {
        const auto it = orvexPlugins.find(command);
        return it == orvexPlugins.end() ? TPluginPartOutcome{} : it->second;
    }
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs, commands and services are global, so leftovers of an earlier test are cleared
        // before the fakes go in.
        DestroyAllActions();
        FakeCommands::Install();
        services.game = game.GetGameObject();
        TActionServices::Install(&services);
    }
    void TearDown() override {
        // Runs go first, while the services and the game that holds their objects still exist. The
        // pointers installed from this fixture and from the test's script host must then be
        // cleared before the next test.
        DestroyAllActions();
        TActionServices::Install(nullptr);
        TActionScriptHost::Install(nullptr);
    }

    TQelObjRef Action(const std::string& name, const std::vector<PartSpec>& program) {
        TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        action.SetName(TUtf8String(name.c_str()));
        for (const PartSpec& spec : program) {
            // Parts are appended in program order, so the position in the list is the index that a
            // Goto or ActionActionPartIndex refers to.
            TQelObjRef part =
                game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
            part.SetInt(XmlId::ActionPartCommand, spec.command, 2);
            part.SetInt(XmlId::ActionPartInt, spec.number, 2);
            part.SetInt(XmlId::ActionPartAltInt2, spec.elseIf ? 1 : 0, 2);
            part.SetBool(XmlId::ActionPartDisabled, spec.disabled, 2);
            if (spec.link.IsSet()) part.StoreLink(XmlId::ActionPartLink, spec.link, false, false);
        }
        return action;
    }
    // Counts the objects in the game's table rather than the list of runs, so it shows whether a
    // run's object is gone as well.
    int32_t ActiveObjectCount() { return game.GetObjectCount(TableId::ActiveActions); }

    // Declared before the services so that it is destroyed after them, since they hold references
    // to objects in it.
    TQuelvarineGame game;
    FakeServices services;
};
