// The parameter rows of the action-part page from the command's definition: which rows and
// editors show, their labels, ranges, options and empty-link texts, and which control is
// bound to which field. Nothing is created; a broken definition leaves the rows as they were.
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/SoundActionPartCommands.h"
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
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TXMLElement.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/MessageLog.h"

namespace {

// Values of the "control" attribute of a link element, so the numbers are tied to the definitions.
// An unused link gets -1, which matches none of them and so hides and unbinds every editor.
enum LinkKind : int32_t { kLinkControl = 0, kLinkCombo = 1, kLinkText = 2, kLinkBlocks = 3 };
// Values of the "control" attribute of an integer element. Kind 6 means the fader for the first
// integer and the colour control for the third; the second has neither, so nothing but its label
// would show.
enum IntegerKind : int32_t {
    kNumberA = 0,
    kNumberB = 1,
    kCheck = 2,
    kRadios = 3,
    kCombo = 4,
    kDirection = 5,
    kFaderOrColor = 6,
};
// Here the "use" attribute says both whether the string is used and by which editor. The default 0
// is not in the list and hides all of them.
enum StringKind : int32_t { kTextLine = 1, kTextWrapped = 2, kScript = 3, kObjectChoice = 4, kObjectLink = 5, kOptions = 6 };

// Indexed by integer 0 to 2. The first two fields are also those of the point row.
constexpr int32_t kIntegerFields[3] = {XmlId::ActionPartInt, XmlId::ActionPartAltInt, XmlId::ActionPartAltInt2};

void SetShown(Component* component, bool shown) {
    if (component) component->Show(shown);
}

std::string LabelText(const TXMLElement& element, const char* attribute) {
    return GetLanguageText(element.GetString(attribute, ""));
}

// Each child element is one option, and its tag name is the key of its text. Clearing first keeps
// options of the previous command from piling up.
void FillOptions(QelComboBox& combo, const TXMLElement& element) {
    combo.Clear();
    for (const auto& option : element.children)
        combo.Append(GetLanguageTextForKey(option->name), nullptr);
}

} // namespace

// Several editors share one field, so each one that the definition does not choose has to be
// unbound. Otherwise a hidden editor could still read or write the field beside the visible one.
void EditorActionPartProperties::BindOrUnbind(QelControl* control, int32_t fieldId, bool bind) {
    if (!control) return;
    if (bind)
        BindControl(control, fieldId);
    else
        UnbindControl(control);
}

// All checks come before the first change to a row, which is how a broken definition leaves the
// page as it was. New checks belong above the first BuildLinkRow call for the same reason. The
// editors are only prepared and bound here; the page's SetObject hands the part to the base class
// afterwards.
void EditorActionPartProperties::BuildParameterRows(const TQelObjRef& part) {
    if (part.IsEmpty()) {
        // Without a part there is nothing to give a command to, so the chooser is disabled and
        // only the command row stays.
        chooserIcon->SetEnabled(false);
        HideParameterRows();
        Layout();
        return;
    }
    chooserIcon->SetEnabled(true);
    const int32_t command = part.GetInt(XmlId::ActionPartCommand);
    if (command == 0) return;
    TXMLElement* parts = FindActionPartsElement();
    if (!parts) {
        LogPrintf(LOG_ERROR, u"Could not find 'ActionParts' structure.");
        return;
    }
    // The id is an attribute and is matched as text. The definition is kept non-const because
    // BuildLinkRow passes it on to GetActionPartTemplate.
    TXMLElement* definition = parts->FindChildByAttribute("id", std::to_string(command));
    if (!definition) {
        LogPrintf(LOG_ERROR, u"Could not find 'ActionPart' element with id %d.", command);
        return;
    }
    const TXMLElement* integersElement = definition->GetChild("integers");
    const TXMLElement* link1 = definition->GetChild("link1");
    const TXMLElement* integer1 = definition->GetChild("integer1");
    const TXMLElement* path = definition->GetChild("path");
    const TXMLElement* link2 = definition->GetChild("link2");
    const TXMLElement* integer2 = definition->GetChild("integer2");
    const TXMLElement* integer3 = definition->GetChild("integer3");
    const TXMLElement* text = definition->GetChild("string");
    if (!path) {
        LogPrintf(LOG_ERROR, u"Path tag for action part %d in actionParts.xml is invalid", command);
        return;
    }
    if (!link1 || !link2) {
        LogPrintf(LOG_ERROR, u"Link tag '%s' for action part %d in actionParts.xml is invalid",
                  link1 ? u"link2" : u"link1", command);
        return;
    }
    // Without "integers" no integer or point row is used.
    if (!integersElement)
        LogPrintf(LOG_ERROR, u"Integers tag for action part %d in actionParts.xml is invalid", command);
    if (!integer1 || !integer2 || !integer3) {
        LogPrintf(LOG_ERROR, u"Integer tag '%s' for action part %d in actionParts.xml is invalid",
                  !integer1 ? u"integer1" : !integer2 ? u"integer2" : u"integer3", command);
        return;
    }
    if (!text) {
        LogPrintf(LOG_ERROR, u"String tag for action part %d in actionParts.xml is invalid", command);
        return;
    }

    BuildLinkRow(0, *link1, *definition, part);
    // Sound commands tell the path control which fields belong to the preview: the first integer
    // and, for those with balance, also the second. For other commands both are set to -1, or the
    // fields of an earlier sound command would stay in effect.
    if (IsSoundActionPartCommand(command))
        pathCtrl->SetPreviewFields(XmlId::ActionPartInt,
                                   SoundActionPartHasBalance(command) ? XmlId::ActionPartAltInt : -1);
    else
        pathCtrl->SetPreviewFields(-1, -1);
    // The value 1 selects the point row, 2 the first integer and 3 the first and second. Without
    // the element it is 0 and none of them show.
    const int32_t integerUse = integersElement ? integersElement->GetInt("use", 0) : 0;
    BuildIntegerRow(0, integerUse >= 2, *integer1);

    const bool pathUsed = path->GetBool("use", false);
    SetShown(rowLabels[1], pathUsed);
    SetShown(pathCtrl, pathUsed);
    rowLabels[1]->SetText(LabelText(*path, "label"));
    if (pathUsed) {
        const int32_t filter = path->GetInt("filter", 0);
        // A number outside the known file types is ignored, and the control keeps the type it had.
        if (filter >= QelPathCtrl::kPicture && filter <= QelPathCtrl::kVideo) pathCtrl->SetFileType(filter);
    }
    BindOrUnbind(pathCtrl, XmlId::ActionPartPath, pathUsed);

    BuildLinkRow(1, *link2, *definition, part);

    // Kept for PickPosition, which runs later on a click and does not look at the definition
    // again.
    positionDialogFlags = integersElement ? integersElement->GetInt("pointdialog", 0) : 0;
    // The point row uses the same two fields as the first two integers. It needs exactly 1 while
    // those need at least 2, so the two can never be bound at once.
    const bool pointUsed = integerUse == 1;
    rowLabels[6]->SetText(integersElement ? LabelText(*integersElement, "pointlabel") : std::string());
    // Covers the label and the position icon as well as both fields.
    for (Component* component : rowComponents[6])
        component->Show(pointUsed);
    BindOrUnbind(pointFields[0], XmlId::ActionPartInt, pointUsed);
    BindOrUnbind(pointFields[1], XmlId::ActionPartAltInt, pointUsed);

    BuildIntegerRow(1, integerUse == 3, *integer2);
    // The third integer has a switch of its own and does not depend on "use". A command with "use"
    // 1 and "useint3" set shows the point row together with row 8.
    BuildIntegerRow(2, integersElement && integersElement->GetBool("useint3", false), *integer3);
    BuildStringRows(*text);
    // Comes last, when the visibility and the texts of all rows are settled.
    Layout();
}

void EditorActionPartProperties::BuildLinkRow(int32_t link, const TXMLElement& element, TXMLElement& definition,
                                              const TQelObjRef& part) {
    const int32_t field = link == 0 ? XmlId::ActionPartLink : XmlId::ActionPartAltLink;
    const bool used = element.GetBool("use", false);
    // An unused link is given kind -1, so each comparison below hides and unbinds its editor
    // without a separate branch.
    const int32_t kind = used ? element.GetInt("control", 0) : -1;
    const std::string label = LabelText(element, "label");
    wxString partText, empty1, empty2;
    // Supplies the texts for empty links, one for each link, of which only the one for this link
    // is used.
    GetActionPartTemplate(part, partText, empty1, empty2, &definition);
    const std::string emptyText = (link == 0 ? empty1 : empty2).ToUtf8();

    // Link 1 edits its text in row 4, link 2 in its own row.
    Label* rowLabel = rowLabels[link == 0 ? 2 : 3];
    // For the second link both pointers name the label of row 3, so the second SetText merely
    // repeats the first. Only for the first link are there two labels to choose between.
    Label* textLabel = rowLabels[link == 0 ? 4 : 3];
    rowLabel->SetText(label);
    textLabel->SetText(label);
    // For the first link with a text editor the label moves from row 2 to row 4: kind 2 hides the
    // former and shows the latter, while kind 0 does the reverse. The second link keeps its label
    // in every kind.
    SetShown(rowLabel, used && (kind != kLinkText || link == 1));
    if (link == 0) SetShown(textLabel, used && kind == kLinkText);
    SetShown(linkCtrls[size_t(link)], kind == kLinkControl);
    SetShown(linkCombos[size_t(link)], kind == kLinkCombo);
    SetShown(linkTexts[size_t(link)], kind == kLinkText);
    BindOrUnbind(linkCtrls[size_t(link)], field, kind == kLinkControl);
    BindOrUnbind(linkCombos[size_t(link)], field, kind == kLinkCombo);
    BindOrUnbind(linkTexts[size_t(link)], field, kind == kLinkText);
    if (link == 0) {
        SetShown(blockCtrl, kind == kLinkBlocks);
        BindOrUnbind(blockCtrl, field, kind == kLinkBlocks);
    }
    if (kind == kLinkControl) linkCtrls[size_t(link)]->SetEmptyText(emptyText);
    if (kind == kLinkCombo) linkCombos[size_t(link)]->SetEmptyText(emptyText);
    // The first link's text label gets a second line with the id of the linked object, such as
    // ID:42, or ID:-1 when nothing is linked. The line is made from the part's current link, so it
    // is renewed only when the rows are built again.
    if (kind == kLinkText && link == 0) {
        const TQelObjRef linked = part.GetLink(field);
        const std::string withId =
            wxString::Format(u"%s\nID:%d", Utf8ToWxString(label), linked.IsEmpty() ? -1 : linked.GetId().id).ToUtf8();
        rowLabel->SetText(withId);
        textLabel->SetText(withId);
    }
}

void EditorActionPartProperties::BuildIntegerRow(int32_t integer, bool present, const TXMLElement& element) {
    IntegerRow& row = integers[size_t(integer)];
    // As with the links, -1 stands for an unused row and matches no editor.
    const int32_t kind = present ? element.GetInt("control", 0) : -1;
    const int32_t field = kIntegerFields[integer];
    const std::string label = LabelText(element, "label");
    // Counts all options, even those that have no button left, so it can exceed the number of
    // buttons. Three options in row 5 label and show three of its five buttons; six options would
    // show all five.
    int32_t options = 0;
    if (kind == kRadios)
        for (const auto& option : element.children) {
            if (size_t(options) < row.radios.size())
                row.radios[size_t(options)]->SetLabel(GetLanguageTextForKey(option->name));
            ++options;
        }
    row.label->SetText(label);
    // The check box carries the label itself, so the row label would show the same text twice.
    row.label->Show(present && kind != kCheck);
    if (kind == kCheck) row.check->SetLabel(label);
    SetShown(row.numberA, kind == kNumberA);
    SetShown(row.numberB, kind == kNumberB);
    SetShown(row.check, kind == kCheck);
    for (size_t i = 0; i < row.radios.size(); ++i)
        row.radios[i]->Show(kind == kRadios && int32_t(i) < options);
    SetShown(row.combo, kind == kCombo);
    SetShown(row.direction, kind == kDirection);
    SetShown(row.fader, kind == kFaderOrColor);
    SetShown(row.color, kind == kFaderOrColor);
    // The entries carry no data of their own, unlike those of the command combo box, which hold
    // command ids.
    if (kind == kCombo) {
        FillOptions(*row.combo, element);
        for (int32_t i = 0; i < row.combo->GetCount(); ++i)
            row.combo->SetClientData(i, nullptr);
    }
    // A missing "min" or "max" counts as 0. The range is set before the page passes the part to
    // the base class in SetObject.
    if (kind == kNumberA) row.numberA->SetRange(element.GetInt("min", 0), element.GetInt("max", 0));
    // The third integer's number field B keeps the range it was made with.
    if (kind == kNumberB && integer != 2) row.numberB->SetRange(element.GetInt("min", 0), element.GetInt("max", 0));
    // Each button stands for its position: the third option has the value 2. The order of the
    // options in the definition therefore decides which number means what.
    if (kind == kRadios)
        for (size_t i = 0; i < row.radios.size(); ++i)
            SetRadioButtonValue(row.radios[i], int32_t(i));
    BindOrUnbind(row.numberA, field, kind == kNumberA);
    BindOrUnbind(row.numberB, field, kind == kNumberB);
    BindOrUnbind(row.check, field, kind == kCheck);
    // The buttons edit the field as a group, so they are bound or unbound together, including
    // those hidden for lack of an option.
    for (QelRadioButton* radio : row.radios)
        BindOrUnbind(radio, field, kind == kRadios);
    BindOrUnbind(row.combo, field, kind == kCombo);
    BindOrUnbind(row.direction, field, kind == kDirection);
    BindOrUnbind(row.fader, field, kind == kFaderOrColor);
    BindOrUnbind(row.color, field, kind == kFaderOrColor);
}

void EditorActionPartProperties::BuildStringRows(const TXMLElement& element) {
    const int32_t use = element.GetInt("use", 0);
    const std::string label = LabelText(element, "label");
    // The three rows are alternatives for one field, so all get the same text and at most one of
    // the labels is shown.
    for (int32_t row = 9; row <= 11; ++row)
        rowLabels[size_t(row)]->SetText(label);
    // Row 9 holds four editors, so its label shows for each of those four kinds.
    rowLabels[9]->Show(use == kTextLine || use == kObjectChoice || use == kObjectLink || use == kOptions);
    rowLabels[10]->Show(use == kTextWrapped);
    rowLabels[11]->Show(use == kScript);
    stringPanes[0]->Show(use == kTextLine);
    stringPanes[1]->Show(use == kTextWrapped);
    stringPanes[2]->Show(use == kScript);
    stringCombo->Show(use == kObjectChoice);
    SetShown(stringLink, use == kObjectLink);
    stringChoice->Show(use == kOptions);
    // Only this kind has options as child elements. They are filled in before the combo box is
    // bound to the field.
    if (use == kOptions) FillOptions(*stringChoice, element);
    BindOrUnbind(stringText, XmlId::ActionPartString, use == kTextLine);
    BindOrUnbind(stringWrapped, XmlId::ActionPartString, use == kTextWrapped);
    BindOrUnbind(scriptCtrl, XmlId::ActionPartString, use == kScript);
    BindOrUnbind(stringCombo, XmlId::ActionPartString, use == kObjectChoice);
    BindOrUnbind(stringLink, XmlId::ActionPartString, use == kObjectLink);
    BindOrUnbind(stringChoice, XmlId::ActionPartString, use == kOptions);
    // The object combo box offers what the filter from the "link" attribute admits, and that
    // differs by command, so the filter is set each time the rows are built.
    if (use == kObjectChoice) {
        const TQelObjFilter filter(GetEditorGame(), element.GetString("link", ""));
        stringCombo->SetFilter(&filter, 1, TQelObjRef());
    }
}
