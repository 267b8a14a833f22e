// CommandSystem: InitCommandSystem and ShutdownCommandSystem.
#include "script/commands/CommandSystem.h"

#include "lua/LuaEnvironment.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/ObjectCommands.h"
#include "script/commands/TCommandQueue.h"

namespace {

TQuelvarine* commandProject = nullptr;
TCommandQueue* commandQueue = nullptr;

} // namespace

void InitCommandSystem(TQuelvarine* project, const wxString& localAppDir, const wxString& localResourcesDir) {
    commandProject = project;
    // The binder is handed over before the Lua environment is set up, so it is already in place
    // while setup runs.
    SetBuiltinCommandBinder(BindObjectCommands);
    SetupLuaEnvironment(project, localAppDir, localResourcesDir);
    SetObjectPathGame(project);
    commandQueue = new TCommandQueue;
}

void ShutdownCommandSystem() {
    // The held result and the queue are released while the Lua environment is still open, and
    // closing that environment comes last. The queue pointer is nulled so that GetCommandQueue
    // returns null from here on.
    GetCommandResult().Clear();
    delete commandQueue;
    commandQueue = nullptr;
    ClearCommandRegistry();
    CloseLuaEnvironment();
}

TCommandQueue* GetCommandQueue() {
    return commandQueue;
}

TQuelvarine* GetCommandProject() {
    return commandProject;
}
