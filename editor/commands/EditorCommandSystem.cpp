// EditorCommandSystem: registration in the editor's order, shutdown and the undo steps.
#include "editor/commands/EditorCommandSystem.h"

#include "editor/commands/CmdClearValue.h"
#include "editor/commands/CmdCreateObject.h"
#include "editor/commands/CmdDeleteObject.h"
#include "editor/commands/CmdDuplicateObject.h"
#include "editor/commands/CmdGetString.h"
#include "editor/commands/CmdSetValue.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ConfigCommands.h"
#include "editor/commands/EditorCommandSyntax.h"
#include "editor/commands/FrameCommands.h"
#include "editor/commands/LinkCommands.h"
#include "editor/commands/ListValueCommands.h"
#include "editor/commands/MoveCommands.h"
#include "editor/commands/NameAndSelectionCommands.h"
#include "editor/commands/PasteCommands.h"
#include "editor/objects/TQelLink.h"
#include "lua/LuaState.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/ProjectAccessLock.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Sets up and tears down the command framework, the object stores and the Lua bindings, and runs
// undo and redo as guarded history steps. Each data command is bound under its class's kName with
// a thunk and a function that builds its syntax from the record of the same name. EditorUndo and
// EditorRedo differ only in the queue method they hand to RunHistoryStep, which surrounds it with
// notification delivery and step bookkeeping.
template <class C> void BindDataCommand(lua_State* state) {
    BindCommand(state, C::kName, CommandThunk<C>,
                [](TArgSyntax& syntax) { BuildEditorCommandSyntax(C::kName, syntax); });
}

} // namespace

// The framework is initialized before the Lua state is fetched, and both registrations then bind
// into that one state.
void InitEditorCommandSystem(TQuelvarine* game) {
    InitCommandSystem(game, wxString(), wxString());
    lua_State* state = GetLuaState();
    RegisterEditorDataCommands(state);
    RegisterConfigCommands(state);
}

void RegisterEditorDataCommands(lua_State* state) {
    // The stores exist before the first command is bound. ShutdownEditorCommandSystem deletes them
    // again.
    CreateObjectStores();
    BindDataCommand<CmdAddLink>(state);
    BindDataCommand<CmdChangeOrder>(state);
    BindDataCommand<CmdClearValue>(state);
    BindDataCommand<CmdCreateObject>(state);
    BindDataCommand<CmdDeleteObject>(state);
    BindDataCommand<CmdCopyObjects>(state);
    BindDataCommand<CmdPasteObjects>(state);
    BindDataCommand<CmdPasteObjectsFromString>(state);
    BindDataCommand<CmdDuplicateObject>(state);
    BindDataCommand<CmdRemoveLink>(state);
    BindDataCommand<CmdSetName>(state);
    BindDataCommand<CmdSelectObject>(state);
    BindDataCommand<CmdInsertValue>(state);
    BindDataCommand<CmdRemoveValue>(state);
    BindDataCommand<CmdCopyValue>(state);
    BindDataCommand<CmdPasteValue>(state);
    BindDataCommand<CmdSetValue>(state);
    BindDataCommand<CmdTextUpdate>(state);
    BindDataCommand<CmdMoveObject>(state);
    // Registered with the others, so that editor scripts can translate their texts.
    BindDataCommand<CmdGetString>(state);
}

void ShutdownEditorCommandSystem() {
    // Queued notifications hold objects; the project they belong to is closing.
    DropLinkNotifications();
    ShutdownCommandSystem();
    DeleteObjectStores();
}

namespace {
// The removals a step announces are delivered inside it: those writes are the step's own, so
// undoing back to the saved point reads as unmodified.
bool RunHistoryStep(bool (TCommandQueue::*step)()) {
    // Stays in force until the function returns, so it covers both deliveries as well as the step
    // itself.
    const ProjectWriteScope writing;
    // Delivered before BeginStep, because these notifications stem from earlier edits and must not
    // count as part of this step.
    FlushLinkNotifications();
    TCommandQueue* queue = GetCommandQueue();
    if (!queue) return false;
    // Remembered to tell a step that happened from one that had nothing to do: a move from 3 to 2
    // passes true to EndStep, staying at 3 passes false.
    const int32_t before = queue->GetCurrentIndex();
    // Must be paired with EndStep, so nothing between the two may return early.
    queue->BeginStep();
    const bool ok = (queue->*step)();
    FlushLinkNotifications();
    queue->EndStep(queue->GetCurrentIndex() != before);
    return ok;
}
} // namespace

bool EditorUndo() {
    return RunHistoryStep(&TCommandQueue::Undo);
}

bool EditorRedo() {
    return RunHistoryStep(&TCommandQueue::Redo);
}
