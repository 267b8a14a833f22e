// CommandRegistry: the registry, the command result record and the command entry. The entry
// runs parse, Run and Execute in a protected call, so that a raising metamethod of an argument
// or a raising command cannot skip the deletion of the command object.
#include "script/commands/CommandRegistry.h"

#include <cstring>
#include <lua.hpp>

#include "lua/LuaObjectClass.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/THashMap.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Keeps the syntax records by command name and carries each Lua call of a command from its
// arguments to its result. BindCommand fills the map at setup; RunCommandEntry then finds the
// record, runs ProtectedEntry under lua_pcall and decides who owns the command afterwards. The
// outcome travels back in an EntryCall, while the command's value goes through the shared result
// record and the Lua stack. Errors are raised again once the command has been queued or deleted.
constexpr uint32_t kRegistryBuckets = 128;

struct Utf8KeyHash {
    uint32_t operator()(const std::string& key) const { return StringHash(std::string_view(key)); }
};

using Registry = THashMap<std::string, TArgSyntax*, Utf8KeyHash>;

// Built on first use, so registration does not depend on the order in which static objects are
// initialised.
Registry& CommandMap() {
    static Registry registry(kRegistryBuckets);
    return registry;
}

// One record for the whole process: the next command call overwrites it, so a caller that needs
// the value longer must copy it.
TScriptValue commandResult;

enum class EntryOutcome { kDone, kInvalidSyntax, kFailed };

// Lives on the stack of RunCommandEntry and is passed as light userdata, which is enough because
// the protected call ends before that function returns.
struct EntryCall {
    TCommand* command;
    TArgSyntax* syntax;
    EntryOutcome outcome;
    int foreignUserdata;
};

// Runs under lua_pcall with the call's context as its first argument and the command's
// arguments after it.
int ProtectedEntry(lua_State* state) {
    auto* call = static_cast<EntryCall*>(lua_touserdata(state, 1));
    // With the context gone the command's arguments start at index 1, where the parser expects
    // them.
    lua_remove(state, 1);
    if (!call->command->GetParser().ParseLuaArguments(state, call->syntax)) {
        call->outcome = EntryOutcome::kInvalidSyntax;
        call->foreignUserdata = call->command->GetParser().GetForeignUserdataIndex();
        // Raises Lua's own type error for that argument if it is not of the object class, which
        // tells the script more than the general syntax message.
        if (call->foreignUserdata > 0) luaL_checkudata(state, call->foreignUserdata, kLuaObjectClassName);
        return 0;
    }
    const int top = lua_gettop(state);
    if (!call->command->Run()) {
        call->outcome = EntryOutcome::kFailed;
        return 0;
    }
    // A value is returned only if Run both set the record and pushed something. With two arguments
    // and one pushed result the top goes from 2 to 3, and that one value is returned.
    return commandResult.GetKind() != TScriptValue::kNone && lua_gettop(state) > top ? 1 : 0;
}

} // namespace

bool RegisterCommand(const wxString& name, TArgSyntax* syntax) {
    if (!syntax) return false;
    const std::string key = name.ToUtf8();
    // The slot is a reference into the map, so filling it below needs no second lookup; a slot
    // already filled means the name is taken.
    TArgSyntax*& slot = CommandMap().GetOrInsert(key);
    if (slot) {
        QEL_LOG(LOG_ERROR, u"Command \"%s\" already defined.", name);
        return false;
    }
    slot = syntax;
    return true;
}

TArgSyntax* FindCommandSyntax(const char* name, size_t length) {
    TArgSyntax** found = CommandMap().Find(std::string(name, length));
    return found ? *found : nullptr;
}

void ClearCommandRegistry() {
    // The map owns the records but holds plain pointers, so they are deleted first and the entries
    // dropped right after.
    CommandMap().ForEach([](const std::string&, TArgSyntax* syntax) { delete syntax; });
    CommandMap().Clear();
}

size_t GetCommandCount() {
    return CommandMap().GetCount();
}

TScriptValue& GetCommandResult() {
    return commandResult;
}

int RunCommandEntry(lua_State* state, TCommand* command, const char* name) {
    TArgSyntax* syntax = FindCommandSyntax(name, std::strlen(name));
    if (!syntax) {
        // The command is owned here from the start, so this early return must delete it too. The
        // script gets no value and no Lua error.
        delete command;
        if (LogLevelEnabled(LOG_ERROR)) LogPrintfUtf8(LOG_ERROR, u"No syntax defined for command %s", name);
        return 0;
    }
    // Cleared first, so that a result of an earlier command is not taken for this one's.
    commandResult.Clear();
    EntryCall call{command, syntax, EntryOutcome::kDone, 0};
    const int arguments = lua_gettop(state);
    lua_pushcfunction(state, ProtectedEntry);
    lua_pushlightuserdata(state, &call);
    // Moves the function and its context below the arguments: a, b, function, context becomes
    // function, context, a, b. The call then takes one argument more than the script passed.
    lua_rotate(state, 1, 2);
    const int status = lua_pcall(state, arguments + 1, LUA_MULTRET, 0);
    // Asked before the command is deleted or handed to the queue, as it must not be touched after
    // that.
    const bool undoable = status == LUA_OK && call.outcome == EntryOutcome::kDone && command->IsUndoable();
    TCommandQueue* queue = GetCommandQueue();
    if (undoable && queue) {
        // Redo and undo work from the command's own members: a queued command keeps no
        // parsed arguments.
        command->GetParser().Clear();
        queue->Push(command);
    } else
        delete command;
    // lua_error does not return, so the command had to be settled above. The message from the
    // protected call is still on top of the stack and is passed on.
    if (status != LUA_OK) return lua_error(state);
    // The messages carry no script position.
    if (call.outcome == EntryOutcome::kInvalidSyntax) {
        lua_pushfstring(state, "Invalid syntax for command %s", name);
        return lua_error(state);
    }
    if (call.outcome == EntryOutcome::kFailed) {
        lua_pushfstring(state, "Failed to execute command %s", name);
        return lua_error(state);
    }
    // The protected call has consumed the function and its arguments, so what is left on the stack
    // is exactly the results.
    return lua_gettop(state);
}

void BindCommand(lua_State* state, const char* name, int (*entry)(lua_State*),
                 void (*fill)(TArgSyntax& syntax)) {
    lua_pushcfunction(state, entry);
    lua_setglobal(state, name);
    auto* syntax = new TArgSyntax;
    fill(*syntax);
    // A refused record still belongs to this function and is freed here.
    if (!RegisterCommand(Utf8CStringToWxString(name), syntax)) delete syntax;
}
