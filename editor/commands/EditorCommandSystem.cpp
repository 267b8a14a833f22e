// EditorCommandSystem: registration in the editor's order, shutdown and the undo steps.
#include "editor/commands/EditorCommandSystem.h"

#include "editor/commands/CmdCreateObject.h"
#include "editor/commands/CmdDeleteObject.h"
#include "editor/commands/CmdDuplicateObject.h"
#include "editor/commands/CmdSetValue.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ConfigCommands.h"
#include "editor/commands/EditorCommandSyntax.h"
#include "editor/objects/TQelLink.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommandQueue.h"
#include "script/lua/LuaState.h"

namespace {

template <class C> void BindDataCommand(lua_State* state) {
    BindCommand(state, C::kName, CommandThunk<C>,
                [](TArgSyntax& syntax) { BuildEditorCommandSyntax(C::kName, syntax); });
}

} // namespace

void InitEditorCommandSystem(TQuelvarine* game) {
    InitCommandSystem(game, wxString(), wxString());
    lua_State* state = GetLuaState();
    RegisterEditorDataCommands(state);
    RegisterConfigCommands(state);
}

void RegisterEditorDataCommands(lua_State* state) {
    CreateObjectStores();
    BindDataCommand<CmdCreateObject>(state);
    BindDataCommand<CmdDeleteObject>(state);
    BindDataCommand<CmdDuplicateObject>(state);
    BindDataCommand<CmdSetValue>(state);
}

void ShutdownEditorCommandSystem() {
    // Queued notifications hold objects; the project they belong to is closing.
    DropLinkNotifications();
    ShutdownCommandSystem();
    DeleteObjectStores();
}

bool EditorUndo() {
    FlushLinkNotifications();
    TCommandQueue* queue = GetCommandQueue();
    return queue && queue->Undo();
}

bool EditorRedo() {
    FlushLinkNotifications();
    TCommandQueue* queue = GetCommandQueue();
    return queue && queue->Redo();
}
