/*
 * Writes texts as gettext entries and merges those that share both the original text and its
 * speech file. BeginExport has to see the texts before the first one is written, because it finds
 * the shared keys and collects their ids. WriteText then looks each text up under the same key:
 * the first id of a group writes the entry with the whole id list, and the others write nothing.
 * The text ids go into comments and contexts, the language ids into the comments after the header
 * entry.
 */
#include "editor/build/TextExporterPO.h"

#include <string>

#include "data/game/GameXmlIds.h"
#include "editor/build/PoEscaping.h"
#include "files/TextValue.h"

namespace {

// An empty reference gives -1, so a missing language shows up as "id:-1" in the header comments.
int32_t IdOf(const TQelObjRef& object) {
    return object.IsEmpty() ? -1 : object.GetId().id;
}

} // namespace

void TextExporterPO::BeginExport(const std::vector<TQelObjRef>& texts) {
    firstIds.clear();
    idLists.clear();
    const int32_t language = IdOf(originalLanguage);
    for (const TQelObjRef& text : texts) {
        // A switched-off text writes nothing, so it must not hold a group's entry.
        if (IsUnderDisabledActionPart(text)) continue;
        TTextList* entries = nullptr;
        text.GetTextListRef(XmlId::TextTextLanguages, entries);
        if (!entries) continue;
        for (const TextValue& entry : *entries) {
            if (entry.language != language) continue;
            // An empty original says nothing that texts could share: each such text keeps an
            // entry of its own, as do texts without an original at all.
            if (!entry.text.HasText()) break;
            const wxString key = entry.text.ToWxString() + u"#" + entry.sound.ToWxString();
            const int32_t id = text.GetId().id;
            // A key has two states: the id of its only text, then -1 once a second text brings it.
            // Texts 7, 12 and 30 with one key leave -1 here and "7,12,30" in idLists.
            auto [first, added] = firstIds.emplace(key, id);
            if (added) break;
            if (auto list = idLists.find(key); list != idLists.end())
                list->second += u"," + DecimalText(id);
            else
                idLists.emplace(key, DecimalText(first->second) + u"," + DecimalText(id));
            // Only now may the stored id go: the new list has just been started with it.
            first->second = -1;
            break;
        }
    }
}

void TextExporterPO::WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                                 const TQelObjRef&, bool) {
    // gettext takes the entry with the empty msgid as the file's header, so it comes before all
    // texts.
    file.WriteText(u"msgid \"\"\n"
                   u"msgstr \"\"\n"
                   u"\"Project-Id-Version: \\n\"\n"
                   u"\"POT-Creation-Date: \\n\"\n"
                   u"\"PO-Revision-Date: \\n\"\n"
                   u"\"Last-Translator: \\n\"\n"
                   u"\"Language-Team: \\n\"\n"
                   u"\"MIME-Version: 1.0\\n\"\n"
                   u"\"Content-Type: text/plain; charset=utf-8\\n\"\n"
                   u"\"Content-Transfer-Encoding: 8bit\\n\"\n\n\n"
                   u"# ATTENTION! do not modify the comments (lines starting with '#')\n"
                   u"# because this information is needed for the text import in the Quelvarine Editor.\n"
                   u"# IMPORTANT: use utf-8 encoding when modifying this file.\n"
                   u"# \n");
    file.WriteText(wxString::Format(u"# active language: %s, id:%d\n\n\n",
                                    PoCommentText(original.GetName().ToWxString()), IdOf(original)));
    file.WriteText(wxString::Format(u"# translation language: %s, id:%d\n\n\n",
                                    PoCommentText(translation.GetName().ToWxString()), IdOf(translation)));
}

void TextExporterPO::WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                               const wxString& originalSpeech, const wxString& translatedText,
                               const wxString& translatedSpeech) {
    if (IsUnderDisabledActionPart(text)) return;
    const bool hasSpeech = !originalSpeech.empty() || !translatedSpeech.empty();
    if (originalText.empty() && !hasSpeech && mode != TextExportMode::Empty) return;
    const int32_t id = text.GetId().id;
    // Must be joined exactly as in BeginExport; otherwise the lookup misses and each text of a
    // group writes its own entry.
    const wxString key = originalText + u"#" + originalSpeech;
    wxString ids = DecimalText(id);
    if (auto first = firstIds.find(key); first != firstIds.end() && first->second == -1) {
        const wxString& group = idLists[key];
        // The text at the head of the list writes for the group: with "7,12,30", text 7 goes on
        // and takes over the list, while 12 and 30 return here.
        if (group.substr(0, group.find(u',')) != ids) return;
        ids = group;
    }
    file.WriteText(u"#: id:" + ids + u"\n");
    // Extracted comments: a PO tool keeps them line by line, where it would merge and
    // de-duplicate the words of reference comments.
    if (hasSpeech) {
        file.WriteText(u"#. original speech file:" + PoCommentText(originalSpeech) + u"\n");
        file.WriteText(u"#. translated speech file:" + PoCommentText(translatedSpeech) + u"\n");
    }
    // Every line of the file ends in a line feed alone, the context's too.
    file.WriteText(wxString::Format(u"msgctxt \"id:%d, %s\"\n", id, EscapePoString(GetTextContext(text))));
    file.WriteText(u"msgid \"" + EscapePoString(originalText) + u"\"\n");
    file.WriteText(u"msgstr \"" + EscapePoString(translatedText) + u"\"\n\n");
}
