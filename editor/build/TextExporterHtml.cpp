/*
 * Writes the texts as HTML tables that show the original language only, plus an index page that
 * links to the text pages. WriteIndex opens and closes a file of its own, while WriteHeader,
 * WriteText and WriteFooter add their parts to a file that the base class has opened. WriteHeader
 * leaves the table and the body open for the rows, and WriteFooter closes them. A row also carries
 * a remark when CheckTextTags finds a malformed tag in the original text.
 */
#include "editor/build/TextExporterHtml.h"

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

wxString PageText(const char* key) {
    return Utf8ToWxString(GetLanguageText(key));
}

// Leaves the body open, so the caller has to see that it is closed. The style is needed only on
// text pages, whose last column uses the attention class.
void WritePageHead(wxFile& file, bool textPage) {
    file.WriteText(u"<html>\n"
                   u"<!-- File created with Quelvarine (https://quelvarine.example/) -->\n"
                   u"<head>\n"
                   u"<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\n");
    if (textPage) file.WriteText(u"<style type=\"text/css\"><!-- td.attention { color:red; } --></style>\n");
    file.WriteText(u"</head>\n<body>\n");
}

// Escapes the target but not the label, so a label made from a project name has to be escaped by
// the caller, as WriteIndex does for character names.
void WriteIndexLink(wxFile& file, const wxString& target, const wxString& label) {
    file.WriteText(u"<tr><td valign=top>\n<a href=\"" + EscapeHtml(target) + u"\">" + label + u"</a>\n</td></tr>\n");
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// The double quote is escaped too, because the result is also used inside the href attribute.
// Ampersands are handled in the same single pass, so the entities written here are not escaped
// again.
wxString EscapeHtml(const wxString& text) {
    wxString escaped;
    for (char16_t c : text) {
        if (c == u'"')
            escaped += u"&quot;";
        else if (c == u'&')
            escaped += u"&amp;";
        else if (c == u'<')
            escaped += u"&lt;";
        else if (c == u'>')
            escaped += u"&gt;";
        else if (c != u'\r')
            escaped += c;
    }
    return escaped;
}

// Checks just the tags that start with p or v and lets others pass. After p it accepts nothing, a,
// t, or digits alone or followed by s or ms, so p500ms in angle brackets is fine and p5x is not.
// After v it wants = or s= and a closing bracket somewhere behind. A bracket opened as the last
// character fails as well.
bool CheckTextTags(const wxString& text) {
    const size_t n = text.size();
    // Reading past the end gives 0, which matches none of the expected characters, so the
    // look-ahead needs no length checks.
    const auto at = [&](size_t i) { return i < n ? text[i] : char16_t(0); };
    for (size_t i = text.find(u'<'); i != wxString::npos; i = text.find(u'<', i + 1)) {
        if (i + 1 == n) return false;
        if (at(i + 1) == u'p') {
            size_t j = i + 2;
            if (at(j) == u'>') {
                i = j;
            } else if ((at(j) == u'a' || at(j) == u't') && at(j + 1) == u'>') {
                i = j + 1;
            } else if (IsDigit(at(j))) {
                while (IsDigit(at(j)))
                    ++j;
                if (at(j) == u'>')
                    i = j;
                else if (at(j) == u's' && at(j + 1) == u'>')
                    i = j + 1;
                else if (at(j) == u'm' && at(j + 1) == u's' && at(j + 2) == u'>')
                    i = j + 2;
                else
                    return false;
            } else {
                return false;
            }
        } else if (at(i + 1) == u'v') {
            if (!(at(i + 2) == u'=' || (at(i + 2) == u's' && at(i + 3) == u'='))) return false;
            const size_t close = text.find(u'>', i);
            if (close == wxString::npos) return false;
            i = close;
        }
    }
    return true;
}

wxString TextExporterHtml::GetModeTitle() const {
    switch (mode) {
    case TextExportMode::WithoutSpeech: return PageText("ExportTextsExportWithoutSpeech");
    case TextExportMode::WithSpeech: return PageText("ExportTextsExportWithSpeech");
    default: return PageText("ExportTextsExportAll");
    }
}

void TextExporterHtml::WriteIndex(TQuelvarineGame& project, const wxString& path) {
    wxString indexPath = ToNativePath(path);
    SetFileBaseName(indexPath, u"index");
    SetFileExtension(indexPath, u"html");
    wxFile file;
    if (!file.Open(indexPath, u"wb")) {
        LogPrintf(LOG_ERROR, u"Could not write to file %s", ToShownPath(indexPath));
        RecordFailedFile(indexPath);
        return;
    }
    WritePageHead(file, false);
    file.WriteText(u"<h2>" + GetModeTitle() + u"</h2>\n<hr>\n"
                   u"<table style=\"font-family:'Arial';font-size:smaller\">\n");
    // The link holds the bare file name, so it works as long as the pages stay in one folder.
    WriteIndexLink(file, ExtractFileName(path), PageText("ExportTextsGeneralTexts"));
    if (!singleFile && !filePerScene) {
        std::vector<TQelObjRef> characters;
        project.GetObjects(TableId::Characters, characters, true);
        if (!characters.empty()) {
            WriteIndexLink(file, ExtractFileName(GetCharacterFileName(TQelObjRef(), path)),
                           PageText("ExportTextsCurrentCharacter"));
            for (const TQelObjRef& character : characters)
                WriteIndexLink(file, ExtractFileName(GetCharacterFileName(character, path)),
                               EscapeHtml(character.GetName().ToWxString()));
        }
    }
    file.WriteText(u"</table></body></html>\n");
    if (!file.Close()) RecordFailedFile(indexPath);
}

void TextExporterHtml::WriteHeader(wxFile& file, const TQelObjRef&, const TQelObjRef&, const TQelObjRef& character,
                                   bool isCharacterFile) {
    WritePageHead(file, true);
    wxString title = u"<h2>" + GetModeTitle();
    if (isCharacterFile) {
        if (character.IsEmpty())
            title += u" - " + PageText("ExportTextsCurrentCharacter");
        else
            title += u" - &quot;" + EscapeHtml(character.GetName().ToWxString()) + u"&quot;";
    }
    file.WriteText(title + u"</h2>\n<hr>\n<table style=\"font-family:'Arial';font-size:smaller\">\n<tr>\n");
    for (const char* key :
         {"ExportTextsHeaderId", "ExportTextsHeaderText", "ExportTextsHeaderSpeechFile", "ExportTextsHeaderComment"})
        file.WriteText(u"<th>\n" + PageText(key) + u"</th>\n");
    file.WriteText(u"</tr>\n");
}

void TextExporterHtml::WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                                 const wxString& originalSpeech, const wxString&, const wxString&) {
    if (IsUnderDisabledActionPart(text)) return;
    // In mode Empty a text with neither words nor speech still gets its row.
    if (originalText.empty() && originalSpeech.empty() && mode != TextExportMode::Empty) return;
    file.WriteText(u"<tr style=\"border-bottom-style:solid;border-bottom-width:1px\" valign=top>\n");
    // The texts are passed as arguments and not joined into the format, so a percent sign in them
    // is not read as a placeholder.
    file.WriteText(wxString::Format(u"<td>%d</td>\n<td>%s</td>\n<td>%s</td>\n", text.GetId().id,
                                    EscapeHtml(originalText), EscapeHtml(originalSpeech)));
    file.WriteText(u"<td class=\"attention\">\n");
    // The check takes the unescaped text, as EscapeHtml would already have turned the angle
    // brackets into entities.
    if (!CheckTextTags(originalText)) file.WriteText(PageText("ExportTextsTagProblem"));
    file.WriteText(u"</td>\n</tr>\n");
}

void TextExporterHtml::WriteFooter(wxFile& file) {
    file.WriteText(u"</table></body></html>\n");
}
