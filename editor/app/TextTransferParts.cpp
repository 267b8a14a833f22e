/*
 * Connects the text dialogs, exporters and importers to the callables of TextTransfer. The two
 * choice dialogs copy their controls into a plain struct and hand it to the caller's callback, so
 * the caller needs no dialog type. The caller then passes a job or choice to the export or import
 * function, which picks the worker and returns a count. A negative count means failure.
 */
#include "editor/app/TextTransferParts.h"

#include <memory>

#include "editor/app/TextTransfer.h"
#include "editor/build/TextExporterCSV.h"
#include "editor/build/TextExporterHtml.h"
#include "editor/build/TextExporterPO.h"
#include "editor/build/TextExporterRtf.h"
#include "editor/build/TextImport.h"
#include "editor/dialogs/DlgExportTexts.h"
#include "editor/dialogs/DlgImportSpeechFiles.h"
#include "editor/dialogs/DlgImportTexts.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/TextBox.h"

namespace {

// Presets go in before the dialog is shown. The callback keeps its own copy of done but only a
// pointer to the dialog, whose controls it reads when the dialog ends.
void ShowExportDialog(BaseContainer& root, const TextExportPreset& preset,
                      std::function<void(bool, const TextExportChoice&)> done) {
    auto* dialog = new DlgExportTexts;
    // A preset dialog counts only together with its character.
    if (preset.character.IsSet()) dialog->Preset(preset.character, preset.dialog);
    if (!preset.outputPath.empty()) dialog->SetOutputFile(preset.outputPath.ToUtf8());
    if (!preset.translationLanguage.empty()) dialog->SelectTranslationLanguage(preset.translationLanguage.ToUtf8());
    dialog->ShowModal(&root, [dialog, done](int32_t result) {
        // The choice is filled after a cancel too; only result 1 is reported as confirmed.
        TextExportChoice choice;
        choice.format = dialog->GetFormat();
        choice.outputFile = Utf8ToWxString(dialog->GetOutputFile());
        choice.singleFile = dialog->IsSingleFile();
        choice.filePerCharacter = dialog->IsFilePerCharacter();
        choice.filePerScene = dialog->IsFilePerScene();
        choice.character = dialog->GetCharacter();
        choice.dialog = dialog->GetDialog();
        choice.originalLanguage = dialog->GetOriginalLanguage();
        choice.translationLanguage = dialog->GetTranslationLanguage();
        choice.texts = dialog->GetMode();
        choice.separator = dialog->GetSeparator();
        done(result == 1, choice);
    });
}

// A file that could not be created makes the whole export a failure for its report.
int32_t TextTransferPartsExportTexts(TQuelvarineGame& game, const TextExportJob& job) {
    // A plain cast, so the numbers of texts must stay equal to the values of TextExportMode.
    const auto mode = static_cast<TextExportMode>(job.texts);
    // RTF goes its own way: its Export takes a character, a dialog and a file per character, but
    // no translation language or separator.
    if (job.format == 3) {
        TextExporterRtf exporter;
        const int32_t count = exporter.Export(game, job.outputPath, job.originalLanguage, job.character, job.dialog,
                                              mode, job.filePerCharacter, job.filePerScene);
        return exporter.GetFailedFiles().empty() ? count : -1;
    }
    std::unique_ptr<TextExporter> exporter;
    // 0 is PO and 1 is CSV; whatever else arrives here becomes HTML.
    if (job.format == 0)
        exporter = std::make_unique<TextExporterPO>();
    else if (job.format == 1)
        exporter = std::make_unique<TextExporterCSV>();
    else
        exporter = std::make_unique<TextExporterHtml>();
    const int32_t count = exporter->Export(game, job.outputPath, job.originalLanguage, job.translationLanguage,
                                           job.singleFile, job.filePerScene, mode, job.separator);
    // One failed file turns the result into -1, even if other files and their texts were written.
    return exporter->GetFailedFiles().empty() ? count : -1;
}

void ShowImportDialog(BaseContainer& root, std::function<void(bool, const TextImportChoice&)> done) {
    auto* dialog = new DlgImportTexts;
    dialog->ShowModal(&root, [dialog, done](int32_t result) {
        TextImportChoice choice;
        choice.file = Utf8ToWxString(dialog->fileBox->GetText());
        choice.originalText = dialog->originalText->IsChecked();
        choice.originalSpeechFile = dialog->originalSpeechFile->IsChecked();
        choice.translationText = dialog->translatedText->IsChecked();
        choice.translationSpeechFile = dialog->translatedSpeechFile->IsChecked();
        done(result == 1, choice);
    });
}

int32_t ImportChosenTexts(TQuelvarineGame& game, const TextImportChoice& choice) {
    // The four flags are matched by position, so their order must follow the fields of the options
    // that ImportTexts takes.
    return ImportTexts(game, choice.file,
                       {choice.originalText, choice.originalSpeechFile, choice.translationText,
                        choice.translationSpeechFile});
}

// The dialog does its work itself and has no answer.
void ShowSpeechImport(BaseContainer& root) {
    (new DlgImportSpeechFiles)->ShowModal(&root, nullptr);
}

} // namespace

void InstallTextTransferParts() {
    // Works on a copy and installs it in one go.
    TextTransfer transfer = GetTextTransfer();
    transfer.showExportDialog = ShowExportDialog;
    transfer.exportTexts = TextTransferPartsExportTexts;
    transfer.showImportDialog = ShowImportDialog;
    transfer.importTexts = ImportChosenTexts;
    transfer.showSpeechImport = ShowSpeechImport;
    InstallTextTransfer(std::move(transfer));
}
