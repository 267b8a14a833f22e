// DlgSelectTextFilter: which texts the texts list shows: all texts, the texts spoken through
// a chosen character (or through none, or through any), or the speaker texts; and the path
// that the choice gives the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/Dialog.h"

class ComboBox;
class RadioButton;

// The character choice's values besides character ids (which start at 0).
constexpr int32_t kTextFilterAnyCharacter = -2;
constexpr int32_t kTextFilterNoCharacter = -1;

class DlgSelectTextFilter : public Dialog {
public:
    DlgSelectTextFilter();
    ~DlgSelectTextFilter() override;

    // The character choice is enabled exactly while its option is selected.
    void Draw() override;

    void SelectOption(RadioButton* option);
    // The selected entry's value: kTextFilterAnyCharacter, kTextFilterNoCharacter or an id.
    int32_t GetCharacterValue() const;
    // The object path of the choice; empty when no option is selected.
    std::string GetFilterPath() const;

    RadioButton* GetAllOption() const { return allOption; }
    RadioButton* GetCharacterOption() const { return characterOption; }
    RadioButton* GetSpeakerOption() const { return speakerOption; }
    ComboBox* GetCharacterChoice() const { return characterChoice; }

private:
    RadioButton* allOption;
    RadioButton* characterOption;
    ComboBox* characterChoice;
    RadioButton* speakerOption;
    std::vector<int32_t> characterValues;
};
