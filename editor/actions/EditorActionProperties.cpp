// The action page: its layout, header, column width and orientation, the part list rebuilt
// with generated names, selection keeping, and the change notifications it follows.
#include "editor/actions/EditorActionProperties.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/KeepProjectModified.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TActionDataProvider.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TXMLElement.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ResizerHandle.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"
#include "script/commands/TCommand.h"

namespace {

// Starting width of the left column, kept when there are no editor settings to read a stored width
// from.
constexpr int32_t kDefaultColumnWidth = 400;
constexpr float kMinimumColumnWidth = 200;
// Client data stored in the execution type combo box for a label whose value is -1; other values
// are stored unchanged.
constexpr int32_t kHeadingValue = 999999999;

// Execution types for which the action's command, and its item, mean something.
constexpr int32_t kCommandTypes[] = {6, 17, 21, 22, 23, 24};
// Wider than kCommandTypes: with types 3, 20, 25, 26, 27 and 28 the item control is enabled while
// the command control is not.
constexpr int32_t kItemTypes[] = {3, 6, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// A window that goes deletes the layers it shows: the list then tells the page it is gone.
class SuggestionList : public ListBox {
public:
    // The holder is a reference to the page's own pointer, so the destructor can reset that
    // pointer to null whoever drops the last reference. The page must therefore outlive the list.
    SuggestionList(DataProvider* provider, ListBox*& holder) : ListBox(provider), holder(holder) {}
    ~SuggestionList() override { holder = nullptr; }

private:
    ListBox*& holder;
};

// N is deduced from the array, so a type can be added to either table above without a count to
// update.
template <size_t N> bool EditorActionPropertiesContains(const int32_t (&values)[N], int32_t value) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

} // namespace

void OnActionHeaderWritten(TQelObjRef action) {
    ApplyActionName(action, TCommand::kGroupLast, nullptr);
}

// Runs in stages that depend on each other: the widgets are created, then sized and bound to their
// fields, and the callbacks are attached last, because they use the pointers set before. No action
// is shown at the end of it.
EditorActionProperties::EditorActionProperties(const std::string& contextName)
    : widthKey("MainWindow/ActionW" + contextName) {
    mainSizer = new AlignSizer;
    SetSizer(mainSizer);

    leftColumn = new Container("actionleftcolumn");
    mainSizer->Add(leftColumn);
    auto* column = new AlignSizer;
    column->vertical = 1;
    leftColumn->SetSizer(column);
    auto* header = new GridSizer;
    column->AddSizer(header);
    executionTypeLabel = new Label(GetLanguageText("ActionExecutionType"));
    executionType = new QelComboBox;
    commandLabel = new Label(GetLanguageText("ActionCommand"));
    commandControl = new QelLinkComboBox;
    itemLabel = new Label(GetLanguageText("ActionFixture"));
    itemControl = new QelLinkComboBox;
    // The first two numbers are row and column: labels stand in column 0, their controls in column
    // 1. ApplyActionStructure hides a row by hiding both of its cells.
    header->AddCell(executionTypeLabel, 0, 0, 0);
    header->AddCell(executionType, 0, 1, 0);
    header->AddCell(commandLabel, 1, 0, 0);
    header->AddCell(commandControl, 1, 1, 0);
    header->AddCell(itemLabel, 2, 0, 0);
    header->AddCell(itemControl, 2, 1, 0);

    listColumn = new AlignSizer;
    listColumn->vertical = 1;
    column->AddSizer(listColumn);
    toolbar = new Toolbar(0, "toolbar");
    listColumn->Add(toolbar);
    addTool = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "", GetLanguageText("AddObject"), 0, false);
    deleteTool =
        toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/delete"), "", GetLanguageText("DeleteObject"), 0, false);
    moveUpTool =
        toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/moveup"), "", GetLanguageText("MoveObjectUp"), 0, false);
    moveDownTool = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/movedown"), "",
                                      GetLanguageText("MoveObjectDown"), 0, false);
    searchTool = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/search"), "", GetLanguageText("Search"), 0, false);
    // Has to follow the AddButton calls, since it uses the tool ids they return; until then the
    // ids are -1.
    EnableListButtons(false);
    addButton = toolbar->GetButtonBitmap(addTool);
    searchBox = new TextBox;
    searchBox->SetName("listsearch");
    searchBox->SetSingleLine();
    searchBox->Hide();
    listColumn->Add(searchBox);
    provider = new TActionDataProvider;
    partList = new ListBox(provider);
    partList->SetName("actionpartlistbox");
    provider->editable = false;
    listColumn->Add(new ScrollPane(partList));

    resizer = new ResizerHandle(leftColumn, 0, false);
    mainSizer->Add(resizer);
    partPage = new EditorActionPartProperties;
    partPage->SetOwnerPage(this);
    mainSizer->Add(partPage);

    int32_t width = kDefaultColumnWidth;
    if (const TIniFile* settings = GetEditorSettings()) settings->ReadInt(Utf8ToWxString(widthKey), width);
    leftColumn->SetPreferredSize(float(width), kUnsetSize);
    leftColumn->SetMinSize(kMinimumColumnWidth, kUnsetSize);

    suggestionProvider = new StringVecDataProvider;
    // Passing the member while it is still null is valid: the list keeps only a reference to it,
    // and this assignment fills it in afterwards.
    suggestionList = new SuggestionList(suggestionProvider, suggestionList);
    // The page holds the list's first reference; the window holds another while it is shown.

    executionType->clientDataMode = true;
    itemControl->SetShowAny(true);
    BindControl(executionType, XmlId::ActionExecutionType);
    BindControl(commandControl, XmlId::ActionCommand);
    BindControl(itemControl, XmlId::ActionFixture);
    // All three header controls feed the action's generated name, so a change in any of them has
    // to write that name again.
    for (QelControl* control : std::initializer_list<QelControl*>{executionType, commandControl, itemControl})
        control->SetChangeCallback(OnActionHeaderWritten);

    partTableLink = new TQelLink(TableId::ActionParts);
    // Events of this link arrive in the same HandleEvent as the page's own; HandleLinkEvent tells
    // them apart by comparing the link pointer.
    partTableLink->SetAllReceivers(static_cast<Container*>(this));
    provider->GetSelectionContext()->Connect(partPage->GetSelectionContext(0), false, true);

    toolbar->GetButtonCallbacks(addTool).push_back([this] { AddActionPart(false); });
    toolbar->GetButtonCallbacks(deleteTool).push_back([this] { DeleteActionParts(); });
    toolbar->GetButtonCallbacks(moveUpTool).push_back([this] { MoveActionPartUp(); });
    toolbar->GetButtonCallbacks(moveDownTool).push_back([this] { MoveActionPartDown(); });
    toolbar->GetButtonCallbacks(searchTool).push_back([this] { ToggleSearch(); });
    // Press, release and movement go to one handler, because the add button serves as the start of
    // a drag-to-link too.
    if (addButton)
        for (uint32_t type : {kEventLeftDown, kEventLeftUp, kEventMouseMove})
            addButton->Bind(int32_t(type), [this](Event* event) { return HandleAddButtonMouse(event); });
    searchBox->textChangedCallbacks.push_back([this] { provider->SetSearchText(searchBox->GetText()); });
    resizer->resizeCallbacks.push_back([this](int32_t pixels) {
        // The dragged width is divided by the UI scale before it is stored, so the setting does
        // not depend on the scale: 600 pixels at a scale of 1.5 are written as 400. The cast drops
        // any fraction.
        if (TIniFile* settings = GetEditorSettings())
            settings->WriteInt(Utf8ToWxString(widthKey), int32_t(float(pixels) / GetUiScale()));
    });
    provider->selectionCallbacks.push_back([this](const TQelObjRef& part) {
        for (const auto& listener : partSelectedListeners)
            listener(part);
    });
    provider->onTextEntered = [this](uint64_t row, const std::string& text) { ConfirmTypedText(row, text); };
    provider->onPartsReordered = [this] { RebuildPartList(TObjectId(), true); };
    partList->Bind(kEventRightDown, [this](Event* event) {
        BaseContainer* root = GetRoot();
        if (!root || GetObject().IsEmpty()) return true;
        const int64_t row = partList->GetRowAt(event->y);
        const std::vector<uint64_t> selected = partList->GetSelections();
        // A click outside the selection replaces it with the clicked row, a click inside keeps it.
        // With rows 2 and 4 selected, clicking 4 lets the menu act on both, while clicking 3
        // leaves only 3 selected. A click beside the rows gives a negative row and changes
        // nothing. The binary search relies on the selections being in ascending order.
        if (row >= 0 && !std::binary_search(selected.begin(), selected.end(), uint64_t(row))) {
            partList->ClearSelection();
            partList->ToggleSelection(row, true);
        }
        root->PopupMenu(CreateListMenu(row >= 0));
        return true;
    });
    // An edit can end in two ways, each with its own callback list, so both must close the
    // suggestions.
    for (auto* callbacks : {&partList->editCancelledCallbacks, &partList->editCommittedCallbacks})
        callbacks->push_back([this] { CloseSuggestions(); });
}

EditorActionProperties::~EditorActionProperties() {
    // The suggestions are closed before the page gives up its own reference. The member is tested
    // because the list's destructor sets it to null.
    CloseSuggestions();
    if (suggestionList) suggestionList->ReleaseReference();
    TQelLink::Delete(partTableLink);
}

void EditorActionProperties::SetObject(const TQelObjRef& action) {
    // Showing the same action again is a no-op, which keeps scroll position and selection. The
    // empty handle passes this test, so clearing the page runs in full each time.
    if (action == GetObject() && !action.IsEmpty()) return;
    partPage->SetObject(TQelObjRef());
    if (ScrollPane* pane = partList->GetScrollPane()) pane->ScrollTo(0, 0);
    provider->SetItems({});
    // The header rows and the execution type entries are prepared before the base class takes the
    // action.
    if (!action.IsEmpty()) ApplyActionStructure(action);
    QelEditor::SetObject(action);
    // Comes last because it reads the execution type from GetObject(), which returns the new
    // action only after the base call.
    ApplyLinkControls();
}

void EditorActionProperties::Refresh() {
    EnableListButtons(!GetObject().IsEmpty());
    RebuildPartList(TObjectId(), false);
}

void EditorActionProperties::ReleaseObject(const TQelObjRef& object) {
    // An empty argument releases whatever is shown; any other object must be the shown one, or the
    // call is ignored.
    if (!object.IsEmpty() && object != GetObject()) return;
    partPage->SetObject(TQelObjRef());
    QelEditor::SetObject(TQelObjRef());
}

// The search button is left out on purpose of this list, so its state does not follow whether an
// action is shown.
void EditorActionProperties::EnableListButtons(bool enabled) {
    for (int32_t tool : {addTool, deleteTool, moveUpTool, moveDownTool})
        toolbar->EnableButton(tool, enabled);
}

void EditorActionProperties::ToggleSearch() {
    if (searchBox->IsVisible()) {
        // The filter is emptied along with hiding the box, otherwise the list would stay filtered
        // with no visible cause.
        provider->SetSearchText("");
        searchBox->Hide();
    } else {
        searchBox->Show();
        searchBox->SetFocus();
    }
    // Showing or hiding the box changes the space left for the list, so the parent has to place
    // its children again.
    if (Container* parent = searchBox->GetParent()) parent->Layout();
}

void EditorActionProperties::ApplyActionStructure(const TQelObjRef& action) {
    TXMLElement* structure = FindActionStructure(action);
    // Without a structure the header keeps the rows and entries of the previous action.
    if (!structure) return;
    const bool showType = structure->GetBool("showExecutionType", false);
    // The two flags are kept as members because ApplyLinkControls later enables only the controls
    // whose rows are shown.
    commandRowShown = structure->GetBool("showCommand", false);
    itemRowShown = structure->GetBool("showItem", false);
    executionTypeLabel->Show(showType);
    executionType->Show(showType);
    commandLabel->Show(commandRowShown);
    commandControl->Show(commandRowShown);
    itemLabel->Show(itemRowShown);
    itemControl->Show(itemRowShown);
    const int32_t id = structure->GetInt("id", -1);
    // The entries depend on the structure alone, so they are refilled only when its id differs
    // from the last one applied. Switching between two actions of one structure keeps the combo
    // box as it is.
    if (id != actionStructureId) {
        actionStructureId = id;
        executionType->Clear();
        if (const TXMLElement* labels = structure->GetChild("labels"))
            for (const auto& label : labels->children) {
                const int32_t value = label->GetInt("value", 0);
                executionType->Append(GetLanguageTextForKey(label->name),
                                      reinterpret_cast<void*>(intptr_t(value == -1 ? kHeadingValue : value)));
            }
    }
    Layout();
}

void EditorActionProperties::ApplyLinkControls() {
    // With no action the type counts as 0, which is in neither table, so both controls end up
    // disabled. Type 6 enables both, type 20 the item alone.
    const int32_t type = GetObject().IsEmpty() ? 0 : GetObject().GetInt(XmlId::ActionExecutionType);
    if (commandRowShown) commandControl->SetEnabled(EditorActionPropertiesContains(kCommandTypes, type));
    if (itemRowShown) itemControl->SetEnabled(EditorActionPropertiesContains(kItemTypes, type));
}

void EditorActionProperties::NameParts(const std::vector<TQelObjRef>& parts, const SkinManager* skin) {
    // A name caches its part's description: showing the parts is no edit of the author's.
    const KeepProjectModified unchanged;
    // Link ranges are stored by position in the vector, so the provider must already have been
    // given the same parts in the same order, as RebuildPartList does.
    for (size_t row = 0; row < parts.size(); ++row) {
        std::vector<TextColorRange> ranges;
        std::vector<TQelObjRef> objects;
        const wxString text = BuildActionPartText(parts[row], true, true, &ranges, &objects, skin);
        provider->SetLinkRanges(row, std::move(ranges), std::move(objects));
        parts[row].SetName(TUtf8String(text.ToUtf8().c_str()));
    }
}

// Reads the parts from the data model afresh, hands them to the provider and then names them. With
// keepSelection the list's selection is not touched; without it, several selected rows shrink to
// one.
void EditorActionProperties::RebuildPartList(const TObjectId& excluded, bool keepSelection) {
    const TQelObjRef action = GetObject();
    if (action.IsEmpty()) return;
    std::vector<TQelObjRef> parts;
    action.GetLinks(XmlId::ActionActionParts, 1, parts);
    if (excluded != TObjectId()) {
        const auto found =
            std::find_if(parts.begin(), parts.end(), [&](const TQelObjRef& part) { return part.GetId() == excluded; });
        if (found != parts.end()) parts.erase(found);
    }
    provider->SetItems(parts);
    const SkinManager* skin = GetSkinManager();
    NameParts(parts, skin);
    partList->InvalidateItem(-1);
    if (keepSelection) return;
    const int64_t first = partList->GetSelection();
    if (first < 0 || parts.empty()) return;
    partList->ClearSelection();
    // The row number is clamped to the new length, so deleting at the end selects the new last
    // row: with first at 5 and three parts left, row 2 is selected.
    partList->ToggleSelection(std::min<int64_t>(first, int64_t(parts.size()) - 1), true);
}

// Remembers the parts themselves and not their row numbers, since a rebuild can move a part to
// another row.
void EditorActionProperties::SaveSelection() {
    savedSelection.clear();
    for (uint64_t row : partList->GetSelections())
        if (row < provider->GetRows().size()) savedSelection.push_back(provider->GetRows()[row]);
}

void EditorActionProperties::RestoreSelection() {
    partList->ClearSelection();
    for (const TQelObjRef& part : savedSelection) {
        const int64_t row = provider->FindRowById(part.GetId().id);
        // A part that has left the list in the meantime is skipped. The part page is set for each
        // one found, so it ends up showing the last of them.
        if (row < 0) continue;
        partList->ToggleSelection(row, true);
        partPage->SetObject(part);
    }
}

bool EditorActionProperties::SelectPart(const TQelObjRef& part, bool keepOthers) {
    const int64_t row = provider->FindRowById(part.GetId().id);
    // A part that is not in the list leaves both the selection and the part page as they were.
    if (row < 0) return false;
    if (!keepOthers) partList->ClearSelection();
    partList->ToggleSelection(row, true);
    partPage->SetObject(part);
    return true;
}

bool EditorActionProperties::HandleLinkEvent(Event* event) {
    // The cast relies on HandleEvent passing on only events of type kEventQelLink.
    auto* change = static_cast<QelLinkEvent*>(event);
    if (change->link == partTableLink) {
        // A change in the part table needs no rebuild: a new name or command alters how rows look,
        // not which rows there are.
        if (change->kind == ON_RENAME || (change->kind == ON_CHANGEFIELD && change->field == XmlId::ActionPartCommand))
            partList->InvalidateItem(-1);
        return true;
    }
    switch (change->kind) {
    case ON_CHANGEFIELD:
        if (change->field == XmlId::ActionActionParts) {
            SaveSelection();
            RebuildPartList(TObjectId(), false);
            RestoreSelection();
            // A refresh now would keep only the first of the restored rows.
            return true;
        }
        // Another field of the action changed, possibly the execution type, so the enabled state
        // is worked out again before the base class handles the event.
        ApplyLinkControls();
        break;
    case ON_DELETE:
        if (change->object == GetObject() && !GetObject().IsEmpty()) {
            provider->SetItems({});
            partPage->SetObject(TQelObjRef());
            QelEditor::SetObject(TQelObjRef());
            EnableListButtons(false);
        }
        return true;
    case ON_ADD:
        // The flag is set by this page's own add and paste commands: the new part is then selected
        // alone. Parts that arrive in any other way leave the user's selection in place. The flag
        // covers one event, so for a paste of three parts the second and third take the other
        // branch.
        if (addingPart) {
            RebuildPartList(TObjectId(), false);
            addingPart = false;
            SelectPart(change->other, false);
        } else {
            SaveSelection();
            RebuildPartList(TObjectId(), false);
            RestoreSelection();
        }
        return true;
    case ON_REMOVE:
        // The id of the leaving part is passed because the action still links to it at this point.
        // With keepSelection false, the selection then falls on the row that took its place.
        RebuildPartList(change->otherId, false);
        return true;
    case ON_MOVED:
    case ON_MOVED_UP:
    case ON_MOVED_DOWN:
        SaveSelection();
        // Rows are kept during the rebuild because RestoreSelection sets them from the saved
        // parts, at their new positions.
        RebuildPartList(TObjectId(), true);
        RestoreSelection();
        return true;
    case ON_SELECTED:
        SetObject(change->object);
        return true;
    case ON_DESELECTED:
        SetObject(TQelObjRef());
        return true;
    default:
        break;
    }
    return QelEditor::HandleEvent(event);
}

bool EditorActionProperties::HandleEvent(Event* event) {
    // Checked on every event, so the suggestions do not outlive an edit that ended without one of
    // its callbacks.
    if (!partList->IsEditing()) CloseSuggestions();
    if (event->type == kEventQelLink) return HandleLinkEvent(event);
    // A key that HandleKey acts on but answers with false still goes on to the base class.
    if (event->type == kEventKeyDown && partList->HasFocus() && HandleKey(event)) return true;
    return QelEditor::HandleEvent(event);
}

void EditorActionProperties::Draw() {
    // The suggestions follow the typed text by being updated on each draw while a row is edited.
    if (partList->IsEditing()) UpdateSuggestions();
    QelEditor::Draw();
}

void EditorActionProperties::Layout() {
    // Taller than wide stacks the list above the part page, otherwise they stand side by side: 600
    // by 800 stacks, a square does not. Sizer and resizer must agree and be set before the base
    // class places the children.
    const bool vertical = rect.height > rect.width;
    mainSizer->vertical = vertical;
    resizer->SetOrientation(vertical ? 1 : 0);
    QelEditor::Layout();
}

void EditorActionProperties::Fit() {
    ApplySkin();
    // The padding is read after ApplySkin and handed to the sizer before the container is
    // measured.
    mainSizer->SetPadding(paddingLeft, paddingTop, paddingRight, paddingBottom);
    Container::Fit();
}
