// SpeechFileImport: a folder of recorded speech files assigned to the texts of one language:
// each file's name carries its text's id as digits at its start or end; the file is copied to
// the path the options build (or left where it is) and that path stored in the text's entry for
// the language. The work of the speech-import dialog, apart from its controls.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TQuelvarine;

struct SpeechImportOptions {
    enum Directory : int32_t { KeepDirectory = 0, ToDirectory = 1, UseDirectoryOf = 2 };

    bool idAtBeginning = false;
    bool searchSubfolders = false;
    // The file keeps its own name, or takes the base name of the reference language's file.
    bool useFileNameOf = false;
    int32_t directory = KeepDirectory;
    wxString targetDirectory; // ToDirectory's folder
    wxString prefix, suffix;  // around the base name
    // A folder name of the target path and what it becomes; nothing when the name is empty.
    wxString replaceDirectory, replaceWith;
    int32_t referenceLanguage = 0;
    int32_t targetLanguage = 0;
    wxString referenceLanguageName; // for the log lines
};

struct SpeechImportResult {
    int32_t imported = 0;
    int32_t failed = 0;
    // The source lies outside the project folder while files are to stay where they are.
    bool refusedSource = false;
    std::vector<TQelObjRef> changedTexts;
};

// The id of a speech file's name; false for another extension (mp3, ogg, opus, wav, aac and m4a
// are taken, in any case) or when no digits stand at the chosen end.
bool SpeechFileId(const wxString& fileName, bool idAtBeginning, int32_t& id);
// Where an imported file goes: the scanned folder, the target folder or the reference file's
// folder, with the folder name replaced; its own name or the reference's base name with its own
// extension; prefix and suffix around the base name. Native, '\' between folders.
wxString SpeechTargetPath(const SpeechImportOptions& options, const wxString& scannedFolder, const wxString& fileName,
                          const wxString& referencePath);
// Imports the folder (relative to the working folder, the project's) and, when asked, its
// subfolders; failures are logged and counted, never stop the import. Runs on a worker thread:
// it tells no view.
SpeechImportResult ImportSpeechFiles(TQuelvarine& project, const SpeechImportOptions& options, wxString folder);
// On the main thread after an import that changed texts: the project is marked modified and the
// views told of each changed text.
void AnnounceSpeechImport(TQuelvarine& project, const SpeechImportResult& result);
