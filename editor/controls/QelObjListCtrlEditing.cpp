// QelObjListCtrl: the editing operations, each run as command strings; operations that make
// objects form one undo step with what follows them.
#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/EditorCommand.h"
#include "editor/controls/ConfirmDelete.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelControl.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/MessageDialog.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

constexpr uint32_t kListKeyF3 = kKeyF1 + 2;
constexpr uint32_t kListKeyF4 = kKeyF1 + 3;

void EndOpenGroup() {
    if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
}

void RunListCommand(const wxString& command, int32_t mark, const wxString& label) {
    ExecuteCommandString(command, nullptr, mark, label);
}

} // namespace

void PlaceBefore(const TQelObjRef& placed, const TQelObjRef& next) {
    PlaceAllBefore({placed}, next);
}

void PlaceAllBefore(const std::vector<TQelObjRef>& placed, const TQelObjRef& next) {
    if (placed.empty() || next.IsEmpty()) return;
    // One step to the front swaps orders with the sibling before, so the steps end with the
    // siblings' order values, ascending, handed out along the new sequence.
    std::vector<TQelObjRef> siblings;
    const TQelObjRef parent = next.GetParent();
    if (parent.IsEmpty() || !parent.GetLinks(next.GetParentField(), 1, siblings)) return;
    const auto nextAt = std::find(siblings.begin(), siblings.end(), next);
    if (nextAt == siblings.end()) return;
    // Objects already before the next one stay: the steps never move an object back.
    std::vector<TQelObjRef> moving;
    for (const TQelObjRef& object : placed)
        if (!object.IsEmpty() && std::find(nextAt, siblings.end(), object) != siblings.end() &&
            std::find(moving.begin(), moving.end(), object) == moving.end())
            moving.push_back(object);
    if (moving.empty()) return;
    // The range from the next object to the last moved one: the moved objects in their order,
    // then the others as they stood.
    const size_t first = size_t(nextAt - siblings.begin());
    size_t last = first;
    std::vector<TQelObjRef> others;
    for (size_t i = first; i < siblings.size(); ++i) {
        if (std::find(moving.begin(), moving.end(), siblings[i]) != moving.end())
            last = i;
        else
            others.push_back(siblings[i]);
    }
    std::vector<TQelObjRef> sequence(moving);
    const size_t passed = last - first + 1 - moving.size();
    sequence.insert(sequence.end(), others.begin(), others.begin() + std::ptrdiff_t(passed));
    std::vector<int32_t> orders;
    for (size_t i = first; i <= last; ++i)
        orders.push_back(siblings[i].GetOrder());
    std::sort(orders.begin(), orders.end());
    for (size_t i = 0; i < sequence.size(); ++i)
        sequence[i]->SetOrder(orders[i]);
}

bool QelObjListCtrl::HasUsableSource() const {
    return filter && !filter->IsEmpty();
}

TQelObjRef QelObjListCtrl::NextRowObject() const {
    return currentRow != -1 && size_t(currentRow) + 1 < rows.size() ? rows[size_t(currentRow) + 1]
                                                                    : TQelObjRef();
}

wxString QelObjListCtrl::TableName() const {
    TQuelvarineGame* game = GetEditorGame();
    return game ? game->GetTableQelName(tableLink->GetTable(), false).ToWxString() : wxString();
}

wxString QelObjListCtrl::OwnerFieldName() const {
    wxString name;
    return FieldNameById(name, ownerFieldId);
}

void QelObjListCtrl::ShowListMessage(const char* key) {
    BaseContainer* root = GetRoot();
    if (!root) {
        QEL_LOG(LOG_WARNING, u"%s", Utf8ToWxString(GetLanguageText(key)));
        return;
    }
    auto* message = new MessageDialog(GetLanguageText(key), GetLanguageText("#QelListMsgTitle"), false);
    message->ShowModalDefaultSize(root, nullptr);
}

bool QelObjListCtrl::RunCreating(const wxString& command, std::vector<TQelObjRef>* made) {
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(command, &result, 1, wxString())) return false;
    TCommandQueue* queue = GetCommandQueue();
    if (queue && queue->Count() > 0)
        if (auto* newest = dynamic_cast<EditorCommand*>(queue->GetCommand(queue->GetCurrentIndex())))
            newest->SetDescription(newest->GetUndoLabel());
    if (made && result) {
        const std::vector<TQelObjRef>& links = result->GetLinks();
        if (!links.empty())
            *made = links;
        else if (result->GetObject().IsSet())
            made->push_back(result->GetObject());
    }
    return true;
}

void QelObjListCtrl::SetCreateTemplates(const std::vector<std::string>& paths,
                                        const std::vector<std::string>& labelKeys) {
    createTemplates.clear();
    for (const std::string& path : paths)
        createTemplates.push_back(std::make_unique<TQelObjFilter>(GetEditorGame(), path));
    createTemplateLabels = labelKeys;
}

void QelObjListCtrl::AddObject() {
    if (!HasUsableSource()) return;
    if (createTemplates.empty() || createTemplateLabels.empty()) {
        CreateObject(filter->GetLast());
        return;
    }
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    for (size_t i = 0; i < createTemplateLabels.size(); ++i) {
        const int32_t id = menu->AddItem(GetLanguageText(createTemplateLabels[i].c_str()), "");
        menu->GetItemCallbacks(id).push_back([this, i] {
            if (i < createTemplates.size()) CreateObject(createTemplates[i].get());
        });
    }
    root->PopupMenu(menu);
}

void QelObjListCtrl::CreateObject(const TQelObjFilter* templateSegment) {
    const TQelObjRef next = NextRowObject();
    std::vector<TQelObjRef> made;
    const wxString command =
        u"createObject(" + TableName() + u",'" + GetObjectIdText(owner) + u"',V" + OwnerFieldName() + u")";
    if (!RunCreating(command, &made) || made.empty()) return;
    const TQelObjRef created = made.front();
    if (templateSegment)
        for (const ObjFilterConstraint& constraint : templateSegment->GetConstraints()) {
            if (constraint.valueType == ObjFilterConstraint::kBool)
                ExecSetValueBool(created, constraint.field, constraint.boolValue, 0, wxString());
            else if (constraint.valueType == ObjFilterConstraint::kInt)
                ExecSetValueInt(created, constraint.field, constraint.intValue, 0, wxString());
        }
    PlaceBefore(created, next);
    if (onCreated) onCreated(created, -1, 0);
    EndOpenGroup();
    FlushLinkNotifications();
    if (SelectObject(created)) BeginEdit();
}

void QelObjListCtrl::DeleteSelected(int32_t extra) {
    if (IsEditing() || !HasUsableSource()) return;
    const std::vector<uint64_t> selected = GetSelections();
    if (selected.empty()) {
        ShowListMessage("#QelListMsgDeleteNoSelection");
        return;
    }
    const auto decide = [this, count = selected.size()](bool goAhead) {
        if (!goAhead) return;
        if (count < 2) {
            DeleteSelectedNow();
            return;
        }
        BaseContainer* root = GetRoot();
        if (!root) return;
        auto* question = new MessageDialog(GetLanguageText("#QelListDeleteAllSelected"),
                                           GetLanguageText("#QelListMsgTitle"), true);
        question->ShowModalDefaultSize(root, [this](int32_t answer) {
            if (answer) DeleteSelectedNow();
        });
    };
    if (deleteHook)
        deleteHook(int32_t(selected.size()), int32_t(rows.size()), decide, extra);
    else
        ConfirmDelete(this, [decide] { decide(true); });
}

void QelObjListCtrl::DeleteSelectedNow() {
    int32_t remembered = currentRow;
    std::vector<TQelObjRef> doomed;
    for (uint64_t row : GetSelections())
        if (row < rows.size()) doomed.push_back(rows[row]);
    wxString label;
    if (doomed.size() >= 2)
        if (TQuelvarineGame* game = GetEditorGame()) {
            const std::string plural = GetLanguageTextForKey(
                game->GetTablePluralName(doomed.front().GetId().table, false).ToStdString());
            label = wxString::Format(Utf8ToWxString(GetLanguageText("CmdDeleteObjects%d%s")),
                                     int32_t(doomed.size()), Utf8ToWxString(plural));
        }
    // The first command that is pushed opens the group and the list closes it, so that
    // failed deletions neither leave it open nor close a group of older commands.
    const bool group = doomed.size() >= 2;
    TCommand* opener = nullptr;
    for (const TQelObjRef& object : doomed) {
        TCommand* before = CurrentUndoCommand();
        const bool opening = group && !opener;
        RunListCommand(u"deleteObject('" + GetObjectIdText(object) + u"')", opening ? 1 : 0,
                       opening ? label : wxString());
        if (opening && CurrentUndoCommand() != before) opener = CurrentUndoCommand();
    }
    CloseGroupOpenedBy(opener);
    FlushLinkNotifications();
    Rebuild(true, -1);
    remembered = std::min<int32_t>(remembered, int32_t(rows.size()) - 1);
    if (remembered < 0 || rows.empty())
        ClearSelection();
    else
        SelectObject(rows[size_t(remembered)]);
    OnSelectionChanged(GetSelections());
}

void QelObjListCtrl::CopySelected() {
    if (!HasUsableSource()) return;
    const std::vector<uint64_t> selected = GetSelections();
    if (selected.empty()) {
        ShowListMessage("#QelListMsgDeleteNoSelection");
        return;
    }
    wxString command = u"copyObjects({";
    bool first = true;
    for (uint64_t row : selected) {
        if (row >= rows.size()) continue;
        if (!first) command += u",";
        command += u"'" + GetObjectIdText(rows[row]) + u"'";
        first = false;
    }
    RunListCommand(command + u"})", 0, wxString());
}

void QelObjListCtrl::FinishPaste(const std::vector<TQelObjRef>& pasted, const TQelObjRef& next) {
    PlaceAllBefore(pasted, next);
    EndOpenGroup();
    FlushLinkNotifications();
    ClearSelection();
    for (const TQelObjRef& object : pasted)
        if (const int32_t row = object.IsEmpty() ? -1 : FindRow(object.GetId()); row >= 0)
            ToggleSelection(row, true);
}

void QelObjListCtrl::Paste() {
    if (!HasUsableSource()) return;
    const TQelObjRef next = NextRowObject();
    std::vector<TQelObjRef> pasted;
    const wxString command =
        u"pasteObjects(" + TableName() + u",'" + GetObjectIdText(owner) + u"',V" + OwnerFieldName() + u")";
    if (RunCreating(command, &pasted)) FinishPaste(pasted, next);
}

bool QelObjListCtrl::PasteFromString(const wxString& text) {
    if (!HasUsableSource()) return false;
    const TQelObjRef next = NextRowObject();
    std::vector<TQelObjRef> pasted;
    const wxString command = u"pasteObjectsFromString(" + TableName() + u"," + PastedXmlArgument(text) +
                             u",'" + GetObjectIdText(owner) + u"',V" + OwnerFieldName() + u")";
    if (!RunCreating(command, &pasted)) return false;
    FinishPaste(pasted, next);
    return true;
}

void QelObjListCtrl::DuplicateCurrent() {
    if (!HasUsableSource()) return;
    if (currentRow == -1) {
        ShowListMessage("#NoEntrySelected");
        return;
    }
    if (!ValidRow(currentRow) || rows[size_t(currentRow)].IsEmpty()) return;
    const TQelObjRef source = rows[size_t(currentRow)];
    const TQelObjRef next = NextRowObject();
    std::vector<TQelObjRef> made;
    const wxString command = u"duplicateObject('" + GetObjectIdText(source) + u"', '" +
                             EscapeCommandArgument(source.GetName().ToWxString()) + u"')";
    if (!RunCreating(command, &made)) return;
    if (!made.empty()) PlaceBefore(made.front(), next);
    EndOpenGroup();
}

void QelObjListCtrl::MoveUp() {
    MoveSelected(true);
}

void QelObjListCtrl::MoveDown() {
    MoveSelected(false);
}

// A multiple selection moves row by row, from the end it moves towards, and not at all when it
// already touches that end.
void QelObjListCtrl::MoveSelected(bool up) {
    if (!HasUsableSource()) return;
    if (currentRow == -1) {
        ShowListMessage("#NoEntrySelected");
        return;
    }
    const wxString command = up ? u"changeOrder('up','" : u"changeOrder('down','";
    std::vector<uint64_t> selected = GetSelections();
    if (selected.size() < 2) {
        if (ValidRow(currentRow) && !rows[size_t(currentRow)].IsEmpty())
            RunListCommand(command + GetObjectIdText(rows[size_t(currentRow)]) + u"')", 0, wxString());
    } else {
        if (up ? selected.front() == 0 : selected.back() + 1 >= rows.size()) return;
        if (!up) std::reverse(selected.begin(), selected.end());
        for (uint64_t row : selected)
            if (row < rows.size())
                RunListCommand(command + GetObjectIdText(rows[row]) + u"')", 0, wxString());
    }
    FlushLinkNotifications();
}

void QelObjListCtrl::SortSceneObjects() {
    if (owner.IsEmpty()) return;
    std::vector<TQelObjRef> objects;
    owner.GetLinks(XmlId::SceneObjects, 1, objects);
    if (objects.size() < 2) return;
    bool ran = false;
    for (size_t a = 0; a + 1 < objects.size(); ++a) {
        size_t largest = a;
        for (size_t c = a + 1; c < objects.size(); ++c)
            if (objects[c].GetInt(XmlId::ObjectCenter) > objects[largest].GetInt(XmlId::ObjectCenter))
                largest = c;
        if (largest == a) continue;
        const TQelObjRef moved = objects[largest];
        objects.erase(objects.begin() + std::ptrdiff_t(largest));
        objects.insert(objects.begin() + std::ptrdiff_t(a), moved);
        const wxString label =
            ran ? wxString()
                : wxString::Format(Utf8ToWxString(GetLanguageText("CmdSortSceneObjects%s")),
                                   owner.GetName().ToWxString());
        RunListCommand(wxString::Format(u"changeOrder('up','%s',{flags=1,amount=%d})", GetObjectIdText(moved),
                                        int32_t(largest - a)),
                       ran ? 0 : 1, label);
        ran = true;
    }
    if (ran) EndOpenGroup();
}

void QelObjListCtrl::SetText(uint64_t row, const std::string& text) {
    if (row >= rows.size()) return;
    // Closing the in-place editor without a change is no rename and no undo step.
    if (!rows[row].IsEmpty() && text == rows[row].GetName().CStr()) return;
    ExecSetName(rows[row], Utf8ToWxString(text), TCommand::kGroupFirst, wxString());
    EndOpenGroup();
}

void QelObjListCtrl::MoveItem(uint64_t from, uint64_t to) {
    if (owner.IsEmpty() || from >= rows.size() || rows.empty() || rows[from].IsEmpty()) return;
    // Rows may leave objects out (row filters, labels): the places come from the objects.
    const TQelObjRef& dragged = rows[from];
    const bool up = to < from;
    const TQelObjRef& target = up ? rows[to] : rows[std::min<uint64_t>(to, rows.size()) - 1];
    const int32_t amount =
        up ? dragged.GetOrder() - target.GetOrder() : target.GetOrder() - dragged.GetOrder();
    if (amount <= 0) return;
    RunListCommand(wxString::Format(u"changeOrder('%s','%s',{flags=1,amount=%d})",
                                    wxString(up ? u"up" : u"down"), GetObjectIdText(dragged), amount),
                   0, wxString());
    Rebuild(false, -1);
}

bool QelObjListCtrl::HandleEditingKey(const Event& event) {
    const bool editing = IsEditing();
    if (event.key == kListKeyF3) {
        AddObject();
    } else if (event.key == kListKeyF4) {
        DuplicateCurrent();
    } else if (editing) {
        return false;
    } else if (event.key == kKeyDelete) {
        DeleteSelected(0);
    } else if (event.control && event.key == kKeyA + 2) {
        CopySelected();
    } else if (event.control && event.key == kKeyA + 21) {
        Paste();
    } else if (event.alt && event.key == kKeyUp) {
        MoveUp();
    } else if (event.alt && event.key == kKeyDown) {
        MoveDown();
    } else {
        return false;
    }
    return true;
}
