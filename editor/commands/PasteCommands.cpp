// PasteCommands: the clipboard round trip, unique names for pasted objects, parking and
// restoring them.
#include "editor/commands/PasteCommands.h"

#include <algorithm>
#include <memory>

#include "data/game/ClipboardTransfer.h"
#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

bool CmdCopyObjects::Prepare() {
    TScriptValue argument;
    GetArgument(0, argument);
    if (!CopyObjectsToClipboard(argument.GetLinks())) {
        QEL_LOG(LOG_ERROR, u"Can't copy objects.");
        return false;
    }
    return true;
}

bool ObjectPasteCommand::ReadTarget(unsigned parentArgument) {
    TScriptValue argument;
    GetArgument(0, argument);
    tableId = argument.GetInt();
    if (!GetObjectArgument(parentArgument, parent)) parent = GetCommandGame()->GetGameObject().GetId();
    if (GetArgument(parentArgument + 1, argument)) {
        fieldId = argument.GetInt();
    } else if (!FindLinkFieldForTable(parent.id < 0 ? -1 : parent.table, tableId, fieldId)) {
        QEL_LOG(LOG_WARNING, u"%s failed: the parent has no field for objects of table %d.",
                wxString(GetName()), tableId);
        return false;
    }
    flush = GetFlushFlag();
    restored = false;
    SetUndoLabel(u"CmdPasteObjects%s", GetObjectLabelText(parent));
    return true;
}

bool ObjectPasteCommand::Execute() {
    if (flush) FlushLinkNotifications();
    pastedObjects.clear();
    TQelObjRef parentObject;
    if (!ResolveCommandObject(parent, parentObject, true)) {
        QEL_LOG(LOG_ERROR, ParentMissingFormat(), parent.table, parent.id);
        return false;
    }
    std::vector<TQelObjRef> pasted;
    if (restored) {
        pasted = RestorePastedObjects(parkedObjects, parentObject, fieldId);
        for (const TQelObjRef& object : pasted)
            QelObjectFieldAdded(parentObject, fieldId, object, true);
        restored = false;
    } else {
        if (!PasteFirst(parentObject, pasted)) return false;
        const bool keepNames = tableId == TableId::Actions || tableId == TableId::ActionParts;
        SiblingNamer namer(parentObject, fieldId, pasted);
        for (const TQelObjRef& object : pasted) {
            QelObjectFieldAdded(parentObject, fieldId, object, true);
            if (!keepNames) object->SetName(TUtf8String(namer.Unique(object.GetName().ToWxString())));
        }
    }
    for (const TQelObjRef& object : pasted)
        pastedObjects.push_back(object.GetId());
    GetCommandResult().SetLinks(pasted);
    return true;
}

bool ObjectPasteCommand::Undo() {
    if (pastedObjects.empty()) {
        QEL_LOG(LOG_ERROR, u"Can't undo 'pasteObjects', command has not yet been done.");
        return false;
    }
    if (!ParkPastedObjects(pastedObjects, parkedObjects, restored, flush)) return false;
    pastedObjects.clear();
    return true;
}

void ObjectPasteCommand::Discard() {
    if (!restored) return;
    for (const TObjectId& id : parkedObjects)
        UndoneObjectsStore()->DropLast(id);
}

bool CmdPasteObjects::Prepare() {
    if (!ReadTarget(1)) return false;
    return Execute();
}

bool CmdPasteObjects::PasteFirst(const TQelObjRef& parentObject, std::vector<TQelObjRef>& pasted) {
    return PasteObjectsFromClipboard(*GetCommandGame(), parentObject, fieldId, pasted);
}

bool CmdPasteObjectsFromString::Prepare() {
    TScriptValue argument;
    GetArgument(1, argument);
    xml = argument.GetString();
    if (!ReadTarget(2)) return false;
    return Execute();
}

bool CmdPasteObjectsFromString::PasteFirst(const TQelObjRef& parentObject, std::vector<TQelObjRef>& pasted) {
    // A text written between plain double brackets carries each "]]" as this escape.
    xml.Replace(kClosingBracketEscape, u"]]");
    auto clipboard = std::make_unique<TQuelvarineClipboard>();
    return clipboard->LoadFromText(xml) &&
           clipboard->PasteObjects(*GetCommandGame(), parentObject, fieldId, pasted);
}
