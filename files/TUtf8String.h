// TUtf8String: the engine's heap UTF-8 string. It holds the text with its terminating zero;
// the empty string owns no buffer (null data, size 0). A string may instead lend bytes that
// something else keeps (a project's object arena); a copy or a move of it owns a copy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxString.h"

class TUtf8String {
public:
    TUtf8String() = default;
    TUtf8String(const char* text);
    TUtf8String(const char16_t* text);
    TUtf8String(const wxString& text);
    TUtf8String(const std::u16string& text) : TUtf8String(text.c_str()) {}
    TUtf8String(const char* begin, const char* end);
    TUtf8String(const TUtf8String& other);
    TUtf8String(TUtf8String&& other) noexcept;
    ~TUtf8String() { Free(); }

    TUtf8String& operator=(const TUtf8String& other);
    TUtf8String& operator=(TUtf8String&& other) noexcept;

    // Makes raw storage an empty string without freeing anything.
    void Init() {
        data = nullptr;
        size = 0;
    }
    void Free();

    void Assign(const TUtf8String& other);
    void Assign(const char* text);
    void Assign(const wxString& text);
    void Assign(const char* begin, const char* end);
    // Frees, then holds n uninitialised bytes (none for 0).
    void SetRawSize(uint64_t n);
    // Frees, then holds the text of n bytes (its terminating zero included) without owning
    // them: they must outlive this string and every string it is moved into in place.
    void Borrow(char* bytes, uint64_t n);

    bool HasText() const { return size != 0; }
    uint64_t GetSize() const { return size & ~kBorrowed; }
    char* Data() { return data; }
    const char* Data() const { return data; }
    const char* CStr() const { return data ? data : ""; }

    std::string ToStdString() const;
    wxString ToWxString() const;
    wxString GetWxString() const { return ToWxString(); }
    operator wxString() const { return ToWxString(); }
    wxString ToNativePath() const;
    wxString ToWxStringSlashed(int flag) const;
    wxString ToLowerWxString() const;
    bool ToDouble(double& out) const;

    bool operator==(const TUtf8String& other) const;
    bool operator!=(const TUtf8String& other) const { return !(*this == other); }
    bool Equals(const char* text) const;
    bool Equals(const wxString& text) const;
    bool Equals(const char16_t* text) const;

    // Three-way, bytes taken as signed 8-bit values; the empty string sorts first.
    static int Compare(const TUtf8String& a, const TUtf8String& b);
    static int CompareNoCase(const TUtf8String& a, const TUtf8String& b);

private:
    // Set in size for lent bytes.
    static constexpr uint64_t kBorrowed = uint64_t(1) << 63;

    void CopyBytes(const char* bytes, uint64_t count);
    bool IsBorrowed() const { return (size & kBorrowed) != 0; }

    char* data = nullptr;
    uint64_t size = 0;
};
