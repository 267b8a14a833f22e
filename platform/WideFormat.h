// The engine's own printf-style formatting over 16-bit text.
// Arguments travel as a list of FormatArg built by a variadic template, so a conversion
// always reads a value of the width it expects: each conversion converts the argument it
// takes to its own type, and a missing argument reads as zero or a null text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

class wxString;

struct FormatArg {
    enum class Kind : uint8_t { None, Signed, Unsigned, Double, Pointer, Text };
    Kind kind = Kind::None;
    union {
        int64_t i;
        uint64_t u;
        double d;
        const void* p;
        const char16_t* s;
    };
    constexpr FormatArg() : i(0) {}
};

using FormatArgs = std::span<const FormatArg>;

template <class T> FormatArg MakeFormatArg(const T& value) {
    using V = std::remove_cvref_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<V, bool>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_enum_v<V>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = value;
    } else if constexpr (std::is_integral_v<V>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = value;
    } else if constexpr (std::is_floating_point_v<V>) {
        a.kind = FormatArg::Kind::Double;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_base_of_v<std::u16string, V>) {
        a.kind = FormatArg::Kind::Text;
        a.s = value.c_str();
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        a.kind = FormatArg::Kind::Pointer;
        a.p = nullptr;
    } else if constexpr (std::is_convertible_v<const V&, const char16_t*>) {
        // Literals and pointers are passed as they are: converting them to a string
        // would leave a pointer into a temporary (and a null pointer would throw).
        a.kind = FormatArg::Kind::Text;
        a.s = value;
    } else {
        static_assert(!std::is_convertible_v<const V&, const char*>,
                      "%s takes 16-bit text: convert UTF-8 to wxString first");
        static_assert(std::is_pointer_v<V>, "this type cannot be formatted");
        a.kind = FormatArg::Kind::Pointer;
        a.p = static_cast<const void*>(value);
    }
    return a;
}

// Appends to target; returns the target's length afterwards.
int FormatWideString(wxString& target, const char16_t* format, FormatArgs args);

// Writes at most capacity - 1 units and a terminating zero; allocates nothing.
int FormatToBufferV(char16_t* buffer, int capacity, const char16_t* format, FormatArgs args);

template <class... Args>
int FormatToBuffer(char16_t* buffer, int capacity, const char16_t* format, const Args&... args) {
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{}};
    return FormatToBufferV(buffer, capacity, format, FormatArgs(list, sizeof...(Args)));
}

wxString& AppendIntToWxString(wxString& s, int32_t value);
wxString Int64ToWxString(int64_t value);

// Number to text in radix 2 to 36, upper-case digits, terminated; returns out.
char16_t* Int32ToWide(int32_t value, char16_t* out, int radix);
char16_t* Int64ToWide(int64_t value, char16_t* out, int radix);
char16_t* UInt32ToWide(uint32_t value, char16_t* out, int radix);
char16_t* UInt64ToWide(uint64_t value, char16_t* out, int radix);

// Optional '-', then digits; base 0 reads a 0x prefix (one followed by a hexadecimal digit)
// as hexadecimal, base 16 skips it. end receives the position of the first unit not read,
// after any sign (may be null).
int64_t ParseWideInteger(const char16_t* text, const char16_t** end, int base);
