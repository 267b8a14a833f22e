// ScriptParts: the cases that run Lua and Orvex code of a part, and the part run in place of
// another.
#include <lua.hpp>

#include "data/game/ObjectLuaCode.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "platform/MessageLog.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actionparts/TOrvexActionParts.h"
#include "runtime/actions/ActionCommand.h"

namespace {

// Parts linking parts in a circle would otherwise recurse without end.
constexpr int32_t kMaxLinkedDepth = 32;
int32_t linkedDepth = 0;

// Raw, so that a script's strict mode on the globals cannot raise here.
void SetCurrentAction(lua_State* state, TQuelvarineObject* active) {
    lua_pushglobaltable(state);
    lua_pushliteral(state, "currentAction");
    PushLuaObject(state, active);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

void RunChunkOf(const TActionStepContext& c, const TQelObjRef& owner) {
    lua_State* state = GetLuaState();
    if (!state) return;
    SetCurrentAction(state, c.run.Get());
    RunLuaChunk(ObjectLuaCode(owner), owner.GetId().ToUtf8Text());
    SetCurrentAction(state, nullptr);
}

void CallScriptCase(TActionStepContext& c) {
    const TQelObjRef script = parts::Link(c);
    if (!script.IsEmpty()) RunChunkOf(c, script);
}

void ExecuteScriptCase(TActionStepContext& c) { RunChunkOf(c, c.part); }

void IfLuaCase(TActionStepContext& c) {
    lua_State* state = GetLuaState();
    if (!state) return;
    SetCurrentAction(state, c.run.Get());
    const int before = lua_gettop(state);
    const std::string code = ObjectLuaCode(c.part);
    RunLuaChunkForResult(code, c.part.GetId().ToUtf8Text());
    // Only a value the chunk left counts: a failed run leaves the stack as it was.
    const bool returned = lua_gettop(state) > before;
    const bool isBoolean = returned && lua_isboolean(state, -1);
    const bool condition = isBoolean && lua_toboolean(state, -1) != 0;
    lua_settop(state, before);
    SetCurrentAction(state, nullptr);
    if (!isBoolean) {
        LogPrintfUtf8(LOG_ERROR, u"Action part '%s' must return a boolean", code.c_str());
        return;
    }
    if (!condition) SkipBranch(c);
}

void IfOrvexCase(TActionStepContext& c) {
    TOrvexActionParts* orvex = TOrvexActionParts::Get();
    const int32_t id = c.part.GetId().id;
    if (!orvex || orvex->FindPartFunction(id) == TOrvexActionParts::Kind::None) return;
    const std::optional<int64_t> result = orvex->CallCondition(id);
    if (!result || *result == 0) SkipBranch(c);
}

// True while the run's task is not done; a finished task is released.
bool StepTask(TOrvexActionParts& orvex, TGAction& run) {
    if (orvex.StepTask(run.scriptTask)) return true;
    orvex.ReleaseTask(run.scriptTask);
    run.scriptTask = 0;
    return false;
}

void ExecOrvexCase(TActionStepContext& c) {
    TOrvexActionParts* orvex = TOrvexActionParts::Get();
    if (!orvex) return;
    if (c.run.scriptTask == 0) {
        const int32_t id = c.part.GetId().id;
        switch (orvex->FindPartFunction(id)) {
        case TOrvexActionParts::Kind::None:
            return;
        case TOrvexActionParts::Kind::Function:
            orvex->CallFunction(id);
            return;
        case TOrvexActionParts::Kind::TaskFunction:
            // An error before the task exists leaves nothing to step: the part finishes.
            c.run.scriptTask = orvex->StartTask(id);
            if (c.run.scriptTask == 0) return;
            break;
        }
    }
    if (StepTask(*orvex, c.run)) parts::Wait(c);
}

void RunActionPartCase(TActionStepContext& c) {
    const TQelObjRef linked = parts::Link(c);
    if (linked.IsEmpty() || linkedDepth >= kMaxLinkedDepth) {
        if (!linked.IsEmpty())
            QEL_LOG(LOG_WARNING, u"Action part %d links action parts in a circle; it is not executed",
                    c.part.GetId().id);
        return;
    }
    const TQelObjRef own = c.part;
    ++linkedDepth;
    c.part = linked;
    ExecuteActionPart(c);
    c.part = own;
    --linkedDepth;
}

const TPartCase kScriptCases[] = {
    {ActionCommand::CallScript, CallScriptCase}, {ActionCommand::ExecuteScript, ExecuteScriptCase},
    {ActionCommand::IfLua, IfLuaCase},           {ActionCommand::IfOrvex, IfOrvexCase},
    {ActionCommand::ExecOrvex, ExecOrvexCase},   {ActionCommand::RunActionPart, RunActionPartCase},
};

} // namespace

void RegisterScriptParts(bool install) {
    RegisterParts(kScriptCases, install);
}
