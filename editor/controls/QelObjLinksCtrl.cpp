// The object links control: filling the list from the field, the condition list's editing
// area, the one undo step of links, flags and settings, and the clipboard.
#include "editor/controls/QelObjLinksCtrl.h"

#include <algorithm>
#include <charconv>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/LinkChooser.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/TClipboard.h"
#include "script/commands/CommandString.h"

namespace {

// The index is the operator number stored in a value setting, so "3,10" means "< 10". The combo
// box is filled in the same order; reordering the texts would change the meaning of stored
// settings.
constexpr const char* kOperatorTexts[] = {"=", "!=", "<=", "<", ">=", ">"};
constexpr int32_t kClipboardObjectsField = 38;

// Serves both the commands and the clipboard text, which Paste resolves back into objects.
std::string LinksReference(const TQelObjRef& object) {
    return WxStringToUtf8(GetObjectIdText(object));
}

// As WriteValue uses the mark, 1 opens an undo group, 2 closes it, and 0 stands for a command in
// the middle or on its own.
void RunLinksCommand(const std::string& text, int32_t mark) {
    ExecuteCommandString(Utf8ToWxString(text), nullptr, mark, wxString());
}

} // namespace

// Reads "operator,number": "3,10" gives 3 and 10, "3" gives 3 and 0, "3,x" gives 3 and 0, and text
// without a leading number gives 0 and 0. Spaces are not skipped, so "3, 10" also yields number 0.
// The operator's range is not checked here; ConditionRowText does that for its own lookup.
void ParseValueSetting(const std::string& setting, int32_t& op, int32_t& number) {
    op = number = 0;
    const char* end = setting.data() + setting.size();
    const auto first = std::from_chars(setting.data(), end, op);
    if (first.ec != std::errc()) {
        op = 0;
        return;
    }
    if (first.ptr == end || *first.ptr != ',') return;
    if (std::from_chars(first.ptr + 1, end, number).ec != std::errc()) number = 0;
}

QelObjLinksCtrl::QelObjLinksCtrl()
    : QelPanelCtrlBase("qellinkctrl"), toolbar(new Toolbar(0, "toolbar")), list(new ListBox(this)),
      negateBox(new CheckBox(GetLanguageText("ConditionNegate"))), operatorBox(new ComboBox),
      valueBox(new Spinner(-100000, 100000, 0)), scriptEditor(new ScriptEditor),
      scriptPane(new ScrollPane(scriptEditor)), tableLink(new TQelLink()), ownerLink(new TQelLink()) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    column->Add(toolbar);
    const int32_t add = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "",
                                           GetLanguageText("AddObject"), 1, false);
    const int32_t remove = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/delete"), "",
                                              GetLanguageText("DeleteObject"), 1, false);
    toolbar->GetButtonCallbacks(add).push_back([this] { AddClicked(); });
    toolbar->GetButtonCallbacks(remove).push_back([this] { DeleteEntry(); });
    column->Add(new ScrollPane(list));
    auto* valueRow = new AlignSizer;
    // The row joins the column first, so that its widgets become the control's children.
    column->AddSizer(valueRow);
    // The position in the box doubles as the operator number that EditValue stores.
    for (const char* text : kOperatorTexts)
        operatorBox->Append(text);
    operatorBox->SetFixedWidth(50);
    valueRow->Add(operatorBox, 0);
    valueRow->Add(valueBox, 1);
    column->Add(scriptPane);
    column->Add(negateBox);
    // The editing widgets stay hidden until a selected row calls for them; negateBox is also shown
    // by SetNegationField.
    for (Component* hidden : {static_cast<Component*>(operatorBox), static_cast<Component*>(valueBox),
                              static_cast<Component*>(scriptPane), static_cast<Component*>(negateBox)})
        hidden->Show(false);
    operatorBox->OnSelectionChanged.push_back([this](int32_t) { EditValue(); });
    operatorBox->OnPopupOpening.push_back([this] {
        for (const auto& listener : popupListeners)
            listener(true);
    });
    operatorBox->OnPopupClosed.push_back([this] {
        for (const auto& listener : popupListeners)
            listener(false);
    });
    valueBox->valueCallbacks.push_back([this](int32_t) { EditValue(); });
    scriptEditor->textChangedCallbacks.push_back([this] { EditLua(); });
    negateBox->changeCallbacks.push_back([this](bool checked) { EditNegation(checked); });
}

QelObjLinksCtrl::~QelObjLinksCtrl() {
    // The list fetches its rows from this control through GetCount and GetText, so it has to let
    // go before the row data is destroyed.
    list->SetDataProvider(nullptr);
    TQelLink::Delete(tableLink);
    TQelLink::Delete(ownerLink);
}

// Only in this case does each entry have a setting beside its flag. The test decides whether
// settings are loaded, erased and written, and whether adding offers a menu.
bool QelObjLinksCtrl::IsConditionList() const {
    return negationFieldId != -1 && fieldId == XmlId::ConditionConditions;
}

// A null or too short filter is refused and an empty one accepted, but in all three cases the
// control is left without a filter. The owner is replaced only once the new filter has passed.
bool QelObjLinksCtrl::SetFilter(const TQelObjFilter* newFilter, int32_t, const TQelObjRef& owner) {
    filter.reset();
    if (!newFilter) return false;
    if (newFilter->IsEmpty()) return true;
    const int32_t segments = newFilter->GetFirst()->GetSegmentCount();
    // The segments are counted from the start of the path, whichever segment the caller passed in.
    if (owner.IsEmpty() ? segments < 1 : segments < 2) return false;
    filter = std::make_unique<TQelObjFilter>(*newFilter->GetFirst());
    ownerObject = owner;
    tableLink->SetTable(filter->GetTableID(), new TQelObjFilter(*filter));
    tableLink->SetActive(true);
    // The slot numbers are the event kinds that HandleEvent compares with.
    tableLink->receivers[0] = this;
    tableLink->receivers[1] = this;
    if (owner.IsEmpty()) {
        tableLink->receivers[4] = this;
        tableLink->receivers[5] = this;
    } else {
        // The owner is watched on the field of the last segment but one, with -1 when the last
        // segment has no predecessor.
        const TQelObjFilter* beforeLast = filter->GetLast()->GetPrev();
        ownerLink->SetObject(owner, beforeLast ? beforeLast->GetField() : -1);
        ownerLink->SetActive(true);
        for (int slot : {2, 3, 4, 5, 6, 7})
            ownerLink->receivers[slot] = this;
    }
    FillList();
    return true;
}

// Collected afresh on each call, from the owner or, without one, from the whole project. These are
// the candidates, not the entries the field links.
std::vector<TQelObjRef> QelObjLinksCtrl::GetOfferedObjects() const {
    std::vector<TQelObjRef> offered;
    if (!filter || filter->IsEmpty()) return offered;
    if (ownerObject.IsEmpty())
        filter->CollectObjects(offered, 1, true);
    else
        filter->CollectObjectsFrom(offered, ownerObject, 1);
    return offered;
}

// FillList loads flags and settings only when this field is set, so it has to be known before the
// list is filled.
void QelObjLinksCtrl::SetNegationField(int32_t field) {
    negationFieldId = field;
    negateBox->Show(true);
}

// Changes only what is shown; the field keeps its links until WriteValue runs. An empty reference
// still takes a blank text, so texts and entries keep the same row numbers.
void QelObjLinksCtrl::SetEntries(const std::vector<TQelObjRef>& newEntries) {
    entries = newEntries;
    rowTexts.clear();
    for (const TQelObjRef& entry : entries)
        rowTexts.push_back(entry.IsEmpty() ? std::string() : entry.GetName().ToStdString());
    list->InvalidateItem(-1);
}

// Adds to the end of out without clearing it. Empty references are left out, so positions in the
// result can differ from row numbers.
void QelObjLinksCtrl::GetEntries(std::vector<TQelObjRef>& out) const {
    for (const TQelObjRef& entry : entries)
        if (!entry.IsEmpty()) out.push_back(entry);
}

TQelObjRef QelObjLinksCtrl::GetEntry(size_t row) const {
    // The main window asks for the row under the pointer, which may lie past the rows.
    return row < entries.size() ? entries[row] : TQelObjRef();
}

uint64_t QelObjLinksCtrl::GetCount(bool) {
    return entries.size();
}

// After Append there are more entries than texts until the next refill, and such a row reads as
// empty. The pointer is good only until rowTexts changes.
const char* QelObjLinksCtrl::GetText(uint64_t row) {
    return row < rowTexts.size() ? rowTexts[row].c_str() : "";
}

bool QelObjLinksCtrl::ReadValue() {
    // Without an object the list keeps what it last showed.
    if (!GetObject().IsEmpty()) FillList();
    return true;
}

// The row must exist in both entries and settings; FillList pads the settings before it calls
// this. The entry decides the form: an empty reference is a Lua condition whose setting is the
// script, a value named Coins with "3,10" reads "Coins < 10", and other objects show their name.
std::string QelObjLinksCtrl::ConditionRowText(size_t row) const {
    const TQelObjRef& entry = entries[row];
    const std::string setting = settings[row].ToStdString();
    if (entry.IsEmpty()) {
        wxString text = Utf8ToWxString(setting);
        // Line breaks are removed first so that the script fits one row. A text of 30 units stays
        // whole; one of 31 is cut to 30 and gets the dots.
        std::erase(text, u'\n');
        if (text.size() > 30) text = wxString(text.substr(0, 30)) + u"...";
        return "Lua: " + text.ToUtf8();
    }
    if (entry.GetId().table == TableId::Values) {
        int32_t op = 0, number = 0;
        ParseValueSetting(setting, op, number);
        // An operator number outside 0 to 5 would read past the table, so it shows as a question
        // mark.
        const char* opText = op >= 0 && op < 6 ? kOperatorTexts[op] : "?";
        return entry.GetName().ToStdString() + " " + opText + " " + std::to_string(number);
    }
    return entry.GetName().ToStdString();
}

void QelObjLinksCtrl::FillList() {
    // Cleared before the filter is tested, so a control without a filter reports no rows.
    entries.clear();
    if (!filter || filter->IsEmpty()) return;
    list->InvalidateItem(-1);
    const TQelObjRef object = GetObject();
    if (!object.IsEmpty()) object.GetLinks(fieldId, 0, entries);
    rowTexts.clear();
    if (negationFieldId != -1) {
        negated.clear();
        settings.clear();
        object.GetBoolList(negationFieldId, negated);
        object.GetStringList(XmlId::ConditionSettings, settings);
        // The stored flags may be fewer than the entries: with three entries and the single flag
        // true, the result is true, false, false. A longer list keeps its surplus flags.
        negated.resize(std::max(negated.size(), entries.size()), false);
        if (!IsConditionList()) return;
        // Padding gives each entry a setting, which ConditionRowText reads without a check of its
        // own.
        settings.resize(std::max(settings.size(), entries.size()));
        for (size_t row = 0; row < entries.size(); ++row)
            rowTexts.push_back(ConditionRowText(row));
        return;
    }
    for (const TQelObjRef& entry : entries)
        rowTexts.push_back(entry.IsEmpty() ? std::string() : entry.GetName().ToStdString());
}

void QelObjLinksCtrl::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    // With several rows selected, only the first in the selection is edited.
    const int64_t row = selection.empty() ? -1 : int64_t(selection[0]);
    // The three lists can differ in length, so the row is checked against each. Without a usable
    // row the widgets are disabled but not hidden.
    if (negationFieldId == -1 || row < 0 || size_t(row) >= negated.size() || size_t(row) >= settings.size() ||
        size_t(row) >= entries.size()) {
        negateBox->SetEnabled(false);
        operatorBox->SetEnabled(false);
        valueBox->SetEnabled(false);
        return;
    }
    const TQelObjRef& entry = entries[size_t(row)];
    const auto show = [&](bool negation, bool value, bool lua) {
        negateBox->Show(negation);
        operatorBox->Show(value);
        valueBox->Show(value);
        scriptPane->Show(lua);
    };
    // While this is set the edit methods return at once, so a callback set off by filling the
    // widgets is not taken for an edit and written back.
    reading = true;
    // The kind of entry picks the widgets: the script pane for an empty reference, the negation
    // box for a condition, operator and number for a value.
    if (entry.IsEmpty()) {
        scriptEditor->ResetText(settings[size_t(row)].ToStdString());
        show(false, false, true);
    } else if (entry.GetId().table == TableId::Conditions) {
        negateBox->SetChecked(negated[size_t(row)]);
        negateBox->SetEnabled(true);
        show(true, false, false);
    } else if (entry.GetId().table == TableId::Values) {
        int32_t op = 0, number = 0;
        ParseValueSetting(settings[size_t(row)].ToStdString(), op, number);
        operatorBox->SetSelection(op);
        valueBox->SetValue(number);
        valueBox->SetText(std::to_string(number));
        operatorBox->SetEnabled(true);
        valueBox->SetEnabled(true);
        show(false, true, false);
    } else {
        // Other kinds of object have nothing to edit here, and the widgets keep their former
        // visibility.
        reading = false;
        return;
    }
    reading = false;
    // The visible widgets may have changed, so their places are worked out again.
    Layout();
}

// Stores the pair in the form ParseValueSetting reads: the fourth operator and the number 10
// become "3,10".
void QelObjLinksCtrl::EditValue() {
    const int64_t row = list->GetSelection();
    if (reading || row < 0 || size_t(row) >= settings.size()) return;
    settings[size_t(row)] = TUtf8String(
        (std::to_string(operatorBox->GetSelection()) + "," + std::to_string(valueBox->GetValue())).c_str());
    WriteValue();
}

// The script lives only in the setting; the entry itself stays an empty reference. Each reported
// text change writes the whole field.
void QelObjLinksCtrl::EditLua() {
    const int64_t row = list->GetSelection();
    if (reading || row < 0 || size_t(row) >= settings.size()) return;
    settings[size_t(row)] = TUtf8String(scriptEditor->GetText().c_str());
    WriteValue();
}

void QelObjLinksCtrl::EditNegation(bool checked) {
    const int64_t row = list->GetSelection();
    if (reading || row < 0 || size_t(row) >= negated.size()) return;
    negated[size_t(row)] = checked;
    WriteValue();
}

// Adds to the parallel lists together so that the new row has its flag and, in a condition list,
// its setting. It does not write, which lets Paste add many entries and write once.
void QelObjLinksCtrl::Append(const TQelObjRef& entry) {
    entries.push_back(entry);
    negated.push_back(false);
    if (IsConditionList()) settings.emplace_back();
}

// A plain list goes straight to the chooser. A condition list first asks for the kind, since a
// value needs rules of its own and a Lua condition has no object to choose.
void QelObjLinksCtrl::AddClicked() {
    if (!IsConditionList()) {
        ChooseEntry(nullptr);
        return;
    }
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    const int32_t condition = menu->AddItem(GetLanguageText("#Condition"), "");
    const int32_t value = menu->AddItem(GetLanguageText("#Value"), "");
    const int32_t lua = menu->AddItem(GetLanguageText("#Lua"), "");
    menu->GetItemCallbacks(condition).push_back([this] { ChooseEntry(nullptr); });
    menu->GetItemCallbacks(value).push_back([this] { ChooseEntry(&ValueRules()); });
    menu->GetItemCallbacks(lua).push_back([this] { AddLuaEntry(); });
    root->PopupMenu(menu);
}

const std::vector<ValidLinkRule>& QelObjLinksCtrl::ValueRules() {
    static const char* const kValuePaths[] = {"\\eScenes\\VSceneObjects\\eObjects\\VObjectValues\\eValues",
                                              "\\eScenes\\VSceneValues\\eValues",
                                              "\\eCharacters\\VCharacterValues\\eValues",
                                              "\\eObjects(VObjectIsItem=true)\\VObjectValues\\eValues",
                                              "\\eInterfaces\\VInterfaceValues\\eValues",
                                              "\\eAudioBusses\\VAudioBusValues\\eValues"};
    TQuelvarineGame* game = GetEditorGame();
    // The rules are rebuilt on each call, for the project open at that moment. They live in a
    // member because ChooseEntry hands the chooser a pointer to them; a new call overwrites what
    // an earlier pointer refers to.
    valueRules.assign(1, ValidLinkRule());
    valueRules[0].ownerFilter.InitPathFromString(game, "\\eConditions");
    for (const char* path : kValuePaths) {
        valueRules[0].targetFilters.emplace_back();
        valueRules[0].targetFilters.back().InitPathFromString(game, path);
    }
    return valueRules;
}

// The chooser is limited in one of three ways: by the rules when they are given, by the filter
// when the control has no field, and otherwise by the object and its field as a list of links.
void QelObjLinksCtrl::ChooseEntry(const std::vector<ValidLinkRule>* rules) {
    LinkChooserRequest request;
    request.fieldId = fieldId;
    request.rules = rules;
    if (!rules && fieldId == -1) request.filter = filter.get();
    if (!rules && fieldId != -1) {
        request.owner = GetObject();
        request.linkList = true;
    }
    if (!entries.empty()) request.preselected = entries.front();
    // The choice is compared neither with the filter nor with the entries already listed.
    OpenLinkChooser(GetRoot(), request, [this](const TQelObjRef& chosen) {
        Append(chosen);
        WriteValue();
    });
}

// An empty reference is what marks a Lua condition. Its script starts empty and is filled in
// through EditLua.
void QelObjLinksCtrl::AddLuaEntry() {
    Append(TQelObjRef());
    WriteValue();
}

void QelObjLinksCtrl::DeleteEntry() {
    const int64_t row = list->GetSelection();
    if (row < 0 || size_t(row) >= entries.size()) return;
    entries.erase(entries.begin() + row);
    // Flag and setting go with their entry. If A, B, C have the flags false, true, false and A is
    // deleted, leaving the flags alone would move B's true to C.
    if (negationFieldId != -1 && size_t(row) < negated.size()) negated.erase(negated.begin() + row);
    if (IsConditionList() && size_t(row) < settings.size()) settings.erase(settings.begin() + row);
    // The selection goes to the last remaining row, wherever the deleted one was.
    if (!entries.empty()) list->SetSelection(int64_t(entries.size()) - 1);
    WriteValue();
}

// Writes the lists as up to three commands. The marks are 1, 0, 2 for a condition list, 1, 2 for
// links with flags only, and a single 0 for links alone, so one undo takes back the whole change.
bool QelObjLinksCtrl::WriteValue() {
    // The copy lets a listener change the registered list while it runs. The object is fetched
    // afterwards, so the listeners run even when there is none.
    const auto listeners = beforeWriteListeners;
    for (const auto& listener : listeners)
        listener();
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    writing = true;
    const std::string reference = LinksReference(object);
    // Two entries give {'a','b'}, none gives {}.
    std::string links = "{";
    for (size_t i = 0; i < entries.size(); ++i)
        links += (i ? ",'" : "'") + LinksReference(entries[i]) + "'";
    links += "}";
    wxString fieldName;
    FieldNameById(fieldName, fieldId);
    const bool negation = negationFieldId != -1;
    RunLinksCommand("setValue(V" + WxStringToUtf8(fieldName) + "," + links + ",'" + reference + "')",
                    negation ? 1 : 0);
    if (negation) {
        std::string flagsText = "{";
        for (size_t i = 0; i < negated.size(); ++i)
            flagsText += std::string(i ? "," : "") + (negated[i] ? "true" : "false");
        wxString negationName;
        FieldNameById(negationName, negationFieldId);
        // The group closes with the last command: a middle end mark would stop redo halfway.
        RunLinksCommand("setValue(V" + WxStringToUtf8(negationName) + "," + flagsText + "},'" + reference +
                            "')",
                        IsConditionList() ? 0 : 2);
    }
    // The settings come last because they carry the closing mark of the group that the links
    // opened.
    if (IsConditionList()) ExecSetValueStringList(object, XmlId::ConditionSettings, settings, 2, wxString());
    writing = false;
    // Runs after all the commands and with writing already cleared.
    if (changeCallback) changeCallback(object);
    return true;
}

void QelObjLinksCtrl::CopySelection() {
    if (!filter || filter->IsEmpty()) return;
    const std::vector<uint64_t> rows = list->GetSelections();
    if (rows.empty()) {
        if (BaseContainer* root = GetRoot())
            (new MessageDialog(GetLanguageText("#QelListMsgDeleteNoSelection"),
                               GetLanguageText("#QelListMsgTitle"), false))
                ->ShowModalDefaultSize(root, nullptr);
        return;
    }
    // The selection may come in any order; sorting puts the copied references in row order.
    std::vector<uint64_t> ascending = rows;
    std::sort(ascending.begin(), ascending.end());
    std::string text = "{";
    for (size_t i = 0; i < ascending.size(); ++i)
        if (ascending[i] < entries.size())
            text += (i ? ",'" : "'") + LinksReference(entries[ascending[i]]) + "'";
    TClipboard::Get().SetText(Utf8ToWxString(text + "}"));
}

void QelObjLinksCtrl::Paste() {
    if (!filter || filter->IsEmpty()) return;
    wxString text;
    TClipboard::Get().GetText(text);
    const int32_t table = filter->GetTableID();
    std::vector<TQelObjRef> taken;
    // Only objects of the filter's table are accepted. Each is appended at once but remembered in
    // taken, which later decides whether to write and what to select.
    const auto take = [&](const TQelObjRef& object) {
        if (object.IsEmpty() || object.GetId().table != table) return;
        Append(object);
        taken.push_back(object);
    };
    if (text.starts_with(u"<?")) {
        TQuelvarineClipboard clipboard;
        std::vector<TQelObjRef> copied;
        if (clipboard.LoadFromText(text))
            clipboard.GetGameObject().GetLinks(kClipboardObjectsField, 0, copied);
        for (const TQelObjRef& copy : copied) {
            // The clipboard holds copies, so each is looked up by its id in the open project, and
            // one the project does not have is skipped.
            TQelObjRef found;
            if (TQuelvarine* game = GetEditorGame(); game && game->GetObject(copy.GetId(), found))
                take(found);
        }
    } else if (text.starts_with(u"{'") && text.ends_with(u"'}") && text.size() >= 4) {
        // Four characters are the least for both ends: "{'}" starts and ends correctly, but its
        // quote would count twice and 3 - 4 would wrap around.
        const wxString inner(text.substr(2, text.size() - 4));
        size_t start = 0;
        // For {'a','b'} the inner text is a','b. The separator is found at 1, which yields a; the
        // search resumes at 1 + 3 = 4 and, finding no further separator, takes b as the last
        // reference.
        while (true) {
            const size_t end = inner.find(u"','", start);
            TQelObjRef object;
            if (ResolveObjectReference(wxString(inner.substr(start, end - start)), object, false))
                take(object);
            if (end == wxString::npos) break;
            start = end + 3;
        }
    }
    // Text that yields no fitting object changes nothing and leaves no undo step.
    if (taken.empty()) return;
    WriteValue();
    // Pending notifications go out first, so the refill they cause is over before the new rows are
    // selected.
    FlushLinkNotifications();
    list->ClearSelection();
    for (const TQelObjRef& object : taken)
        for (size_t row = 0; row < entries.size(); ++row)
            if (entries[row] == object) {
                list->ToggleSelection(int64_t(row), true);
                break;
            }
}

bool QelObjLinksCtrl::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        if (change.link == tableLink) {
            // Events of the table link end here whatever their kind; those of the other links are
            // sorted by the branches below.
            if (change.kind == 0 || change.kind == 1) FillList();
        } else if (change.kind == 2 || (change.kind == 3 && change.field == fieldId)) {
            // A change of a field counts only when it is this control's own field.
            ReadValue();
        } else if (change.kind >= 4 && change.kind <= 6) {
            FillList();
        }
    } else if (event->type == kEventKeyDown && event->control && !event->alt && list->HasFocus()) {
        // Counting from A, 2 is C and 21 is V. The keys count only while the list has the focus,
        // so copying and pasting in the script editor is not taken over.
        if (event->key == kKeyA + 2) CopySelection();
        if (event->key == kKeyA + 21) Paste();
    }
    // The event goes on to the container even when it was handled above.
    return Container::HandleEvent(event);
}
