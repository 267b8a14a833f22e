// The engine's text type: UTF-16 code units, converted to UTF-8 only at the edges
// (files, Lua, the debugger link, standard output). Also the UTF-8 codec, the splitting
// helpers, wide C-string helpers and the string hash of the engine's hash maps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WideFormat.h"

class wxString : public std::u16string {
public:
    using std::u16string::basic_string;
    wxString() = default;
    wxString(const std::u16string& s) : std::u16string(s) {}
    wxString(std::u16string&& s) : std::u16string(std::move(s)) {}

    // UTF-8 in and out.
    wxString& AssignUtf8(const char* bytes, int count);
    wxString& AppendUtf8(const char* text);
    std::string ToUtf8() const;
    void ToUtf8(std::string& out) const;

    wxString& Append(const wxString& s) {
        append(s);
        return *this;
    }
    wxString& Append(const char16_t* s) {
        if (s) append(s);
        return *this;
    }
    wxString& Append(char16_t c) {
        push_back(c);
        return *this;
    }
    wxString& Prepend(const wxString& s) {
        insert(0, s);
        return *this;
    }

    int Length() const { return static_cast<int>(size()); }
    int GetLength() const { return Length(); }
    bool IsEmpty() const { return empty(); }
    bool HasText() const { return !empty(); }
    wxString Clone() const { return *this; }
    char16_t GetChar(int index) const { return index < 0 || index >= Length() ? 0 : (*this)[index]; }
    int Compare(const wxString& other) const;
    int CompareNoCase(const wxString& other) const;
    int Find(const wxString& needle) const;
    bool Contains(const wxString& needle) const { return Find(needle) != -1; }
    bool StartsWith(wxString prefix) const { return Find(prefix) == 0; }
    bool EndsWith(wxString suffix) const;
    bool IsDecimalNumber() const;
    bool MatchesPattern(const wxString& pattern) const;

    void Clear() { clear(); }
    wxString& MakeLower();
    wxString& Trim();
    int Replace(const wxString& old, const wxString& replacement, bool all = true);
    int ReplaceFrom(const wxString& old, const wxString& replacement, int start);
    wxString ReplacedCopy(const wxString& old, const wxString& replacement, int start) const;

    wxString Substring(int start, int count) const;
    wxString SubstringAfterChar(char c) const;
    wxString SubstringBeforeChar(char c) const;

    std::vector<wxString> Split(char16_t separator) const;
    std::vector<wxString> SplitByString(const wxString& separator) const;

    bool ToInt(int& out, int base) const;
    bool ToDouble(double& out) const;

    // Builds a new string with the engine's own printf rules; arguments are checked by type.
    template <class... Args> static wxString Format(const char16_t* format, const Args&... args) {
        wxString result;
        const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{}};
        FormatWideString(result, format, FormatArgs(list, sizeof...(Args)));
        return result;
    }
    template <class... Args> static wxString Format(const wxString& format, const Args&... args) {
        return Format(format.c_str(), args...);
    }
};

wxString operator+(wxString a, const wxString& b);
wxString operator+(wxString a, const char16_t* b);
wxString operator+(const char16_t* a, const wxString& b);
wxString operator+(wxString a, char16_t b);
wxString operator+(char16_t a, const wxString& b);

template <> struct std::hash<wxString> {
    size_t operator()(const wxString& s) const noexcept { return std::hash<std::u16string>()(s); }
};

wxString Utf8ToWxString(const std::string& bytes);
wxString Utf8CStringToWxString(const char* text);
std::string WxStringToUtf8(const wxString& s);
void AssignWideToUtf8(std::string& out, const char16_t* wide);

// Splitting of C strings; each clears its output first.
void SplitString(std::vector<std::string>& out, const char* text, char separator);
void SplitStringToWx(std::vector<wxString>& out, const char* text, char separator);
void SplitWideString(std::vector<wxString>& out, const char16_t* text, char16_t separator);

float ParseWideDecimal(const char16_t* text);
double ParseDecimalUtf8(const char* text);
int32_t ParseIntegerUtf8(const char* text);

// Wide C strings (zero-terminated UTF-16).
int WideStrLen(const char16_t* s);
int ByteStrLen(const char* s);
const char16_t* WideStrChr(const char16_t* s, char16_t c);
char16_t* WideStrLower(char16_t* s);
char16_t* WideStrReverse(char16_t* s);
int WideStrCopy(char16_t* dest, int capacity, const char16_t* src);
int WideStrNCompare(const char16_t* a, const char16_t* b, int n);
int WideStrCompare(const char16_t* a, const char16_t* b);
int WideStrCompareNoCase(const char16_t* a, const char16_t* b);
inline char16_t WideToLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// UTF-8 codec. DecodeUtf8Char returns -1 for an invalid sequence.
// The byte offset of the first malformed sequence (overlong forms, surrogates and values past
// U+10FFFF included), or -1 for valid UTF-8.
int64_t InvalidUtf8At(std::string_view text);
int32_t DecodeUtf8Char(uint8_t lead, const uint8_t*& pos, const uint8_t* end);
int Utf8SequenceLength(uint8_t lead);
int DecodeUtf8(const char* bytes, int count, char16_t* out, int capacity);
int EncodeUtf8(const char16_t* units, int count, char* out, int capacity);

// One-at-a-time hash with final mix; bytes enter as signed values.
uint32_t StringHash(std::string_view s);
uint32_t StringHash(const wxString& s);
uint32_t StringHash(const char* s);
uint32_t StringHash(const char16_t* s);
