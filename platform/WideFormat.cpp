// The engine's printf-style formatting over 16-bit text: one grammar, two front ends
// (appending to a wxString, or into a fixed buffer without allocating), and the
// number-to-text helpers the conversions use.
#include "platform/WideFormat.h"

#include <cmath>

#include "platform/wxString.h"

namespace {

// Enough for 64 binary digits, a sign and the terminator.
constexpr int kDigitsCapacity = 66;
// The integer part of the largest double has 309 digits.
constexpr int kIntegerPartCapacity = 320;

constexpr FormatArg kMissingArg{};

struct FormatSpec {
    uint8_t LeftAlign = 0; // read and never used: output is always right-aligned
    uint8_t ForceSign = 0;
    uint8_t Alternate = 0;
    uint8_t ZeroFill = 0;
    uint8_t LowerCase = 0;
    int32_t Width = 0;
    int32_t Radix = 10;
    int32_t Precision = -1;
};

enum class SizeClass { Normal, Long, LongLong };

bool IsFormatDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

// "0x" is a prefix only before a hexadecimal digit: the formatter reads a precision with
// base 0, and "%.0x" must keep its conversion letter.
bool HasHexPrefix(const char16_t* p) {
    return p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16;
}

// Truncates toward zero; NaN, infinities and values beyond 64 bits give 0 instead of
// undefined behaviour.
int64_t TruncateToInt64(double value) {
    if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(value);
}

// Integer conversions read any argument as a 64-bit value; each then narrows it to the width
// its size class asks for.
int64_t ArgAsInteger(const FormatArg& arg) {
    switch (arg.kind) {
    case FormatArg::Kind::Signed:
        return arg.i;
    case FormatArg::Kind::Unsigned:
        return static_cast<int64_t>(arg.u);
    case FormatArg::Kind::Double:
        return TruncateToInt64(arg.d);
    case FormatArg::Kind::Pointer:
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(arg.p));
    case FormatArg::Kind::Text:
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(arg.s));
    case FormatArg::Kind::None:
        break;
    }
    return 0;
}

uint64_t ArgAsPointer(const FormatArg& arg) {
    return arg.kind == FormatArg::Kind::Double ? 0 : static_cast<uint64_t>(ArgAsInteger(arg));
}

double ArgAsDouble(const FormatArg& arg) {
    switch (arg.kind) {
    case FormatArg::Kind::Double:
        return arg.d;
    case FormatArg::Kind::Signed:
        return static_cast<double>(arg.i);
    case FormatArg::Kind::Unsigned:
        return static_cast<double>(arg.u);
    default:
        return 0;
    }
}

const char16_t* ArgAsText(const FormatArg& arg) {
    return arg.kind == FormatArg::Kind::Text && arg.s ? arg.s : u"NULL";
}

// Writes into a caller's buffer: at most capacity - 1 units, terminated by Finish.
class BufferSink {
public:
    BufferSink(char16_t* buffer, int capacity) : buffer_(buffer), limit_(capacity - 1) {}
    static constexpr bool kWideStringRules = false;
    bool Full() const { return length_ >= limit_; }
    void Put(char16_t c) {
        if (length_ < limit_) buffer_[length_++] = c;
    }
    void Fill(char16_t c, int64_t count) {
        for (; count > 0 && length_ < limit_; --count)
            buffer_[length_++] = c;
    }
    void Write(const char16_t* text, int64_t count) {
        for (int64_t i = 0; i < count && length_ < limit_; ++i)
            buffer_[length_++] = text[i];
    }
    int Finish() {
        buffer_[length_] = 0;
        return length_;
    }

private:
    char16_t* buffer_;
    int limit_;
    int length_ = 0;
};

class StringSink {
public:
    explicit StringSink(wxString& target) : target_(target) {}
    static constexpr bool kWideStringRules = true;
    bool Full() const { return false; }
    void Put(char16_t c) { target_.push_back(c); }
    void Fill(char16_t c, int64_t count) {
        if (count > 0) target_.append(static_cast<size_t>(count), c);
    }
    void Write(const char16_t* text, int64_t count) { target_.append(text, static_cast<size_t>(count)); }

private:
    wxString& target_;
};

// Writes the width fill and the sign of a field whose body (without sign) has bodyLength
// units. Zero fill goes after the sign so that numbers keep their sign in front.
template <class Sink>
void PutFillAndSign(Sink& sink, const FormatSpec& spec, char16_t sign, int64_t bodyLength) {
    const int64_t fill = int64_t(spec.Width) - bodyLength - (sign ? 1 : 0);
    if (spec.ZeroFill) {
        if (sign) sink.Put(sign);
        sink.Fill(u'0', fill);
    } else {
        sink.Fill(u' ', fill);
        if (sign) sink.Put(sign);
    }
}

template <class Sink> void PutField(Sink& sink, const FormatSpec& spec, char16_t sign, const char16_t* body) {
    const int length = WideStrLen(body);
    PutFillAndSign(sink, spec, sign, length);
    sink.Write(body, length);
}

template <class Sink> void FormatSigned(Sink& sink, const FormatSpec& spec, int64_t value) {
    char16_t digits[kDigitsCapacity];
    // The magnitude in unsigned arithmetic keeps the most negative value whole.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    PutField(sink, spec, value < 0 ? u'-' : 0, UInt64ToWide(magnitude, digits, 10));
}

template <class Sink> void FormatUnsigned(Sink& sink, const FormatSpec& spec, uint64_t value) {
    char16_t digits[kDigitsCapacity];
    UInt64ToWide(value, digits, spec.Radix);
    if (spec.LowerCase) WideStrLower(digits);
    PutField(sink, spec, 0, digits);
}

// Writes the exact decimal integer part of a finite value >= 0 into out and returns the
// fraction left over.
double SplitIntegerPart(double value, char16_t* out) {
    if (value < 18446744073709551616.0) {
        const uint64_t integer = static_cast<uint64_t>(value);
        UInt64ToWide(integer, out, 10);
        return value - static_cast<double>(integer);
    }
    // 2^64 and above: the value is an integer; expand mantissa * 2^shift in 32-bit limbs and
    // read it out nine decimal digits at a time.
    int exponent;
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(value, &exponent), 53));
    const int shift = exponent - 53;
    uint32_t limbs[34] = {};
    const int word = shift / 32, bit = shift % 32;
    const uint64_t low = (mantissa & 0xFFFFFFFFu) << bit;
    const uint64_t high = ((mantissa >> 32) << bit) + (low >> 32);
    limbs[word] = static_cast<uint32_t>(low);
    limbs[word + 1] = static_cast<uint32_t>(high);
    limbs[word + 2] = static_cast<uint32_t>(high >> 32);
    int used = word + 3;
    uint32_t chunks[40];
    int chunkCount = 0;
    while (used > 0) {
        uint64_t remainder = 0;
        for (int i = used - 1; i >= 0; --i) {
            const uint64_t current = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<uint32_t>(current / 1000000000u);
            remainder = current % 1000000000u;
        }
        chunks[chunkCount++] = static_cast<uint32_t>(remainder);
        while (used > 0 && limbs[used - 1] == 0)
            --used;
    }
    char16_t* p = out;
    UInt32ToWide(chunks[chunkCount - 1], p, 10);
    p += WideStrLen(p);
    for (int c = chunkCount - 2; c >= 0; --c) {
        uint32_t chunk = chunks[c];
        for (int d = 8; d >= 0; --d, chunk /= 10)
            p[d] = static_cast<char16_t>(u'0' + chunk % 10);
        p += 9;
    }
    *p = 0;
    return 0;
}

// Fraction digits when no precision is given to the wxString front end: up to the last
// non-zero digit among the first six that single precision sees, at least one.
int ImpliedPrecision(double fraction) {
    float f = static_cast<float>(fraction);
    int precision = 1;
    f = f * 10;
    f = f - static_cast<float>(static_cast<int>(f));
    for (int position = 2; position <= 6; ++position) {
        f = f * 10;
        const int digit = static_cast<int>(f);
        if (digit > 0) precision = position;
        f = f - static_cast<float>(digit);
    }
    return precision;
}

// Fixed-point text; digits are truncated, not rounded.
template <class Sink> void FormatDouble(Sink& sink, const FormatSpec& spec, double value) {
    if (value == 0) {
        PutField(sink, spec, 0, spec.Alternate ? u"0." : u"0");
        return;
    }
    char16_t sign = 0;
    if (value < 0) {
        sign = u'-';
        value = -value;
    } else if (spec.ForceSign) {
        sign = u'+';
    }
    // NaN and the infinities print as zero digits.
    if (!std::isfinite(value)) value = 0;
    char16_t integer[kIntegerPartCapacity];
    double fraction = SplitIntegerPart(value, integer);
    int precision = spec.Precision;
    if (precision < 0) precision = Sink::kWideStringRules ? ImpliedPrecision(fraction) : 6;
    const bool point = spec.Alternate || precision > 0;
    const int integerLength = WideStrLen(integer);
    PutFillAndSign(sink, spec, sign, int64_t(integerLength) + (point ? 1 : 0) + precision);
    sink.Write(integer, integerLength);
    if (!point) return;
    sink.Put(u'.');
    char16_t digits[kDigitsCapacity];
    if constexpr (Sink::kWideStringRules) {
        for (int k = 0; k < precision; ++k) {
            fraction *= 10;
            const int32_t digit = static_cast<int32_t>(TruncateToInt64(fraction));
            Int32ToWide(digit, digits, 10);
            sink.Write(digits, WideStrLen(digits));
            fraction -= digit;
        }
    } else {
        // Each place is read as fraction * 10^k and removed again. Past the ninth place
        // the power of ten no longer fits 32 bits; there the value is held to one digit.
        double scale = 1;
        for (int k = 1; k <= precision && !sink.Full(); ++k) {
            scale *= 10;
            int64_t v = TruncateToInt64(fraction * scale);
            if (k > 9) v = v < 0 ? 0 : v > 9 ? 9 : v;
            Int64ToWide(v, digits, 10);
            sink.Write(digits, WideStrLen(digits));
            fraction -= static_cast<double>(v) / scale;
        }
    }
}

int32_t FormatClampToInt32(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

template <class Sink> void FormatInto(Sink& sink, const char16_t* format, FormatArgs args) {
    if (!format) return;
    size_t next = 0;
    const auto take = [&]() -> const FormatArg& { return next < args.size() ? args[next++] : kMissingArg; };
    const char16_t* p = format;
    while (*p && !sink.Full()) {
        if (*p != u'%') {
            sink.Put(*p++);
            continue;
        }
        ++p;
        FormatSpec spec;
        SizeClass size = SizeClass::Normal;
        for (;; ++p) {
            if (*p == u'#')
                spec.Alternate = 1;
            else if (*p == u'+')
                spec.ForceSign = 1;
            else if (*p == u'-')
                spec.LeftAlign = 1;
            else if (*p == u'0')
                spec.ZeroFill = 1;
            else
                break;
        }
        if (IsFormatDigit(*p)) spec.Width = FormatClampToInt32(ParseWideInteger(p, &p, 0));
        if (*p == u'.') {
            ++p;
            spec.Precision = IsFormatDigit(*p) ? FormatClampToInt32(ParseWideInteger(p, &p, 0)) : 0;
        }
        for (;;) {
            if (*p == u'l') {
                size = size == SizeClass::Normal ? SizeClass::Long : SizeClass::LongLong;
                ++p;
            } else if (*p == u'h') {
                ++p;
            } else if (*p == u'I') {
                const bool is64 = p[1] == u'6' && p[2] == u'4';
                if (is64) size = SizeClass::LongLong;
                p += is64 ? 3 : 1;
            } else {
                break;
            }
        }
        // A format that ends inside a conversion drops that conversion.
        if (!*p) break;
        const bool wide = size == SizeClass::LongLong;
        const char16_t letter = *p++;
        switch (letter) {
        case u'%':
            sink.Put(u'%');
            break;
        case u'c':
            sink.Put(static_cast<char16_t>(static_cast<int8_t>(static_cast<uint8_t>(ArgAsInteger(take())))));
            break;
        case u'd':
        case u'i': {
            const int64_t value = ArgAsInteger(take());
            FormatSigned(sink, spec, wide ? value : static_cast<int32_t>(value));
            break;
        }
        case u'u':
        case u'o':
        case u'x':
        case u'X': {
            spec.ZeroFill = 1;
            spec.Radix = letter == u'u' ? 10 : letter == u'o' ? 8 : 16;
            spec.LowerCase = letter == u'x';
            const uint64_t value = static_cast<uint64_t>(ArgAsInteger(take()));
            FormatUnsigned(sink, spec, wide ? value : static_cast<uint32_t>(value));
            break;
        }
        case u'p':
        case u'P':
            spec.ZeroFill = 1;
            spec.Radix = 16;
            spec.LowerCase = letter == u'p';
            FormatUnsigned(sink, spec, ArgAsPointer(take()));
            break;
        case u'f':
        case u'g':
            FormatDouble(sink, spec, ArgAsDouble(take()));
            break;
        case u's':
            PutField(sink, spec, 0, ArgAsText(take()));
            break;
        default:
            // Not a conversion: no output, and the argument stays for the next one.
            break;
        }
    }
}

} // namespace

int FormatWideString(wxString& target, const char16_t* format, FormatArgs args) {
    // Room for the format and the texts at once: the result rarely grows again.
    size_t room = target.size() + (format ? size_t(WideStrLen(format)) : 0);
    for (const FormatArg& arg : args)
        room += arg.kind == FormatArg::Kind::Text && arg.s ? size_t(WideStrLen(arg.s)) : 24;
    target.reserve(room);
    StringSink sink(target);
    FormatInto(sink, format, args);
    return target.Length();
}

int FormatToBufferV(char16_t* buffer, int capacity, const char16_t* format, FormatArgs args) {
    if (!buffer || capacity <= 0) return 0;
    BufferSink sink(buffer, capacity);
    FormatInto(sink, format, args);
    return sink.Finish();
}

wxString& AppendIntToWxString(wxString& s, int32_t value) {
    const FormatArg list[] = {MakeFormatArg(value)};
    FormatWideString(s, u"%d", FormatArgs(list));
    return s;
}

wxString Int64ToWxString(int64_t value) {
    wxString s;
    const FormatArg list[] = {MakeFormatArg(value)};
    FormatWideString(s, u"%lld", FormatArgs(list));
    return s;
}

char16_t* UInt64ToWide(uint64_t value, char16_t* out, int radix) {
    static const char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (radix < 2 || radix > 36) radix = 10;
    char16_t reversed[kDigitsCapacity];
    int count = 0;
    do {
        reversed[count++] = kDigits[value % static_cast<uint64_t>(radix)];
        value /= static_cast<uint64_t>(radix);
    } while (value);
    for (int i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    out[count] = 0;
    return out;
}

char16_t* Int64ToWide(int64_t value, char16_t* out, int radix) {
    if (value >= 0) return UInt64ToWide(static_cast<uint64_t>(value), out, radix);
    out[0] = u'-';
    UInt64ToWide(0 - static_cast<uint64_t>(value), out + 1, radix);
    return out;
}

char16_t* Int32ToWide(int32_t value, char16_t* out, int radix) {
    return Int64ToWide(value, out, radix);
}

char16_t* UInt32ToWide(uint32_t value, char16_t* out, int radix) {
    return UInt64ToWide(value, out, radix);
}

int64_t ParseWideInteger(const char16_t* text, const char16_t** end, int base) {
    if (end) *end = text;
    if (base != 0 && (base < 2 || base > 36)) return 0;
    const char16_t* p = text;
    const bool negative = *p == u'-';
    if (negative) ++p;
    if ((base == 0 || base == 16) && HasHexPrefix(p)) {
        base = 16;
        p += 2;
    } else if (base == 0) {
        base = 10;
    }
    uint64_t value = 0;
    const uint64_t limit = INT64_MAX;
    for (int digit; (digit = DigitValue(*p)) < base; ++p) {
        // Saturates rather than wrapping on an over-long number.
        const uint64_t b = static_cast<uint64_t>(base), d = static_cast<uint64_t>(digit);
        value = value > (limit - d) / b ? limit : value * b + d;
    }
    // A sign counts as read even when no digit follows it.
    if (end) *end = p;
    const int64_t result = static_cast<int64_t>(value);
    return negative ? -result : result;
}
