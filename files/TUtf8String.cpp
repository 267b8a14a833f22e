// TUtf8String: construction, conversion to and from wide text, and comparisons.
#include "files/TUtf8String.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/PathFunctions.h"

// Overwrites data without releasing it, so the string must be empty or just freed. The count
// includes the terminating zero, and the stored size has no kBorrowed bit, which makes the bytes
// owned.
void TUtf8String::CopyBytes(const char* bytes, uint64_t count) {
    data = static_cast<char*>(std::malloc(count));
    std::memcpy(data, bytes, count);
    size = count;
}

TUtf8String::TUtf8String(const char* text) {
    // "abc" is stored with size 4; null and "" both leave the string without a buffer.
    if (text && *text) CopyBytes(text, std::strlen(text) + 1);
}

TUtf8String::TUtf8String(const char16_t* text) {
    if (!text || !*text) return;
    std::string utf8;
    AssignWideToUtf8(utf8, text);
    if (!utf8.empty()) CopyBytes(utf8.c_str(), utf8.size() + 1);
}

TUtf8String::TUtf8String(const wxString& text) : TUtf8String(text.c_str()) {}

TUtf8String::TUtf8String(const char* begin, const char* end) {
    Assign(begin, end);
}

TUtf8String::TUtf8String(const TUtf8String& other) {
    // GetSize masks out kBorrowed, so a copy of lent bytes gets the true length and its own
    // buffer.
    if (other.data && other.size != 0 && other.data[0] != 0) CopyBytes(other.data, other.GetSize());
}

TUtf8String::TUtf8String(TUtf8String&& other) noexcept {
    *this = std::move(other);
}

TUtf8String& TUtf8String::operator=(const TUtf8String& other) {
    Assign(other);
    return *this;
}

TUtf8String& TUtf8String::operator=(TUtf8String&& other) noexcept {
    if (this == &other) return *this;
    // Lent bytes stay with their lender: the moved-to string may outlive them.
    if (other.IsBorrowed()) {
        Assign(other);
        return *this;
    }
    Free();
    data = other.data;
    size = other.size;
    // The source forgets the buffer without freeing it; otherwise both strings would free the same
    // bytes.
    other.Init();
    return *this;
}

void TUtf8String::Free() {
    // Lent bytes are only forgotten. Init runs in both cases, so a second Free does nothing.
    if (!IsBorrowed()) std::free(data);
    Init();
}

void TUtf8String::Assign(const TUtf8String& other) {
    // Without this check Free would destroy the bytes that are about to be copied.
    if (this == &other) return;
    Free();
    if (other.data && other.size != 0 && other.data[0] != 0) CopyBytes(other.data, other.GetSize());
}

void TUtf8String::Assign(const char* text) {
    // The copy is made before the old buffer goes, so text may point into this very string.
    TUtf8String copy(text);
    *this = std::move(copy);
}

void TUtf8String::Assign(const wxString& text) {
    TUtf8String copy(text);
    *this = std::move(copy);
}

void TUtf8String::Assign(const char* begin, const char* end) {
    Free();
    if (!begin || end <= begin) return;
    const uint64_t length = static_cast<uint64_t>(end - begin);
    // A range that already ends in a zero gets no second one: "ab" with its zero (3 bytes) and
    // "ab" without it (2 bytes) both end up with size 3.
    if (end[-1] == 0) {
        CopyBytes(begin, length);
        return;
    }
    data = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(data, begin, length);
    data[length] = 0;
    size = length + 1;
}

void TUtf8String::Borrow(char* bytes, uint64_t n) {
    Free();
    if (n == 0) return;
    data = bytes;
    // The top bit marks the bytes as lent, so n must stay below 2^63.
    size = n | kBorrowed;
}

void TUtf8String::SetRawSize(uint64_t n) {
    Free();
    if (n == 0) return;
    // The caller must fill all n bytes, the terminating zero included, before the text is read:
    // the conversions look for that zero with strlen.
    data = static_cast<char*>(std::malloc(n));
    size = n;
}

std::string TUtf8String::ToStdString() const {
    return data ? std::string(data) : std::string();
}

wxString TUtf8String::ToWxString() const {
    wxString result;
    // Size 1 is a terminating zero alone and gives an empty result. The text ends at its first
    // zero byte, even if the buffer is longer.
    if (GetSize() > 1) result.AssignUtf8(data, static_cast<int>(std::strlen(data)));
    return result;
}

wxString TUtf8String::ToNativePath() const {
    return ::ToNativePath(ToWxString());
}

wxString TUtf8String::ToWxStringSlashed(int flag) const {
    wxString result = ToWxString();
    if (flag == 1)
        for (char16_t& c : result)
            if (c == u'\\') c = u'/';
    return result;
}

wxString TUtf8String::ToLowerWxString() const {
    return ToWxString().MakeLower();
}

bool TUtf8String::ToDouble(double& out) const {
    return HasText() && ToWxString().ToDouble(out);
}

bool TUtf8String::operator==(const TUtf8String& other) const {
    const uint64_t count = GetSize();
    // An empty string equals only another empty one, and memcmp is not reached with null data.
    if (count == 0 || other.GetSize() == 0) return count == other.GetSize();
    return count == other.GetSize() && std::memcmp(data, other.data, count) == 0;
}

bool TUtf8String::Equals(const char* text) const {
    if (!data || !text) return !data && !text;
    return std::strcmp(data, text) == 0;
}

bool TUtf8String::Equals(const wxString& text) const {
    if (size == 0) return false;
    const std::string utf8 = text.ToUtf8();
    // The stored size counts the terminating zero, hence the + 1; comparing sizes first keeps
    // memcmp inside both buffers.
    return GetSize() == utf8.size() + 1 && std::memcmp(data, utf8.c_str(), GetSize()) == 0;
}

bool TUtf8String::Equals(const char16_t* text) const {
    return text && Equals(wxString(text));
}

namespace {

int CompareBytes(const TUtf8String& a, const TUtf8String& b, bool lower) {
    // Empty strings are settled here because their data is null and must not be read by the loop.
    if (!a.HasText() || !b.HasText()) return a.HasText() ? 1 : (b.HasText() ? -1 : 0);
    const char* p = a.Data();
    const char* q = b.Data();
    for (;; ++p, ++q) {
        signed char x = static_cast<signed char>(*p);
        signed char y = static_cast<signed char>(*q);
        if (lower) {
            // tolower is undefined for negative values other than EOF, so the byte goes in
            // unsigned and comes back signed for the comparison.
            x = static_cast<signed char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<signed char>(std::tolower(static_cast<unsigned char>(y)));
        }
        // The end is tested before the values, so a prefix sorts first. With "a" against "a" plus
        // byte 0xC3, the second step compares 0 with -61; by value alone the longer string would
        // come first.
        if (x == 0 || y == 0) return x == y ? 0 : (x == 0 ? -1 : 1);
        if (x != y) return x < y ? -1 : 1;
    }
}

} // namespace

int TUtf8String::Compare(const TUtf8String& a, const TUtf8String& b) {
    return CompareBytes(a, b, false);
}

int TUtf8String::CompareNoCase(const TUtf8String& a, const TUtf8String& b) {
    return CompareBytes(a, b, true);
}
