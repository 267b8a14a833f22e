// CmdDuplicateObject: the copy through DuplicateObjectTree, its name and its undo.
#include "editor/commands/CmdDuplicateObject.h"

#include "data/game/GameTableIds.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

// Copies an object beside its original, or brings an earlier copy back. Prepare stores the source
// id and the wanted name and runs Execute, which either duplicates the tree or, when restored is
// set, takes the parked copy; both paths end in Made.
bool CmdDuplicateObject::Prepare() {
    TScriptValue argument;
    GetObjectArgument(0, source);
    GetArgument(1, argument);
    name = argument.GetString();
    flush = GetFlushFlag();
    restored = false;
    SetUndoLabel(u"CmdDuplicateObject%s", GetObjectLabelText(source));
    return Execute();
}

bool CmdDuplicateObject::Execute() {
    if (flush) FlushLinkNotifications();
    made = TObjectId();
    TQelObjRef original;
    // Never the game object: a copy of the whole project has no parent to go to.
    if (source.id < 0 || source.table < 0 || !ResolveCommandObject(source, original, false)) {
        // A source that can't be copied is an answer, not an error: the script gets false while
        // the command itself reports success.
        GetCommandResult().SetBool(false);
        return true;
    }
    TQelObjRef copy;
    if (restored) {
        copy = RestoreParked();
        // The restored copy is announced under the original's parent and field, as the copy is a
        // sibling of its source.
        QelObjectFieldAdded(original.GetParent(), original.GetParentField(), copy, true);
    } else {
        const int32_t table = source.table;
        // Objects of these two tables keep the given name even if a sibling already has it; for
        // the others the name made unique replaces the stored one.
        if (table != TableId::Actions && table != TableId::ActionParts)
            name = MakeUniqueSiblingName(original.GetParent(), original.GetParentField(), name);
        if (!DuplicateObjectTree(original, name, copy)) {
            QEL_LOG(LOG_ERROR, u"Can't duplicate object \"%s\".", original.GetName().ToWxString());
            return false;
        }
    }
    Made(copy);
    return true;
}
