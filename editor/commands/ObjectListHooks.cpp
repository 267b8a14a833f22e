/*
 * Finishes objects that the editor's lists have just created and builds the row texts for action
 * and text lists. A new action gets its execution type, then an optional first part, and its name
 * last. A new item gets an animation that is created by one command and linked to it by a second.
 * Most changes run as command strings through the command system, while the optional action part
 * is created directly in the project.
 */
#include "editor/commands/ObjectListHooks.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr int32_t kTextActionPart = 23;

bool AutoCreateTextActionPart() {
    // Stays false when there are no settings, so the extra part is made only if the setting turns
    // it on.
    bool on = false;
    if (const TIniFile* settings = GetEditorSettings())
        settings->ReadBool(u"General/AutoCreateTextActionPart", on);
    return on;
}

} // namespace

void InitNewAction(const TQelObjRef& action) {
    if (!action.IsSet()) return;
    TXMLElement* structure = FindActionStructure(action);
    // An action without a structure, or a structure without this attribute, gets type -1.
    const int32_t type = structure ? structure->GetInt("defaultExecutionType", -1) : -1;
    ExecuteCommandString(
        wxString::Format(u"setValue(VActionExecutionType,%d,'%s')", type, GetObjectIdText(action)), nullptr,
        TCommand::kNoMark, wxString());
    if (AutoCreateTextActionPart())
        if (TQuelvarine* project = action.GetProject()) {
            // Made in place, not through a command: it comes and goes with the action.
            const TQelObjRef part =
                project->CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
            part.SetInt(XmlId::ActionPartCommand, kTextActionPart, 0);
            part.StoreLink(XmlId::ActionPartAltLink,
                           project->GetGameObject().GetLink(XmlId::GameFirstCharacter), false, false);
        }
    ApplyActionName(action, TCommand::kNoMark, structure);
}

wxString GetActionRowLabel(const TQelObjRef& action) {
    // Type 5 returns the stored name before any name is generated.
    if (action.GetInt(XmlId::ActionExecutionType) == 5) return action.GetName().ToWxString();
    const wxString generated = BuildActionName(action, nullptr);
    return generated.empty() ? action.GetName().ToWxString() : generated;
}

void AddItemAnimation(const TQelObjRef& item) {
    if (!item.IsSet()) return;
    TScriptValue* result = nullptr;
    // The second command needs the id of the new animation, so it runs only if the first succeeded
    // and its result holds an object.
    if (ExecuteCommandString(
            wxString::Format(u"createObject(eAnimations,'%s',VObjectAnimations)", GetObjectIdText(item)),
            &result, TCommand::kNoMark, wxString()) &&
        result && result->GetObject().IsSet())
        ExecuteCommandString(wxString::Format(u"setValue(VObjectAnimation,'%s','%s')",
                                              GetObjectIdText(result->GetObject()), GetObjectIdText(item)),
                             nullptr, TCommand::kNoMark, wxString());
    // The description is set even if no animation was made, but only while a command group is
    // open.
    if (TCommandQueue* queue = GetCommandQueue())
        if (TCommand* open = queue->GetOpenGroup())
            open->SetDescription(Utf8ToWxString(GetLanguageText("CmdItemAdded")));
}

wxString GetTextRowLabel(const TQelObjRef& text) {
    if (!text.IsSet()) return wxString();
    return wxString::Format(u"Id: %d - %s", text.GetId().id, TTextRef(text).GetText());
}
