// TextExporterHtml: the original-language texts as HTML pages for proofing, one table per file
// with a column that flags malformed markup, and an index page that links the pages.
#pragma once

#include "editor/build/TextExporter.h"

class TextExporterHtml : public TextExporter {
protected:
    wxString GetExtension() const override { return u"html"; }
    void WriteIndex(TQuelvarineGame& project, const wxString& path) override;
    void WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                     const TQelObjRef& character, bool isCharacterFile) override;
    void WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                   const wxString& originalSpeech, const wxString& translatedText,
                   const wxString& translatedSpeech) override;
    void WriteFooter(wxFile& file) override;

private:
    wxString GetModeTitle() const;
};

// Quotes, ampersands, "<" and ">" as entities; carriage returns dropped.
wxString EscapeHtml(const wxString& text);
// True when every pause tag and value tag of the text is well formed.
bool CheckTextTags(const wxString& text);
