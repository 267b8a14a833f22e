// TextExporterCSV: the texts as a table for spreadsheets: a header line, then one row per text
// with its id, its context and the two languages' texts and speech files.
#pragma once

#include <string>

#include "editor/build/TextExporter.h"

class TextExporterCSV : public TextExporter {
protected:
    wxString GetExtension() const override { return u"csv"; }
    void WriteHeader(wxFile& file, const TQelObjRef& original, const TQelObjRef& translation,
                     const TQelObjRef& character, bool isCharacterFile) override;
    void WriteText(wxFile& file, const TQelObjRef& text, const wxString& originalText,
                   const wxString& originalSpeech, const wxString& translatedText,
                   const wxString& translatedSpeech) override;
    void WriteFooter(wxFile& file) override { Flush(file); }

private:
    void Flush(wxFile& file);
    // Rows not yet written: the file gets them in large pieces, not one call per text.
    std::string pending;
};

// Between double quotes, quotes doubled, line feeds as "<br/>", carriage returns dropped.
wxString QuoteCsvField(const wxString& field);
