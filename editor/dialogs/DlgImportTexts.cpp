/*
 * Collects a file path and up to four choices and closes with 1 once they make a usable import, or
 * with 0 on Cancel. It imports nothing itself: the caller reads the path and the check boxes from
 * the widgets. A chosen file passes through SetImportFile, whose extension test switches the
 * original-language group, and OnOK then relies on that group's enabled state to decide which
 * ticks count.
 */
#include "editor/dialogs/DlgImportTexts.h"

#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/StaticBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"

namespace {

// A titled box with two check boxes side by side.
StaticBox* ChoiceBox(AlignSizer& column, const char* title, CheckBox* first, CheckBox* second) {
    auto* box = new StaticBox(GetLanguageText(title));
    column.Add(box);
    auto* row = new AlignSizer;
    box->SetSizer(row);
    row->Add(first);
    row->Add(second);
    return box;
}

} // namespace

DlgImportTexts::DlgImportTexts()
    : Dialog(GetLanguageText("ImportTextsTitle")), fileBox(new TextBox),
      originalText(new CheckBox(GetLanguageText("ImportText"))),
      originalSpeechFile(new CheckBox(GetLanguageText("ImportSpeechFile"))),
      translatedText(new CheckBox(GetLanguageText("ImportText"))),
      translatedSpeechFile(new CheckBox(GetLanguageText("ImportSpeechFile"))) {
    SetAutoHeight();
    fileBox->SetSingleLine();
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* fileRow = new AlignSizer;
    column->AddSizer(fileRow);
    fileRow->Add(MakePageLabel("ImportFile"));
    fileRow->Add(fileBox);
    auto* browse = new Button("...");
    browse->SetTooltip(GetLanguageText("BrowsePath"));
    browse->clickCallbacks.push_back([this] { OnBrowse(); });
    fileRow->Add(browse);
    originalBox = ChoiceBox(*column, "ImportOriginalLanguage", originalText, originalSpeechFile);
    translationBox = ChoiceBox(*column, "ImportTranslationLanguage", translatedText, translatedSpeechFile);
    // No file is named yet, so this group starts off; SetImportFile turns it on for a CSV file.
    // The translation group is never disabled here.
    for (Component* off : {static_cast<Component*>(originalBox), static_cast<Component*>(originalText),
                           static_cast<Component*>(originalSpeechFile)})
        off->SetEnabled(false);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { OnOK(); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);
}

DlgImportTexts::~DlgImportTexts() = default;

void DlgImportTexts::SetImportFile(const std::string& path) {
    // The path is first brought to native form so that the extension test works on one spelling,
    // whichever separators came in.
    const wxString native = ToNativePath(Utf8ToWxString(path));
    fileBox->SetText(ToOsPath(native));
    // Case is ignored, so "texts.CSV" enables the group as "texts.csv" does; choosing another type
    // afterwards disables it again.
    const bool csv = ExtractExtension(native).CompareNoCase(u"csv") == 0;
    for (Component* box : {static_cast<Component*>(originalBox), static_cast<Component*>(originalText),
                           static_cast<Component*>(originalSpeechFile)})
        box->SetEnabled(csv);
}

void DlgImportTexts::OnBrowse() {
    FileDialogSpec spec;
    spec.title = GetLanguageText("ImportTextsSelectFile");
    spec.filter = GetLanguageText("ImportTextsSelectFileWildcard");
    // A cancelled file dialog leaves the path and the enabled group as they were.
    if (ShowFileDialog(spec)) SetImportFile(FromOsPath(spec.path).ToUtf8());
}

void DlgImportTexts::ShowError(const char* key) {
    (new MessageDialog(GetLanguageText(key), GetLanguageText("ImportTextsSettingsError"), false))
        ->ShowModalDefaultSize(GetRoot(), nullptr);
}

void DlgImportTexts::OnOK() {
    if (fileBox->IsEmpty()) {
        ShowError("ImportTextsFileEmpty");
        fileBox->SetFocus();
        return;
    }
    // Disabling the group does not clear its ticks, so they count only while it is enabled. With a
    // tick left from an earlier CSV file and another type chosen now, this is false and a
    // translation choice is needed.
    const bool original = originalBox->IsEnabled() && (originalText->IsChecked() || originalSpeechFile->IsChecked());
    if (original || translatedText->IsChecked() || translatedSpeechFile->IsChecked())
        Close(1);
    else
        ShowError("ImportTextsNoSelection");
}
