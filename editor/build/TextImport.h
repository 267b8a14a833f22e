// TextImport: a translation file written by the text export (CSV or PO), usually edited by
// translators, read back into the project's texts. All changes of one import form one step of
// the undo history; an import that changed anything marks the project modified and tells the
// views.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TQuelvarine;
class TQuelvarineGame;
class TextImportEdits;

struct TextImportOptions {
    bool originalText = false;
    bool originalSpeechFile = false;
    bool translatedText = false;
    bool translatedSpeechFile = false;
};

// By the path's extension ("csv" or "po", any case): the number of rows or entries applied;
// -1 when the file was refused, and then nothing was written.
int32_t ImportTexts(TQuelvarineGame& project, const wxString& path, const TextImportOptions& options);
int32_t ImportTextsCsv(TextImportEdits& edits, const wxString& path, const TextImportOptions& options);
int32_t ImportTextsPo(TextImportEdits& edits, const wxString& path, bool translatedText, bool translatedSpeechFile);
// The text's entry for the language gets the text, the speech file or both; a missing entry is
// added. Id -1 is logged with the line; an id that names no text writes nothing.
void ApplyImportedText(TextImportEdits& edits, int32_t textId, const wxString& text, const wxString& speechFile,
                       bool setText, bool setSpeechFile, const TQelObjRef& language, int32_t line);
// Each doubled quote character becomes one; a lone one stays with what follows it.
wxString UnquoteCsvField(const wxString& field, char16_t quote);
