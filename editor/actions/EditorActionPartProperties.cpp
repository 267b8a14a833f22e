// The action-part page: its fixed controls, the command combo box filled from the
// definitions, and the page's lifecycle (no writes while a part is being shown).
#include "editor/actions/EditorActionPartProperties.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/DlgEditAction.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelFaderCtrl.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/TIniFile.h"
#include "script/commands/TCommand.h"
#include "script/services/LuaLangInterface.h"

namespace {

// Indexed by integer 0 to 2, which are rows 5, 7 and 8. The buttons are made once at these counts;
// BuildIntegerRow labels them and shows as many as the definition has options, so an option beyond
// the count gets no button. With five options, row 5 shows them all, while rows 7 and 8 show the
// first four.
constexpr int32_t kRadioButtons[3] = {5, 4, 4};
// Both point fields accept -10000 to 10000, whichever command is shown.
constexpr int32_t kPointRange = 10000;
// The texts of rows 3 and 4 are spoken by the part: full layout, edited in the current language
// with the button that opens the preview dialog.
constexpr int32_t kPartTextLayout = 0;
constexpr int32_t kPartTextMode = 0;

// The name is appended directly, so the directory string has to bring its own trailing separator.
std::string Icon(const char* name) {
    return GetSkinIconDirectory() + name;
}

// Stays false when there are no editor settings. The page reads it once, while it creates the
// fader, so a page that already exists keeps the scale it was built with.
bool VolumesInPercent() {
    bool on = false;
    if (const TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/ShowVolumesInPercent", on);
    return on;
}

} // namespace

// The two true arguments say that both links of the part can still be read for the name.
// SetCommand is the caller that may pass false, after it has deleted a linked object.
void OnActionPartControlWritten(TQelObjRef part) {
    ApplyActionPartName(part, TCommand::kGroupLast, true, true);
}

// The order matters: InitControls dereferences the combo box, the text controls and the integer
// rows that CreateControls makes.
EditorActionPartProperties::EditorActionPartProperties() {
    CreateControls();
    InitControls();
}

EditorActionPartProperties::~EditorActionPartProperties() = default;

// Makes every editor that a command could need, once, in a grid with labels in column 0 and
// editors in column 1. Later part changes only show, hide, relabel and bind these widgets, so the
// member pointers stay the same for the life of the page. A new editor has to be added here
// through place and also entered in parameterControls.
void EditorActionPartProperties::CreateControls() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    // The index is the row. Rows 2 and 4 share a key because both edit the first link, and rows 9
    // to 11 because all three edit the string field. Row 0 keeps its text; the others are replaced
    // by the definition's labels when the rows are built.
    const char* const labelKeys[12] = {"ActionPartCommand", "VActionPartPath",   "VActionPartLink",
                                       "VActionPartAltLink", "VActionPartLink",   "VActionPartInt",
                                       "ActionPartPoint",   "ActionPartInt2",    "ActionPartInt3",
                                       "VActionPartString", "VActionPartString", "VActionPartString"};
    for (int32_t row = 0; row < 12; ++row) {
        rowLabels[size_t(row)] = new Label(GetLanguageText(labelKeys[row]));
        grid->AddCell(rowLabels[size_t(row)], row, 0, 0);
        rowComponents[size_t(row)].push_back(rowLabels[size_t(row)]);
    }
    // Each call puts a new box into column 1 of the row, so it is called once per row and the
    // returned box is reused for further editors of that row.
    const auto cell = [&](int32_t row, bool vertical) {
        auto* box = new AlignSizer;
        box->vertical = vertical;
        grid->AddSizer(box, row, 1, 0);
        return box;
    };
    // Registers the component with its row as well as with the sizer, because HideParameterRows
    // and the point row reach their widgets through rowComponents. It returns the argument with
    // its own type, so the result can be assigned to the typed member.
    const auto place = [&](AlignSizer* box, int32_t row, auto* component) {
        box->Add(component);
        rowComponents[size_t(row)].push_back(component);
        return component;
    };

    AlignSizer* commandRow = cell(0, false);
    commandCombo = place(commandRow, 0, new QelComboBox);
    chooserIcon = place(commandRow, 0, new Bitmap(Icon("toolbar/select_actionpart.png"), ""));
    actionIcon = place(commandRow, 0, new Bitmap(Icon("toolbar/zoomin.png"), ""));
    // The selection is not written by the combo box itself, whose flags InitControls clears. It
    // goes through OnCommandSelected, since a new command also has to reset the parameters.
    commandCombo->OnSelectionChanged.push_back([this](int32_t index) { OnCommandSelected(index); });
    chooserIcon->clickCallbacks.push_back([this] { ShowCommandChooser(); });
    actionIcon->clickCallbacks.push_back([this] { OpenActionDialog(); });

    pathCtrl = place(cell(1, false), 1, new QelPathCtrl);
    for (int32_t link = 0; link < 2; ++link) {
        // The first link has its block control in row 2 but its text editor in row 4. The second
        // link keeps its text editor in row 3, beside its other editors.
        const int32_t row = link == 0 ? 2 : 3;
        AlignSizer* box = cell(row, false);
        linkCtrls[size_t(link)] = place(box, row, new QelLinkCtrl);
        linkCombos[size_t(link)] = place(box, row, new QelLinkComboBox);
        if (link == 0) blockCtrl = place(box, row, new QelBlockCtrl(nullptr, nullptr));
        if (link == 1) linkTexts[1] = place(box, row, new QelLangTextCtrlEx(kPartTextLayout));
    }
    linkTexts[0] = place(cell(4, false), 4, new QelLangTextCtrlEx(kPartTextLayout));

    for (int32_t integer = 0; integer < 3; ++integer) {
        // Row 6 is skipped because it is the point row, which edits the fields of the first two
        // integers as a pair.
        const int32_t row = integer == 0 ? 5 : integer == 1 ? 7 : 8;
        IntegerRow& editors = integers[size_t(integer)];
        editors.label = rowLabels[size_t(row)];
        AlignSizer* box = cell(row, true);
        auto* line = new AlignSizer;
        box->AddSizer(line);
        editors.numberA = place(line, row, new QelSpinCtrl(0, 100, 0));
        // For the first two integers, 0 to 100 is only a starting range that the definition's min
        // and max replace. For the third integer this range stays in force.
        editors.numberB = place(line, row, new QelSpinCtrl(0, 100, 0));
        editors.check = place(line, row, new QelCheckBox(""));
        // The fader exists only for the first integer and the colour control only for the third.
        // Elsewhere the pointers stay null, which is why SetShown, BindOrUnbind and the list of
        // parameter controls all check for null.
        if (integer == 0) editors.fader = place(line, row, new QelFaderCtrl(!VolumesInPercent()));
        editors.combo = place(line, row, new QelComboBox);
        editors.direction = place(line, row, new QelDirectionCtrl);
        if (integer == 2) editors.color = place(line, row, new QelColorCtrl);
        auto* radios = new AlignSizer;
        box->AddSizer(radios);
        for (int32_t i = 0; i < kRadioButtons[integer]; ++i)
            editors.radios.push_back(place(radios, row, new QelRadioButton("Radiobutton")));
    }

    AlignSizer* pointRow = cell(6, false);
    for (int32_t axis = 0; axis < 2; ++axis)
        pointFields[size_t(axis)] = place(pointRow, 6, new QelSpinCtrl(-kPointRange, kPointRange, 0));
    positionIcon = place(pointRow, 6, new Bitmap(Icon("toolbar/selectpos.png"), ""));
    positionIcon->SetTooltip(GetLanguageText("ActionPartSelectPositionTip"));
    positionIcon->clickCallbacks.push_back([this] { PickPosition(); });

    // Row 9 holds four alternative editors for the string field, of which the definition shows at
    // most one. The wrapped text and the script have rows of their own.
    AlignSizer* stringRow = cell(9, false);
    stringText = new QelTextCtrl;
    // The pane is what gets shown and hidden with the row; the text control inside it is what gets
    // bound to the field.
    stringPanes[0] = place(stringRow, 9, new ScrollPane(stringText));
    stringCombo = place(stringRow, 9, new QelLinkComboBox);
    stringLink = place(stringRow, 9, new QelLinkCtrl);
    stringChoice = place(stringRow, 9, new QelComboBox);
    stringWrapped = new QelTextCtrl;
    stringWrapped->EnableWordWrap();
    stringPanes[1] = place(cell(10, false), 10, new ScrollPane(stringWrapped));
    scriptCtrl = new QelScriptCtrl;
    scriptCtrl->languageService = std::make_unique<LuaLangInterface>(scriptCtrl, nullptr, GetEditorGame());
    stringPanes[2] = place(cell(11, false), 11, new ScrollPane(scriptCtrl));

    // SetControlsWritable and the change callback both work from this list, so a control missing
    // from it would not be muted while a part is loaded and would not renew the part's name after
    // a write. The command combo box is left out because its changes go through SetCommand.
    parameterControls = {pathCtrl, linkCtrls[0], linkCombos[0], blockCtrl, linkCtrls[1], linkCombos[1], linkTexts[1],
                         linkTexts[0]};
    for (IntegerRow& editors : integers) {
        for (QelControl* control : std::initializer_list<QelControl*>{editors.numberA, editors.numberB, editors.check,
                                                                      editors.fader, editors.combo, editors.direction,
                                                                      editors.color})
            if (control) parameterControls.push_back(control);
        for (QelRadioButton* radio : editors.radios)
            parameterControls.push_back(radio);
    }
    for (QelControl* control : std::initializer_list<QelControl*>{pointFields[0], pointFields[1], stringText, stringCombo,
                                                                  stringLink, stringChoice, stringWrapped, scriptCtrl})
        parameterControls.push_back(control);
    HideParameterRows();
}

// Fills the command list from the definitions in their given order. A heading is added whenever
// the group differs from the one before, so the groups A, A, B give five entries: heading, two
// commands, heading, one command. A group that returns later in the list would get a second
// heading, so definitions of one group must stand together.
void EditorActionPartProperties::InitControls() {
    std::vector<std::string> texts;
    std::vector<intptr_t> data;
    std::string previousGroup;
    for (const TXMLElement* definition : ActionPartDefinitionList()) {
        const std::string group = definition->GetString("group", "");
        if (group != previousGroup) {
            texts.push_back("----- " + GetLanguageTextForKey("Group" + group) + " -----");
            data.push_back(kComboSeparator);
            previousGroup = group;
        }
        texts.push_back(ActionPartDisplayText(*definition));
        data.push_back(definition->GetInt("id", 0));
    }
    commandCombo->AppendStrings(texts);
    // The pointer slot carries the command id or the separator mark as a number. It is not an
    // address and must be cast back through intptr_t, never dereferenced.
    for (size_t i = 0; i < data.size(); ++i)
        commandCombo->SetClientData(int32_t(i), reinterpret_cast<void*>(data[i]));
    commandCombo->clientDataMode = true;
    // Clears WriteOnChange along with the other flags, so choosing an entry does not store the
    // bare command ahead of SetCommand.
    commandCombo->SetFlags(0);
    BindControl(commandCombo, XmlId::ActionPartCommand);
    for (QelLangTextCtrlEx* spoken : linkTexts)
        spoken->SetMode(kPartTextMode);
    for (IntegerRow& editors : integers)
        editors.check->boolMode = false;
    for (QelControl* control : parameterControls)
        control->SetChangeCallback(OnActionPartControlWritten);
}

void EditorActionPartProperties::HideParameterRows() {
    // Starts at row 1 so that the command row stays visible even without a part.
    for (size_t row = 1; row < rowComponents.size(); ++row)
        for (Component* component : rowComponents[row])
            component->Hide();
}

void EditorActionPartProperties::SetControlsWritable(bool on) {
    // Only the WriteOnChange bit is changed; the other flags of each control are kept.
    for (QelControl* control : parameterControls)
        control->SetFlags(on ? control->GetFlags() | WriteOnChange : control->GetFlags() & ~uint32_t(WriteOnChange));
}

// Writing is off while ranges, options and values are replaced, as a control that changes during
// loading would otherwise store its value and add an undo step. The rows are built and bound
// before the base class receives the part. BuildParameterRows may return early on a broken
// definition, but writing is switched on again here in any case.
void EditorActionPartProperties::SetObject(const TQelObjRef& part) {
    SetControlsWritable(false);
    BuildParameterRows(part);
    commandCombo->SetObject(part, XmlId::ActionPartCommand);
    commandCombo->ReadValue();
    QelEditor::SetObject(part);
    SetControlsWritable(true);
}

// Compares the command id shown before and after reading the field again, with 0 standing for no
// selection. If the combo box showed 23 and the part now holds 30, the rows no longer fit and the
// whole page is rebuilt; with equal ids the rows are left alone.
void EditorActionPartProperties::Refresh() {
    const int32_t selected = commandCombo->GetSelection();
    const intptr_t shown =
        selected >= 0 && selected < commandCombo->GetCount()
            ? reinterpret_cast<intptr_t>(commandCombo->GetClientData(selected))
            : 0;
    commandCombo->ReadValue();
    const int32_t now = commandCombo->GetSelection();
    const intptr_t read =
        now >= 0 && now < commandCombo->GetCount() ? reinterpret_cast<intptr_t>(commandCombo->GetClientData(now)) : 0;
    if (read != shown) SetObject(GetObject());
}

void EditorActionPartProperties::Apply() {
    // Only the command needs an explicit write, because the parameter controls store their values
    // on change.
    commandCombo->WriteValue();
}

void EditorActionPartProperties::OnCommandSelected(int32_t index) {
    // A separator entry was turned back into the current command: nothing was chosen.
    if (index < 0 || index >= commandCombo->GetCount() ||
        reinterpret_cast<intptr_t>(commandCombo->GetClientData(index)) == kComboSeparator)
        return;
    const TQelObjRef part = GetObject();
    if (part.IsEmpty()) return;
    // False makes SetCommand open an undo group of its own.
    SetCommand(part, int32_t(reinterpret_cast<intptr_t>(commandCombo->GetClientData(index))), false);
    // SetCommand rebuilds the page only when the command differs. Choosing the same command again
    // still resets the parameters, so the part is shown anew here.
    SetObject(part);
}

void EditorActionPartProperties::ShowCommandChooser() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* dialog = new Dialog(GetLanguageText("#SelectActionPartTitle"));
    auto* chooser = new ActionCommandSelector;
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    dialog->SetContentSizer(sizer);
    sizer->Add(chooser);
    // The callback ignores the dialog's result and goes by the chosen id: with 0, SetCommand
    // writes nothing and just reads the combo box again. The part is fetched when the dialog
    // closes, not when it opens.
    dialog->Layout();
    // The chooser lives until the dialog is deleted, after its close callback has run.
    dialog->ShowModal(root, [this, chooser](int32_t) { SetCommand(GetObject(), chooser->GetChosenCommand(), false); });
    // ShowModal returns while the dialog is still open, so the focus can be set after it.
    chooser->FocusSearch();
}

DlgEditAction* EditorActionPartProperties::OpenActionDialog() {
    BaseContainer* root = GetRoot();
    if (!root || !ownerPage) return nullptr;
    // The dialog gets the owner page's object, which is the whole action and not the part shown
    // here. Until SetOwnerPage has been called, a click on the icon does nothing.
    return ShowActionDialog(root, ownerPage->GetObject(), "");
}
