// TextExporter: the texts of a game written for translators, one original and one translation
// language side by side. The driver gathers the texts, splits them into one file, one file per
// scene or one file per character, and hands each text's two language entries to its format.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxFile.h"
#include "platform/wxString.h"

class TQuelvarineGame;

// The positions of the export dialog's mode box.
enum class TextExportMode : int32_t { All = 0, WithoutSpeech = 1, WithSpeech = 2, Empty = 3 };

class TextExporter {
public:
    virtual ~TextExporter() = default;

    // The number of texts handed to ExportText over all files; a text in two files counts
    // twice. Files that could not be created are logged and listed in GetFailedFiles.
    int32_t Export(TQuelvarineGame& project, const wxString& path, const TQelObjRef& originalLanguage,
                   const TQelObjRef& translationLanguage, bool singleFile, bool filePerScene,
                   TextExportMode mode, char16_t separator);
    // The file of a character: base name + "_character_" + name, or "_current_character" for
    // the project's empty object or an empty handle; the format's extension.
    wxString GetCharacterFileName(const TQelObjRef& character, const wxString& path) const;
    const std::vector<wxString>& GetFailedFiles() const { return failedFiles; }

protected:
    virtual wxString GetExtension() const = 0;
    virtual void BeginExport(const std::vector<TQelObjRef>& texts) { (void)texts; }
    virtual void WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                             const TQelObjRef& character, bool isCharacterFile) = 0;
    virtual void WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                           const wxString& originalSpeech, const wxString& translatedText,
                           const wxString& translatedSpeech) = 0;
    virtual void WriteFooter(wxFile& file) = 0;
    virtual void WriteIndex(TQuelvarineGame& project, const wxString& path) {
        (void)project;
        (void)path;
    }

    // An index or page that could not be created, for the export's report.
    void RecordFailedFile(const wxString& path) { failedFiles.push_back(path); }

    TQelObjRef originalLanguage;
    TQelObjRef translationLanguage;
    bool singleFile = true;
    bool filePerScene = false;
    TextExportMode mode = TextExportMode::All;
    wxString separator = u";";

private:
    struct FileJob {
        wxString path;
        TQelObjRef character;
        bool isCharacterFile = false;
        bool reportFailure = true;
        std::vector<TQelObjRef> texts;
    };
    void ExportText(wxFile& file, const TQelObjRef& text);
    int32_t WriteFile(const FileJob& job);

    std::vector<wxString> failedFiles;
};

// The action-part commands that the text exports tell apart.
namespace TextCommand {
constexpr int32_t ShowText = 23;
constexpr int32_t ShowTextXy = 71;
constexpr int32_t CallExitAction = 148;
constexpr int32_t ShowObjectText = 155;
} // namespace TextCommand

wxString DecimalText(int32_t value);
// The names of the text's ancestors from the outermost, joined by ": "; a linked action part
// replaces what was gathered by the name of the object it links.
wxString GetTextContext(const TQelObjRef& text);
// True when the text's parent is an action part that is switched off.
bool IsUnderDisabledActionPart(const TQelObjRef& text);
// A name as part of a file name: path separators and the characters a file name cannot hold
// become '_', so that every file of an export stays in the output folder.
wxString FileNamePart(const wxString& name);
