// TextImportLines: a translation file read one line at a time, so that an import holds one line
// of it, not the file. UTF-8, with or without its byte order mark, and UTF-16 of either byte
// order after its mark (what an editor saves as "Unicode") read alike. A zero byte where text
// should be, or a line longer than kMaxImportLineBytes, refuses the file with a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wxFile.h"
#include "platform/wxString.h"

// Longer than any text a game shows; a longer line is no translation.
inline constexpr size_t kMaxImportLineBytes = 16u << 20;

class TextImportLines {
public:
    // False, with "Failed to open file %s" logged, when the file cannot be read.
    bool Open(const wxString& path);
    // The next line without its line end (LF, or CR LF); false at the end of the file, and when
    // the file was refused.
    bool Next(wxString& line);
    // Counted from 1: the line Next gave last.
    int32_t LineNumber() const { return lineNumber; }
    bool Refused() const { return refused; }
    // Refuses the file for a reason the reader found in its lines, logged with the line number.
    void Refuse(const char16_t* reason);

private:
    enum class Encoding { Utf8, Utf16Little, Utf16Big };
    bool Fill();
    bool TakeUtf8Line(wxString& line);
    bool TakeUtf16Line(wxString& line);

    wxFile file;
    wxString path;
    Encoding encoding = Encoding::Utf8;
    std::string pending; // read, not yet given out
    size_t start = 0;    // of the next line in pending
    bool atEnd = false;
    bool refused = false;
    int32_t lineNumber = 0;
};
