// QelObjectList: the object list framed as a panel: an optional header, a toolbar of add,
// delete, move up, move down and search buttons (and optionally sort and list-filter ones),
// a search box the search button shows and hides, and the list in a scroll pane. The list
// switches the buttons by its source and selection; letters given with the source switch
// operations off once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"
#include "platform/wxString.h"

class BaseContainer;
class Label;
class QelObjListCtrl;
class SelectionContext;
class TQelObjFilter;
class TextBox;
class Toolbar;

class QelObjectList : public Container {
public:
    // Opens the text filter dialog over the root and calls chosen with the object path of a
    // confirmed choice only. The dialog subsystem installs it at start-up.
    using TextFilterChooser =
        std::function<void(BaseContainer* root, std::function<void(const std::string& path)> chosen)>;
    static void SetTextFilterChooser(TextFilterChooser chooser);

    QelObjectList();
    ~QelObjectList() override;

    QelObjListCtrl* GetList() const { return list; }
    // The list's context for 0, none otherwise.
    SelectionContext* GetSelectionContext(int32_t index);
    // The letters switch off add and delete ("A") and the moves ("M"); false, leaving the
    // buttons, when the list refuses the source.
    bool SetFilter(const TQelObjFilter* filter, int32_t kind, const TQelObjRef& owner,
                   const wxString& letters, bool withOwner);
    bool SetFilterWithOwner(const TQelObjFilter* filter, int32_t kind, const TQelObjRef& owner,
                            const wxString& letters);
    bool SetFilterWithoutOwner(const TQelObjFilter* filter, int32_t kind, const wxString& letters);
    // Search is never touched; sort and list filter follow the selection when they exist.
    void EnableButtons(bool addEnabled, bool selectionEnabled);
    void AddSortButton();
    // "text" adds a button that offers the text filter dialog; empty forgets the button.
    void SetListFilterType(const wxString& type);
    // The list's new source: the texts the object path reaches, without owner.
    void ApplyTextFilter(const std::string& path);
    void SetHeaderText(const wxString& key);
    void ShowHeader(bool show);
    // Hides a shown search box (ending the search, keeping its text) or shows and focuses it.
    void ToggleSearch();

    Toolbar* GetToolbar() const { return toolbar; }
    TextBox* GetSearchBox() const { return searchBox; }
    Label* GetHeader() const { return header; }
    int32_t GetAddButton() const { return addButton; }
    int32_t GetDeleteButton() const { return deleteButton; }
    int32_t GetMoveUpButton() const { return moveUpButton; }
    int32_t GetMoveDownButton() const { return moveDownButton; }
    int32_t GetSearchButton() const { return searchButton; }
    // 0 while there is none.
    int32_t GetSortButton() const { return sortButton; }
    int32_t GetSetFilterButton() const { return setFilterButton; }

private:
    void OnListFilterClicked();

    int32_t addButton;
    int32_t deleteButton;
    int32_t moveUpButton;
    int32_t moveDownButton;
    int32_t searchButton;
    int32_t sortButton = 0;
    int32_t setFilterButton = 0;
    wxString listFilterType;
    Label* header;
    Toolbar* toolbar;
    TextBox* searchBox;
    QelObjListCtrl* list;
};
