// DlgExportTexts: the setup of a text export: format, output file, split, the RTF character
// and dialog, the two languages, which texts and the CSV separator. It asks before files that
// the export would write are overwritten.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/Dialog.h"

class Button;
class ComboBox;
class Label;
class RadioButton;
class TextBox;

class DlgExportTexts : public Dialog {
public:
    DlgExportTexts();
    ~DlgExportTexts() override;

    // RTF, file per character and that character; a dialog is selected too when given.
    void Preset(const TQelObjRef& character, const TQelObjRef& dialog);
    // Shown as the system writes paths, whichever separators the stored path has, with the
    // chosen format's extension when it has one.
    void SetOutputFile(const std::string& path);
    // The game's language of the name, when there is one.
    void SelectTranslationLanguage(const std::string& name);

    void OnFormatChanged(int32_t position);
    void OnBrowse();
    void OnOK();
    void OnCharacterChanged(int32_t position);

    // 0 PO, 1 CSV, 2 HTML, 3 RTF.
    int32_t GetFormat() const;
    std::string GetOutputFile() const;
    bool IsSingleFile() const;
    bool IsFilePerCharacter() const;
    bool IsFilePerScene() const;
    int32_t GetOriginalLanguage() const;
    int32_t GetTranslationLanguage() const;
    int32_t GetMode() const;
    char16_t GetSeparator() const;
    TQelObjRef GetCharacter() const;
    TQelObjRef GetDialog() const;
    // True when a file that the export writes exists already: the output file, for HTML the
    // index beside it, and the narrator, objects, character and scene files of the split.
    bool WouldOverwrite(const wxString& path) const;

    ComboBox* formatBox;
    Label* outputLabel;
    TextBox* outputBox;
    Button* browseButton;
    RadioButton* singleFile;
    RadioButton* filePerCharacter;
    RadioButton* filePerScene;
    ComboBox* originalLanguageBox;
    ComboBox* translationLanguageBox;
    ComboBox* modeBox;
    Label* characterDialogLabel;
    ComboBox* characterBox;
    ComboBox* dialogBox;
    ComboBox* separatorBox;

private:
    void ShowError(const char* key);
};
