/*
 * Lays out the controls in two grids stacked in one column, binds each control to one field of the
 * interface object, then sets which controls are usable. The displacement number ties the parts
 * together: it is the position in the combo's list and also what Refresh compares to choose
 * between offset and size. Binding follows the layout because it needs the finished controls.
 */
#include "editor/properties/EditorInterfaceProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr int32_t kSizeMin = -1;
constexpr int32_t kSizeMax = 2000;
constexpr int32_t kScrollLimit = 100;
// These numbers are positions in kDisplacements: 0 to 3 are the edges, 4 is absolute and 5
// relative. Moving an entry there without changing them makes Refresh enable the wrong control.
constexpr int32_t kAbsolute = 4;
constexpr int32_t kRelative = 5;
constexpr int32_t kLastEdge = 3;
const char* const kDisplacements[] = {"InterfaceDisplacementTop",      "InterfaceDisplacementBottom",
                                      "InterfaceDisplacementLeft",     "InterfaceDisplacementRight",
                                      "InterfaceDisplacementAbsolute", "InterfaceDisplacementRelative"};

// key names the caption and tipKey the tooltip; both are looked up in the language texts.
QelCheckBox* CheckBoxWithTip(const char* key, const char* tipKey) {
    auto* box = new QelCheckBox(GetLanguageText(key));
    box->SetTooltip(GetLanguageText(tipKey));
    return box;
}
} // namespace

EditorInterfaceProperties::EditorInterfaceProperties() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* first = new GridSizer;
    column->AddSizer(first, 0);
    // The second grid continues the row numbers of the first, from 6 to 10, although it is a
    // separate sizer.
    auto* second = new GridSizer;
    column->AddSizer(second, 1);

    AddPageRow(*first, 0, MakePageLabel("InterfaceSprite", "InterfaceSpriteTip"), sprite = new QelPathCtrl);
    AddPageRow(*first, 1, MakePageLabel("InterfaceInterfaceClass", "InterfaceInterfaceClassTip"),
               interfaceClass = new QelLinkComboBox);
    interfaceClass->SetTooltip(GetLanguageText("InterfaceInterfaceClassTip"));
    // The check box carries its own caption, so the label cell gets nullptr.
    AddPageRow(*first, 2, nullptr, showAlways = CheckBoxWithTip("InterfaceShowAlways", "InterfaceShowAlwaysTip"));
    AddPageRow(*first, 3, MakePageLabel("InterfaceStdCmd", "InterfaceStdCmdTip"), standardCommand = new QelLinkComboBox);
    AddPageRow(*first, 4, nullptr,
               drawActionText = CheckBoxWithTip("InterfaceDrawActionText", "InterfaceDrawActionTextTip"));
    AddPageRow(*first, 5, MakePageLabel("InterfaceFont", "InterfaceFontTip"), font = new QelLinkComboBox);
    font->SetTooltip(GetLanguageText("InterfaceFontTip"));

    AddPageRow(*second, 6, MakePageLabel("InterfaceDisplacement"), displacement = new QelComboBox);
    // Appended in array order, so the list index equals the displacement number Refresh tests.
    for (const char* key : kDisplacements)
        displacement->Append(GetLanguageText(key), nullptr);
    AddPageRow(*second, 7, MakePageLabel("InterfaceOffset", "InterfaceOffsetTip"), offset = new QelPointCtrl);
    offset->SetTooltip(GetLanguageText("InterfaceOffsetTip"));
    AddPageRow(*second, 8, MakePageLabel("InterfaceSize", "InterfaceSizeTip"), size = new QelSpinCtrl(kSizeMin, kSizeMax, 0));
    size->SetTooltip(GetLanguageText("InterfaceSizeTip"));
    // This row needs a group because a text follows the spinner; the other rows hold a single
    // control. The step may be negative, from -100 to 100.
    AlignSizer* scrollRow = AddPageRowGroup(*second, 9, 1, MakePageLabel("InterfaceItemScroll", "InterfaceScrollTip"), 0);
    scrollRow->Add(scrollStep = new QelSpinCtrl(-kScrollLimit, kScrollLimit, 0), 0);
    scrollStep->SetTooltip(GetLanguageText("InterfaceItemScrollTip"));
    scrollRow->Add(new Label(GetLanguageText("InterfaceItemScrollPos")), 1);
    AddPageRow(*second, 10, MakePageLabel("InterfaceLeaveAction", "InterfaceLeaveActionTip"),
               leaveAction = new QelActionLinkCtrl);
    leaveAction->description = GetLanguageText("#InterfaceLeaveAction");

    BindControl(sprite, XmlId::InterfaceSprite);
    BindControl(interfaceClass, XmlId::InterfaceInterfaceClass);
    BindControl(showAlways, XmlId::InterfaceShowAlways);
    BindControl(standardCommand, XmlId::InterfaceStandardCommand);
    BindControl(drawActionText, XmlId::InterfaceDrawActionText);
    BindControl(font, XmlId::InterfaceActionTextFont);
    BindControl(displacement, XmlId::InterfaceDisplacement);
    BindControl(offset, XmlId::InterfaceOffset);
    BindControl(size, XmlId::InterfaceSize);
    BindControl(scrollStep, XmlId::InterfaceScrollStepSize);
    BindControl(leaveAction, XmlId::InterfaceLeaveAction);
    // Sets the enabled states once at the end, after every control that Refresh touches exists.
    Refresh();
}

// Recomputes the enabled states from the object's fields, not from what the controls show. Offset
// and size exclude each other: displacement 2 (left) enables size and disables offset, 4
// (absolute) does the reverse.
void EditorInterfaceProperties::Refresh() {
    const TQelObjRef object = GetObject();
    // Without an object the kind is -1, which matches neither the edges nor the two offset kinds,
    // so offset and size are both disabled.
    const int32_t kind = object.IsEmpty() ? -1 : object.GetInt(XmlId::InterfaceDisplacement);
    font->SetEnabled(object.GetBool(XmlId::InterfaceDrawActionText));
    offset->SetEnabled(kind == kAbsolute || kind == kRelative);
    // The lower bound matters: without it the -1 of an empty object would count as an edge.
    size->SetEnabled(kind >= 0 && kind <= kLastEdge);
}
