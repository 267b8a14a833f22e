/*
 * Offers three exclusive options for the texts list and turns the selected one into an object
 * path. The radio buttons don't exclude each other by themselves: each one's callback goes to
 * SelectOption, which sets all three. The character option also reads the combo box, whose entries
 * are matched by position with characterValues. The opener asks GetFilterPath for the result;
 * closing the dialog only reports OK or Cancel.
 */
#include "editor/dialogs/DlgSelectTextFilter.h"

#include "data/game/TQuelvarineGame.h"
#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/RadioButton.h"

DlgSelectTextFilter::DlgSelectTextFilter()
    : Dialog(""), allOption(new RadioButton(GetLanguageText("SelectTextFilterAll"))),
      characterOption(new RadioButton(GetLanguageText("SelectTextFilterCharacter"))),
      characterChoice(new ComboBox), speakerOption(new RadioButton(GetLanguageText("SelectTextFilterSpeakerText"))) {
    SetTitle(GetLanguageText("SelectTextFilterTitle"));
    SetScaledRect({0, 0, 420, 220});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(allOption);
    auto* characterRow = new AlignSizer;
    column->AddSizer(characterRow);
    characterRow->Add(characterOption);
    characterRow->Add(characterChoice);
    characterChoice->SetEnabled(false);
    column->Add(speakerOption);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    // All options start unselected, so GetFilterPath returns an empty string until one is
    // selected.
    for (RadioButton* option : {allOption, characterOption, speakerOption}) {
        option->SetSelected(false);
        // Only switching on is handled. SelectOption switches the other options off, and those
        // calls must not start another round.
        option->callbacks.push_back([this, option](bool on) {
            if (on) SelectOption(option);
        });
    }

    // Every Append is paired with a push_back, because GetCharacterValue uses the entry's index on
    // characterValues. The two fixed entries come first, so the first character is entry 2.
    characterChoice->Append(GetLanguageText("All"));
    characterValues.push_back(kTextFilterAnyCharacter);
    characterChoice->Append(GetLanguageText("EmptyCharacterLink"));
    characterValues.push_back(kTextFilterNoCharacter);
    std::vector<TQelObjRef> characters;
    // Without a project the choice holds just the two fixed entries.
    if (const TQuelvarine* project = GetEditorGame()) project->GetObjects(TableId::Characters, characters, true);
    for (const TQelObjRef& character : characters) {
        characterChoice->Append(character.GetName().ToStdString());
        characterValues.push_back(character.GetId().id);
    }
    characterChoice->SetSelection(0);
}

DlgSelectTextFilter::~DlgSelectTextFilter() = default;

void DlgSelectTextFilter::Draw() {
    // Set again at every drawing, so the combo box follows the option even when its state was
    // changed without SelectOption.
    characterChoice->SetEnabled(characterOption->IsSelected());
    Dialog::Draw();
}

void DlgSelectTextFilter::SelectOption(RadioButton* option) {
    for (RadioButton* other : {allOption, characterOption, speakerOption})
        other->SetSelected(other == option);
    characterChoice->SetEnabled(characterOption->IsSelected());
}

int32_t DlgSelectTextFilter::GetCharacterValue() const {
    const int32_t entry = characterChoice->GetSelection();
    // With no valid entry the choice counts as any character, which is the widest of its filters.
    if (entry < 0 || size_t(entry) >= characterValues.size()) return kTextFilterAnyCharacter;
    return characterValues[size_t(entry)];
}

// Builds the path from a common start and end with the action part condition between them. For the
// character with id 7 the condition is VActionPartAltLink=(eCharacters,7)&VActionPartCommand=23,
// placed inside the parentheses after eActionParts. "Any character" drops the link condition, and
// "no character" asks for an empty link.
std::string DlgSelectTextFilter::GetFilterPath() const {
    const std::string spoken = "\\eTexts\\..VActionPartLink\\eActionParts(";
    const std::string back = ")\\VActionPartLink\\eTexts";
    if (allOption->IsSelected()) return "\\eTexts";
    if (characterOption->IsSelected()) {
        const int32_t value = GetCharacterValue();
        if (value == kTextFilterAnyCharacter) return spoken + "VActionPartCommand=23" + back;
        if (value == kTextFilterNoCharacter) return spoken + "VActionPartAltLink=empty&VActionPartCommand=23" + back;
        return spoken + "VActionPartAltLink=(eCharacters," + std::to_string(value) + ")&VActionPartCommand=23" + back;
    }
    if (speakerOption->IsSelected()) return spoken + "VActionPartCommand=71" + back;
    return std::string();
}
