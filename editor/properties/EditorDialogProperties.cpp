/*
 * Builds a one-row page: a link combo box for the dialog's character, with the same tip on label
 * and box, placed in a grid inside a vertical sizer and bound to the DialogCharacter field.
 */
#include "editor/properties/EditorDialogProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"

EditorDialogProperties::EditorDialogProperties() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    AddPageRow(*grid, 0, MakePageLabel("DialogCharacter", "DialogCharacterTip"), character = new QelLinkComboBox);
    character->SetTooltip(GetLanguageText("DialogCharacterTip"));
    BindControl(character, XmlId::DialogCharacter);
}
