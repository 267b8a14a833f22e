// The two edits of an action part that are more than one field write: a command change,
// which resets the parameters to what the new command expects, and a position picked on a
// scene. Each is one undo step closed by the part's regenerated name.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/dialogs/DlgPosSelection.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TXMLElement.h"
#include "gui/core/BaseContainer.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

namespace {

constexpr int32_t kPauseCommand = 30;
constexpr int32_t kSayCommand = 23;
constexpr int32_t kDefaultPause = 500;
// Applied to width and height alike: a window of 1000 by 800 gives a dialog of 900 by 720.
constexpr float kPositionDialogShare = 0.9f;
// Bits of the definition's "pointdialog" value, which BuildParameterRows stores in
// positionDialogFlags. A value of 5 takes the scene from the first link and sets the way system
// option; if both link bits are set, the first link wins.
constexpr int32_t kSceneFromLink1 = 1, kSceneFromLink2 = 2, kPositionDialogWaySystem = 4;

// The group mark places the command in the undo history: kGroupFirst opens a step, kNoMark adds to
// it, and the renaming with kGroupLast closes it.
void Run(const wxString& command, int32_t groupMark) {
    ExecuteCommandString(command, nullptr, groupMark, wxString());
}

// The scene the object is or lies in, or the empty handle.
TQelObjRef SceneOf(const TQelObjRef& object) {
    // Looks at the object and its direct parent only. Something nested deeper gives the empty
    // handle, and PickPosition then looks for the scene through the part's owner.
    if (object.IsEmpty()) return {};
    if (object.GetId().table == TableId::Scenes) return object;
    const TQelObjRef parent = object.GetParent();
    return !parent.IsEmpty() && parent.GetId().table == TableId::Scenes ? parent : TQelObjRef();
}

} // namespace

// With inOpenGroup the caller must already have opened the undo group, since the first write then
// carries no mark. In both cases the renaming at the end closes the group. The two early returns
// write nothing and therefore close nothing.
void EditorActionPartProperties::SetCommand(const TQelObjRef& part, int32_t commandId, bool inOpenGroup) {
    // Id 0 means that no command was chosen, so the combo box goes back to the stored one.
    if (commandId == 0) {
        commandCombo->ReadValue();
        return;
    }
    if (part.IsEmpty()) return;
    // Links, integers and command are read before the first write. They are needed afterwards to
    // see which fields differ, which objects to drop and whether the rows must be rebuilt.
    const TQelObjRef link = part.GetLink(XmlId::ActionPartLink);
    const TQelObjRef altLink = part.GetLink(XmlId::ActionPartAltLink);
    const int32_t oldValues[3] = {part.GetInt(XmlId::ActionPartInt), part.GetInt(XmlId::ActionPartAltInt),
                                  part.GetInt(XmlId::ActionPartAltInt2)};
    const int32_t oldCommand = part.GetInt(XmlId::ActionPartCommand);
    const wxString partText = GetObjectIdText(part);
    Run(wxString::Format(u"setValue(VActionPartCommand,%d,'%s')", commandId, partText),
        inOpenGroup ? TCommand::kNoMark : TCommand::kGroupFirst);

    // These zeros remain when the definition, an integer element or its "init" is missing. The
    // command is still changed in that case, and a missing definition is logged.
    int32_t initial[3] = {0, 0, 0};
    if (!FindActionPartsElement()) {
        LogPrintf(LOG_ERROR, u"Could not find 'ActionParts' structure.");
    } else if (TXMLElement* definition = FindActionPartDefinition(commandId)) {
        const char* names[3] = {"integer1", "integer2", "integer3"};
        for (int32_t i = 0; i < 3; ++i)
            if (const TXMLElement* integer = definition->GetChild(names[i])) initial[i] = integer->GetInt("init", 0);
    } else {
        LogPrintf(LOG_ERROR, u"Could not find 'ActionPart' element with id %d.", commandId);
    }
    // For this command the user's setting replaces the definition's initial value. The default is
    // assigned first so that it holds when there are no settings.
    if (commandId == kPauseCommand) {
        initial[0] = kDefaultPause;
        if (const TIniFile* settings = GetEditorSettings()) settings->ReadInt(u"General/DefaultPause", initial[0]);
    }
    const char16_t* fields[3] = {u"VActionPartInt", u"VActionPartAltInt", u"VActionPartAltInt2"};
    // Writes only the fields that differ. With old values 500, 20, 0 and initial values 0, 20, 0,
    // a single command is run, for the first field.
    for (int32_t i = 0; i < 3; ++i)
        if (initial[i] != oldValues[i])
            Run(wxString::Format(u"setValue(%s,%d,'%s')", fields[i], initial[i], partText), TCommand::kNoMark);
    Run(wxString::Format(u"clearValue(VActionPartPath,'%s')", partText), TCommand::kNoMark);

    // A linked object the part owns (such as its own text) goes with the old command; an
    // object owned elsewhere is only unlinked.
    const auto dropLink = [&](const TQelObjRef& target, const char16_t* field) {
        // The result tells the renaming whether this link can still be read. It is false only when
        // the target was deleted, and in that case no separate clearValue is run.
        if (target.IsEmpty()) return true;
        if (target.GetParent() == part) {
            Run(wxString::Format(u"deleteObject('%s')", GetObjectIdText(target)), TCommand::kNoMark);
            return false;
        }
        Run(wxString::Format(u"clearValue(%s,'%s')", field, partText), TCommand::kNoMark);
        return true;
    };
    const bool linkReadable = dropLink(link, u"VActionPartLink");
    const bool altLinkReadable = dropLink(altLink, u"VActionPartAltLink");
    // Tests the link as it was before the change. A part that already had a second link loses it
    // above and gets no default; a part without one receives the game's first character, provided
    // that link really leads into the Characters table.
    if (altLink.IsEmpty() && commandId == kSayCommand)
        if (TQuelvarineGame* game = GetEditorGame()) {
            const TQelObjRef character = game->GetGameObject().GetLink(XmlId::GameFirstCharacter);
            if (!character.IsEmpty() && character.GetId().table == TableId::Characters)
                Run(wxString::Format(u"setValue(VActionPartAltLink,'%s','%s')", GetObjectIdText(character), partText),
                    TCommand::kNoMark);
        }
    ApplyActionPartName(part, TCommand::kGroupLast, linkReadable, altLinkReadable);
    // Other commands need other rows. With an unchanged command the present rows still fit.
    if (commandId != oldCommand) SetObject(part);
}

DlgPosSelection* EditorActionPartProperties::PickPosition() {
    BaseContainer* root = GetRoot();
    const TQelObjRef part = GetObject();
    if (!root || part.IsEmpty()) return nullptr;
    auto* dialog = new DlgPosSelection;
    const auto [width, height] = root->GetSize();
    dialog->SetRect({0, 0, float(width) * kPositionDialogShare, float(height) * kPositionDialogShare});

    // The scene comes from the link that the flags name. If there is none, or the link leads to no
    // scene, it is sought through the owner of the part.
    TQelObjRef scene;
    if (positionDialogFlags & kSceneFromLink1)
        scene = SceneOf(part.GetLink(XmlId::ActionPartLink));
    else if (positionDialogFlags & kSceneFromLink2)
        scene = SceneOf(part.GetLink(XmlId::ActionPartAltLink));
    const bool fromLink = !scene.IsEmpty();
    TQelObjRef marked;
    if (!fromLink) {
        // Climbs from the part over its action to the action's owner. An owner in the Objects
        // table is remembered as the marked object and its parent is taken; an action area is then
        // replaced by its parent. If this does not end at a scene, the handle stays empty and the
        // dialog opens without one.
        TQelObjRef owner = part.GetParent().GetParent();
        if (!owner.IsEmpty() && owner.GetId().table != TableId::Scenes) {
            if (owner.GetId().table == TableId::Objects) {
                marked = owner;
                owner = owner.GetParent();
            }
            if (!owner.IsEmpty() && owner.GetId().table == TableId::ActionAreas) owner = owner.GetParent();
        }
        if (!owner.IsEmpty() && owner.GetId().table == TableId::Scenes) scene = owner;
    }
    // The dialog starts from the values now in the two point fields.
    dialog->Init(0, scene, marked, fromLink, (positionDialogFlags & kPositionDialogWaySystem) != 0,
                 pointFields[0]->GetValue(), pointFields[1]->GetValue());
    // The handle is captured by value, so the position goes to the part the dialog was opened for,
    // even if the page shows another one by then.
    dialog->ShowModal(root, [this, dialog, part](int32_t result) { OnPositionPicked(*dialog, part, result != 0); });
    return dialog;
}

void EditorActionPartProperties::OnPositionPicked(DlgPosSelection& dialog, const TQelObjRef& part, bool ok) {
    int32_t x = 0, y = 0;
    // Without a position nothing is written: the values would be undefined.
    if (!ok || !dialog.GetPosition(&x, &y)) return;
    const wxString partText = GetObjectIdText(part);
    // The first write opens the undo step, the second joins it and the renaming closes it, so one
    // undo restores both coordinates. The links are untouched, hence the two true arguments.
    Run(wxString::Format(u"setValue(VActionPartInt,%d,'%s')", x, partText), TCommand::kGroupFirst);
    Run(wxString::Format(u"setValue(VActionPartAltInt,%d,'%s')", y, partText), TCommand::kNoMark);
    ApplyActionPartName(part, TCommand::kGroupLast, true, true);
}
