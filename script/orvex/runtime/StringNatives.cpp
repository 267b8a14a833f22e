#include "script/orvex/runtime/StringNatives.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

#include "files/Base64.h"
#include "files/Md5.h"
#include "files/Sha1.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"
#include "script/orvex/runtime/StringArrayNatives.h"

namespace {

using K = TypeKind;
using S = ScriptString;

// Every position a native takes is checked before anything is built, so that a failure leaves
// nothing behind.
void CheckPosition(const S* s, int32_t position) {
    if (position < 0 || position > s->length) rangecheck_fail();
}

int32_t StrLen(const S* s) {
    return static_cast<int32_t>(s->length);
}

void StrRange(const S* s, RangeValue* result) {
    *result = {0, static_cast<int32_t>(s->length) - 1, 1, 0};
}

// The bytes are kept zero-terminated; the address holds while the string is unchanged.
const char* StrIntPtr(const S* s) {
    return s->CStr();
}

int32_t StrIndex(const S* s, int32_t i) {
    if (i < 0 || i >= s->length) rangecheck_fail();
    return static_cast<int8_t>(s->data[i]);
}

void StrNewindex(S* s, int32_t i, int32_t c) {
    if (i < 0 || i >= s->length) rangecheck_fail();
    s->MutableData()[i] = static_cast<char>(c);
}

void StrAdd(const S* a, S* result, const S* b) {
    S made{};
    made.Resize(a->length + b->length);
    if (a->length) std::memcpy(made.data, a->data, static_cast<size_t>(a->length));
    if (b->length) std::memcpy(made.data + a->length, b->data, static_cast<size_t>(b->length));
    result->Clear();
    *result = made;
}

void StrAssign(S* a, const S* b) {
    if (a != b) a->Set(b->View());
}

void StrClone(const S* a, S* result) {
    result->Set(a->View());
}

void StrCleanUp(S* a) {
    a->Clear();
}

void StrAddAssign(S* a, const S* b) {
    a->Append(b->View());
}

void StrAddAssignChar(S* a, int32_t c) {
    a->AppendUnit(c);
}

void StrAddChar(const S* a, S* result, int32_t c) {
    S made{};
    made.Append(a->View());
    StrAddAssignChar(&made, c);
    result->Clear();
    *result = made;
}

int Compare(const S* a, const S* b) {
    return a->View().compare(b->View());
}
bool StrEq(const S* a, const S* b) {
    return a->Equals(*b);
}
bool StrNeq(const S* a, const S* b) {
    return !a->Equals(*b);
}
bool StrLess(const S* a, const S* b) {
    return Compare(a, b) < 0;
}
bool StrLessEqual(const S* a, const S* b) {
    return Compare(a, b) <= 0;
}
bool StrGreater(const S* a, const S* b) {
    return Compare(a, b) > 0;
}
bool StrGreaterEqual(const S* a, const S* b) {
    return Compare(a, b) >= 0;
}

void StrReverse(const S* a, S* result) {
    S made{};
    made.Append(a->View());
    if (made.length) std::reverse(made.data, made.data + made.length);
    result->Clear();
    *result = made;
}

// The count is a length, not an end; a negative one takes the rest. A start past the end gives
// the empty string.
void StrSubstring(const S* a, S* result, int32_t from, int32_t count) {
    if (from < 0 || from > a->length) {
        result->Clear();
        return;
    }
    result->Set(a->View().substr(static_cast<size_t>(from),
                                 count < 0 ? std::string_view::npos : static_cast<size_t>(count)));
}

bool StrContains(const S* a, const S* v) {
    return a->View().find(v->View()) != std::string_view::npos;
}

int32_t Found(size_t at) {
    return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t StrIndexOf(const S* a, const S* v) {
    return Found(a->View().find(v->View()));
}

int32_t StrIndexOfFrom(const S* a, const S* v, int32_t offset) {
    if (offset < 0 || offset > a->length) return -1;
    return Found(a->View().find(v->View(), static_cast<size_t>(offset)));
}

int32_t StrLastIndexOf(const S* a, const S* v) {
    return Found(a->View().rfind(v->View()));
}

int32_t StrLastIndexOfFrom(const S* a, const S* v, int32_t offset) {
    return Found(
        a->View().rfind(v->View(), offset < 0 ? std::string_view::npos : static_cast<size_t>(offset)));
}

bool StrStartsWith(const S* a, const S* v) {
    return a->View().starts_with(v->View());
}
bool StrEndsWith(const S* a, const S* v) {
    return a->View().ends_with(v->View());
}

void StrInsert(S* a, int32_t position, const S* b) {
    CheckPosition(a, position);
    const int64_t inserted = b->length, old = a->length;
    if (!inserted) return;
    S copy{};
    copy.Append(b->View()); // b may be a itself
    a->Resize(old + inserted);
    std::memmove(a->data + position + inserted, a->data + position, static_cast<size_t>(old - position));
    std::memcpy(a->data + position, copy.data, static_cast<size_t>(inserted));
    copy.Clear();
}

void StrRemove(S* a, int32_t position, int32_t count) {
    CheckPosition(a, position);
    const int64_t rest = a->length - position;
    const int64_t removed = count < 0 ? rest : std::min<int64_t>(count, rest);
    a->MutableData();
    std::memmove(a->data + position, a->data + position + removed, static_cast<size_t>(rest - removed));
    a->Resize(a->length - removed);
}

// Left to right without overlap; replaced text is never searched again. An empty search would
// match without end: the copy is returned unchanged.
void StrReplace(const S* a, S* result, const S* search, const S* repl) {
    S made{};
    const std::string_view text = a->View(), what = search->View(), with = repl->View();
    size_t from = 0;
    if (!what.empty())
        for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
            made.Append(text.substr(from, at - from));
            made.Append(with);
            from = at + what.size();
        }
    made.Append(text.substr(from));
    result->Clear();
    *result = made;
}

bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimmedView(const S* a) {
    std::string_view text = a->View();
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

void StrTrim(S* a) {
    a->Set(TrimmedView(a));
}
void StrTrimmed(const S* a, S* result) {
    result->Set(TrimmedView(a));
}

void StrResize(S* a, int32_t size) {
    if (size < 0) rangecheck_fail();
    a->Resize(size);
}

void StrSlice(const S* a, S* result, const RangeValue* range) {
    int64_t from, to;
    const int64_t n = a->length;
    if (!SliceBounds(range, n, from, to) || (from != OmittedBound && to != OmittedBound && from >= to)) {
        result->Clear();
        return;
    }
    const int64_t start = from == OmittedBound ? 0 : from;
    const int64_t end = to == OmittedBound ? n : std::min(to, n);
    result->Set(
        a->View().substr(static_cast<size_t>(start), static_cast<size_t>(std::max<int64_t>(end - start, 0))));
}

void StrSliceStore(S* a, const RangeValue* range, const S* repl) {
    int64_t from, to;
    const int64_t n = a->length;
    if (!SliceBounds(range, n, from, to) || (from != OmittedBound && to != OmittedBound && from >= to))
        rangecheck_fail();
    const int64_t start = from == OmittedBound ? 0 : from;
    const int64_t end = to == OmittedBound ? n : std::min(to, n);
    S made{};
    made.Append(a->View().substr(0, static_cast<size_t>(start)));
    made.Append(repl->View());
    made.Append(a->View().substr(static_cast<size_t>(std::max(end, start))));
    a->Clear();
    *a = made;
}

template <int (*Map)(int)> void StrMapped(const S* a, S* result) {
    result->Set(a->View());
    result->MutableData();
    for (int64_t i = 0; i < result->length; ++i)
        result->data[i] = static_cast<char>(Map(static_cast<unsigned char>(result->data[i])));
}

// A copy of the zero-terminated bytes at the address; address 0 gives the empty string.
void StrInitEmpty(S* result) {
    result->Set(std::string_view());
}

void StrInitPointer(S* result, const char* text) {
    result->Set(text ? std::string_view(text) : std::string_view());
}

constexpr char HexDigits[] = "0123456789ABCDEF";

void StrHexString(const S* a, S* result) {
    S made{};
    made.Resize(a->length * 2);
    for (int64_t i = 0; i < a->length; ++i) {
        const auto byte = static_cast<unsigned char>(a->data[i]);
        made.data[2 * i] = HexDigits[byte >> 4];
        made.data[2 * i + 1] = HexDigits[byte & 15];
    }
    result->Clear();
    *result = made;
}

// Upper-case digits only; an odd length or any other character gives the empty string.
void StrFromHexString(const S* input, S* result) {
    result->Clear();
    if (input->length % 2) return;
    S made{};
    made.Resize(input->length / 2);
    for (int64_t i = 0; i < input->length; ++i) {
        const auto* digit = static_cast<const char*>(std::memchr(HexDigits, input->data[i], 16));
        if (!digit) {
            made.Clear();
            return;
        }
        const auto value = static_cast<unsigned char>(digit - HexDigits);
        made.data[i / 2] = static_cast<char>(i % 2 ? (made.data[i / 2] | value) : value << 4);
    }
    *result = made;
}

// The library's encoders build std::string, which must not outlive these frames at a failure:
// nothing here can fail.
void StrBase64(const S* a, S* result) {
    result->Set(Base64Encode(a->data, static_cast<int32_t>(a->length)));
}

void StrFromBase64(const S* a, S* result) {
    result->Set(Base64Decode(std::string(a->View())));
}

void StrMD5(const S* a, S* result) {
    result->Set(Md5Hex(a->data, static_cast<uint32_t>(a->length)));
}

void StrSha1(const S* a, S* result) {
    const Sha1Hash digest = Sha1Digest(a->data, static_cast<int32_t>(a->length));
    char hex[41];
    Sha1ToHex(digest.data(), hex);
    result->Set(std::string_view(hex, 40));
}

} // namespace

void RegisterStringClass(CheckContext& context) {
    ClassDef* cls = NewLibraryClass("string");
    AddNativeMethods(*cls, K::String,
                     {{"CleanUp", NativeCode(&StrCleanUp), K::Void, {}},
                      {"Clone", NativeCode(&StrClone), K::String, {}},
                      {"Assign", NativeCode(&StrAssign), K::Void, {K::String}, true},
                      {"AddAssign", NativeCode(&StrAddAssign), K::Void, {K::String}, true},
                      {"AddAssign", NativeCode(&StrAddAssignChar), K::Void, {K::Char}, true},
                      {"Add", NativeCode(&StrAdd), K::String, {K::String}},
                      {"Add", NativeCode(&StrAddChar), K::String, {K::Char}},
                      {"Eq", NativeCode(&StrEq), K::Bool, {K::String}},
                      {"Neq", NativeCode(&StrNeq), K::Bool, {K::String}},
                      {"Index", NativeCode(&StrIndex), K::Char, {K::Int}},
                      {"Newindex", NativeCode(&StrNewindex), K::Void, {K::Int, K::Char}, true},
                      {"Index", NativeCode(&StrSlice), K::String, {K::Range}},
                      {"Newindex", NativeCode(&StrSliceStore), K::Void, {K::Range, K::String}, true},
                      {"Reverse", NativeCode(&StrReverse), K::String, {}},
                      {"Substring", NativeCode(&StrSubstring), K::String, {K::Int, K::Int}},
                      {"Contains", NativeCode(&StrContains), K::Bool, {K::String}},
                      {"IndexOf", NativeCode(&StrIndexOf), K::Int, {K::String}},
                      {"IndexOf", NativeCode(&StrIndexOfFrom), K::Int, {K::String, K::Int}},
                      {"LastIndexOf", NativeCode(&StrLastIndexOf), K::Int, {K::String}},
                      {"LastIndexOf", NativeCode(&StrLastIndexOfFrom), K::Int, {K::String, K::Int}},
                      {"StartsWith", NativeCode(&StrStartsWith), K::Bool, {K::String}},
                      {"EndsWith", NativeCode(&StrEndsWith), K::Bool, {K::String}},
                      {"Insert", NativeCode(&StrInsert), K::Void, {K::Int, K::String}},
                      {"Remove", NativeCode(&StrRemove), K::Void, {K::Int, K::Int}},
                      {"Replace", NativeCode(&StrReplace), K::String, {K::String, K::String}},
                      {"FromHexString", NativeCode(&StrFromHexString), K::String, {}},
                      {"Trim", NativeCode(&StrTrim), K::Void, {}},
                      {"FromBase64", NativeCode(&StrFromBase64), K::String, {}},
                      {"Le", NativeCode(&StrLess), K::Bool, {K::String}},
                      {"Leq", NativeCode(&StrLessEqual), K::Bool, {K::String}},
                      {"Ge", NativeCode(&StrGreater), K::Bool, {K::String}},
                      {"Geq", NativeCode(&StrGreaterEqual), K::Bool, {K::String}},
                      {"Resize", NativeCode(&StrResize), K::Void, {K::Int}}});
    AddNativeConstructor(*cls, NativeCode(&StrInitEmpty), bpType(K::String), {});
    AddNativeConstructor(*cls, NativeCode(&StrInitPointer), bpType(K::String), {bpType(K::IntPtr)});
    AddNativeProperty(*cls, "Len", K::Int, NativeAddress(&StrLen));
    AddNativeProperty(*cls, "Range", K::Range, NativeAddress(&StrRange));
    AddNativeProperty(*cls, "Sha1", K::String, NativeAddress(&StrSha1));
    AddNativeProperty(*cls, "MD5", K::String, NativeAddress(&StrMD5));
    AddNativeProperty(*cls, "Base64", K::String, NativeAddress(&StrBase64));
    AddNativeProperty(*cls, "Uppercased", K::String, NativeAddress(&StrMapped<std::toupper>));
    AddNativeProperty(*cls, "Lowercased", K::String, NativeAddress(&StrMapped<std::tolower>));
    AddNativeProperty(*cls, "HexString", K::String, NativeAddress(&StrHexString));
    AddNativeProperty(*cls, "Trimmed", K::String, NativeAddress(&StrTrimmed));
    AddNativeProperty(*cls, "IntPtr", K::IntPtr, NativeAddress(&StrIntPtr));
    AddStringArrayNatives(*cls);
    PublishKindClass(*cls, K::String, context);
}
