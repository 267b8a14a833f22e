/*
 * Chooses the reader by file extension and holds the write path that both readers share. A reader
 * passes each row or entry to ApplyImportedText, which changes only the lists kept in the
 * TextImportEdits. The project is touched by Commit alone, after the reader has finished with a
 * result of zero or more.
 */
#include "editor/build/TextImport.h"
#include <algorithm>

#include "data/game/TQuelvarineGame.h"
#include "editor/build/TextImportEdits.h"
#include "files/TextValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

int32_t ImportTexts(TQuelvarineGame& project, const wxString& path, const TextImportOptions& options) {
    const wxString extension = ExtractExtension(path);
    TextImportEdits edits(project);
    int32_t result;
    // A PO file carries only translations, so the two options for the original language have no
    // effect here.
    if (extension.CompareNoCase(u"po") == 0) {
        result = ImportTextsPo(edits, path, options.translatedText, options.translatedSpeechFile);
    } else if (extension.CompareNoCase(u"csv") == 0) {
        result = ImportTextsCsv(edits, path, options);
    } else {
        LogPrintf(LOG_ERROR, u"Invalid file extension. '%s' is not supported for text import.", extension);
        return -1;
    }
    // On -1 the collected lists are simply dropped with edits, so a file refused halfway leaves
    // the project as it was.
    if (result >= 0) edits.Commit();
    return result;
}

void ApplyImportedText(TextImportEdits& edits, int32_t textId, const wxString& text, const wxString& speechFile,
                       bool setText, bool setSpeechFile, const TQelObjRef& language, int32_t line) {
    if (textId == -1) {
        LogPrintf(LOG_WARNING, u"Invalid id for message \"%s\" (line %d).", text, line);
        return;
    }
    // A text named twice in one file gets the same list again, so the later row builds on the
    // earlier one.
    TTextList* list = edits.GetList(textId);
    if (!list) return;
    const int32_t languageId = language.IsEmpty() ? -1 : language.GetId().id;
    TextValue* entry = nullptr;
    for (TextValue& each : *list)
        if (each.language == languageId) {
            entry = &each;
            break;
        }
    if (!entry) {
        list->push_back(TextValue{});
        // Taken after the push_back, since adding an element may move the others.
        entry = &list->back();
        entry->language = languageId;
    }
    // The stored texts end at a zero; one inside an imported value is dropped, not the rest.
    const auto stored = [](wxString value) {
        value.erase(std::remove(value.begin(), value.end(), u'\0'), value.end());
        return TUtf8String(value);
    };
    if (setText) entry->text = stored(text);
    if (setSpeechFile) entry->sound = stored(speechFile);
}

wxString UnquoteCsvField(const wxString& field, char16_t quote) {
    wxString plain;
    plain.reserve(field.size());
    // With the quote \" the field a\"\"b becomes a\"b, and three quotes in a row become two: the
    // first pair folds, the third has no partner.
    for (size_t i = 0; i < field.size(); ++i) {
        plain += field[i];
        // Only the second of a pair goes: a lone quote (a translator's, in a cell that was never
        // quoted or never closed) keeps the character after it.
        if (field[i] == quote && i + 1 < field.size() && field[i + 1] == quote) ++i;
    }
    return plain;
}
