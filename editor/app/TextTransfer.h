// TextTransfer: the seam through which the main window's text entries reach the text export
// and import dialogs, the exporters, the text import and the speech-file import. The library
// that provides them installs its parts; an entry stays disabled until its parts are there.
#pragma once

#include <cstdint>
#include <functional>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class BaseContainer;
class TQuelvarineGame;

// What the export dialog is opened with. A set character presets the RTF export of that
// character's dialogs, a set dialog also selects that dialog; an empty output path leaves the
// dialog's own, and so does a translation language that names none of the game's.
struct TextExportPreset {
    TQelObjRef character;
    TQelObjRef dialog;
    wxString outputPath;
    // By name, as the last export chose it.
    wxString translationLanguage;
};

// The export dialog's answer.
struct TextExportChoice {
    // 0 PO, 1 CSV, 2 HTML, 3 RTF.
    int32_t format = 0;
    wxString outputFile;
    bool singleFile = true;
    bool filePerCharacter = false;
    bool filePerScene = false;
    // RTF only; empty for "All".
    TQelObjRef character;
    TQelObjRef dialog;
    // Indices into the game's languages.
    int32_t originalLanguage = 0;
    int32_t translationLanguage = 0;
    // 0 all, 1 without speech, 2 with speech, 3 empty.
    int32_t texts = 0;
    // The first character of the separator box's text (CSV).
    char16_t separator = u';';
};

// One export as the exporter of the format receives it: the path is native, RTF's with the
// extension "rtf".
struct TextExportJob {
    int32_t format = 0;
    wxString outputPath;
    TQelObjRef originalLanguage;
    TQelObjRef translationLanguage;
    TQelObjRef character;
    TQelObjRef dialog;
    int32_t texts = 0;
    bool singleFile = true;
    bool filePerCharacter = false;
    bool filePerScene = false;
    char16_t separator = u';';
};

// The import dialog's answer; the file is native.
struct TextImportChoice {
    wxString file;
    bool originalText = false;
    bool originalSpeechFile = false;
    bool translationText = false;
    bool translationSpeechFile = false;
};

struct TextTransfer {
    // Shows the export dialog modally on the root; answers once, whether it was confirmed.
    std::function<void(BaseContainer& root, const TextExportPreset& preset,
                       std::function<void(bool confirmed, const TextExportChoice& choice)> done)>
        showExportDialog;
    // The number of texts written, negative on failure.
    std::function<int32_t(TQuelvarineGame& game, const TextExportJob& job)> exportTexts;
    std::function<void(BaseContainer& root,
                       std::function<void(bool confirmed, const TextImportChoice& choice)> done)>
        showImportDialog;
    // The number of texts read, negative on failure.
    std::function<int32_t(TQuelvarineGame& game, const TextImportChoice& choice)> importTexts;
    // Modal, without an answer.
    std::function<void(BaseContainer& root)> showSpeechImport;

    bool CanExport() const { return showExportDialog && exportTexts; }
    bool CanImport() const { return showImportDialog && importTexts; }
};

// An empty TextTransfer uninstalls.
void InstallTextTransfer(TextTransfer transfer);
const TextTransfer& GetTextTransfer();
