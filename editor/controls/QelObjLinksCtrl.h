// QelObjLinksCtrl: a link-list field as an ordered list of the linked objects, with an add and
// a delete button and Ctrl+C / Ctrl+V through the clipboard as "{'(t,i)',...}". Bound to the
// sub-conditions of a condition (with its negation field) it is the condition list: entries
// are conditions with a negation flag, values compared with a number, or Lua texts, edited
// below the list; links, flags and settings are written as one undo step. Objects to add come
// from the object chooser, or from a paste.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/QelPanelCtrlBase.h"
#include "editor/objects/ValidLinkRules.h"
#include "files/TUtf8String.h"
#include "gui/widgets/DataProvider.h"

class CheckBox;
class ComboBox;
class ListBox;
class ScriptEditor;
class ScrollPane;
class Spinner;
class TQelObjFilter;
class Toolbar;

class QelObjLinksCtrl : public QelPanelCtrlBase, public DataProvider {
public:
    QelObjLinksCtrl();
    ~QelObjLinksCtrl() override;

    bool HandleEvent(Event* event) override;
    bool ReadValue() override;
    bool WriteValue() override;

    // The ignored integer is kept for the pages' calls. False for a filter that cannot serve.
    bool SetFilter(const TQelObjFilter* newFilter, int32_t, const TQelObjRef& owner);
    void SetNegationField(int32_t fieldId);
    // What the filter offers to add: below the owner when one was given, else the whole table.
    std::vector<TQelObjRef> GetOfferedObjects() const;
    void SetEntries(const std::vector<TQelObjRef>& newEntries);
    void GetEntries(std::vector<TQelObjRef>& out) const;
    // An empty handle for a row outside the list.
    TQelObjRef GetEntry(size_t row) const;
    void FillList();
    void AddLuaEntry();
    void DeleteEntry();
    void CopySelection();
    void Paste();

    ListBox* GetListBox() const { return list; }
    Toolbar* GetToolbar() const { return toolbar; }
    ComboBox* GetOperatorBox() const { return operatorBox; }
    Spinner* GetValueBox() const { return valueBox; }
    CheckBox* GetNegateBox() const { return negateBox; }
    ScriptEditor* GetScriptEditor() const { return scriptEditor; }
    const std::vector<TUtf8String>& GetSettings() const { return settings; }

    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

    std::vector<std::function<void()>> beforeWriteListeners;
    std::vector<std::function<void(bool)>> popupListeners;

private:
    bool IsConditionList() const;
    // The add button: the chooser, or for the condition list a menu of condition, value and Lua.
    void AddClicked();
    // The values a condition may compare: those of scene objects, scenes, characters, items,
    // interfaces and audio buses; kept while a chooser may read them.
    const std::vector<ValidLinkRule>& ValueRules();
    // Opens the chooser over the field's own rules (or the given ones, or the filter when the
    // control is unbound); its choice is appended and written.
    void ChooseEntry(const std::vector<ValidLinkRule>* rules);
    std::string ConditionRowText(size_t row) const;
    void EditValue();
    void EditLua();
    void EditNegation(bool checked);
    void Append(const TQelObjRef& entry);

    Toolbar* toolbar;
    ListBox* list;
    CheckBox* negateBox;
    ComboBox* operatorBox;
    Spinner* valueBox;
    ScriptEditor* scriptEditor;
    ScrollPane* scriptPane;
    std::vector<std::string> rowTexts;
    std::vector<TQelObjRef> entries;
    std::vector<bool> negated;
    std::vector<TUtf8String> settings;
    int32_t negationFieldId = -1;
    std::unique_ptr<TQelObjFilter> filter;
    std::vector<ValidLinkRule> valueRules;
    TQelObjRef ownerObject;
    TQelLink* tableLink;
    TQelLink* ownerLink;
};

// "%d,%d" as the condition list stores a value's operator and number (0 for what is missing).
void ParseValueSetting(const std::string& setting, int32_t& op, int32_t& number);
