// A whole UTF-8 text file as an array of wide lines: read at once, walked or extended by
// its owner, written back with CR LF line ends. Reads network files too (through wxFile).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/wxFile.h"
#include "platform/wxString.h"

// The lines of a UTF-8 text as a TTextFile reads them: the text ends at its first zero byte,
// lines are split at LF and lose a CR before it.
std::vector<wxString> SplitTextLines(std::string_view text);

class TTextFile {
public:
    // Opens for reading and loads the lines; the name is not stored.
    bool Open(const wxString& name);
    bool Open() { return Open(name_); }
    // Stores the name and opens it for writing (created or truncated).
    bool Create(const wxString& name);
    bool Create();
    bool Exists() const;
    bool Close() { return file_.Close(); }

    uint32_t GetLineCount() const { return static_cast<uint32_t>(lines_.size()); }
    // An empty string for an index past the end.
    wxString GetLine(uint32_t index) const;
    wxString GetFirstLine();
    wxString GetNextLine();
    bool Eof() const { return currentLine_ < 0 || static_cast<size_t>(currentLine_) >= lines_.size(); }
    void AddLine(const wxString& line) { lines_.push_back(line); }

    // Writes every line, then CR LF; false when a line was not written whole.
    bool Write();

    const wxString& GetName() const { return name_; }
    void SetName(const wxString& name) { name_ = name; }

private:
    wxFile file_;
    int32_t currentLine_ = 0;
    std::vector<wxString> lines_;
    wxString name_;
};
