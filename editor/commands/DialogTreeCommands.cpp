/*
 * Adds, deletes, pastes, renames and moves the parts of a dialog by running command strings, with
 * the steps of one action grouped for undo. The first command carries kGroupFirst, those between
 * carry no mark, and the group is closed by a kGroupLast command or by EndCommandGroup, so a path
 * that leaves early after opening a group must still deal with it. A part can link to a follow-up
 * dialog, which is created on demand when something is added or pasted below the part.
 */
#include "editor/commands/DialogTreeCommands.h"

#include <algorithm>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/DialogPartNumbering.h"
#include "editor/objects/LanguageTexts.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// The language text is itself the format string, so the text for every key used here must take
// exactly one string.
wxString DialogLabel(const char* key, const TQelObjRef& object) {
    return wxString::Format(Utf8ToWxString(GetLanguageText(key)), object.GetName().ToWxString());
}

bool RunDialogCommand(const wxString& text, int32_t mark, const wxString& label, TQelObjRef* made = nullptr) {
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(text, made ? &result : nullptr, mark, label)) return false;
    if (made) *made = result ? result->GetObject() : TQelObjRef();
    // When the caller asks for the object, a command that ran but returned none counts as failed.
    return !made || made->IsSet();
}

// A follow-up dialog created under the part; it opens the group.
bool CreateFollowUpDialog(const TQelObjRef& part, const wxString& label, TQelObjRef& dialog) {
    return RunDialogCommand(
        wxString::Format(u"createObject(eDialogs,'%s',VDialogPartNextDialog)", GetObjectIdText(part)),
        TCommand::kGroupFirst, label, &dialog);
}

void EndCommandGroup() {
    if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
}

} // namespace

void AddDialogPart(const TQelObjRef& object) {
    if (!object.IsSet()) return;
    TQelObjRef dialog;
    wxString label;
    bool created = false;
    if (object.GetId().table == TableId::Dialogs) {
        dialog = object;
        label = DialogLabel("CmdDialogPartAdded%s", dialog);
    } else if (object.GetId().table == TableId::DialogParts) {
        dialog = object.GetLink(XmlId::DialogPartNextDialog);
        if (!dialog.IsSet()) {
            // The group is opened with an empty label; the label chosen below goes on the command
            // that closes it.
            if (!CreateFollowUpDialog(object, wxString(), dialog)) return;
            created = true;
            label = DialogLabel("CmdDialogPartAdded2%s", object);
        } else {
            label = DialogLabel("CmdDialogPartAdded2%s", dialog);
        }
    } else {
        return;
    }
    TQelObjRef part;
    if (!RunDialogCommand(
            wxString::Format(u"createObject(eDialogParts,'%s',VDialogDialogParts,{flags=1,flush=true})",
                             GetObjectIdText(dialog)),
            created ? TCommand::kNoMark : TCommand::kGroupFirst, wxString(), &part)) {
        // Closes the group that the follow-up dialog opened; without one, there is nothing to
        // close.
        if (created) EndCommandGroup();
        return;
    }
    // A new follow-up dialog takes the name of the part it hangs from, the same pairing that
    // RenameDialogPart keeps up.
    if (created) ExecSetName(dialog, object.GetName().ToWxString(), TCommand::kNoMark, wxString());
    ExecSetName(part, GetDialogPartDisplayName(part), TCommand::kGroupLast, label);
}

void DeleteDialogPart(const TQelObjRef& part) {
    if (!part.IsSet()) return;
    // The parent, the id, the label and the count are all taken while the part still exists,
    // because they are needed after its deletion.
    const TQelObjRef dialog = part.GetParent();
    const TObjectId partId = part.GetId();
    const wxString label = DialogLabel("CmdDialogPartDeleted%s", part);
    const TQelObjRef dialogOwner = dialog.GetParent();
    // The count still includes the part, so 1 means the dialog will be left empty. Only a dialog
    // owned by another part is removed with it; a dialog with any other owner stays, even empty.
    const bool lastOfFollowUp = dialog.GetListCount(XmlId::DialogDialogParts) == 1 && dialogOwner.IsSet() &&
                                dialogOwner.GetId().table == TableId::DialogParts;
    if (!RunDialogCommand(wxString::Format(u"deleteObject('%s')", GetObjectIdText(part)),
                          TCommand::kGroupFirst, label))
        return;
    if (lastOfFollowUp) {
        RunDialogCommand(wxString::Format(u"deleteObject('%s')", GetObjectIdText(dialog)),
                         TCommand::kGroupLast, wxString());
        return;
    }
    RenumberDialogParts(dialog, partId);
    EndCommandGroup();
}

void PasteDialogParts(const TQelObjRef& object) {
    if (!object.IsSet()) return;
    wxString label = DialogLabel("CmdPasteObjects%s", object);
    TQelObjRef dialog = object;
    bool created = false;
    if (object.GetId().table == TableId::DialogParts) {
        dialog = object.GetLink(XmlId::DialogPartNextDialog);
        if (!dialog.IsSet()) {
            if (!CreateFollowUpDialog(object, label, dialog)) return;
            dialog.SetName(object.GetName());
            created = true;
            // The label already went to the command that created the dialog, so the paste in the
            // same group gets none.
            label.Clear();
        }
    } else if (object.GetId().table != TableId::Dialogs) {
        return;
    }
    if (RunDialogCommand(
            wxString::Format(u"pasteObjects(eDialogParts,'%s',VDialogDialogParts)", GetObjectIdText(dialog)),
            created ? TCommand::kNoMark : TCommand::kGroupFirst, label)) {
        RenumberDialogParts(dialog, TObjectId());
        EndCommandGroup();
    } else if (created) {
        // The dialog stays, but no undo step is left half open: it is now a change that no undo
        // takes back.
        if (TCommandQueue* queue = GetCommandQueue()) queue->RemoveAt(queue->GetCurrentIndex());
        if (TQuelvarine* project = GetCommandProject()) project->SetModified(true);
    }
}

void RenameDialogPart(const TQelObjRef& object, const wxString& name) {
    if (!object.IsSet()) return;
    // Only a part can have a follow-up dialog; for any other object next stays empty and a single
    // ungrouped rename is enough.
    const TQelObjRef next = object.GetId().table == TableId::DialogParts
                                ? object.GetLink(XmlId::DialogPartNextDialog)
                                : TQelObjRef();
    if (!next.IsSet()) {
        ExecSetName(object, name, TCommand::kNoMark, wxString());
        return;
    }
    ExecSetName(object, name, TCommand::kGroupFirst, wxString());
    ExecSetName(next, name, TCommand::kGroupLast, wxString());
}

void MoveDialogPart(const TQelObjRef& part, bool up) {
    if (!part.IsSet()) return;
    const TQelObjRef parent = part.GetParent();
    std::vector<TQelObjRef> siblings;
    parent.GetLinks(part.GetParentField(), 1, siblings);
    const auto at = std::find(siblings.begin(), siblings.end(), part);
    if (at == siblings.end()) return;
    // Checked before any command runs, so no group is opened for a move that can't happen. Of
    // three siblings, the first can't go up and the third can't go down.
    if (up ? at == siblings.begin() : at + 1 == siblings.end()) return;
    const wxString label = DialogLabel(up ? "CmdChangeOrderUp%s" : "CmdChangeOrderDown%s", part);
    if (!RunDialogCommand(
            wxString::Format(u"changeOrder('%s','%s')", up ? u"up" : u"down", GetObjectIdText(part)),
            TCommand::kGroupFirst, label))
        return;
    // Numbering follows the order in the list, so it runs after the move and inside the same
    // group.
    RenumberDialogParts(parent, TObjectId());
    EndCommandGroup();
}
