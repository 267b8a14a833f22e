// The project search from the main window: the result tree in the overlay under the search
// box, the hand-over of queries to the search worker (typing, find references), the rows made
// from published results at each paint, and the navigation to a chosen row's object.
#include "data/model/TQelObjRef.h"
#include "devtools/SkinFolders.h"
#include "editor/app/SearchOverlayHandler.h"
#include "editor/app/SearchResultRows.h"
#include "editor/app/TMainFrame.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "editor/dialogs/LuaFileDialog.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/SearchHit.h"
#include "editor/objects/SearchWorkers.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"

namespace {

// Index into searchImages for the rows that carry a message instead of a hit. It relies on the
// order in which BuildSearchOverlay appends the pictures.
constexpr int32_t kMessageImage = 0;

// The window whose search box the script editors' searches fill.
TMainFrame*& ScriptSearchWindow() {
    // One slot for the whole process, returned by reference so that callers can assign it; null
    // means no window owns the script editors' hooks.
    static TMainFrame* window = nullptr;
    return window;
}

} // namespace

// Must run before the other search methods: most of them use the box, tree and scroll pane without
// a null check.
void TMainFrame::BuildSearchOverlay() {
    searchImages.clear();
    for (const char* icon : {"search/search-action16.png", "search/search-condition16.png"})
        AppendPicture(searchImages, GetSkinIconDirectory() + icon);
    searchResults = new TreeView;
    // The tree gets the address of the member list, so searchImages has to stay in place as long
    // as the tree uses it.
    searchResults->SetImageList(&searchImages);
    searchResults->EnableRename(false);
    searchResults->ResetRoot();
    searchRowHits.clear();
    searchScroll = new ScrollPane(searchResults);
    auto* content = new Container("");
    auto* sizer = new AlignSizer;
    content->SetSizer(sizer);
    sizer->Add(searchScroll, 0, 1);
    searchOverlay = new SearchOverlayHandler(content, {0, 0, 500, 700}, searchBox);
    GetRoot()->ShowPopup(searchOverlay);
    searchBox->textChangedCallbacks.push_back([this] { OnSearchTextChanged(); });
    searchResults->OnSelectionChanged.push_back([this] { OnSearchResultChosen(); });
    // The hooks below are static and shared by all windows, so the window built last receives the
    // script editors' searches and status texts.
    ScriptSearchWindow() = this;
    QelScriptCtrl::ProjectSearch() = [this](const std::string& query) { StartLuaSearch(query); };
    QelScriptCtrl::StatusHint() = [this](const std::string& text) { ShowStatus(text); };
    ScriptEditorB::StatusText() = [this](const std::string& text) { ShowStatus(text); };
}

// Only the owner may clear the hooks. If window A is built, then B, releasing A returns here at
// once and B's hooks keep working; without the test they would be emptied under B.
void TMainFrame::ReleaseScriptSearch() {
    if (ScriptSearchWindow() != this) return;
    ScriptSearchWindow() = nullptr;
    QelScriptCtrl::ProjectSearch() = nullptr;
    QelScriptCtrl::StatusHint() = nullptr;
    ScriptEditorB::StatusText() = nullptr;
}

// The query travels through the search box because HandOverSearch reads it from there.
void TMainFrame::StartLuaSearch(const std::string& query) {
    searchBox->SetText(query);
    HandOverSearch();
}

void TMainFrame::ShowSearching() {
    TreeItem* root = searchResults->ResetRoot();
    searchRowHits.clear();
    searchResults->AddItem(root, GetLanguageText("#Searching"), kMessageImage);
}

// A load or a new game calls this before the project is replaced, so no old row can lead to an
// object that is gone. The null test covers a window whose overlay was not built.
void TMainFrame::ForgetSearchResults() {
    if (!searchResults) return;
    searchResults->ResetRoot();
    searchRowHits.clear();
}

void TMainFrame::HandOverSearch() {
    // Kept apart from the box: the rows are made later, and must match the query handed over, not
    // what has been typed since.
    searchQuery = searchBox->GetText();
    searchBox->SetFocus();
    StartProjectSearch(searchQuery);
}

void TMainFrame::OnSearchTextChanged() {
    ShowSearching();
    HandOverSearch();
}

void TMainFrame::FindReferences(const TQelObjRef& object) {
    ShowSearching();
    searchBox->SetText("ref:" + WxStringToUtf8(object.GetId().ToText()));
    HandOverSearch();
}

// Everything happens inside the callback, so a paint for which it is not called leaves the present
// rows alone.
void TMainFrame::TransferSearchResults() {
    if (!searchResults) return;
    TakeSearchResults([this](const SearchHit& published) {
        TreeItem* root = searchResults->ResetRoot();
        // Rows and their hits are emptied together, because a row's userData is read back as a
        // SearchHit.
        searchRowHits.clear();
        const wxString folder = projectFilePath.empty() ? wxString() : ExtractDirectory(projectFilePath);
        const SearchRowContext context{searchQuery, folder, &searchRowHits};
        FillSearchResults(published, *root, context);
        // An empty result still replaces the searching message, otherwise the search would seem to
        // go on.
        if (root->children.empty())
            searchResults->AddItem(root, GetLanguageText("#NoResults"), kMessageImage);
        searchScroll->ScrollTo(-1, 0);
        searchResults->ExpandAll();
        searchScroll->Layout();
    });
}

// Message rows are selectable too; a row without a hit is ignored.
void TMainFrame::OnSearchResultChosen() {
    TreeItem* row = searchResults->GetSelection();
    const auto* hit = row ? static_cast<const SearchHit*>(row->userData) : nullptr;
    if (!hit) return;
    // Hits in .lua files have no object to open: the file is shown at the hit's line.
    if (hit->text.empty()) {
        NavigateToObject(hit->object, nullptr, searchBox->GetText());
    } else {
        const wxString folder = projectFilePath.empty() ? wxString() : ExtractDirectory(projectFilePath);
        ShowLuaFileDialog(ResolveModuleFile(hit->text, folder), *GetRoot(), hit->index);
    }
    searchOverlay->SetFocus();
}
