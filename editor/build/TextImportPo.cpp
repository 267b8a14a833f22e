// The PO reader of the text import: the translation language from its header comment, then each
// entry's msgstr written to the texts that its id comment lists.
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/build/PoEscaping.h"
#include "editor/build/TextImport.h"
#include "editor/build/TextImportEdits.h"
#include "editor/build/TextImportLines.h"
#include "platform/MessageLog.h"
#include "platform/TStringTokenizer.h"

namespace {

wxString Trimmed(wxString text) {
    text.Trim();
    return text;
}

// The text between the quotes of a quoted string, unescaped; false when it is not quoted.
bool ReadQuoted(const wxString& text, wxString& out) {
    const wxString trimmed = Trimmed(text);
    // The length test comes first: a lone quote is both front and back, and size() - 2 would wrap
    // around.
    if (trimmed.size() < 2 || trimmed.front() != u'"' || trimmed.back() != u'"') return false;
    out = UnescapePoString(trimmed.substr(1, trimmed.size() - 2));
    return true;
}

int32_t TextImportPoToInt(const wxString& text) {
    int value = 0;
    text.ToInt(value, 10);
    return value;
}

wxString After(const wxString& line, const wxString& marker) {
    // The marker must occur in the line, because the result of Find is not tested here; callers
    // check with Contains beforehand.
    return line.Substring(line.Find(marker) + static_cast<int>(marker.size()), -1);
}

} // namespace

// Works as a small state machine over the lines. Comments collect the ids and speech file of the
// coming entry, msgstr opens its message, quoted lines extend it, and the first line that is not
// quoted closes and applies it. Nothing is applied before the translation language is known.
int32_t ImportTextsPo(TextImportEdits& edits, const wxString& path, bool translatedText, bool translatedSpeechFile) {
    TextImportLines file;
    if (!file.Open(path)) return -1;
    TQuelvarine& project = edits.GetProject();
    bool languageFound = false;
    TQelObjRef language;
    std::vector<int32_t> ids;
    wxString idComment, speechFile, message;
    bool hasSpeech = false, inMessage = false;
    int32_t result = 0;

    // Writes one translation to each text that shares it. The ids are cleared, so an entry without
    // its own id comment cannot write to the texts of the one before. The old speechFile stays,
    // but hasSpeech keeps it from being used again.
    const auto applyEntry = [&](int32_t lineNumber) {
        for (int32_t id : ids)
            ApplyImportedText(edits, id, message, speechFile, translatedText, translatedSpeechFile && hasSpeech,
                              language, lineNumber);
        ids.clear();
        inMessage = hasSpeech = false;
        ++result;
    };

    for (wxString line; file.Next(line);) {
        const int32_t lineNumber = file.LineNumber();
        if (inMessage) {
            wxString piece;
            if (ReadQuoted(line, piece)) {
                message += piece;
                // The reader limits single lines only; this limits a message put together from
                // many. After the refusal the next call of Next ends the loop.
                if (message.size() * 2 > kMaxImportLineBytes) file.Refuse(u"a translation is longer than 16 MB");
                continue;
            }
            // The closing line belongs to what follows, so it is not skipped but handled by the
            // tests below.
            applyEntry(lineNumber);
        }
        if (line.empty()) continue;
        if (line[0] == u'#') {
            if (!languageFound) {
                if (!line.Contains(u"translation language:")) continue;
                languageFound = true;
                // For \"translation language: French, id: 2\" the name is cut at the comma and the
                // id read after its own marker gives 2.
                wxString name = After(line, u"translation language:");
                if (const int comma = name.Find(u","); comma >= 0) name = name.Substring(0, comma);
                name.Trim();
                if (!line.Contains(u"id:")) {
                    LogPrintf(LOG_ERROR, u"There is no id for translation language in line %d.", lineNumber);
                    return -1;
                }
                const int32_t languageId = TextImportPoToInt(Trimmed(After(line, u"id:")));
                std::vector<TQelObjRef> languages;
                project.GetObjects(TableId::Languages, languages, false);
                for (const TQelObjRef& each : languages)
                    if (each.GetId().id == languageId) {
                        language = each;
                        break;
                    }
                // Stops before anything is applied, as each entry needs this language.
                if (language.IsEmpty()) {
                    LogPrintf(LOG_ERROR, u"Could not find translation language '%s' with id %d in this game.", name,
                              languageId);
                    return -1;
                }
                // The id decides which language is meant; a different name, as after a renaming,
                // is only worth a warning.
                if (TUtf8String(name) != language.GetName())
                    LogPrintf(LOG_WARNING, u"Language name of translation language changed from '%s' to '%s'.", name,
                              language.GetName().ToWxString());
            } else if (line.Contains(u"id:")) {
                // \"id: 12,40\" gives the ids 12 and 40. They replace those of an earlier entry
                // that was never applied.
                idComment = Trimmed(After(line, u"id:"));
                ids.clear();
                for (TStringTokenizer pieces(idComment, u','); pieces.HasMoreTokens();)
                    ids.push_back(TextImportPoToInt(pieces.GetNextToken()));
            } else if (line.Contains(u"translated speech file:")) {
                speechFile = Trimmed(After(line, u"translated speech file:"));
                // Set even when no name follows the marker, so an empty speech file is imported as
                // empty, while an entry without this comment leaves the stored one alone.
                hasSpeech = true;
            }
            continue;
        }
        if (line.StartsWith(u"msgstr ")) {
            // PO files usually open with an entry whose msgstr holds data about the file. It is
            // passed over here, and as inMessage stays false, its quoted lines are ignored too.
            if (!languageFound) {
                if (lineNumber >= 11)
                    LogPrintf(LOG_WARNING, u"Found msgstr in line %d before translation language.", lineNumber);
                continue;
            }
            // Seven is the length of \"msgstr \" with its blank. An empty string in quotes is
            // valid and starts a message that the next lines fill.
            inMessage = ReadQuoted(line.Substring(7, -1), message);
            if (!inMessage) {
                message.clear();
                LogPrintf(LOG_WARNING, u"Invalid translated message for text id: %s (line %d).", idComment, lineNumber);
            }
        }
    }
    // Comes before the last entry is applied, as a refused file must not add to the result.
    if (file.Refused()) return -1;
    // A file can end within a message, with no line after it to close it; the number given is the
    // one that line would have had.
    if (inMessage) applyEntry(file.LineNumber() + 1);
    return result;
}
