// The main window's text entries: the game's texts exported for translators and read back,
// and the speech-file import. The dialogs and the work are the text transfer's; the window
// presets the export, remembers its last output path and reports the outcome.
#include <string>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TextTransfer.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"

namespace {

// The two table numbers are compared with the table of an object's id to tell what the export was
// started on.
constexpr int32_t kCharacterTable = 0;
constexpr int32_t kMainFrameTextsDialogTable = 11;
// Also the highest format number OnExportTextsConfirmed accepts, so a format added above it needs
// that range test changed.
constexpr int32_t kRtf = 3;
constexpr int32_t kCsv = 1;
constexpr char16_t kLastOutputPath[] = u"Settings/ExportTextsLastOutputPath";
constexpr char16_t kLastTranslationLanguage[] = u"Settings/ExportTextsLastTranslationLanguage";

// The "%d" of a count text replaced; the rest is never read as a format.
std::string FillCount(const std::string& text, int32_t count) {
    std::string filled = text;
    const std::string number = std::to_string(count);
    // The search goes on behind the inserted digits. With "Exported %d texts" and 12, the mark at
    // position 9 is replaced and the next search starts at 11, giving "Exported 12 texts".
    for (size_t at = filled.find("%d"); at != std::string::npos; at = filled.find("%d", at + number.size()))
        filled.replace(at, 2, number);
    return filled;
}

// Turns a dialog's list index into the game's language object. An index outside the list gives an
// empty reference: with two languages, 0 and 1 are found, while -1 and 2 are not.
TQelObjRef LanguageAt(const TQuelvarineGame& game, int32_t index) {
    std::vector<TQelObjRef> languages;
    game.GetGameObject().GetLinks(XmlId::GameLanguages, 0, languages);
    return index >= 0 && size_t(index) < languages.size() ? languages[size_t(index)] : TQelObjRef();
}

} // namespace

// The message is shown as passed, already translated and filled in; only the title is a text key.
// ShowMessage, in contrast, looks up both.
void TMainFrame::ShowTextReport(const std::string& message, const char* title) {
    (new MessageDialog(message, GetLanguageText(title), false))->ShowModalDefaultSize(GetRoot(), nullptr);
}

// Presets the dialog from the object the export was called on. An empty object gets table -1,
// which matches neither case, so character and dialog stay unset.
void TMainFrame::ExportTexts(const TQelObjRef& object) {
    const TextTransfer& transfer = GetTextTransfer();
    if (!transfer.CanExport()) return;
    TextExportPreset preset;
    const int32_t table = object.IsEmpty() ? -1 : object.GetId().table;
    if (table == kCharacterTable) {
        preset.character = object;
    } else if (table == kMainFrameTextsDialogTable) {
        // A dialog is preset together with its parent as the character, since the export takes a
        // dialog only along with a character.
        preset.character = object.GetParent();
        preset.dialog = object;
    }
    wxString last;
    // The remembered path is offered only while its folder still exists; the file itself need not.
    if (TIniFile* settings = GetEditorSettings(); settings && settings->Read(kLastOutputPath, last) &&
                                                  !last.empty() && DirectoryOfPathExists(ToNativePath(last)))
        preset.outputPath = last;
    if (TIniFile* settings = GetEditorSettings()) settings->Read(kLastTranslationLanguage, preset.translationLanguage);
    transfer.showExportDialog(*GetRoot(), preset, [this](bool confirmed, const TextExportChoice& choice) {
        OnExportTextsConfirmed(confirmed, choice);
    });
}

void TMainFrame::OnExportTextsConfirmed(bool confirmed, const TextExportChoice& choice) {
    if (!confirmed) return;
    // Stored before the export runs, so the path is remembered even when the export then fails.
    if (TIniFile* settings = GetEditorSettings()) settings->Write(kLastOutputPath, choice.outputFile);
    TQuelvarineGame* game = GetEditorGame();
    const TextTransfer& transfer = GetTextTransfer();
    // Negative means an error, anything else is the count for the report. It stays 0 when the
    // export is not run.
    int32_t result = 0;
    if (game && transfer.exportTexts && choice.format >= 0 && choice.format <= kRtf) {
        TextExportJob job;
        job.format = choice.format;
        job.outputPath = ToNativePath(choice.outputFile);
        job.originalLanguage = LanguageAt(*game, choice.originalLanguage);
        job.texts = choice.texts;
        job.filePerCharacter = choice.filePerCharacter;
        job.filePerScene = choice.filePerScene;
        // RTF takes a character and perhaps one of its dialogs, and gets its extension forced. The
        // other formats take a translation language, the single-file choice and a separator
        // instead.
        if (choice.format == kRtf) {
            SetFileExtension(job.outputPath, u"rtf");
            job.character = choice.character;
            if (!job.character.IsEmpty()) job.dialog = choice.dialog;
        } else {
            job.translationLanguage = LanguageAt(*game, choice.translationLanguage);
            // An index that matched no language leaves the remembered one untouched.
            if (TIniFile* settings = GetEditorSettings(); settings && job.translationLanguage.IsSet())
                settings->Write(kLastTranslationLanguage, job.translationLanguage.GetName().ToWxString());
            job.singleFile = choice.singleFile;
            job.separator = choice.separator;
        }
        result = transfer.exportTexts(*game, job);
    }
    std::string report;
    if (result < 0) {
        report = GetLanguageText("ExportTextsFinishedWithError");
    } else {
        report = FillCount(GetLanguageText("ExportTextsFinished%d"), result);
        // The CSV hint is added only to a successful report.
        if (choice.format == kCsv) report += "\n\n" + GetLanguageText("ExportTextsCSVWarning");
    }
    ShowTextReport(report, "ExportTextsTitle");
}

void TMainFrame::ImportTexts() {
    const TextTransfer& transfer = GetTextTransfer();
    if (!transfer.CanImport()) return;
    transfer.showImportDialog(*GetRoot(), [this](bool confirmed, const TextImportChoice& choice) {
        OnImportTextsConfirmed(confirmed, choice);
    });
}

// Without confirmation, game or import function it ends silently; a report appears only after an
// import was tried.
void TMainFrame::OnImportTextsConfirmed(bool confirmed, const TextImportChoice& choice) {
    TQuelvarineGame* game = GetEditorGame();
    const TextTransfer& transfer = GetTextTransfer();
    if (!confirmed || !game || !transfer.importTexts) return;
    // The choice is const, so a copy is adjusted. The extension is compared without regard to
    // case: "texts.CSV" keeps both original-language flags, "texts.po" loses them.
    TextImportChoice import = choice;
    import.file = ToNativePath(choice.file);
    // A PO file carries no original-language columns.
    if (ExtractExtension(import.file).CompareNoCase(u"csv") != 0)
        import.originalText = import.originalSpeechFile = false;
    const int32_t result = transfer.importTexts(*game, import);
    ShowTextReport(result < 0 ? GetLanguageText("ImportTextsFinishedWithError")
                              : FillCount(GetLanguageText("ImportTextsFinished%d"), result),
                   "ImportTextsTitle");
}

// Unlike the text import, nothing is reported from here; the window only passes its root to the
// dialog.
void TMainFrame::ImportSpeechFiles() {
    if (const TextTransfer& transfer = GetTextTransfer(); transfer.showSpeechImport)
        transfer.showSpeechImport(*GetRoot());
}
