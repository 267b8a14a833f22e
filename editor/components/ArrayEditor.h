// ArrayEditor: a list-valued setting of a component (booleans, integers, floats, enumeration
// values, strings or points) as list rows under an Add/Delete toolbar. Rows are edited in
// place; a double click toggles a boolean or opens the enumeration's choices. The editor
// changes the array inside the settings document and tells its owner after every change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "editor/components/ComponentKindTable.h"
#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/widgets/DataProvider.h"

class ListBox;
class ScrollPane;
class StringVecDataProvider;

class ArrayEditor : public QelPanelCtrlBase, public DataProvider {
public:
    // The array lives in the document, which must outlive the editor, and is looked up on
    // every use (adding members to the document moves them); the enumeration serves type 13.
    using ArrayAccess = std::function<rapidjson::Value&()>;
    ArrayEditor(rapidjson::Document& document, int32_t elementType, const ComponentEnumeration* enumeration,
                ArrayAccess array);
    ~ArrayEditor() override;

    bool HandleEvent(Event* event) override;

    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t row, const std::string& text) override;
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    void AddElement();
    void DeleteElement();
    // Type 10: the selected element flips.
    void ToggleSelected();
    // Type 13: the selected element takes the value of the entry.
    void ChooseEntry(size_t entry);
    void NotifyChanged();
    ListBox* GetList() const { return list; }

    std::vector<std::function<void(int32_t)>> changeCallbacks;

private:
    void OpenEnumerationPopup();
    rapidjson::Value& Array() { return arrayOf(); }

    rapidjson::Document& document;
    int32_t elementType;
    const ComponentEnumeration* enumeration;
    ArrayAccess arrayOf;
    ListBox* list;
    StringVecDataProvider* popupRows = nullptr;
    ListBox* popupList = nullptr;
    ScrollPane* popup = nullptr;
    std::string text;
};

// The top of the enumeration popup: below the row when it fits above the window's bottom,
// else above the row (its bottom at the row's top). Window coordinates.
float EnumerationPopupTop(float rootHeight, float rowTop, float rowBottom, float popupHeight);
