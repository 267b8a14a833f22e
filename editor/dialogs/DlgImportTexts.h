// DlgImportTexts: the choice of a translation file and of what to take from it; the
// original-language options apply only to CSV files, which carry both languages.
#pragma once

#include <string>

#include "gui/widgets/Dialog.h"

class CheckBox;
class StaticBox;
class TextBox;

class DlgImportTexts : public Dialog {
public:
    DlgImportTexts();
    ~DlgImportTexts() override;

    void OnBrowse();
    void OnOK();
    // Shows the path as the system writes it and enables the original-language choices for a
    // CSV file.
    void SetImportFile(const std::string& path);

    TextBox* fileBox;
    StaticBox* originalBox;
    CheckBox* originalText;
    CheckBox* originalSpeechFile;
    StaticBox* translationBox;
    CheckBox* translatedText;
    CheckBox* translatedSpeechFile;

private:
    void ShowError(const char* key);
};
