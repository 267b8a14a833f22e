/*
 * Frames an object tree with a toolbar and a search box and forwards clicks, search text, model
 * name and expansion setting to it. The tree steers the panel in return: through the pointer given
 * with SetPanel it can switch the create button and the delete and move buttons separately. That
 * pointer is set once the buttons exist and cleared in the destructor.
 */
#include "editor/controls/QelObjectTree.h"

#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"

namespace {

int32_t AddObjectButton(Toolbar& toolbar, const char* tooltipKey, const char* icon) {
    return toolbar.AddButton(Toolbar::kPush, ControlIconPath(icon), "", GetLanguageText(tooltipKey), 1, false);
}

} // namespace

QelObjectTree::QelObjectTree()
    : Container("qelobjecttree"), header(new Label("List Header")), toolbar(new Toolbar(0, "toolbar")),
      tree(new QelObjTreeCtrl()), searchBox(new TextBox()) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    header->Hide();
    column->Add(header);
    column->Add(toolbar);
    addButton = AddObjectButton(*toolbar, "AddObject", "toolbar/add");
    deleteButton = AddObjectButton(*toolbar, "DeleteObject", "toolbar/delete");
    moveUpButton = AddObjectButton(*toolbar, "MoveObjectUp", "toolbar/moveup");
    moveDownButton = AddObjectButton(*toolbar, "MoveObjectDown", "toolbar/movedown");
    searchButton = AddObjectButton(*toolbar, "Search", "toolbar/search");
    // No node is selected yet, so the object buttons start disabled; search does not depend on a
    // selection.
    EnableButtons(false);
    toolbar->EnableButton(searchButton, true);
    toolbar->GetButtonCallbacks(addButton).push_back([this] { tree->CreateObject(); });
    toolbar->GetButtonCallbacks(deleteButton).push_back([this] { tree->DeleteObject(); });
    toolbar->GetButtonCallbacks(moveUpButton).push_back([this] { tree->MoveUp(); });
    toolbar->GetButtonCallbacks(moveDownButton).push_back([this] { tree->MoveDown(); });
    toolbar->GetButtonCallbacks(searchButton).push_back([this] { ToggleSearch(); });
    searchBox->SetName("listsearch");
    column->Add(searchBox);
    searchBox->textChangedCallbacks.push_back([this] { tree->SetSearchText(searchBox->GetText()); });
    searchBox->Hide();
    column->Add(new ScrollPane(tree));
    // Comes after the buttons are added, since the enable methods the tree may call use ids that
    // have no initial values.
    tree->SetPanel(this);
}

QelObjectTree::~QelObjectTree() {
    // Cuts the way back before the base class is torn down, so the tree cannot switch buttons of a
    // dying panel.
    tree->SetPanel(nullptr);
}

SelectionContext* QelObjectTree::GetSelectionContext(int32_t index) {
    if (index == 0) return &tree->GetPrimarySelection();
    if (index == 1) return &tree->GetSecondarySelection();
    return nullptr;
}

bool QelObjectTree::SetModel(const std::u16string& name) {
    return tree->SetModel(name);
}

void QelObjectTree::SetExpandAll(bool on) {
    tree->SetExpandAll(on);
}

void QelObjectTree::EnableButtons(bool enabled) {
    EnableCreate(enabled);
    EnableDelete(enabled);
}

void QelObjectTree::EnableCreate(bool enabled) {
    toolbar->EnableButton(addButton, enabled);
}

// The moves share one switch with delete, so a node whose object cannot be deleted cannot be moved
// from the toolbar either.
void QelObjectTree::EnableDelete(bool enabled) {
    toolbar->EnableButton(deleteButton, enabled);
    toolbar->EnableButton(moveDownButton, enabled);
    toolbar->EnableButton(moveUpButton, enabled);
}

void QelObjectTree::ToggleSearch() {
    if (searchBox->IsVisible()) {
        // Ends the search in the tree without touching the box, which therefore still holds its
        // text when shown again.
        tree->SetSearchText(std::string());
        searchBox->Hide();
    } else {
        searchBox->Show();
        searchBox->SetFocus();
    }
    // The box has just appeared or vanished, so the space around it has to be shared out anew.
    if (Container* parent = searchBox->GetParent()) parent->Layout();
}
