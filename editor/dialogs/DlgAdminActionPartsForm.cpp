// The definition form of the action-part administration: its boxes, and the copy of the
// current definition into the widgets and back.
#include <initializer_list>

#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/dialogs/DlgAdminActionParts.h"
#include "editor/dialogs/wxLangComboBox.h"
#include "editor/objects/PageLabels.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/StaticBox.h"
#include "gui/widgets/TextBox.h"

namespace {

// Radio buttons of one group: selecting one deselects the others.
std::vector<RadioButton*> RadioGroup(AlignSizer& row, std::initializer_list<const char*> labels) {
    // The result keeps the order of the labels, and callers store a button's index as the
    // setting's value, so reordering labels changes what existing definitions mean. At least one
    // label is needed, since the first button is selected without a test.
    std::vector<RadioButton*> group;
    for (const char* label : labels) {
        auto* button = new RadioButton(label);
        row.Add(button);
        group.push_back(button);
    }
    group.front()->SetSelected(true);
    for (RadioButton* button : group)
        button->callbacks.push_back([group, button](bool on) {
            // Only the button being switched on rearranges the group; a notification of being
            // switched off changes nothing.
            if (!on) return;
            for (RadioButton* other : group)
                other->SetSelected(other == button);
        });
    return group;
}

void SelectInGroup(const std::vector<RadioButton*>& group, int32_t index) {
    // A stored code outside the group's range shows its first button.
    if (index < 0 || size_t(index) >= group.size()) index = 0;
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->SetSelected(int32_t(i) == index);
}

// Gives 0 both when the first button is selected and when none is, so a caller cannot tell the two
// apart.
int32_t SelectedInGroup(const std::vector<RadioButton*>& group) {
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->IsSelected()) return int32_t(i);
    return 0;
}

// Gives each widget its own copy of the condition. The field is set through the concrete class, so
// a widget that matches none of the casts below is passed over silently, and a new kind of widget
// needs a branch here.
void Enable(std::initializer_list<Component*> widgets, std::function<bool()> condition) {
    for (Component* widget : widgets) {
        const EnableCondition enabled{condition, true};
        if (auto* button = dynamic_cast<Button*>(widget)) button->enableCondition = enabled;
        else if (auto* bitmap = dynamic_cast<Bitmap*>(widget)) bitmap->enableCondition = enabled;
        else if (auto* check = dynamic_cast<CheckBox*>(widget)) check->enableCondition = enabled;
        else if (auto* radio = dynamic_cast<RadioButton*>(widget)) radio->enableCondition = enabled;
        else if (auto* combo = dynamic_cast<ComboBox*>(widget)) combo->enableCondition = enabled;
        else if (auto* box = dynamic_cast<TextBox*>(widget)) box->enableCondition = enabled;
    }
}

void EnableGroup(const std::vector<RadioButton*>& group, std::function<bool()> condition) {
    for (RadioButton* button : group)
        button->enableCondition = {condition, true};
}

Spinner* NumberBox(int32_t a, int32_t b, int32_t value) {
    auto* box = new Spinner(a, b, value);
    box->SetWidth(64);
    return box;
}

// A titled box holding a sizer; the box joins the column first.
template <class SizerType> SizerType* Boxed(AlignSizer& column, const char* title, StaticBox** out = nullptr) {
    auto* box = new StaticBox(title);
    column.Add(box);
    auto* sizer = new SizerType;
    box->SetSizer(sizer);
    // Callers that have to reach the box later, as ShowThirdInteger does to hide one, get it
    // through this pointer; the others need only the sizer.
    if (out) *out = box;
    return sizer;
}

AlignSizer* DlgAdminActionPartsFormRow(AlignSizer& column) {
    auto* row = new AlignSizer;
    column.AddSizer(row);
    return row;
}

// A row of widgets as one grid cell.
AlignSizer* CellRow(GridSizer& grid, int32_t row, int32_t column) {
    // A cell is given one component, so an untitled container stands in the cell and its own sizer
    // lines up the several widgets.
    auto* cell = new Container("");
    grid.AddCell(cell, row, column, 2);
    auto* sizer = new AlignSizer;
    cell->SetSizer(sizer);
    return sizer;
}

// Looks up one settings element of a part, naming the template that belongs to it; link1 and
// link2, for example, share the template "link". FillForm and WriteForm use the result without a
// null test, so both names must be ones GetChild can resolve.
TXMLElement* Child(TXMLElement& part, const char* name, const char* templateName) {
    return part.GetChild(name, templateName, &ActionPartTemplates());
}

} // namespace

// The numbers are positions in integerModes as BuildForm fills it: 0 none, 1 point, 2 only the
// first, 3 both. Mode 1 leaves the boxes of integers 1 and 2 disabled, because a point has its own
// label and dialog choice. Integer 3 follows its check box alone, whatever the mode.
bool DlgAdminActionParts::IsIntegerUsed(size_t index) const {
    const int32_t mode = SelectedInGroup(integerModes);
    if (index == 0) return mode == 2 || mode == 3;
    if (index == 1) return mode == 3;
    return useInteger3->IsChecked();
}

void DlgAdminActionParts::BuildForm(AlignSizer& column) {
    // The part is asked for on each call rather than captured, so widgets with this condition
    // follow a change of selection without being set up again.
    const auto current = [this] { return GetCurrentPart() != nullptr; };

    AlignSizer* identity = Boxed<AlignSizer>(column, "ActionPart");
    identity->Add(PageValueLabel("ID"));
    identity->Add(idBox = NumberBox(0, 10000, 0));
    identity->Add(PageValueLabel("Group"));
    identity->Add(groupBox = new ComboBox);
    identity->Add(PageValueLabel("Name"));
    identity->Add(namePicker = new wxLangComboBox);
    auto* write = new Bitmap(GetSkinIconDirectory() + "../png/checked.png", "");
    write->SetTooltip("Write action part, also happen when you end dialog with OK or select another action part.");
    // Copies the form into the current part in memory; WriteForm itself does not write the
    // definitions file.
    write->clickCallbacks.push_back([this] { WriteForm(); });
    identity->Add(write);
    Enable({idBox, groupBox, namePicker, write}, current);

    auto* linkBox = Boxed<AlignSizer>(column, "Links");
    linkBox->vertical = 1;
    for (size_t n = 0; n < links.size(); ++n) {
        LinkRow& link = links[n];
        AlignSizer* row = DlgAdminActionPartsFormRow(*linkBox);
        row->Add(link.use = new CheckBox(n == 0 ? "Use Link 1" : "Use Link 2"));
        row->Add(PageValueLabel("Label"));
        row->Add(link.label = new wxLangComboBox);
        link.controls = RadioGroup(*row, {"LinkCtrl", "ComboBox", "TextCtrl"});
        row->Add(link.validLinks = new Button("Valid links"));
        // Tells EditValidLinks which of the two link parameters is meant. It is local to the loop
        // pass and captured by value, so each button keeps its own.
        const int32_t field = n == 0 ? XmlId::ActionPartLink : XmlId::ActionPartAltLink;
        link.validLinks->clickCallbacks.push_back([this, field] { EditValidLinks(field); });
        Enable({link.use}, current);
        // Only the pointer is captured. Capturing link by value would copy the whole row,
        // including its vector of buttons.
        CheckBox* use = link.use;
        const auto used = [this, use] { return GetCurrentPart() != nullptr && use->IsChecked(); };
        EnableGroup(link.controls, used);
        Enable({link.validLinks}, used);
    }

    integersSizer = Boxed<AlignSizer>(column, "Integers");
    integersSizer->vertical = 1;
    AlignSizer* modeRow = DlgAdminActionPartsFormRow(*integersSizer);
    // RadioGroup places all its buttons in one row, but these four need a row each, so the group
    // starts with one button and is completed by hand below.
    integerModes = RadioGroup(*modeRow, {"Don't use integer 1 && 2"});
    AlignSizer* pointRow = DlgAdminActionPartsFormRow(*integersSizer);
    auto* asPoint = new RadioButton("Use both integers as point");
    pointRow->Add(asPoint);
    pointRow->Add(PageValueLabel("Point label"));
    pointRow->Add(pointLabel = new wxLangComboBox);
    pointRow->Add(PageValueLabel("Dialog"));
    pointRow->Add(pointDialog = new ComboBox);
    // The position in this list is what WriteForm stores as "pointdialog": "Point on scene" is
    // stored as 2. New entries belong at the end, or stored numbers change meaning.
    pointDialog->AppendStrings({"Character position", "Character position (any scene)", "Point on scene",
                                "Point on scene (any scene)", "Scroll position"});
    auto* onlyFirst = new RadioButton("Use only integer 1");
    DlgAdminActionPartsFormRow(*integersSizer)->Add(onlyFirst);
    auto* both = new RadioButton("Use both integers");
    DlgAdminActionPartsFormRow(*integersSizer)->Add(both);
    // The order of these calls fixes the stored "use" codes, with the button from RadioGroup as 0:
    // point 1, only integer 1 gives 2, both give 3. IsIntegerUsed relies on the same numbers.
    integerModes.push_back(asPoint);
    integerModes.push_back(onlyFirst);
    integerModes.push_back(both);
    // The group was made with its first button; the others join it here.
    for (RadioButton* button : integerModes) {
        // The callback set by RadioGroup knows a group of one button. It is replaced by one that
        // reads the member integerModes when it runs and so reaches all four.
        button->callbacks.clear();
        button->callbacks.push_back([this, button](bool on) {
            if (!on) return;
            for (RadioButton* other : integerModes)
                other->SetSelected(other == button);
        });
    }
    // Has to follow the calls that complete integerModes, since the condition is given only to
    // buttons already in the vector.
    EnableGroup(integerModes, current);
    Enable({pointDialog}, [this, asPoint] { return GetCurrentPart() != nullptr && asPoint->IsSelected(); });
    DlgAdminActionPartsFormRow(*integersSizer)->Add(useInteger3 = new CheckBox("Use integer 3"));
    // ShowThirdInteger uses the third box without a null test, and that box is made only in the
    // loop below, so the check box must not be toggled before the loop has run.
    useInteger3->changeCallbacks.push_back([this](bool on) { ShowThirdInteger(on); });
    Enable({useInteger3}, current);
    for (size_t k = 0; k < integers.size(); ++k) {
        IntegerBox& integer = integers[k];
        static const char* const kTitles[] = {"Int 1", "Int 2", "Int 3"};
        GridSizer* grid = Boxed<GridSizer>(*integersSizer, kTitles[k], &integer.box);
        grid->AddCell(PageValueLabel("Label"), 0, 0, 2);
        AlignSizer* labelRow = CellRow(*grid, 0, 1);
        labelRow->Add(integer.label = new wxLangComboBox);
        // The index of the chosen button is stored as "control", from 0 for SpinCtrl to 5 for
        // Direction. The conditions at the end of this loop pick buttons by the same index.
        integer.kinds = RadioGroup(*labelRow, {"SpinCtrl", "Slider", "CheckBox", "Radio", "List", "Direction"});
        grid->AddCell(PageValueLabel("Min./max. Value"), 1, 0, 2);
        AlignSizer* rangeRow = CellRow(*grid, 1, 1);
        // Both limits fit in int32_t, whose largest value is 2147483647. The starting values 0 and
        // 100 last only until FillForm loads a part.
        rangeRow->Add(integer.minimum = NumberBox(-2000000000, 2000000000, 0));
        rangeRow->Add(new Label(" - "));
        rangeRow->Add(integer.maximum = NumberBox(-2000000000, 2000000000, 100));
        grid->AddCell(PageValueLabel("List Values"), 2, 0, 2);
        integer.values = new TextBox;
        integer.values->SetPreferredSize(300, 100);
        grid->AddCell(integer.values, 2, 1, 2);
        const auto used = [this, k] { return GetCurrentPart() != nullptr && IsIntegerUsed(k); };
        EnableGroup(integer.kinds, used);
        // Copied once the group is complete, so that the conditions below own their list of
        // buttons and do not depend on the loop's reference.
        const std::vector<RadioButton*> kinds = integer.kinds;
        // A range makes sense for SpinCtrl (0) and Slider (1) only.
        Enable({integer.minimum, integer.maximum},
               [used, kinds] { return used() && (kinds[0]->IsSelected() || kinds[1]->IsSelected()); });
        // The value list serves Radio (3) and List (4). CheckBox (2) and Direction (5) enable
        // neither the range nor the list.
        Enable({integer.values}, [used, kinds] { return used() && (kinds[3]->IsSelected() || kinds[4]->IsSelected()); });
    }

    // Both rows have the same shape, and the address tells them apart. Their kinds are stored
    // differently, though: path keeps the plain index in "filter", text folds it into "use".
    for (UsedText* entry : {&path, &text}) {
        AlignSizer* row = Boxed<AlignSizer>(column, entry == &path ? "Path" : "String");
        row->Add(entry->use = new CheckBox("Use"));
        row->Add(PageValueLabel("Label"));
        row->Add(entry->label = new wxLangComboBox);
        entry->kinds = entry == &path ? RadioGroup(*row, {"Graphic", "Sound", "Video"})
                                      : RadioGroup(*row, {"Single Line", "Multi Line", "Script"});
        Enable({entry->use}, current);
        CheckBox* use = entry->use;
        EnableGroup(entry->kinds, [this, use] { return GetCurrentPart() != nullptr && use->IsChecked(); });
    }
}

// The sizer is laid out again after the change of visibility, so the rows take up or release the
// third box's space. BuildForm must have run, as the box is not tested for null.
void DlgAdminActionParts::ShowThirdInteger(bool show) {
    integers[2].box->Show(show);
    if (integersSizer) integersSizer->Layout();
}

// Copies the current part into the widgets and is the counterpart of WriteForm: a setting added to
// one has to be added to the other, or it is lost or overwritten. Without a current part the
// widgets keep their old contents.
void DlgAdminActionParts::FillForm() {
    TXMLElement* part = GetCurrentPart();
    if (!part) return;
    idBox->SetValue(part->GetInt("id", 0));
    idBox->UpdateText(true);
    const std::string group = part->GetString("group", "");
    groupBox->SelectByText(group);
    // A selection whose text differs from the stored group is dropped. WriteForm writes the group
    // only when something is selected, so a group name missing from the list stays in the part
    // unchanged.
    if (groupBox->GetSelection() < 0 || groupBox->GetSelectedItem().text != group) groupBox->SetSelection(-1);
    namePicker->ShowKey(part->name);

    TXMLElement* integerSet = Child(*part, "integers", "integers");
    SelectInGroup(integerModes, integerSet->GetInt("use", 0));
    useInteger3->SetChecked(integerSet->GetBool("useint3", false));
    pointLabel->ShowKey(integerSet->GetString("pointlabel", ""));
    const int32_t dialog = integerSet->GetInt("pointdialog", 0);
    // A number outside the list shows no selection, and WriteForm then leaves it alone: with five
    // entries, a stored 7 gives -1 here and is still 7 after writing.
    pointDialog->SetSelection(dialog >= 0 && dialog < pointDialog->GetCount() ? dialog : -1);

    for (size_t n = 0; n < links.size(); ++n) {
        TXMLElement* link = Child(*part, n == 0 ? "link1" : "link2", "link");
        links[n].use->SetChecked(link->GetBool("use", false));
        links[n].label->ShowKey(link->GetString("label", ""));
        SelectInGroup(links[n].controls, link->GetInt("control", 0));
    }
    static const char* const kIntegers[] = {"integer1", "integer2", "integer3"};
    for (size_t k = 0; k < integers.size(); ++k) {
        TXMLElement* integer = Child(*part, kIntegers[k], "integer");
        integers[k].label->ShowKey(integer->GetString("label", ""));
        SelectInGroup(integers[k].kinds, integer->GetInt("control", 0));
        integers[k].minimum->SetValue(integer->GetInt("min", 0));
        integers[k].minimum->UpdateText(true);
        integers[k].maximum->SetValue(integer->GetInt("max", 0));
        integers[k].maximum->UpdateText(true);
        // The list values are the names of the child elements, one to a line. Children "Left" and
        // "Right" become "Left\nRight\n"; WriteForm skips the empty piece that the last line break
        // may give.
        std::string values;
        for (const std::unique_ptr<TXMLElement>& item : integer->children)
            values += item->name + "\n";
        integers[k].values->SetText(values);
    }
    TXMLElement* pathSet = Child(*part, "path", "path");
    path.use->SetChecked(pathSet->GetBool("use", false));
    path.label->ShowKey(pathSet->GetString("label", ""));
    SelectInGroup(path.kinds, pathSet->GetInt("filter", 0));
    TXMLElement* stringSet = Child(*part, "string", "string");
    // "use" holds both the switch and the kind: 0 is off, 1 to 3 are the three kinds. A 2 checks
    // the box and selects index 1, Multi Line; a 0 gives index -1, which SelectInGroup turns into
    // the first button.
    const int32_t use = stringSet->GetInt("use", 0);
    text.use->SetChecked(use != 0);
    text.label->ShowKey(stringSet->GetString("label", ""));
    SelectInGroup(text.kinds, use - 1);
}

// Overwrites the current part with whatever the widgets show, so the form must have been filled
// from that same part, and writing has to happen before another part becomes current. Otherwise
// one definition receives the values of another.
void DlgAdminActionParts::WriteForm() {
    TXMLElement* part = GetCurrentPart();
    if (!part) return;
    part->SetInt("id", idBox->GetValue());
    if (groupBox->GetSelection() >= 0) part->SetString("group", groupBox->GetSelectedItem().text);
    part->name = namePicker->GetKey(part->name);

    TXMLElement* integerSet = Child(*part, "integers", "integers");
    integerSet->SetInt("use", SelectedInGroup(integerModes));
    integerSet->SetBool("useint3", useInteger3->IsChecked());
    integerSet->SetString("pointlabel", pointLabel->GetKey(integerSet->GetString("pointlabel", "")));
    if (pointDialog->GetSelection() >= 0) integerSet->SetInt("pointdialog", pointDialog->GetSelection());

    // The label and control are written even when the link is switched off, so they are still
    // there when it is switched on again.
    for (size_t n = 0; n < links.size(); ++n) {
        TXMLElement* link = Child(*part, n == 0 ? "link1" : "link2", "link");
        link->SetBool("use", links[n].use->IsChecked());
        link->SetString("label", links[n].label->GetKey(link->GetString("label", "")));
        link->SetInt("control", SelectedInGroup(links[n].controls));
    }
    static const char* const kIntegers[] = {"integer1", "integer2", "integer3"};
    // The same template serves each list value of all three integers, so it is looked up once,
    // before the loop.
    const TXMLElement* listItem = FindXMLElement("listitem", ActionPartTemplates(), true);
    for (size_t k = 0; k < integers.size(); ++k) {
        TXMLElement* integer = Child(*part, kIntegers[k], "integer");
        integer->SetString("label", integers[k].label->GetKey(integer->GetString("label", "")));
        integer->SetInt("control", SelectedInGroup(integers[k].kinds));
        integer->SetInt("min", integers[k].minimum->GetValue());
        integer->SetInt("max", integers[k].maximum->GetValue());
        // The list is rebuilt from the text box; without clearing, each write would append the
        // values again. The old child elements are destroyed here, so no pointer to one may be
        // kept across a write.
        integer->children.clear();
        std::vector<std::string> values;
        SplitString(values, integers[k].values->GetText().c_str(), '\n');
        // Order and duplicates are kept and blank lines dropped: "A", an empty line and "B" give
        // two children.
        for (const std::string& value : values)
            if (!value.empty()) integer->AddChild(value, listItem);
    }
    TXMLElement* pathSet = Child(*part, "path", "path");
    pathSet->SetBool("use", path.use->IsChecked());
    pathSet->SetString("label", path.label->GetKey(pathSet->GetString("label", "")));
    pathSet->SetInt("filter", SelectedInGroup(path.kinds));
    TXMLElement* stringSet = Child(*part, "string", "string");
    stringSet->SetString("label", text.label->GetKey(stringSet->GetString("label", "")));
    // The reverse of the reading in FillForm: Script has index 2 and is stored as 3. Unchecked
    // stores 0, which carries no kind, so the form shows Single Line when the part is loaded
    // again.
    stringSet->SetInt("use", text.use->IsChecked() ? SelectedInGroup(text.kinds) + 1 : 0);
}
