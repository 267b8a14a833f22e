/*
 * Offers the command buttons of all the game's interfaces in one list and binds that list to the
 * shown object's button group field, with two explanatory labels beside it.
 */
#include "editor/properties/EditorCommandGroup.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelLinksCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"

EditorCommandGroup::EditorCommandGroup() {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(commands = new QelLinksCtrl, 0);
    auto* notes = new AlignSizer;
    notes->vertical = 1;
    row->AddSizer(notes, 1);
    auto* note = new Label(GetLanguageText("NoteCommandGroup"));
    note->EnableWordWrap();
    notes->Add(note, 0);
    notes->Add(new Label(GetLanguageText("CommandGroupDesc")), 1);
    commands->SetTooltip(GetLanguageText("CommandGroupCommandsTip"));
    BindControl(commands, XmlId::ButtonGroup);
    // The path starts at the game and runs through each interface to its buttons. The bracketed
    // condition keeps buttons whose type is 3, so one of type 1 is not offered.
    const TQelObjFilter commandButtons(GetEditorGame(),
                                       "\\eGame\\VGameInterfaces\\eInterfaces\\VInterfaceButtons\\eButtons(VButtonType=3)");
    commands->SetFilter(&commandButtons, 1, TQelObjRef());
}
