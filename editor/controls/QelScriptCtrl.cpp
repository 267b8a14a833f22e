// The script field control: incremental writes, replayed changes and breakpoints.
#include "editor/controls/QelScriptCtrl.h"
#include "editor/controls/ScriptBreakpointGutter.h"

#include <algorithm>

#include "data/game/TQuelvarineGame.h"
#include "editor/commands/CmdTextUpdate.h"
#include "editor/controls/TextUpdateEdits.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandString.h"
#include "script/services/LuaLangInterface.h"
#include "script/services/OrvexLangInterface.h"

namespace {

// The only field type this control loads and saves.
constexpr int32_t kStringKind = 2;
wxString ScriptFieldName(int32_t fieldId) {
    wxString name;
    return FieldNameById(name, fieldId);
}

} // namespace

QelScriptCtrl::QelScriptCtrl() {
    Init(this);
    // The language service's analysis drops every line icon.
    analysedCallbacks.push_back([this] { ShowBreakpoints(); });
    fontSizeHook = [](int32_t size) {
        if (TIniFile* settings = GetEditorSettings()) settings->WriteInt(u"Settings/FontSize", size);
    };
    editListeners.push_back([this](const TextChange& change) { OnEdit(change); });
}

// Gives -1 without a game or a bound object. An unsupported type is logged but still returned, so
// callers must compare the result with kStringKind themselves.
int32_t QelScriptCtrl::FieldKind() const {
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef object = GetObject();
    if (!game || object.IsEmpty()) return -1;
    const int32_t kind = GetFieldValueTypeInTable(*game, object.GetId().table, fieldId);
    if (kind != kStringKind)
        QEL_LOG(LOG_ERROR, u"QelScriptCtrl doesn't support type %d ('%s')", kind, FieldTypeName(kind));
    return kind;
}

// The change belongs to the caller and is borrowed only for this call. While pendingChange is set,
// WriteValue sends just that change; once it is null again, a write compares and stores the whole
// text. The changing flag keeps ReadValue from replacing the text in the middle of the edit.
void QelScriptCtrl::OnEdit(const TextChange& change) {
    pendingChange = &change;
    changing = true;
    OnWidgetChanged();
    pendingChange = nullptr;
    changing = false;
}

bool QelScriptCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty() || changing) return true;
    // This comes before the field check, so the language service learns the object even when no
    // field is bound.
    if (languageService) languageService->SetScriptObject(object.Get());
    if (fieldId < 0) return true;
    reading = true;
    if (FieldKind() == kStringKind) {
        // The field stores line breaks as "<br/>": "a<br/>b" is shown as two lines.
        const std::string stored = ReplaceEveryText(object.GetUtf8String(fieldId).ToStdString(), "<br/>", "\n");
        if (auto* orvex = dynamic_cast<OrvexLangInterface*>(languageService.get())) orvex->ShowingStoredText(stored);
        // A text the box already shows is not set again, so a re-read that brings nothing new
        // leaves the editor as it is.
        if (stored != GetText()) ResetText(stored);
        if (FindBreakpoints(WxStringToUtf8(GetObjectIdText(object)))) ShowBreakpoints();
    }
    reading = false;
    return true;
}

bool QelScriptCtrl::WriteValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    // HandleEvent drops link events while this is set, which is how the control ignores the echo
    // of its own write.
    writing = true;
    if (fieldId >= 0 && FieldKind() == kStringKind) {
        const int32_t mark = changeCallback ? 1 : 0;
        const wxString reference = GetObjectIdText(object);
        if (pendingChange) {
            // The index -1 makes TextUpdateCommand leave out the index part, which is for entries
            // of a language text.
            ExecuteCommandString(TextUpdateCommand(ScriptFieldName(fieldId), reference, *pendingChange, -1),
                                 nullptr, mark, wxString());
            // Notifications must go out before writing is cleared; delivered later, this control's
            // own change would look like someone else's and cause a re-read.
            FlushLinkNotifications();
        } else {
            std::string whole = ReplaceEveryText(GetText(), "\n", "<br/>");
            // Line feeds are already replaced here, so "a\r\nb" has become "a<br/>\rb" and ends as
            // "a<br/>b".
            std::erase(whole, '\r');
            // A page's write of an unchanged script is no undo step.
            if (Utf8ToWxString(whole) != object.GetString(fieldId)) {
                ExecSetValueString(object, fieldId, Utf8ToWxString(whole), mark, wxString());
                FlushLinkNotifications();
            }
        }
    }
    writing = false;
    // Runs with writing cleared, so changes the callback makes to the field are seen by
    // HandleEvent. It also runs when the script was unchanged and nothing was stored.
    if (changeCallback) changeCallback(object);
    return true;
}

void QelScriptCtrl::ShowBreakpoints() {
    ShowScriptBreakpoints(*this, WxStringToUtf8(GetObjectIdText(GetObject())));
}

void QelScriptCtrl::ToggleBreakpoint(int32_t line) {
    ToggleScriptBreakpoint(*this, WxStringToUtf8(GetObjectIdText(GetObject())), line);
}

// One function object shared by all script controls; the reference lets the caller install it by
// assignment.
std::function<void(const std::string&)>& QelScriptCtrl::ProjectSearch() {
    static std::function<void(const std::string&)> search;
    return search;
}

std::function<void(const std::string&)>& QelScriptCtrl::StatusHint() {
    static std::function<void(const std::string&)> hint;
    return hint;
}

void QelScriptCtrl::HintAt(ScriptEditor& editor, int32_t x, int32_t y) {
    // The name and the marker text are joined by one space, which stays even if either is empty.
    if (StatusHint()) StatusHint()(editor.GetNameAtPoint(x, y) + " " + editor.GetMarkerTextAt(x, y));
}

void QelScriptCtrl::SearchScriptReferences(const std::string& word) {
    if (ProjectSearch()) ProjectSearch()("lref:" + word);
}

void QelScriptCtrl::SearchScriptDefinition(const std::string& word) {
    if (ProjectSearch()) ProjectSearch()("ldef:" + word);
}

// Does nothing when no word is under the pointer or the control has no root to show the menu. The
// first entry only displays the word and has no callback; the other two capture their own copy of
// it, so they don't depend on this call's local.
void QelScriptCtrl::OpenWordMenu(int32_t x, int32_t y) {
    const std::string word = GetNameAtPoint(x, y);
    BaseContainer* root = GetRoot();
    if (word.empty() || !root) return;
    auto* menu = new Menu("", "", 0);
    menu->SetItemState(menu->AddItem(word, ""), false);
    menu->GetItemCallbacks(menu->AddItem(GetLanguageText("#FindReferences"), ""))
        .push_back([word] { SearchScriptReferences(word); });
    menu->GetItemCallbacks(menu->AddItem(GetLanguageText("#FindDefinition"), ""))
        .push_back([word] { SearchScriptDefinition(word); });
    root->PopupMenu(menu);
}

// Link events end here and don't reach the editor. Kind 1 goes to OnLinkEvent, kind 2 re-reads the
// field, and kind 3 re-reads only if it names the bound field. Of the mouse events, a margin press
// is kept from the editor when a Lua or Orvex service is present; the right button's menu, the
// Ctrl+click search and pointer moves do their work and then pass the event on.
bool QelScriptCtrl::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        if (writing) return false;
        const auto& change = *static_cast<QelLinkEvent*>(event);
        if (change.kind == 1) {
            OnLinkEvent(change);
        } else if (change.kind == 2) {
            ReadValue();
        } else if (change.kind == 3 && change.field == fieldId) {
            ReadValue();
            // The caret is placed after the re-read, because its position refers to the text as it
            // stands once the change was applied or undone.
            if (const auto* update = dynamic_cast<const CmdTextUpdate*>(change.command)) {
                reading = true;
                PlaceCaretAfterTextUpdate(*this, *update);
                reading = false;
            }
        }
        return true;
    }
    const bool service = dynamic_cast<LuaLangInterface*>(languageService.get()) ||
                         dynamic_cast<OrvexLangInterface*>(languageService.get());
    if (event->type == kEventLeftDown && event->x < kMarginWidth && service) {
        const int32_t line = GutterBreakpointLine(*this, *event);
        if (line == 0 || GetObject().IsEmpty()) return false;
        ToggleBreakpoint(line);
        return true;
    }
    if (event->type == kEventRightUp) OpenWordMenu(event->x, event->y);
    if (event->type == kEventLeftUp && event->control && !event->shift && !event->alt) {
        const std::string word = GetNameAtPoint(event->x, event->y);
        if (!word.empty()) SearchScriptDefinition(word);
    }
    if (event->type == kEventMouseMove) {
        SetCursor(event->x < kMarginWidth ? 1 : 2);
        HintAt(*this, event->x, event->y);
    }
    return ScriptEditor::HandleEvent(event);
}

void QelScriptCtrl::Draw() {
    // The enabled state is applied again at each draw, so a change to the control's flag shows at
    // the next one.
    SetEnabled(QelControl::enabled);
    ScriptEditor::Draw();
}
