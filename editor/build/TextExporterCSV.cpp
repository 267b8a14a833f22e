/*
 * Writes the texts as rows of quoted fields, in UTF-8 with a byte order mark. The header goes
 * straight to the file, while rows collect in pending and are written by Flush when the buffer has
 * grown large and once more by the footer. That last flush leaves the buffer empty, so the next
 * file starts with its own header and takes over no rows.
 */
#include "editor/build/TextExporterCSV.h"

// For example, say "hi" becomes "say ""hi""". A carriage return followed by a line feed gives a
// single break.
wxString QuoteCsvField(const wxString& field) {
    wxString quoted = u"\"";
    for (char16_t c : field) {
        if (c == u'"')
            quoted += u"\"\"";
        else if (c == u'\n')
            quoted += u"<br/>";
        else if (c != u'\r')
            quoted += c;
    }
    return quoted + u"\"";
}

void TextExporterCSV::WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                                  const TQelObjRef&, bool) {
    static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    file.Write(kByteOrderMark, sizeof kByteOrderMark);
    const wxString originalName = original.GetName().ToWxString();
    const wxString translationName = translation.GetName().ToWxString();
    const int32_t originalId = original.IsEmpty() ? -1 : original.GetId().id;
    const int32_t translationId = translation.IsEmpty() ? -1 : translation.GetId().id;
    const wxString titles[] = {
        wxString::Format(u"\"Id (original language:%d, translation language:%d)\"", originalId, translationId),
        u"\"Context\"",
        u"\"Original text (" + originalName + u")\"",
        u"\"Original speech file (" + originalName + u")\"",
        u"\"Translated text (" + translationName + u")\"",
        u"\"Translated speech file (" + translationName + u")\"",
        u"\"Comments\"",
    };
    wxString line;
    for (const wxString& title : titles)
        line += (line.empty() ? wxString() : separator) + title;
    file.WriteText(line + u"\n");
}

void TextExporterCSV::WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                                const wxString& originalSpeech, const wxString& translatedText,
                                const wxString& translatedSpeech) {
    if (IsUnderDisabledActionPart(text)) return;
    if (originalText.empty() && originalSpeech.empty() && translatedSpeech.empty() && mode != TextExportMode::Empty)
        return;
    const wxString context = GetTextContext(text);
    wxString row = DecimalText(text.GetId().id) + separator;
    // A separator follows each field, the last one too, so the row ends in an empty seventh column
    // that matches the Comments title.
    for (const wxString* field : {&context, &originalText, &originalSpeech, &translatedText,
                                  &translatedSpeech})
        row += QuoteCsvField(*field) + separator;
    pending += (row + u"\n").ToUtf8();
    // The limit is 65536 bytes, tested after a whole row is added, so a row is never split between
    // two flushes.
    if (pending.size() >= 1 << 16) Flush(file);
}

void TextExporterCSV::Flush(wxFile& file) {
    file.Write(pending.data(), static_cast<uint32_t>(pending.size()));
    pending.clear();
}
