// DlgImportSpeechFiles: a folder of recorded speech files assigned to the texts of one language.
// The options say where the text id stands in a file's name, which name and folder the imported
// file gets (its own, a given one, or the reference language's file's) and which folder name
// of the path is replaced; a preview shows what an example file becomes. OK checks the options
// and imports behind a progress dialog, then tells the counts and stays open.
#pragma once

#include "data/model/TQelObjRef.h"
#include "editor/dialogs/SpeechFileImport.h"
#include "gui/widgets/Dialog.h"

class Button;
class CheckBox;
class ComboBox;
class Label;
class RadioButton;
class TextBox;

class DlgImportSpeechFiles : public Dialog {
public:
    DlgImportSpeechFiles();
    ~DlgImportSpeechFiles() override;

    void UpdatePreview();
    void BrowseSource();
    void BrowseTargetDirectory();
    bool OnSourceDropped(Event* event);
    void OnOk();
    // The options as the controls give them; the language ids are those of the chosen names.
    SpeechImportOptions GetOptions() const;

    TextBox* sourceBox;
    Button* sourceBrowse;
    CheckBox* searchSubfolders;
    ComboBox* targetLanguageBox;
    RadioButton* idAtBeginning;
    RadioButton* idAtEnd;
    RadioButton* keepFileName;
    RadioButton* useFileNameOf;
    ComboBox* fileNameLanguageBox;
    TextBox* prefixBox;
    TextBox* suffixBox;
    RadioButton* keepDirectory;
    RadioButton* toDirectory;
    RadioButton* useDirectoryOf;
    TextBox* targetDirectoryBox;
    Button* targetBrowse;
    ComboBox* directoryLanguageBox;
    TextBox* replaceDirectoryBox;
    TextBox* replaceWithBox;
    Label* importedExample;
    Label* existingCaption;
    Label* existingExample;
    Label* createdCaption;
    Label* createdExample;

private:
    void ShowSettingsError(const char* key, const char* title);
    void RunImport(const SpeechImportOptions& options, const wxString& folder);
    void FinishImport(const SpeechImportResult& result);

    TQelObjRef previewText;
};
