/*
 * Places the list of interfaces on the left and a column with two notes on the right, and binds
 * the list to the character's field.
 */
#include "editor/properties/EditorCharacterInterfaces.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelLinksCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"

namespace {
// Wrapping lets a long translation break over several lines.
Label* Note(const char* key) {
    auto* label = new Label(GetLanguageText(key));
    label->EnableWordWrap();
    return label;
}
} // namespace

EditorCharacterInterfaces::EditorCharacterInterfaces() {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(interfaces = new QelLinksCtrl, 0);
    auto* notes = new AlignSizer;
    notes->vertical = 1;
    row->AddSizer(notes, 1);
    notes->Add(Note("NoteCharacterInterfacesTip"), 0);
    notes->Add(Note("CharacterInterfacesDesc"), 1);
    interfaces->SetTooltip(GetLanguageText("CharacterInterfacesTip"));
    BindControl(interfaces, XmlId::CharacterInterfaces);
    const TQelObjFilter allInterfaces(GetEditorGame(), "\\eInterfaces");
    // The filter decides which rows are offered, the bound field which are ticked, so another
    // character changes the ticks and not the rows.
    interfaces->SetFilter(&allInterfaces, 1, TQelObjRef());
}
