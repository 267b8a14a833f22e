// TIniFile: parsing and typing the lines, the typed queries and the save with backup.
#include "platform/TIniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/TTextFile.h"

namespace {

// Replaces each pair of backslashes by one, pairs taken left to right without overlap.
wxString CollapseBackslashPairs(const wxString& text) {
    wxString out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // The second of a pair is skipped and cannot start another pair: three backslashes become
        // two, and four also become two.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'\\') ++i;
    }
    return out;
}

// So that the text reads back as it stands; a leading backslash gets one more in front
// so that the value keeps the two of a network path.
wxString EscapeText(const wxString& text) {
    // Two passes bring a run of up to four backslashes down to one, so text that already arrives
    // doubled is not doubled again below.
    const wxString collapsed = CollapseBackslashPairs(CollapseBackslashPairs(text));
    wxString out;
    for (char16_t c : collapsed) {
        if (c == u'\\') out.push_back(u'\\');
        // A line break would end the entry and start another one when read back.
        out.push_back(c == u'\r' || c == u'\n' ? u' ' : c);
    }
    // A value \\server\share is collapsed to \server\share, doubled to \\server\\share and gets
    // one more in front. On reading, the three leading backslashes collapse to two and the inner
    // pair to one, which gives the value back.
    if (!out.empty() && out[0] == u'\\') out.insert(out.begin(), u'\\');
    return out;
}

// Digits and dots only, not starting with '0' followed by anything but '.'.
bool IsNumberText(const wxString& value) {
    if (value.empty()) return false;
    // Text such as 007 stays text and keeps its zeros, while 0 and 0.5 pass as numbers.
    if (value.size() > 1 && value[0] == u'0' && value[1] != u'.') return false;
    return std::all_of(value.begin(), value.end(),
                       [](char16_t c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

// The in-memory reader's own digit loop: integers wrap to INT32_MIN beyond the 32-bit range.
void ParseNumberOwn(const std::string& text, TIniFileEntry& entry) {
    const size_t dot = text.find('.');
    double integer = 0;
    // Without a dot, find gives npos and min picks the whole length. The sum is a double, so a
    // long row of digits cannot overflow an integer here.
    for (size_t i = 0; i < std::min(dot, text.size()); ++i)
        integer = integer * 10 + (text[i] - '0');
    if (dot == std::string::npos) {
        entry.type = TIniFileEntry::Int;
        // The range is tested before the cast, because casting a double outside the int32_t range
        // is undefined. 2147483647 is kept, 2147483648 gives INT32_MIN.
        entry.intValue = integer > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::min()
                                                                       : static_cast<int32_t>(integer);
        return;
    }
    double fraction = 0, scale = 1;
    // For 12.34 the loop ends with fraction 34 and scale 100, so the result is 12 + 0.34. A second
    // dot ends the number: 1.2.3 gives 1.2.
    for (size_t i = dot + 1; i < text.size() && text[i] != '.'; ++i) {
        fraction = fraction * 10 + (text[i] - '0');
        scale *= 10;
    }
    entry.type = TIniFileEntry::Float;
    entry.floatValue = integer + fraction / scale;
}

// The file reader's standard conversions; an integer beyond 32 bits stays text.
bool ParseNumberStandard(const std::string& text, TIniFileEntry& entry) {
    if (text.find('.') == std::string::npos) {
        // strtoll saturates at the largest long long, so even a longer row of digits fails the
        // range test below. There is no lower test because IsNumberText lets no sign through.
        const long long value = std::strtoll(text.c_str(), nullptr, 10);
        if (value > std::numeric_limits<int32_t>::max()) return false;
        entry.type = TIniFileEntry::Int;
        entry.intValue = static_cast<int32_t>(value);
        return true;
    }
    entry.type = TIniFileEntry::Float;
    entry.floatValue = std::strtod(text.c_str(), nullptr); // stops at a second '.'; "." gives 0
    return true;
}

void TypeValue(TIniFileEntry& entry, const wxString& value, bool textOnly, bool ownNumberParsing) {
    if (!textOnly) {
        // This test comes before the number test, so 0 and 1 become Bool and never Int. That is
        // why ReadInt also accepts Bool entries.
        if (value == u"0" || value == u"1") {
            entry.type = TIniFileEntry::Bool;
            entry.boolValue = value == u"1";
            return;
        }
        if (IsNumberText(value)) {
            const std::string digits = value.ToUtf8();
            if (ownNumberParsing) {
                ParseNumberOwn(digits, entry);
                return;
            }
            if (ParseNumberStandard(digits, entry)) return;
        }
    }
    entry.type = TIniFileEntry::String;
    // Reached by plain text, by anything under textOnly and by integers that ParseNumberStandard
    // refused.
    entry.text = CollapseBackslashPairs(value);
}

wxString ValueText(const TIniFileEntry& entry, bool forFile) {
    switch (entry.type) {
    case TIniFileEntry::Bool:
        return entry.boolValue ? u"1" : u"0";
    case TIniFileEntry::Int:
        return wxString::Format(u"%d", entry.intValue);
    case TIniFileEntry::Float:
        // The two forms differ: 0.5 goes to the file as 0.5, but Read returns it as 0.500000.
        return wxString::Format(forFile ? u"%g" : u"%f", entry.floatValue);
    default:
        return forFile ? EscapeText(entry.text) : entry.text;
    }
}

} // namespace

TIniFile::TIniFile(const wxString& path, bool textOnly) : fileName_(path) {
    // A program that died while it saved may have left only the new or the previous file.
    RecoverReplacedFile(path);
    TTextFile file;
    // fileName_ is already set, so a set that starts empty still saves to this path on its first
    // write.
    if (!file.Open(path)) return;
    wxString section;
    for (uint32_t i = 0; i < file.GetLineCount(); ++i)
        AddLine(file.GetLine(i), section, textOnly, false);
}

TIniFile::TIniFile(const char* text, size_t length, bool textOnly) {
    if (!text) return;
    std::string image(text, length);
    // A carriage return left at the end of a line would hide the closing bracket of a header from
    // AddLine and become part of values.
    std::erase(image, '\r');
    std::vector<wxString> lines;
    SplitStringToWx(lines, image.c_str(), '\n');
    wxString section;
    for (const wxString& line : lines)
        AddLine(line, section, textOnly, true);
}

void TIniFile::AddLine(const wxString& line, wxString& section, bool textOnly, bool ownNumberParsing) {
    // The header test comes before the search for '=', so [a=b] opens a section. The size test
    // keeps [] from opening one with an empty name.
    if (line.size() >= 3 && line.front() == u'[' && line.back() == u']') {
        section = line.substr(1, line.size() - 2);
        return;
    }
    const size_t equals = line.find(u'=');
    // Comments and other lines without '=' are not kept, so the next Save drops them from the
    // file.
    if (equals == wxString::npos) return;
    TIniFileEntry entry;
    // The first '=' splits the line, so a=b=c has the name a and the value b=c. Nothing is
    // trimmed: spaces around '=' become part of the name and the value.
    const wxString name = line.substr(0, equals);
    // Under [Video], the line width=640 gets the key Video/width.
    entry.key = section.empty() ? name : section + u'/' + name;
    TypeValue(entry, line.substr(equals + 1), textOnly, ownNumberParsing);
    entries_.push_back(std::move(entry));
}

const TIniFileEntry* TIniFile::Find(const wxString& key) const {
    for (const TIniFileEntry& entry : entries_)
        if (entry.key == key) return &entry;
    return nullptr;
}

bool TIniFile::Read(const wxString& key, wxString& out, const char16_t* fallback) const {
    if (const TIniFileEntry* entry = Find(key)) {
        out = ValueText(*entry, false);
        return true;
    }
    if (fallback) out = fallback;
    return false;
}

bool TIniFile::ReadInt(const wxString& key, int32_t& out) const {
    // Find is not used here, since it stops at the first entry of the key, and a text entry there
    // would hide a later Int. When nothing fits, out is left untouched.
    for (const TIniFileEntry& entry : entries_) {
        if (entry.key != key) continue;
        if (entry.type == TIniFileEntry::Int)
            out = entry.intValue;
        else if (entry.type == TIniFileEntry::Bool)
            out = entry.boolValue ? 1 : 0;
        else
            continue;
        return true;
    }
    return false;
}

bool TIniFile::ReadFloat(const wxString& key, double& out) const {
    for (const TIniFileEntry& entry : entries_) {
        if (entry.key == key && entry.type == TIniFileEntry::Float) {
            out = entry.floatValue;
            return true;
        }
    }
    return false;
}

bool TIniFile::ReadBool(const wxString& key, bool& out) const {
    for (const TIniFileEntry& entry : entries_) {
        // Only a value of exactly 0 or 1 was typed as Bool while reading; a word such as true is a
        // String entry.
        if (entry.key == key && entry.type == TIniFileEntry::Bool) {
            out = entry.boolValue;
            return true;
        }
    }
    return false;
}

int32_t TIniFile::GetType(const wxString& key) const {
    const TIniFileEntry* entry = Find(key);
    // 0 is free to mean missing because the types start at 1. The answer describes the first
    // entry, while a typed read may take its value from a later one.
    return entry ? entry->type : 0;
}

TIniFileEntry& TIniFile::EntryForWrite(const wxString& key, int32_t type) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const TIniFileEntry& e) { return e.key == key; });
    if (it == entries_.end()) {
        entries_.emplace_back();
        it = entries_.end() - 1;
        it->key = key;
    }
    // The caller must then set the member that belongs to this type. Text left from an earlier
    // String type does no harm, as ValueText chooses by type.
    it->type = type;
    // The reference lasts only until entries_ changes, so callers store the value before they call
    // Save, which reorders the entries.
    return *it;
}

void TIniFile::Write(const wxString& key, const wxString& value) {
    // The entry stays a String in memory even for a value like 5, which a later load types as Int
    // unless textOnly is set.
    EntryForWrite(key, TIniFileEntry::String).text = value;
    // If saving fails, the new value stays in memory and goes out with the next save that
    // succeeds.
    Save();
}

void TIniFile::WriteInt(const wxString& key, int32_t value) {
    EntryForWrite(key, TIniFileEntry::Int).intValue = value;
    Save();
}

void TIniFile::WriteFloat(const wxString& key, double value) {
    EntryForWrite(key, TIniFileEntry::Float).floatValue = value;
    Save();
}

void TIniFile::WriteBool(const wxString& key, bool value) {
    EntryForWrite(key, TIniFileEntry::Bool).boolValue = value;
    Save();
}

bool TIniFile::Remove(const wxString& key) {
    const auto removed = std::remove_if(entries_.begin(), entries_.end(),
                                        [&](const TIniFileEntry& entry) { return entry.key == key; });
    if (removed == entries_.end()) return false;
    // All duplicates go together; otherwise a later entry of the key would become the first and
    // start to answer.
    entries_.erase(removed, entries_.end());
    Save();
    return true;
}

void TIniFile::MakePrivate() const {
    if (fileName_.empty()) return;
    // The result of chmod is ignored, so the backup and the temporary file need not exist.
    for (const char16_t* suffix : {u"", u".bak", u".tmp"}) ::chmod(ToOsPath(fileName_ + suffix).c_str(), 0600);
}

bool TIniFile::Save() {
    // A set parsed from memory has no file name, so writes to it change the entries only.
    if (fileName_.empty()) return false;
    // Stable, so that of several entries with one key the first still answers after a reload.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const TIniFileEntry& a, const TIniFileEntry& b) { return a.key < b.key; });
    // Entries without a section must come before the first header to read back as such.
    std::stable_partition(entries_.begin(), entries_.end(),
                          [](const TIniFileEntry& e) { return e.key.find(u'/') == wxString::npos; });

    std::string text;
    wxString currentSection;
    for (const TIniFileEntry& entry : entries_) {
        // The first slash splits the key: a/b/c is written as b/c=... under [a] and reads back
        // with the same key.
        const size_t slash = entry.key.find(u'/');
        const wxString section = slash == wxString::npos ? wxString() : wxString(entry.key.substr(0, slash));
        const wxString name = slash == wxString::npos ? entry.key : wxString(entry.key.substr(slash + 1));
        // Entries of one section share the prefix up to the slash, so sorting has put them side by
        // side and one header per section is enough. currentSection starts empty, so the entries
        // without a section get no header.
        if (section != currentSection) text += (u'[' + section + u']').ToUtf8() + "\r\n";
        currentSection = section;
        text += (name + u'=' + ValueText(entry, true)).ToUtf8() + "\r\n";
    }
    if (ReplaceFileContent(fileName_, text)) return true;
    // The previous file and its backup stay as they are.
    QEL_LOG(LOG_ERROR, u"TIniFile::Save: cannot write %s", ToShownPath(fileName_ + u".tmp"));
    return false;
}
