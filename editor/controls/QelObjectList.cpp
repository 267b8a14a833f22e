/*
 * Frames an object list with a toolbar and a search box and wires both to it. Clicks on the object
 * buttons and typed search text go to the list, while a new source passes through SetFilter, which
 * hands it to the list first and then sets the buttons by owner and letters. The list reaches back
 * through the pointer given with SetPanel, set at the end of construction and cleared in the
 * destructor. The sort and list-filter buttons keep the id 0 until they are added.
 */
#include "editor/controls/QelObjectList.h"

#include <utility>

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"

namespace {

// Created on first use and never destroyed, so the chooser can be installed or called whatever the
// order in which static objects are built and torn down.
QelObjectList::TextFilterChooser& Chooser() {
    static auto* chooser = new QelObjectList::TextFilterChooser;
    return *chooser;
}

int32_t AddListButton(Toolbar& toolbar, const char* tooltipKey, const char* icon) {
    return toolbar.AddButton(Toolbar::kPush, ControlIconPath(icon), "", GetLanguageText(tooltipKey), 1,
                             false);
}

} // namespace

void QelObjectList::SetTextFilterChooser(TextFilterChooser chooser) {
    Chooser() = std::move(chooser);
}

QelObjectList::QelObjectList()
    : Container("qelobjectlist"), header(new Label("List Header")), toolbar(new Toolbar(0, "toolbar")),
      searchBox(new TextBox()), list(new QelObjListCtrl()) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    header->Hide();
    column->Add(header, 0);
    toolbar->SetPreferredSize(kUnsetSize, 30);
    column->Add(toolbar, 1);
    addButton = AddListButton(*toolbar, "AddObject", "toolbar/add");
    deleteButton = AddListButton(*toolbar, "DeleteObject", "toolbar/delete");
    moveUpButton = AddListButton(*toolbar, "MoveObjectUp", "toolbar/moveup");
    moveDownButton = AddListButton(*toolbar, "MoveObjectDown", "toolbar/movedown");
    searchButton = AddListButton(*toolbar, "Search", "toolbar/search");
    // There is no source or selection yet for these four to work on; search needs neither and is
    // enabled on the next line.
    for (int32_t id : {addButton, deleteButton, moveUpButton, moveDownButton})
        toolbar->EnableButton(id, false);
    toolbar->EnableButton(searchButton, true);
    toolbar->GetButtonCallbacks(addButton).push_back([this] { list->AddObject(); });
    toolbar->GetButtonCallbacks(deleteButton).push_back([this] { list->DeleteSelected(0); });
    toolbar->GetButtonCallbacks(moveUpButton).push_back([this] { list->MoveUp(); });
    toolbar->GetButtonCallbacks(moveDownButton).push_back([this] { list->MoveDown(); });
    toolbar->GetButtonCallbacks(searchButton).push_back([this] { ToggleSearch(); });
    searchBox->SetName("listsearch");
    column->Add(searchBox, 3);
    searchBox->textChangedCallbacks.push_back([this] { list->ApplySearch(searchBox->GetText()); });
    searchBox->Hide();
    column->Add(new ScrollPane(list), 3);
    // Comes last: the five fixed button ids have no initial values, and EnableButtons, which the
    // list may call through this pointer, reads four of them.
    list->SetPanel(this);
}

QelObjectList::~QelObjectList() {
    // Runs before the base class is torn down, so the list cannot call back into a panel that is
    // already going away.
    list->SetPanel(nullptr);
}

SelectionContext* QelObjectList::GetSelectionContext(int32_t index) {
    return index == 0 ? list->GetSelectionContext() : nullptr;
}

bool QelObjectList::SetFilter(const TQelObjFilter* filter, int32_t kind, const TQelObjRef& owner,
                              const wxString& letters, bool withOwner) {
    // The list takes the source before any button changes, so the settings below have the last
    // word over what the list switched itself.
    const bool accepted =
        withOwner ? list->SetFilter(filter, kind, owner) : list->SetFilterWithoutOwner(filter, kind);
    if (!accepted || !filter) return false;
    // Add and delete need an owner as well as the absence of "A"; the moves look at the letters
    // alone. With an owner, "M" leaves add and delete on and both moves off. Without an owner,
    // empty letters leave add and delete off and the moves on.
    const bool editing = !owner.IsEmpty() && !letters.Contains(u"A");
    toolbar->EnableButton(addButton, editing);
    toolbar->EnableButton(deleteButton, editing);
    const bool moving = !letters.Contains(u"M");
    toolbar->EnableButton(moveUpButton, moving);
    toolbar->EnableButton(moveDownButton, moving);
    return true;
}

bool QelObjectList::SetFilterWithOwner(const TQelObjFilter* filter, int32_t kind, const TQelObjRef& owner,
                                       const wxString& letters) {
    return SetFilter(filter, kind, owner, letters, true);
}

bool QelObjectList::SetFilterWithoutOwner(const TQelObjFilter* filter, int32_t kind,
                                          const wxString& letters) {
    return SetFilter(filter, kind, TQelObjRef(), letters, false);
}

void QelObjectList::EnableButtons(bool addEnabled, bool selectionEnabled) {
    toolbar->EnableButton(addButton, addEnabled);
    for (int32_t id : {deleteButton, moveUpButton, moveDownButton})
        toolbar->EnableButton(id, selectionEnabled);
    // These two are optional, and the id 0 stands for a button that was never added.
    for (int32_t id : {sortButton, setFilterButton})
        if (id != 0) toolbar->EnableButton(id, selectionEnabled);
}

void QelObjectList::AddSortButton() {
    sortButton = AddListButton(*toolbar, "#SortObjects", "toolbar/sort");
    toolbar->EnableButton(sortButton, true);
    toolbar->GetButtonCallbacks(sortButton).push_back([this] { list->SortSceneObjects(); });
}

void QelObjectList::SetListFilterType(const wxString& type) {
    listFilterType = type;
    if (!type.empty()) {
        setFilterButton = AddListButton(*toolbar, "#SetListFilter", "toolbar/setfilter");
        toolbar->EnableButton(setFilterButton, true);
        toolbar->GetButtonCallbacks(setFilterButton).push_back([this] { OnListFilterClicked(); });
    } else if (setFilterButton != 0) {
        toolbar->RemoveButton();
        setFilterButton = 0;
    }
}

void QelObjectList::OnListFilterClicked() {
    // Only "text" has a dialog behind it, and a click does nothing until a chooser is installed.
    if (listFilterType != u"text" || !Chooser()) return;
    Chooser()(GetRoot(), [this](const std::string& path) { ApplyTextFilter(path); });
}

void QelObjectList::ApplyTextFilter(const std::string& path) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game || path.empty()) return;
    const TQelObjFilter filter(game, path);
    // Goes to the list directly, not through the panel's SetFilter, so no letters are applied to
    // the buttons here.
    list->SetFilterWithoutOwner(&filter, 1);
}

void QelObjectList::SetHeaderText(const wxString& key) {
    header->SetText(GetLanguageTextForKey(key.ToUtf8()));
}

void QelObjectList::ShowHeader(bool show) {
    header->Show(show);
}

void QelObjectList::ToggleSearch() {
    if (searchBox->IsVisible()) {
        // The empty search goes to the list and not into the box, which is how the typed text
        // survives the hiding.
        list->ApplySearch(std::string());
        searchBox->Hide();
    } else {
        searchBox->Show();
        searchBox->SetFocus();
    }
    if (Container* parent = searchBox->GetParent()) parent->Layout();
}
