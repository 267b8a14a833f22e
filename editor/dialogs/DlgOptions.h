// The options dialog: five tab pages of editor preferences (interface language, display,
// settings, colours, player), the language switched at once, every value stored on OK.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/dialogs/EditorOptionValues.h"
#include "gui/widgets/Dialog.h"

class CheckBox;
class ColorPicker;
class Label;
class ListBox;
class RadioButton;
class Spinner;
class StringVecDataProvider;

class DlgOptions : public Dialog {
public:
    DlgOptions();
    ~DlgOptions() override;

    void FillLanguageList();
    // Loads the selected row's language now; OK stores it.
    void SetLanguage();
    // Writes every value to the settings store.
    void Apply();
    // The values the controls show.
    EditorOptionValues ControlValues() const;

private:
    Component* BuildLanguagePage();
    Component* BuildDisplayPage();
    Component* BuildSettingsPage();
    Component* BuildColoursPage();
    Component* BuildPlayerPage();
    void ShowValues(const EditorOptionValues& values);

    wxString chosenLanguageFile;
    std::vector<wxString> languageFiles;
    ListBox* languageList = nullptr;
    StringVecDataProvider* languageRows = nullptr;
    Label* activeLanguage = nullptr;
    CheckBox* autoZoomPaintBox = nullptr;
    CheckBox* showActionPartSelector = nullptr;
    CheckBox* showSelectionLabel = nullptr;
    CheckBox* showVolumesInPercent = nullptr;
    RadioButton* zoomStepDouble = nullptr;
    RadioButton* zoomStepBy = nullptr;
    Spinner* zoomStep = nullptr;
    Spinner* scrollStep = nullptr;
    Spinner* directionStep = nullptr;
    CheckBox* autoSetObjectCenter = nullptr;
    CheckBox* autoCreateTextActionPart = nullptr;
    CheckBox* showPathAsToolTip = nullptr;
    CheckBox* askDelete = nullptr;
    CheckBox* activateDebug = nullptr;
    CheckBox* overrideDpi = nullptr;
    Spinner* scale = nullptr;
    Spinner* defaultPause = nullptr;
    // Indexed by EditorOptionColour.
    std::array<ColorPicker*, 5> colours{};
    // The stored colours and what the swatches read back for them: the swatches keep hue,
    // saturation and value, so an untouched swatch must not change the stored digits.
    std::array<uint32_t, 5> shownColours{};
    std::array<uint32_t, 5> swatchColours{};
    CheckBox* playerFullscreen = nullptr;
    CheckBox* playerNoSound = nullptr;
    CheckBox* playerNoVideos = nullptr;
    // Error, Warning, Info.
    std::array<RadioButton*, 3> logLevels{};
};
