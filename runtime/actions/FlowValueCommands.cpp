// FlowValueCommands: the flow, value and condition cases of the action interpreter.
#include "runtime/actions/FlowValueCommands.h"

#include <cstdint>
#include <limits>

#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/game/TTextRef.h"
#include "data/game/TValueRef.h"
#include "data/game/ValueOperators.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"

namespace {

constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kFlowQuiet = TQuelvarineObject::kQuietIfDifferent;

int32_t Int(const TActionStepContext& c) {
    return c.part.GetInt(XmlId::ActionPartInt);
}
int32_t AltInt(const TActionStepContext& c) {
    return c.part.GetInt(XmlId::ActionPartAltInt);
}
TQelObjRef Link(const TActionStepContext& c) {
    return c.part.GetLink(XmlId::ActionPartLink);
}
// The alt-linked value's ValueInt, or the part's alt int when no value is linked.
int32_t Operand(const TActionStepContext& c) {
    const TQelObjRef value = c.part.GetLink(XmlId::ActionPartAltLink);
    return value.IsEmpty() ? AltInt(c) : value.GetInt(XmlId::ValueInt);
}

bool Started(const TActionStepContext& c) {
    return c.run.GetBool(XmlId::ActionActionPartStarted);
}
void SetStarted(const TActionStepContext& c, bool flag) {
    c.run.SetBool(XmlId::ActionActionPartStarted, flag, kFlowQuiet);
}
void Wait(TActionStepContext& c) {
    c.stop = true;
}

void ExitActionCase(TActionStepContext& c) {
    c.stop = true;
    c.run.finished = true;
    if (IsActionTraceOn() && LogLevelEnabled(LOG_INFO))
        LogPrintf(LOG_INFO, u"Current action stopped: \"%s\" (active id: %d, data id: %d)",
                  c.run.GetName().ToWxString(), c.run.GetId().id, c.run.GetSourceAction().GetId().id);
}

void GotoCase(TActionStepContext& c) {
    const int64_t target = Int(c) != 0 ? int64_t{AltInt(c)} - 1 : int64_t{AltInt(c)} + int64_t(c.position);
    if (target < 0 || target >= static_cast<int64_t>(c.parts.size())) {
        MoveToPart(c, c.parts.size());
        c.run.SetInt(XmlId::ActionActionPartIndex, -1, kFlowQuiet);
        c.stop = true;
        return;
    }
    MoveToPart(c, static_cast<size_t>(target));
    c.run.SetInt(XmlId::ActionContinueWaitForEndIfElse, 0, kFlowQuiet);
}

// Starts the called action and, when asked, steps the new run within this frame.
void StartCalled(TActionStepContext& c, const TQelObjRef& called, bool stepNow) {
    TGAction* run = StartAction(called);
    if (run && stepNow) StepAction(*run, c.deltaMs, c.skip, c.skipState);
}

void CallExitActionCase(TActionStepContext& c) {
    const TQelObjRef called = Link(c);
    if (Int(c) != 0) {
        StopAction(called, true);
        return;
    }
    const bool immediately = c.game.GetBool(XmlId::GameExecuteCalledActionImmediately);
    if (c.part.GetInt(XmlId::ActionPartAltInt2) == 0) {
        StartCalled(c, called, c.skip || immediately);
        return;
    }
    if (!Started(c)) {
        StartCalled(c, called, immediately);
        SetStarted(c, true);
    }
    if (IsActionRunning(called)) {
        Wait(c);
        return;
    }
    SetStarted(c, false);
}

void BeginEndCutsceneCase(TActionStepContext& c) {
    const bool begin = Int(c) == 0;
    c.game.SetBool(XmlId::GameHideCursor, begin, kNotify);
    c.game.SetBool(XmlId::GameHideInterfaces, begin, kNotify);
    if (begin) {
        c.game.StoreLink(XmlId::GameCutsceneAction, c.run, false, true);
        return;
    }
    if (c.skip) {
        // The skip ends here; the run goes on normally from the next part in the next frame.
        MoveToPart(c, c.position + 1);
        if (c.position < c.parts.size()) c.stop = true;
    }
    c.game.StoreEmptyLink(XmlId::GameCutsceneAction, true);
}

void MakePauseCase(TActionStepContext& c) {
    if (c.skip) return;
    if (!c.run.GetBool(XmlId::ActionTimerStarted)) {
        c.run.SetBool(XmlId::ActionTimerStarted, true, kFlowQuiet);
        c.run.elapsedPause = 0;
        Wait(c);
        return;
    }
    c.run.elapsedPause += c.deltaMs;
    const TQelObjRef value = Link(c);
    const int64_t amount = value.IsEmpty() ? Int(c) : value.GetInt(XmlId::ValueInt);
    const int32_t unit = AltInt(c);
    const int64_t duration = amount * (unit == 1 ? 1000 : unit == 2 ? 60000 : 1);
    if (duration < c.run.elapsedPause) {
        c.run.SetBool(XmlId::ActionTimerStarted, false, kFlowQuiet);
        return;
    }
    Wait(c);
}

void IfValueCase(TActionStepContext& c) {
    if (!CompareByValueOperator(Link(c).GetInt(XmlId::ValueInt), Int(c), Operand(c), true)) SkipBranch(c);
}

void SetValueCase(TActionStepContext& c) {
    const TQelObjRef value = Link(c);
    if (value.IsEmpty()) {
        QEL_LOG(LOG_WARNING,
                u"Value '%s' in 'Set value' action part of action '%s' (data id: %d) cannot be set because it "
                u"is empty",
                value.GetName().ToWxString(), c.run.GetSourceAction().GetName().ToWxString(),
                c.run.GetSourceAction().GetId().id);
        return;
    }
    // 64-bit arithmetic; the stored value keeps the low 32 bits as the 32-bit field always did.
    const int64_t v = value.GetInt(XmlId::ValueInt);
    const int64_t o = Operand(c);
    int64_t result = v;
    switch (Int(c)) {
    case 0: result = o; break;
    case 1: result = v + o; break;
    case 2: result = v - o; break;
    case 3: result = v * o; break;
    case 4:
        if (o == 0 || (v == std::numeric_limits<int32_t>::min() && o == -1)) {
            QEL_LOG(LOG_WARNING,
                    u"Value '%s' in 'Set value' action part of action '%s' (data id: %d) is not changed: "
                    u"%d cannot be divided by %d",
                    value.GetName().ToWxString(), c.run.GetSourceAction().GetName().ToWxString(),
                    c.run.GetSourceAction().GetId().id, static_cast<int32_t>(v), static_cast<int32_t>(o));
            return;
        }
        result = v / o;
        break;
    default: return;
    }
    value.SetInt(XmlId::ValueInt, static_cast<int32_t>(static_cast<uint32_t>(result)), kNotify);
}

void SetRandomValueCase(TActionStepContext& c) {
    TValueRef(Link(c)).SetRandom(Int(c), AltInt(c));
}

// True while WaitonValueChanged's operator says to wait.
bool WaitsOnValue(int32_t op, int32_t v, int32_t o, int32_t saved) {
    switch (op) {
    case 0: return v == saved;
    case 1: return v != o;
    case 2: return v == o;
    case 3: return v > o;
    case 4: return v >= o;
    case 5: return v < o;
    case 6: return v <= o;
    default: return false;
    }
}

void WaitonValueChangedCase(TActionStepContext& c) {
    const int32_t op = Int(c);
    const int32_t v = Link(c).GetInt(XmlId::ValueInt);
    if (!Started(c) && op == 0) {
        c.run.SetInt(XmlId::ActionSavedValue, v, kFlowQuiet);
        SetStarted(c, true);
    }
    if (!c.skip && WaitsOnValue(op, v, Operand(c), c.run.GetInt(XmlId::ActionSavedValue))) {
        Wait(c);
        return;
    }
    SetStarted(c, false);
}

void IfConditionCase(TActionStepContext& c) {
    const bool result = TConditionRef(Link(c)).Evaluate();
    if (result != (Int(c) == 0)) SkipBranch(c);
}

void SetConditionCase(TActionStepContext& c) {
    const TConditionRef condition(Link(c));
    const int32_t op = Int(c);
    const bool value = op == 0 ? true : op == 2 ? !condition.GetBool(XmlId::ConditionValue) : false;
    condition.SetValue(value);
}

void WaitonConditionChangedCase(TActionStepContext& c) {
    const int32_t op = Int(c);
    const bool result = TConditionRef(Link(c)).Evaluate();
    if (!Started(c) && op == 0) {
        c.run.SetInt(XmlId::ActionSavedValue, result ? 1 : 0, kFlowQuiet);
        SetStarted(c, true);
    }
    bool waits = false;
    if (op == 0) waits = result == (c.run.GetInt(XmlId::ActionSavedValue) != 0);
    if (op == 1) waits = !result;
    if (op == 2) waits = result;
    if (!c.skip && waits) {
        Wait(c);
        return;
    }
    SetStarted(c, false);
}

void IfStringEqCase(TActionStepContext& c) {
    const TQelObjRef other = c.part.GetLink(XmlId::ActionPartAltLink);
    const wxString left = Link(c).GetString(XmlId::ValueString);
    const wxString right =
        other.IsEmpty() ? c.part.GetString(XmlId::ActionPartString) : other.GetString(XmlId::ValueString);
    if (left != right) SkipBranch(c);
}

void IfLanguageCase(TActionStepContext& c) {
    if (Link(c).GetId().id != GetCurrentLanguage()) SkipBranch(c);
}

struct CommandCase {
    int32_t command;
    ActionCommandHandler handler;
};

constexpr CommandCase kCases[] = {
    {ActionCommand::ExitAction, ExitActionCase},
    {ActionCommand::Goto, GotoCase},
    {ActionCommand::CallExitAction, CallExitActionCase},
    {ActionCommand::BeginEndCutscene, BeginEndCutsceneCase},
    {ActionCommand::MakePause, MakePauseCase},
    {ActionCommand::IfValue, IfValueCase},
    {ActionCommand::SetValue, SetValueCase},
    {ActionCommand::SetRandomValue, SetRandomValueCase},
    {ActionCommand::WaitonValueChanged, WaitonValueChangedCase},
    {ActionCommand::IfCondition, IfConditionCase},
    {ActionCommand::SetCondition, SetConditionCase},
    {ActionCommand::WaitonConditionChanged, WaitonConditionChangedCase},
    {ActionCommand::IfStringEq, IfStringEqCase},
    {ActionCommand::IfLanguage, IfLanguageCase},
};

} // namespace

void RegisterFlowValueCommands() {
    for (const CommandCase& entry : kCases) RegisterActionCommand(entry.command, entry.handler);
}
