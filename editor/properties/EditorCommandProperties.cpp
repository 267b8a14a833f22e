/*
 * Builds a two-column grid of controls, binds each to a button field, and greys out those that do
 * not apply to the shown button. The constructor creates and binds everything, then calls Refresh,
 * which reads the button type, use and command type from the object and derives the enabled states
 * from them. The radios stand for stored numbers, and the same constants serve the bindings, the
 * getters and Refresh.
 */
#include "editor/properties/EditorCommandProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/TextBox.h"

namespace {
constexpr int32_t kCommandButton = 3;
// These numbers are stored in the game data and differ from the order on screen, where objects (2)
// come first and both (0) comes last.
constexpr int32_t kUseBoth = 0;
constexpr int32_t kUseCharacters = 1;
constexpr int32_t kUseObjects = 2;
constexpr int32_t kNormal = 0;
constexpr int32_t kCombined = 1;
constexpr int32_t kGive = 2;
} // namespace

EditorCommandProperties::EditorCommandProperties() {
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* grid = new GridSizer;
    outer->AddSizer(grid, 0);

    AddPageRow(*grid, 0, MakePageLabel("CommandName"), name = new QelLangTextCtrl(false));
    name->GetTextBox()->SetSingleLine();
    AddPageRow(*grid, 1, MakePageLabel("CommandCursor"), cursor = new QelLinkComboBox);
    AddPageRow(*grid, 2, nullptr, draggable = new QelCheckBox(GetLanguageText("CommandDraggable")));
    AlignSizer* useRow = AddPageRowGroup(*grid, 3, 1, MakePageLabel("CommandUse"), 0);
    useRow->Add(useObjects = MakePageRadio("CommandUseObjects"), 0);
    useRow->Add(useCharacters = MakePageRadio("CommandUseCharacters"), 1);
    useRow->Add(useBoth = MakePageRadio("CommandUseBoth"), 2);
    useRow->Add(ownCharacter = new QelCheckBox(GetLanguageText("CommandUseOwnCharacter")), 3);
    AlignSizer* typeRow = AddPageRowGroup(*grid, 4, 1, MakePageLabel("CommandType"), 0);
    typeRow->Add(typeNormal = MakePageRadio("CommandTypeNormal"), 0);
    typeRow->Add(typeCombined = MakePageRadio("CommandTypeCombined"), 1);
    typeRow->Add(typeGive = MakePageRadio("CommandTypeGive"), 2);
    AddPageRow(*grid, 5, MakePageLabel("CommandConjunction"), conjunction = new QelLangTextCtrl(false));
    conjunction->GetTextBox()->SetSingleLine();

    BindControl(name, XmlId::ButtonName);
    BindControl(cursor, XmlId::ButtonCursor);
    BindControl(draggable, XmlId::ButtonDraggable);
    // Each radio is paired with its stored number, so the row can be rearranged without changing
    // data: choosing the characters radio stands for 1 wherever it is placed.
    BindPageRadios(*this, {{useObjects, kUseObjects}, {useCharacters, kUseCharacters}, {useBoth, kUseBoth}},
                   XmlId::ButtonUse);
    BindControl(ownCharacter, XmlId::ButtonUseOnCurrentCharacter);
    BindPageRadios(*this, {{typeNormal, kNormal}, {typeCombined, kCombined}, {typeGive, kGive}},
                   XmlId::ButtonCommandType);
    BindControl(conjunction, XmlId::ButtonConjunction);
    // Must come after all controls are created, because Refresh uses them through their pointers.
    Refresh();
}

// Any value other than 0 or 1 falls through to the objects radio.
QelRadioButton* EditorCommandProperties::GetUseRadio(int32_t use) const {
    return use == kUseBoth ? useBoth : use == kUseCharacters ? useCharacters : useObjects;
}

QelRadioButton* EditorCommandProperties::GetTypeRadio(int32_t type) const {
    return type == kNormal ? typeNormal : type == kCombined ? typeCombined : typeGive;
}

void EditorCommandProperties::Refresh() {
    const TQelObjRef object = GetObject();
    // False without an object or for another button type; every control on the page is then
    // disabled.
    const bool command = !object.IsEmpty() && object.GetInt(XmlId::ButtonType) == kCommandButton;
    for (Component* control : std::vector<Component*>{name, cursor, draggable, useObjects, useCharacters, useBoth,
                                                       typeNormal, typeCombined, typeGive})
        control->SetEnabled(command);
    const int32_t use = object.GetInt(XmlId::ButtonUse);
    // Use 0 or 1 includes characters and enables the box; use 2, objects only, disables it.
    ownCharacter->SetEnabled(command && (use == kUseBoth || use == kUseCharacters));
    const int32_t type = object.GetInt(XmlId::ButtonCommandType);
    // A normal command (0) takes no conjunction, so the field is enabled for types 1 and 2 only.
    conjunction->SetEnabled(command && (type == kCombined || type == kGive));
}
