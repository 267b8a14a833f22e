// The action page's list commands: add (with the chooser or at once), copy, paste, delete,
// duplicate, move and enable, each sent as command strings with their undo marks and labels.
// New parts are appended and then moved into place in the data model.
#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/EditorCommand.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TActionDataProvider.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Command given to a new part when the chooser is skipped.
constexpr int32_t kDefaultPartCommand = 23;
constexpr float kChooserWidth = 500, kChooserHeight = 400;

// Moves the part up in the data model until it stands before the target.
void MoveBefore(const TQelObjRef& part, const TQelObjRef& target) {
    // An empty target stands for "no row below", so the part stays where it was appended.
    if (part.IsEmpty() || target.IsEmpty()) return;
    // Both orders are read again after each step, as a move can shift the target too. With the
    // part at 5 and the target at 2, it goes to 4, then 3, then changes places with the target and
    // stops. If a step leaves the order unchanged, order equals previous and the loop ends instead
    // of running forever.
    for (int32_t order = part.GetOrder(), previous = -1; order != previous && order > target.GetOrder();
         previous = order, order = part.GetOrder())
        part.Move(0);
}

// The newest undo step takes the command's own description as its label.
void LabelNewestWithDescription() {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue || queue->Count() == 0) return;
    // Commands of another class fail the cast and keep the label they have.
    if (auto* newest = dynamic_cast<EditorCommand*>(queue->GetCommand(queue->GetCurrentIndex())))
        newest->SetDescription(newest->GetUndoLabel());
}

// Brings both result shapes into one vector: a list of links takes precedence, a single object
// becomes a vector of one, and a null or empty result gives an empty vector.
std::vector<TQelObjRef> ResultObjects(TScriptValue* result) {
    if (!result) return {};
    if (!result->GetLinks().empty()) return result->GetLinks();
    if (result->GetObject().IsSet()) return {result->GetObject()};
    return {};
}

} // namespace

// Finds where a new part belongs, just below the current row: with row 1 current, the part of row
// 2 is the target. No current row, or the last one, gives the empty handle, and MoveBefore then
// leaves the new part at the end.
TQelObjRef EditorActionProperties::PartAfterCurrentRow() const {
    const int64_t current = provider->GetSelectedRow();
    const std::vector<TQelObjRef>& rows = provider->GetRows();
    if (current < 0 || rows.empty() || size_t(current) + 1 >= rows.size()) return {};
    return rows[size_t(current) + 1];
}

std::vector<TQelObjRef> EditorActionProperties::SelectedParts() const {
    std::vector<TQelObjRef> parts;
    // Rows are checked against the provider's present length, so a selection that reaches past the
    // end yields fewer parts, not a bad access.
    for (uint64_t row : partList->GetSelections())
        if (row < provider->GetRows().size()) parts.push_back(provider->GetRows()[row]);
    return parts;
}

void EditorActionProperties::ShowMessage(const char* text, const char* title) {
    BaseContainer* root = GetRoot();
    // A dialog needs a window to stand in; a page outside one writes the text to the log.
    if (!root) {
        QEL_LOG(LOG_WARNING, u"%s", Utf8ToWxString(GetLanguageText(text)));
        return;
    }
    auto* message = new MessageDialog(GetLanguageText(text), GetLanguageText(title), false);
    message->ShowModalDefaultSize(root, nullptr);
}

// Creates the part at the end of the action, moves it up to the target and then gives it its
// command. The creation opens an undo group, so that these steps can be undone together.
TQelObjRef EditorActionProperties::CreatePart(int32_t commandId, const TQelObjRef& target) {
    const TQelObjRef action = GetObject();
    if (action.IsEmpty()) return {};
    const wxString label = wxString::Format(GetLanguageText(wxString(u"#CmdActionAddActionPart%s")),
                                            action.GetName().ToWxString());
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(
            wxString::Format(u"createObject(eActionParts,'%s',VActionActionParts)", GetObjectIdText(action)), &result,
            TCommand::kGroupFirst, label))
        return {};
    const std::vector<TQelObjRef> made = ResultObjects(result);
    if (made.empty()) {
        // The command succeeded but returned no object, so the group it opened is closed here;
        // otherwise later commands would join it.
        if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
        return {};
    }
    const TQelObjRef part = made.front();
    MoveBefore(part, target);
    partPage->SetCommand(part, commandId, true);
    return part;
}

TQelObjRef EditorActionProperties::AddActionPart(bool immediate) {
    if (GetObject().IsEmpty()) return {};
    // Set before the command runs, because the resulting ON_ADD event reads it to select the new
    // part.
    addingPart = true;
    // Taken before anything is created, since the add rebuilds the list and changes the current
    // row.
    const TQelObjRef target = PartAfterCurrentRow();
    bool chooser = true;
    if (const TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/ShowActionPartSelector", chooser);
    BaseContainer* root = GetRoot();
    // The part is made at once if the caller asks for it, if the setting turns the chooser off, or
    // if no window can show it. With no settings the chooser stays on.
    if (immediate || !chooser || !root) return CreatePart(kDefaultPartCommand, target);

    auto* dialog = new Dialog(GetLanguageText("#SelectActionPartTitle"));
    dialog->SetScaledRect({0, 0, kChooserWidth, kChooserHeight});
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    dialog->SetContentSizer(sizer);
    auto* selector = new ActionCommandSelector;
    sizer->Add(selector);
    // The chooser lives until the dialog is deleted, after this callback has run.
    dialog->ShowModal(root, [this, selector, target](int32_t result) {
        // Nothing is created when the dialog returns 0 or no command was chosen. The target was
        // captured by value when the dialog opened, so a later change of the current row does not
        // move the insertion point.
        if (result != 0 && selector->GetChosenCommand() != 0) CreatePart(selector->GetChosenCommand(), target);
    });
    selector->FocusSearch();
    return {};
}

void EditorActionProperties::CopyActionParts() {
    const std::vector<TQelObjRef> parts = SelectedParts();
    if (parts.empty()) {
        ShowMessage("#NoEntrySelected", "#TitleError");
        return;
    }
    // Builds one command for all parts, with a comma before each id but the first: ids a and b
    // give copyObjects({'a','b'}).
    wxString command = u"copyObjects({";
    for (size_t i = 0; i < parts.size(); ++i)
        command += wxString(i ? u",'" : u"'") + GetObjectIdText(parts[i]) + u"'";
    command += u"})";
    ExecuteCommandString(command, nullptr, TCommand::kNoMark, wxString());
}

void EditorActionProperties::PasteActionParts() {
    const TQelObjRef action = GetObject();
    if (action.IsEmpty()) return;
    addingPart = true;
    // As in AddActionPart, the target is read while the list still shows the old rows.
    const TQelObjRef target = PartAfterCurrentRow();
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(
            wxString::Format(u"pasteObjects(eActionParts,'%s',VActionActionParts)", GetObjectIdText(action)), &result,
            TCommand::kGroupFirst, wxString()))
        return;
    // Must run directly after the paste, while that command is still the newest step.
    LabelNewestWithDescription();
    const std::vector<TQelObjRef> pasted = ResultObjects(result);
    // Each part ends directly above the target, so moving them in order keeps that order: A and B
    // pasted before T give A, T, B after the first move and A, B, T after the second.
    for (const TQelObjRef& part : pasted)
        MoveBefore(part, target);
    if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
    // The pending add events have to rebuild the list first, or the lookups below would find no
    // rows for the new parts. They would also change the selection made here if they came later.
    FlushLinkNotifications();
    partList->ClearSelection();
    for (const TQelObjRef& part : pasted) {
        const int64_t row = provider->FindRowById(part.GetId().id);
        if (row >= 0) partList->ToggleSelection(row, true);
    }
}

void EditorActionProperties::DeleteActionParts() {
    // The handles are copied up front, because the rows shift as parts are deleted.
    const std::vector<TQelObjRef> parts = SelectedParts();
    if (parts.empty()) {
        ShowMessage("#NoEntrySelected", "#TitleError");
        return;
    }
    wxString label;
    // Only a deletion of several parts gets a label with their number; a single one passes an
    // empty label.
    if (parts.size() > 1)
        if (TQuelvarineGame* game = GetEditorGame())
            label = wxString::Format(
                GetLanguageText(wxString(u"CmdDeleteObjects%d%s")), int32_t(parts.size()),
                Utf8ToWxString(GetLanguageTextForKey(game->GetTablePluralName(TableId::ActionParts, false).ToStdString())));
    for (size_t i = 0; i < parts.size(); ++i) {
        // The marks turn the deletions into one undo step: three parts get kGroupFirst, kNoMark
        // and kGroupLast. A single part needs no group.
        const int32_t mark = parts.size() == 1 ? TCommand::kNoMark
                             : i == 0         ? TCommand::kGroupFirst
                             : i + 1 == parts.size() ? TCommand::kGroupLast
                                                     : TCommand::kNoMark;
        ExecuteCommandString(wxString::Format(u"deleteObject('%s')", GetObjectIdText(parts[i])), nullptr, mark,
                             i == 0 ? label : wxString());
    }
}

void EditorActionProperties::DuplicateActionParts() {
    const std::vector<TQelObjRef> parts = SelectedParts();
    if (parts.empty()) return;
    // All copies go above the first selected part, in their own order: with B and C selected in A,
    // B, C, the list becomes A, B copy, C copy, B, C.
    const TQelObjRef target = parts.front();
    bool first = true;
    for (const TQelObjRef& part : parts) {
        TScriptValue* result = nullptr;
        // The name is free text placed between quotes, so it has to be escaped before it enters
        // the command string.
        const wxString command = wxString::Format(u"duplicateObject('%s', '%s')", GetObjectIdText(part),
                                                  EscapeCommandArgument(part.GetName().ToWxString()));
        if (!ExecuteCommandString(command, &result, first ? TCommand::kGroupFirst : TCommand::kNoMark, wxString()))
            continue;
        // Cleared only after a success, so if the first duplicate fails, the next one still opens
        // the undo group.
        first = false;
        LabelNewestWithDescription();
        const std::vector<TQelObjRef> copies = ResultObjects(result);
        if (!copies.empty()) MoveBefore(copies.front(), target);
    }
    if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
}

void EditorActionProperties::MoveActionPartUp() { MoveSelectedActionPart(u"up"); }

void EditorActionProperties::MoveActionPartDown() { MoveSelectedActionPart(u"down"); }

void EditorActionProperties::MoveSelectedActionPart(const char16_t* direction) {
    // Works on the current row alone, even when several rows are selected.
    const int64_t current = provider->GetSelectedRow();
    if (current < 0 || size_t(current) >= provider->GetRows().size()) {
        ShowMessage("#NoEntrySelected", "#QelListMsgTitle");
        return;
    }
    const TQelObjRef part = provider->GetRows()[size_t(current)];
    if (part.IsEmpty()) return;
    ExecuteCommandString(wxString::Format(u"changeOrder('%s','%s')", direction, GetObjectIdText(part)), nullptr,
                         TCommand::kNoMark, wxString());
    // Delivers the move event now, so the list already shows the new order when this returns and a
    // repeated move starts from the right row.
    FlushLinkNotifications();
}

void EditorActionProperties::DisableActionParts() {
    // SelectedParts returns copies of the handles, so a rebuild caused by one change does not
    // disturb the loop. Each part gets its own command without a group mark.
    for (const TQelObjRef& part : SelectedParts())
        ExecSetValueBool(part, XmlId::ActionPartDisabled, true, TCommand::kNoMark, wxString());
}

void EditorActionProperties::EnableActionParts() {
    for (const TQelObjRef& part : SelectedParts())
        ExecSetValueBool(part, XmlId::ActionPartDisabled, false, TCommand::kNoMark, wxString());
}

// The result says whether the key is used up. Only starting the quick entry returns true; the
// other keys go on to the base class after their command has run.
bool EditorActionProperties::HandleKey(Event* event) {
    const bool editing = partList->IsEditing();
    const bool plain = !event->control && !event->alt;
    const uint32_t key = event->key;
    if ((key == kKeyUp && event->alt && !event->control) || (key == kKey0 + 8 && plain)) {
        MoveActionPartUp();
        return false;
    }
    if ((key == kKeyDown && event->alt && !event->control) || (key == kKey0 + 2 && plain)) {
        MoveActionPartDown();
        return false;
    }
    if (editing) {
        if (key == kKeyUp || key == kKeyDown) {
            // The flag is up only while the suggestion list handles the arrow key, so that
            // stepping through the rows does not apply each suggestion on the way.
            forwardingKeys = true;
            suggestionList->HandleEvent(event);
            forwardingKeys = false;
        } else if (key == kKeyReturn || key == kKeyPadEnter) {
            const int64_t chosen = suggestionList->GetSelection();
            // Applies a suggestion only from the second row on; no selection (-1) and row 0 apply
            // nothing here.
            if (chosen > 0) ApplySuggestion(chosen);
        }
        return false;
    }
    if (key == kKeyReturn || key == kKeyPadEnter) {
        StartQuickEntry();
        return true;
    }
    if (key == kKeyF1 + 2 && plain)
        AddActionPart(false);
    else if (key == kKeyDelete && plain)
        DeleteActionParts();
    else if (key == kKeyA + ('C' - 'A') && event->control && !event->alt)
        CopyActionParts();
    else if (key == kKeyA + ('V' - 'A') && event->control && !event->alt)
        PasteActionParts();
    return false;
}

Menu* EditorActionProperties::CreateListMenu(bool onRow) {
    auto* menu = new Menu("", "", 0);
    const auto add = [&](const char* key, void (EditorActionProperties::*operation)()) {
        const int32_t item = menu->AddItem(GetLanguageText(key), "");
        // The operation is captured by value, because the callback runs long after this helper and
        // its parameters are gone.
        menu->GetItemCallbacks(item).push_back([this, operation] { (this->*operation)(); });
    };
    if (onRow) add("#Copy", &EditorActionProperties::CopyActionParts);
    add("#Paste", &EditorActionProperties::PasteActionParts);
    // Paste is added before this test, so it stands alone beside the rows and second, after copy,
    // on a row.
    if (!onRow) return menu;
    add("#Disable", &EditorActionProperties::DisableActionParts);
    add("#Enable", &EditorActionProperties::EnableActionParts);
    add("#Duplicate", &EditorActionProperties::DuplicateActionParts);
    return menu;
}
