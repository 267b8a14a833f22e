// TextExporterPO: the texts as a gettext PO file: the original text as msgid, the translation
// as msgstr, and comments with the text ids and speech files that the import needs. Texts with
// the same original text and speech file share one entry that lists all their ids.
#pragma once

#include <unordered_map>

#include "editor/build/TextExporter.h"

class TextExporterPO : public TextExporter {
protected:
    wxString GetExtension() const override { return u"po"; }
    void BeginExport(const std::vector<TQelObjRef>& texts) override;
    void WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                     const TQelObjRef& character, bool isCharacterFile) override;
    void WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                   const wxString& originalSpeech, const wxString& translatedText,
                   const wxString& translatedSpeech) override;
    void WriteFooter(wxFile&) override {}

private:
    // Key: original text + "#" + original speech file. The first id, or -1 once the key is
    // shared; the shared keys' ids joined by ",".
    std::unordered_map<wxString, int32_t> firstIds;
    std::unordered_map<wxString, wxString> idLists;
};
