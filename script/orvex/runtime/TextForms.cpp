#include "script/orvex/runtime/TextForms.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

using K = TypeKind;
using S = ScriptString;

// Longest text a script format may produce; a longer one gives the empty string.
constexpr int32_t LongestFormatted = 4096;

template <class... Args> void Formatted(S* result, const char* format, Args... args) {
    const int needed = std::snprintf(nullptr, 0, format, args...);
    result->Clear();
    if (needed <= 0 || needed > LongestFormatted) return;
    result->Resize(needed);
    std::snprintf(result->data, static_cast<size_t>(needed) + 1, format, args...);
}

// The script's format made safe for one value of the kind: exactly one conversion of the kind
// ("%%" aside), its length modifier replaced by the value's own. False for any other format.
bool SafeFormat(const S* format, K kind, char* out, size_t size) {
    const char* conversions = kind == K::Float || kind == K::Double ? "eEfFgGaA" : "diouxXc";
    const char* length = kind == K::Long ? "ll" : "";
    const std::string_view text = format->View();
    size_t n = 0;
    int found = 0;
    auto put = [&](char c) {
        if (n + 1 >= size) return false;
        out[n++] = c;
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 0) return false;
        if (!put(text[i])) return false;
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            if (!put(text[++i])) return false;
            continue;
        }
        ++i;
        while (i < text.size() && std::strchr("-+ #0", text[i]) && text[i])
            if (!put(text[i++])) return false;
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (i >= text.size() || text[i] != '.') break;
                if (!put(text[i++])) return false;
            }
            for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++digits)
                if (digits >= 3 || !put(text[i++])) return false;
        }
        while (i < text.size() && text[i] && std::strchr("hlLqjzt", text[i]))
            ++i;
        if (i >= text.size() || !text[i] || !std::strchr(conversions, text[i]) || ++found > 1) return false;
        for (const char* l = length; *l; ++l)
            if (!put(*l)) return false;
        if (!put(text[i])) return false;
    }
    out[n] = 0;
    return found == 1;
}

void IntToString(int32_t i, S* result) {
    Formatted(result, "%d", i);
}
void LongToString(int64_t i, S* result) {
    Formatted(result, "%" PRId64, i);
}
void FloatToString(float f, S* result) {
    Formatted(result, "%g", static_cast<double>(f));
}
void DoubleToString(double d, S* result) {
    Formatted(result, "%g", d);
}
void BoolToString(bool b, S* result) {
    result->Set(b ? "true" : "false");
}

template <class T, K Kind> void FormatWith(T value, S* result, const S* format) {
    char safe[256];
    if (!SafeFormat(format, Kind, safe, sizeof safe)) {
        result->Clear();
        return;
    }
    Formatted(result, safe, value);
}

void FloatFormat(float f, S* result, const S* format) {
    FormatWith<double, K::Float>(static_cast<double>(f), result, format);
}

// Text with a terminating NUL for the C library's readers.
int32_t IntParse(const S* s) {
    const long value = std::strtol(s->CStr(), nullptr, 0);
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}
int64_t LongParse(const S* s) {
    return std::strtoll(s->CStr(), nullptr, 0);
}
float FloatParse(const S* s) {
    return static_cast<float>(std::atof(s->CStr()));
}

int32_t FloatBits(float f) {
    int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

int32_t IntMax() {
    return INT32_MAX;
}
int32_t IntMin() {
    return INT32_MIN;
}
int64_t LongMax() {
    return INT64_MAX;
}
int64_t LongMin() {
    return INT64_MIN;
}

// A byte reads as a signed 8-bit value.
void ByteToString(int32_t b, S* result) {
    IntToString(static_cast<int8_t>(b), result);
}
void ByteFormat(int32_t b, S* result, const S* format) {
    FormatWith<int32_t, K::Int>(static_cast<int8_t>(b), result, format);
}

// The whole address in hexadecimal.
void IntPtrToString(uint64_t p, S* result) {
    Formatted(result, "%" PRIx64, p);
}

void CharToString(int32_t c, S* result) {
    result->Clear();
    result->AppendUnit(c);
}
int32_t CharInt(int32_t c) {
    return c;
}

// The class named by the type locator in front of the object's table, when the pointer is to
// the object itself rather than one of its interface parts.
void ObjectToString(const void* object, S* result) {
    if (!object) {
        result->Set("{object:null}");
        return;
    }
    const auto* table = *static_cast<void* const* const*>(object);
    const auto* locator = static_cast<const TypeLocator*>(table[-1]);
    const char* name =
        locator && locator->cls && locator->offset < 100 ? GetSymbolName(locator->cls->symbol) : "object";
    Formatted(result, "{%s:%x}", name, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)));
}

} // namespace

void AddTextForms(ClassDef& cls, K kind) {
    switch (kind) {
    case K::Int:
        AddNativeMethods(cls, kind,
                         {{"ToString", NativeCode(&IntToString), K::String, {}},
                          {"ToString", NativeCode(&FormatWith<int32_t, K::Int>), K::String, {K::String}},
                          {"Parse", NativeCode(&IntParse), K::Int, {K::String}, false, true}});
        AddNativeProperty(cls, "MaxValue", K::Int, NativeAddress(&IntMax), true);
        AddNativeProperty(cls, "MinValue", K::Int, NativeAddress(&IntMin), true);
        break;
    case K::Long:
        AddNativeMethods(cls, kind,
                         {{"ToString", NativeCode(&LongToString), K::String, {}},
                          {"ToString", NativeCode(&FormatWith<int64_t, K::Long>), K::String, {K::String}},
                          {"Parse", NativeCode(&LongParse), K::Long, {K::String}, false, true}});
        AddNativeProperty(cls, "MaxValue", K::Long, NativeAddress(&LongMax), true);
        AddNativeProperty(cls, "MinValue", K::Long, NativeAddress(&LongMin), true);
        break;
    case K::Float:
        AddNativeMethods(cls, kind,
                         {{"ToString", NativeCode(&FloatToString), K::String, {}},
                          {"ToString", NativeCode(&FloatFormat), K::String, {K::String}},
                          {"Parse", NativeCode(&FloatParse), K::Float, {K::String}, false, true}});
        AddNativeProperty(cls, "Bits", K::Int, NativeAddress(&FloatBits));
        break;
    case K::Double:
        AddNativeMethods(cls, kind, {{"ToString", NativeCode(&DoubleToString), K::String, {}}});
        break;
    case K::Bool:
        AddNativeMethods(cls, kind, {{"ToString", NativeCode(&BoolToString), K::String, {}}});
        break;
    case K::Char:
        AddNativeMethods(cls, kind, {{"ToString", NativeCode(&CharToString), K::String, {}}});
        AddNativeProperty(cls, "Int", K::Int, NativeAddress(&CharInt));
        break;
    case K::Byte:
        AddNativeMethods(cls, kind,
                         {{"ToString", NativeCode(&ByteToString), K::String, {}},
                          {"ToString", NativeCode(&ByteFormat), K::String, {K::String}}});
        break;
    case K::Enum:
        AddNativeMethods(cls, kind, {{"ToString", NativeCode(&IntToString), K::String, {}}});
        break;
    case K::IntPtr:
        AddNativeMethods(cls, kind, {{"ToString", NativeCode(&IntPtrToString), K::String, {}}});
        break;
    default:
        break;
    }
}

void AddObjectTextForm(ClassDef& object) {
    AddNativeMethods(object, K::Class, {{"ToString", NativeCode(&ObjectToString), K::String, {}}});
    object.methods.back()->params[0]->type = bpType(K::Class, false, SymObject);
    object.methods.back()->signature.typeArgs[0] = object.methods.back()->params[0]->type;
}
