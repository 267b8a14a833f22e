// CommandString: ExecuteCommandString.
#include "script/commands/CommandString.h"

#include <lua.hpp>
#include <string>

#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/ProjectAccessLock.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Compiles and runs the text as one Lua chunk, inside one step of the command queue and under the
// project write scope. RunCommandChunk logs Lua's message and restores the stack on failure;
// ExecuteCommandString compares the queue index before and after to see whether the chunk pushed a
// command, and labels the newest one.
bool RunCommandChunk(lua_State* state, const std::string& code) {
    if (luaL_loadbuffer(state, code.data(), code.size(), code.c_str()) == LUA_OK &&
        lua_pcall(state, 0, 0, 0) == LUA_OK)
        return true;
    if (LogLevelEnabled(LOG_ERROR)) {
        const char* message = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "";
        LogPrintfUtf8(LOG_ERROR, u"%s", message);
    }
    lua_pop(state, 1);
    return false;
}

} // namespace

bool ExecuteCommandString(const wxString& text, TScriptValue** result, int32_t groupMark,
                          const wxString& description) {
    const ProjectWriteScope writing;
    lua_State* state = GetLuaState();
    TCommandQueue* queue = GetCommandQueue();
    // Taken before the chunk runs, as the mark for what it adds.
    const int32_t before = queue ? queue->GetCurrentIndex() : -1;
    if (queue) queue->BeginStep();
    const bool ok = state && RunCommandChunk(state, text.ToUtf8());
    if (!ok) {
        QEL_LOG(LOG_ERROR, u"Command string: %s", text);
    } else {
        if (result) *result = &GetCommandResult();
        // Without a newly pushed command the current one is from earlier work and must keep its
        // own labels.
        if (queue && queue->GetCurrentIndex() > before) {
            TCommand* newest = queue->GetCommand(queue->GetCurrentIndex());
            newest->SetGroupMark(groupMark);
            newest->SetCommandText(text);
            newest->SetDescription(description);
        }
    }
    // Closes the step after a failure as well, since commands pushed before the error are still in
    // the queue.
    if (queue) queue->EndStep(queue->GetCurrentIndex() > before);
    NotifyCommandQueueChanged();
    return ok;
}
