/*
 * Builds the script editing view: a docked script list and function list around a column of
 * toolbar, find bar and code editor. Selecting a script in the list binds it to the editor and the
 * type check box, then restores its remembered caret and scroll position. Keys pass through
 * filters on the editor and the search box into the find bar logic, which writes its highlights
 * into the editor's spans and its selection into the editor's carets. Navigation from outside
 * takes the same paths, by selecting in the list and sending the editor a key event.
 */
#include "editor/workspaces/ScriptsWorkspace.h"

#include <unordered_map>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/controls/ScriptBreakpointGutter.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/CodeStyleMenu.h"
#include "editor/workspaces/ScriptFieldEditor.h"
#include "editor/workspaces/ScriptFindBar.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/FunctionDataProvider.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"
#include "script/services/LuaLangInterface.h"

namespace {

// The tab names must equal the keys given to RegisterWindow. This arrangement is used when no
// stored layout is handed in.
constexpr const char* kScriptsDefaultLayout =
    R"({"hierarchy":[{"subContainer":[{"staticSizing":true,"prefSize":180,"tabs":["scripts"]},)"
    R"({"staticSizing":true,"prefSize":200,"alignment":1,"tabs":["functions"]}]}]})";

// The caret is kept as the start of the selection, and scrollY exactly as the editor's
// GetScrollOffset reports it.
struct ScriptViewMemory {
    uint64_t caret = 0;
    int32_t scrollY = 0;
};

// By script object id; outlives the views, for the run only.
std::unordered_map<int32_t, ScriptViewMemory>& ScriptViews() {
    static std::unordered_map<int32_t, ScriptViewMemory> views;
    return views;
}

// A held Control, Shift or Alt makes this false, so combinations such as Shift+F3 stay with the
// control that has the focus.
bool IsPlainKey(const Event& event, uint32_t key) {
    return event.IsKeyDown() && event.key == key && !event.control && !event.shift && !event.alt;
}

// The search box hands Escape and F3 to the view and keeps every other key.
class FindBarBox : public TextBox {
public:
    std::function<bool(const Event&)> keyFilter;
    bool HandleEvent(Event* event) override {
        // A true result from the filter ends the event here, so the text box doesn't handle the
        // key as well.
        if (keyFilter && keyFilter(*event)) return true;
        return TextBox::HandleEvent(event);
    }
};

// The docking manager with the view's list, editor and find bar.
struct ScriptsView : DockManager {
    QelObjListCtrl* list = nullptr;
    ScriptFieldEditor* editor = nullptr;
    QelCheckBox* definition = nullptr;
    Container* findBar = nullptr;
    FindBarBox* searchBox = nullptr;
    Label* counter = nullptr;
    ScriptFindBar find;

    void ShowCounter() { counter->SetText(find.CounterText()); }

    void Recount() {
        find.Recount(editor->GetText(), searchBox->GetText(), editor->spans);
        ShowCounter();
    }

    void FindNext() {
        // The search starts from the selection start, not its end. After a hit this is the start
        // of that match, so the next call moves on to the following one, even if the two overlap.
        const uint64_t anchor = editor->carets.empty() ? 0 : editor->carets[0].selectionStart;
        if (const auto range = find.FindNext(editor->GetText(), searchBox->GetText(), anchor)) {
            // Replaces all carets with a single one at the match end, with the match selected: a
            // match at 20 to 25 puts the caret at 25.
            editor->carets.assign(1, TextBox::Caret{range->second, range->first, range->second, 0});
        }
        editor->ScrollToCaret();
        ShowCounter();
    }

    void ShowFindBar() {
        findBar->Show();
        // Showing or hiding the bar changes the height left for the editor, so the whole tree is
        // laid out again. There is no root until the view has been placed in a window.
        if (BaseContainer* root = GetRoot()) root->Layout();
    }

    void CloseFindBar() {
        // Closing resets the counts first, so the ShowCounter that follows clears the label.
        find.Close(editor->spans);
        ShowCounter();
        // The focus moves to the editor before the bar that holds the search box is hidden.
        editor->SetFocus();
        findBar->Hide();
        if (BaseContainer* root = GetRoot()) root->Layout();
    }

    // Returns true for the keys it used up. F3 needs no recount here, because each change of the
    // search text has already made one.
    bool FindBarKey(const Event& event) {
        if (IsPlainKey(event, kKeyEscape)) {
            CloseFindBar();
            return true;
        }
        if (IsPlainKey(event, kKeyF1 + 2)) {
            FindNext();
            return true;
        }
        return false;
    }

    // Runs before the editor's own handling, which always follows.
    void EditorKey(const Event& event) {
        if (IsPlainKey(event, kKeyEscape)) {
            CloseFindBar();
        } else if (event.IsKeyDown() && event.key == kKeyA + 5 && event.control && !event.shift &&
                   !event.alt) {
            editor->SetFocus();
            ShowFindBar();
            searchBox->SetFocus();
            searchBox->carets.assign(
                1, TextBox::Caret{searchBox->GetText().size(), 0, searchBox->GetText().size(), 0});
        } else if (IsPlainKey(event, kKeyF1 + 2)) {
            ShowFindBar();
            // The script may have been edited since the last count. Recount also resets the match
            // number, so it has to run before FindNext sets it.
            Recount();
            FindNext();
        }
    }

    void RememberView() {
        TQelObjRef script;
        // The entry is filed under the script selected in the list; without a selection or a
        // caret, nothing is stored.
        if (!list->GetSelectedObject(script) || editor->carets.empty()) return;
        ScriptViews()[script.GetId().id] = {editor->carets[0].selectionStart,
                                            editor->GetScrollOffset().second};
    }

    // The name under which the player reports the shown script.
    std::string SourceName() const { return WxStringToUtf8(GetObjectIdText(editor->GetObject())); }

    // Shows the script in the editor and the check box, tells the host, then brings back its last
    // view. A script with no remembered view leaves caret, scrolling and focus as loading left
    // them.
    void ScriptSelected(const WorkspaceHooks& hooks, const TQelObjRef& script) {
        if (script.IsEmpty()) return;
        editor->SetObject(script, XmlId::ScriptScript);
        definition->SetObject(script, XmlId::ScriptType);
        if (hooks.objectSelected) hooks.objectSelected(script);
        const auto memory = ScriptViews().find(script.GetId().id);
        if (memory == ScriptViews().end()) return;
        // The script may have become shorter since it was last shown: a remembered caret of 500 in
        // a text of 300 bytes lands at 300. The editor must already hold the new script for this
        // limit to be right.
        const uint64_t caret = std::min<uint64_t>(memory->second.caret, editor->GetText().size());
        editor->carets.assign(1, TextBox::Caret{caret, caret, caret, 0});
        // The remembered offset changes sign on the way back: a stored -240 scrolls to 240.
        editor->GetScrollPane()->ScrollTo(0, -memory->second.scrollY);
        editor->SetFocus();
    }

    // Ignores paths that don't end in a script. The script is selected first, so that the search
    // below runs over its text and starts from its caret.
    void Navigate(const std::vector<TQelObjRef>& path, TreeViewItem* item, const std::string& searchText) {
        if (path.empty() || path.back().GetId().table != TableId::Scripts) return;
        list->SelectObject(path.back());
        if (item) editor->SetFocus();
        if (searchText.empty()) return;
        searchBox->SetText(StripSearchPrefixes(searchText));
        // A made-up F3 press takes the same route as a real one: the editor's filter passes it to
        // EditorKey, which opens the bar, counts the matches and selects the next.
        Event f3(kEventKeyDown, editor);
        f3.key = kKeyF1 + 2;
        editor->HandleEvent(&f3);
    }
};

} // namespace

DockManager* CreateScriptsWorkspace(const WorkspaceHooks& hooks) {
    auto* view = new ScriptsView;
    TQuelvarineGame* game = GetEditorGame();
    QelObjectList* scripts = CreateWorkspaceObjectList("\\eGame\\VGameScriptLinks\\eScripts", true);
    view->list = scripts->GetList();

    auto* centre = new Container("");
    auto* column = new AlignSizer;
    column->vertical = 1;
    centre->SetSizer(column);
    auto* toolbar = new Container("toolbar");
    toolbar->SetPreferredSize(10000, 30);
    auto* toolbarRow = new AlignSizer;
    toolbar->SetSizer(toolbarRow);
    view->definition = new QelCheckBox(GetLanguageText("#ScriptTypeDefinition"));
    view->definition->SetTooltip(GetLanguageText("#NoteScriptType"));
    // The script type is an integer field: 1 marks a definition script.
    view->definition->boolMode = false;
    toolbarRow->Add(view->definition);
    auto* style = new Bitmap(GetSkinIconDirectory() + "toolbar/choose_action.png", "");
    toolbarRow->Add(style, -1, 1);
    style->clickCallbacks.push_back([style, view] {
        // The root is looked up at the click, since the view isn't in a window yet while it is
        // being built.
        if (BaseContainer* root = style->GetRoot())
            root->PopupMenu(CreateCodeStyleMenu(EditorBaseFolder() + "skins/lua/", view->editor));
    });
    column->Add(toolbar, 0, 0);

    view->findBar = new Container("");
    view->findBar->SetPreferredSize(10000, 30);
    auto* findRow = new AlignSizer;
    view->findBar->SetSizer(findRow);
    view->searchBox = new FindBarBox;
    view->searchBox->SetSingleLine();
    view->counter = new Label("");
    findRow->Add(view->searchBox);
    findRow->Add(view->counter);
    // The bar keeps its place in the column between toolbar and editor but starts hidden, until
    // Ctrl+F, F3 or a navigation with search text shows it.
    view->findBar->Hide();
    column->Add(view->findBar, 1, 0);

    view->editor = new ScriptFieldEditor;
    view->editor->languageService = std::make_unique<LuaLangInterface>(view->editor, nullptr, game);
    // The pane takes the height the toolbar and the find bar leave, whatever the script's length.
    auto* editorPane = new ScrollPane(view->editor);
    editorPane->SetPreferredSize(kUnsetSize, kUnsetSize);
    column->Add(editorPane, 2, 0);
    view->SetCenter(centre);

    view->RegisterWindow("scripts", GetLanguageText("#Scripts"), scripts);
    view->RegisterWindow("functions", GetLanguageText("#Functions"),
                         new ListBox(view->editor->GetFunctionProvider()));

    // The callbacks hold a plain pointer to the view. The navigation handler is stored with the
    // caller, so it must not be called once the view is deleted.
    ScriptsView* raw = view;
    view->searchBox->keyFilter = [raw](const Event& event) { return raw->FindBarKey(event); };
    view->searchBox->textChangedCallbacks.push_back([raw] { raw->Recount(); });
    view->editor->eventFilter = [raw](Event* event) {
        // A line of 0 means the event didn't hit the breakpoint gutter. On a hit, returning false
        // keeps the editor from handling the event too; every other event returns true and goes on
        // to it.
        if (const int32_t line = GutterBreakpointLine(*raw->editor, *event); line && !raw->editor->GetObject().IsEmpty()) {
            ToggleScriptBreakpoint(*raw->editor, raw->SourceName(), line);
            return false;
        }
        // The status bar names the word and the diagnostic under the pointer, as in every script field.
        if (event->type == kEventMouseMove) QelScriptCtrl::HintAt(*raw->editor, event->x, event->y);
        raw->EditorKey(*event);
        return true;
    };
    // The language service's analysis drops every line icon: the breakpoints come back after it.
    view->editor->analysedCallbacks.push_back([raw] { ShowScriptBreakpoints(*raw->editor, raw->SourceName()); });
    view->editor->caretMovedCallbacks.push_back([raw] { raw->RememberView(); });
    view->list->objectSelectedCallbacks.push_back(
        [raw, hooks](const TQelObjRef& script) { raw->ScriptSelected(hooks, script); });
    if (hooks.navigation)
        *hooks.navigation = [raw](const std::vector<TQelObjRef>& path, TreeViewItem* item,
                                  const std::string& searchText) { raw->Navigate(path, item, searchText); };
    if (hooks.saveLayout)
        view->layoutListeners.push_back([raw, save = hooks.saveLayout] { save(raw->SaveLayout()); });
    // Loaded last, once both windows are registered under the keys that the layout refers to.
    view->LoadLayout(hooks.storedLayout.empty() ? kScriptsDefaultLayout : hooks.storedLayout);
    return view;
}
