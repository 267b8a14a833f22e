// QelObjectTree: the object tree framed as a panel: a toolbar of add, delete, move up, move
// down and search buttons over the tree in a scroll pane, with a search box that the search
// button shows and hides. The tree switches the object buttons by its selected node.
#pragma once

#include <cstdint>
#include <string>

#include "gui/core/Container.h"

class Label;
class QelObjTreeCtrl;
class SelectionContext;
class TextBox;
class Toolbar;

class QelObjectTree : public Container {
public:
    QelObjectTree();
    ~QelObjectTree() override;

    // The tree's primary context for 0, its secondary one for 1, none otherwise.
    SelectionContext* GetSelectionContext(int32_t index);
    bool SetModel(const std::u16string& name);
    void SetExpandAll(bool on);
    // Add, delete, move up and move down; search is never touched.
    void EnableButtons(bool enabled);
    void EnableCreate(bool enabled);
    // Delete and both move buttons.
    void EnableDelete(bool enabled);
    // The panel has no rename button.
    void EnableRename(bool) {}
    // Hides a shown search box (ending the search, keeping its text) or shows and focuses it.
    void ToggleSearch();

    QelObjTreeCtrl* GetTree() const { return tree; }
    Toolbar* GetToolbar() const { return toolbar; }
    TextBox* GetSearchBox() const { return searchBox; }
    int32_t GetAddButton() const { return addButton; }
    int32_t GetDeleteButton() const { return deleteButton; }
    int32_t GetMoveUpButton() const { return moveUpButton; }
    int32_t GetMoveDownButton() const { return moveDownButton; }
    int32_t GetSearchButton() const { return searchButton; }

private:
    int32_t addButton;
    int32_t deleteButton;
    int32_t moveUpButton;
    int32_t moveDownButton;
    int32_t searchButton;
    Label* header;
    Toolbar* toolbar;
    QelObjTreeCtrl* tree;
    TextBox* searchBox;
};
