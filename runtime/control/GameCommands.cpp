// GameCommands: Lua script parts run with "currentAction" set to the run; the quit request.
#include "runtime/control/GameCommands.h"

#include <lua.hpp>

#include "data/game/GameXmlIds.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/actions/TActionServices.h"
#include "runtime/actions/TGAction.h"
#include "script/lua/LuaObjectClass.h"
#include "script/lua/LuaState.h"
#include "script/lua/ScriptRunners.h"

namespace {

// Answers three action-part commands with functions that RegisterGameCommands enters under their
// command ids. The two script cases differ in where the code comes from, a linked script object or
// the part itself, and both end in RunPartScript. It sets the Lua global to the run's active
// object before the chunk and resets it afterwards.
void SetCurrentAction(lua_State* state, const TQelObjRef& active) {
    PushLuaObject(state, active.Get());
    lua_setglobal(state, "currentAction");
}

// Lua errors are logged by the runner; the part finishes either way.
void RunPartScript(const TActionStepContext& c, wxString code, const TQelObjRef& owner) {
    lua_State* state = GetLuaState();
    if (!state || code.empty()) return;
    // Line breaks have to be real ones before Lua sees the code: in "-- note<br/>x = 1" the
    // comment would otherwise swallow the assignment.
    code.Replace(u"<br/>", u"\n");
    SetCurrentAction(state, c.run.GetActiveObject());
    RunLuaChunk(code.ToUtf8(), owner.GetId().ToUtf8Text());
    // Replaces the global with an empty reference, so that Lua code run later does not find this
    // run's object there.
    SetCurrentAction(state, TQelObjRef());
}

void CallScriptCase(TActionStepContext& c) {
    const TQelObjRef script = c.part.GetLink(XmlId::ActionPartLink);
    if (!script.IsEmpty()) RunPartScript(c, script.GetString(XmlId::ScriptScript), script);
}

void ExecuteScriptCase(TActionStepContext& c) { RunPartScript(c, c.part.GetString(XmlId::ActionPartString), c.part); }

void QuitGameCase(TActionStepContext&) {
    if (TActionServices* services = TActionServices::Get()) services->RequestQuit();
}

} // namespace

void RegisterGameCommands() {
    using namespace ActionCommand;
    RegisterActionCommand(CallScript, CallScriptCase);
    RegisterActionCommand(ExecuteScript, ExecuteScriptCase);
    RegisterActionCommand(QuitGame, QuitGameCase);
}
