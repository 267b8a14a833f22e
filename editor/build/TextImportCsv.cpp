// The CSV reader of the text import: the header row fixes the quote character, the delimiter,
// the columns and the two languages; every later row writes one text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/build/TextImport.h"
#include "editor/build/TextImportEdits.h"
#include "editor/build/TextImportLines.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

// The cells of one line by column; a cell that a delimiter ended at once holds no text.
std::vector<std::optional<wxString>> SplitCsvLine(const wxString& line, char16_t quote, char16_t delimiter) {
    // Walks the line once, and each branch leaves i on the first character of the next cell. The
    // line a;;b gives a, a cell without text, and b. A delimiter at the very end adds no further
    // cell, so a row can have fewer cells than the header and callers must check the index.
    std::vector<std::optional<wxString>> cells;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        if (line[i] == delimiter) {
            cells.emplace_back();
            ++i;
        } else if (line[i] == quote) {
            // With ; as delimiter, \"a;b\";c has its closing quote at index 4, so the cell is a;b
            // and reading goes on at index 6 with c.
            const size_t start = ++i;
            for (;;) {
                if (i >= n) {
                    // A quote that is never closed takes the rest of the line, delimiters
                    // included, as one cell.
                    cells.emplace_back(line.substr(start));
                    break;
                }
                if (line[i] == quote) {
                    // A doubled quote does not end the cell. Both characters stay in it, because
                    // UnquoteCsvField folds them later; folding here as well would turn four
                    // quotes into one instead of two.
                    if (i + 1 < n && line[i + 1] == quote) {
                        i += 2;
                        continue;
                    }
                    cells.emplace_back(line.substr(start, i - start));
                    i += 2; // the closing quote and the character after it
                    break;
                }
                ++i;
            }
        } else {
            // In a cell that does not begin with the quote character, quotes are ordinary text and
            // only the delimiter ends it.
            const size_t start = i;
            while (i < n && line[i] != delimiter)
                ++i;
            cells.emplace_back(line.substr(start, i - start));
            // Steps over the delimiter; at the end of the line it moves i past n, which ends the
            // loop just as well.
            ++i;
        }
    }
    return cells;
}

// The digits after the marker and any blanks; -1 without the marker or without digits, which
// would otherwise read as language 0 and write a translation over the originals. A number past
// the id range (a stranger's file can hold any) stops at its top, an id no language has.
int32_t LanguageIdAfter(const wxString& cell, const wxString& marker) {
    const int at = cell.Find(marker);
    if (at < 0) return -1;
    size_t i = size_t(at) + marker.size();
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t')) ++i;
    if (i == cell.size() || cell[i] < u'0' || cell[i] > u'9') return -1;
    int64_t value = 0;
    // The limit is applied after each digit, so value * 10 stays far inside 64 bits however long
    // the number is: 99999999999 ends as 2147483647.
    for (; i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (cell[i] - u'0'), INT32_MAX);
    return static_cast<int32_t>(value);
}

// Positions in the list that SplitCsvLine returns; -1 marks a column that the header does not
// have.
struct Columns {
    int id = -1, originalText = -1, originalSpeech = -1, translatedText = -1, translatedSpeech = -1;
};

} // namespace

int32_t ImportTextsCsv(TextImportEdits& edits, const wxString& path, const TextImportOptions& options) {
    TextImportLines file;
    if (!file.Open(path)) return -1;
    wxString header;
    if (!file.Next(header)) return -1;
    // Empty quoted cells and stray byte order marks are taken out before the first character is
    // looked at, as that character decides the quoting. The test for an empty header comes after
    // this, so a header made of nothing else is refused too.
    if (!header.empty()) {
        header.Replace(u"''", u"", true);
        header.Replace(u"\"\"", u"", true);
        header.Replace(u"\uFEFF", u"", true);
    }
    if (header.empty()) {
        LogPrintf(LOG_ERROR, u"Import file '%s' contains invalid header row (no characters)", ToShownPath(path));
        return -1;
    }
    // These two hold when the header starts without a quote. Otherwise both are read from the
    // header, and the rows must use the same pair.
    char16_t quote = u'"';
    char16_t delimiter = u';';
    if (header[0] == u'\'' || header[0] == u'"') {
        quote = header[0];
        bool found = false;
        // Looks for the quote that closes the first cell; the character after it is the delimiter.
        // A header that starts \"Id ...\",\"Original text\" therefore gives a comma. The bound i +
        // 1 keeps that character inside the string, so a header with a single quoted cell finds
        // none.
        for (size_t i = 1; i + 1 < header.size(); ++i) {
            if (header[i] != quote) continue;
            if (header[i + 1] == quote) {
                ++i;
                continue;
            }
            delimiter = header[i + 1];
            found = true;
            break;
        }
        if (!found) {
            LogPrintf(LOG_ERROR,
                      u"Import file '%s' contains no field delimiter (there should be at least 2 columns in the "
                      u"import file)",
                      ToShownPath(path));
            return -1;
        }
    }
    Columns columns;
    int32_t originalId = -1, translationId = -1;
    const auto headerCells = SplitCsvLine(header, quote, delimiter);
    for (size_t column = 0; column < headerCells.size(); ++column) {
        if (!headerCells[column]) continue;
        const wxString& cell = *headerCells[column];
        const int index = static_cast<int>(column);
        // Columns are known by how their heading begins, so their order is free, and headings that
        // match nothing are ignored. The Id heading also carries both language ids: \"original
        // language: 1\" in it sets originalId to 1.
        if (cell.StartsWith(u"Id")) {
            columns.id = index;
            originalId = LanguageIdAfter(cell, u"original language:");
            translationId = LanguageIdAfter(cell, u"translation language:");
        } else if (cell.StartsWith(u"Original text")) {
            columns.originalText = index;
        } else if (cell.StartsWith(u"Original speech file")) {
            columns.originalSpeech = index;
        } else if (cell.StartsWith(u"Translated text")) {
            columns.translatedText = index;
        } else if (cell.StartsWith(u"Translated speech file")) {
            columns.translatedSpeech = index;
        }
    }
    // Both ids start at -1, so this also catches a header without any Id column.
    if (originalId == -1 || translationId == -1) {
        LogPrintf(LOG_ERROR,
                  u"There is no Id column which contains the original language and the translation language id.");
        return -1;
    }
    TQuelvarine& project = edits.GetProject();
    TQelObjRef original, translation;
    project.GetObject(TObjectId(originalId, TableId::Languages), original);
    project.GetObject(TObjectId(translationId, TableId::Languages), translation);

    // An option counts only when its column exists. Without this test cellText would give an empty
    // string for the missing column, and that would overwrite the text in every row.
    const bool setOriginalText = options.originalText && columns.originalText >= 0;
    const bool setOriginalSpeech = options.originalSpeechFile && columns.originalSpeech >= 0;
    const bool setTranslatedText = options.translatedText && columns.translatedText >= 0;
    const bool setTranslatedSpeech = options.translatedSpeechFile && columns.translatedSpeech >= 0;
    // Entries are never written for a language that the game does not have.
    for (const auto& [used, language, id] : {std::tuple{setOriginalText || setOriginalSpeech, original, originalId},
                                             std::tuple{setTranslatedText || setTranslatedSpeech, translation,
                                                        translationId}})
        if (used && language.IsEmpty()) {
            LogPrintf(LOG_ERROR, u"Could not find language with id %d in this game.", id);
            return -1;
        }

    int32_t result = 0;
    for (wxString line; file.Next(line);) {
        // Blank lines are passed over but still counted by the reader, so the line numbers in
        // messages match the file.
        if (line.empty()) continue;
        const auto cells = SplitCsvLine(line, quote, delimiter);
        const auto cellText = [&](int column) {
            // A missing column, a row that is too short and a cell without text all come out as an
            // empty string, and an empty string is written like any other value.
            return column >= 0 && size_t(column) < cells.size() && cells[column] ? UnquoteCsvField(*cells[column], quote)
                                                                                 : wxString();
        };
        // Stays -1 when the row has no id cell; ApplyImportedText then logs the line and writes
        // nothing.
        int32_t rowId = -1;
        if (columns.id >= 0 && size_t(columns.id) < cells.size() && cells[columns.id]) {
            int value = 0;
            cells[columns.id]->ToInt(value, 10);
            rowId = value;
        }
        const int32_t lineNumber = file.LineNumber();
        bool applied = false;
        // Original and translation go to the same text id under different languages, so one row
        // can change two entries of one list.
        if (setOriginalText || setOriginalSpeech) {
            ApplyImportedText(edits, rowId, cellText(columns.originalText), cellText(columns.originalSpeech),
                              setOriginalText, setOriginalSpeech, original, lineNumber);
            applied = true;
        }
        if (setTranslatedText || setTranslatedSpeech) {
            ApplyImportedText(edits, rowId, cellText(columns.translatedText), cellText(columns.translatedSpeech),
                              setTranslatedText, setTranslatedSpeech, translation, lineNumber);
            applied = true;
        }
        // A row counts once, even when both languages were written from it.
        if (applied) ++result;
    }
    // Next returns false both at the end of the file and on a refusal, and only Refused tells them
    // apart. Returning -1 keeps the rows already read from being committed.
    return file.Refused() ? -1 : result;
}
