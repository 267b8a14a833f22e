// InteractionParts: ExecSavedobject.
#include "runtime/interaction/InteractionParts.h"

#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/interaction/TInteractionHandler.h"

namespace {

// Routes the ExecSavedobject action command to the one installed interaction handler.
TInteractionHandler* installed = nullptr;

void ExecSavedobjectCase(TActionStepContext&) {
    if (installed) installed->ExecuteSavedObject();
}

} // namespace

void InstallInteractionParts(TInteractionHandler* handler) {
    // Installing null also registers a null function, so command and handler go away together.
    installed = handler;
    RegisterActionCommand(ActionCommand::ExecSavedobject, handler ? ExecSavedobjectCase : nullptr);
}
