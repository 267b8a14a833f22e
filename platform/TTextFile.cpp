// TTextFile: loading lines split at LF and writing them with CR LF.
#include "platform/TTextFile.h"

#include <string>

// Loads a file whole, splits it into wide lines and writes them back from memory. A walk starts
// with GetFirstLine, which resets the position that Open leaves untouched, and continues with
// GetNextLine until Eof.
std::vector<wxString> SplitTextLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        size_t stop = end;
        // Only one CR directly before the line end goes: "a\r\nb" gives "a" and "b".
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(Utf8ToWxString(std::string(text.substr(start, stop - start))));
        start = end + 1;
    }
    return lines;
}

bool TTextFile::Open(const wxString& name) {
    if (!file_.OpenMode(name, 1)) return false;
    lines_.clear();
    const int64_t length = file_.Length();
    // An empty file succeeds with no lines; a length that is negative or beyond Read's 32-bit
    // count fails, with the old lines already gone.
    if (length <= 0 || length > UINT32_MAX) return length == 0;

    std::string block(static_cast<size_t>(length), '\0');
    block.resize(file_.Read(block.data(), static_cast<uint32_t>(length)));
    lines_ = SplitTextLines(block);
    return true;
}

bool TTextFile::Create(const wxString& name) {
    name_ = name;
    return Create();
}

bool TTextFile::Create() {
    return file_.OpenMode(name_, 2);
}

bool TTextFile::Exists() const {
    return FileExists(name_);
}

wxString TTextFile::GetLine(uint32_t index) const {
    return index < lines_.size() ? lines_[index] : wxString();
}

wxString TTextFile::GetFirstLine() {
    currentLine_ = 0;
    return GetLine(0);
}

wxString TTextFile::GetNextLine() {
    if (!Eof()) ++currentLine_;
    return Eof() ? wxString() : lines_[currentLine_];
}

bool TTextFile::Write() {
    bool whole = true;
    // The call stands before "&& whole", so later lines are still written after a failure. The 2
    // counts CR LF.
    for (const wxString& line : lines_)
        whole = file_.WriteLine(line) == line.ToUtf8().size() + 2 && whole;
    return whole;
}
