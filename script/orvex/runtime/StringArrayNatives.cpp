#include "script/orvex/runtime/StringArrayNatives.h"

#include <cstring>
#include <string_view>

#include "platform/wxString.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"
#include "script/orvex/runtime/SeparatorPieces.h"

namespace {

using S = ScriptString;

S* StringElement(void* array, int64_t index) {
    return reinterpret_cast<S*>(static_cast<char*>(array) + ArrayElementsOffset + index * int64_t{sizeof(S)});
}

int32_t CharElement(const void* array, int64_t index) {
    int32_t c;
    std::memcpy(&c, static_cast<const char*>(array) + ArrayElementsOffset + index * int64_t{sizeof c},
                sizeof c);
    return c;
}

void* StrSplit(const S* a, const S* separator) {
    const int64_t count = EachSeparatedPiece(a->View(), separator->View(), [](int64_t, std::string_view) {});
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::String), count, sizeof(S));
    EachSeparatedPiece(a->View(), separator->View(),
              [array](int64_t i, std::string_view text) { StringElement(array, i)->Set(text); });
    return array;
}

wxString Utf16Of(const S* a) {
    wxString units;
    units.AssignUtf8(a->data, static_cast<int>(a->length));
    return units;
}

// The UTF-16 units, one per element. The units are decoded twice so that no decoded text is
// alive while the array is allocated (a failed allocation leaves the frame).
void* StrToCharArray(const S* a) {
    const auto count = static_cast<int64_t>(Utf16Of(a).size());
    auto* array =
        static_cast<char*>(ScriptArrayNew(CommonArrayClass(CommonElement::Char), count, sizeof(int32_t)));
    const wxString units = Utf16Of(a);
    for (int64_t i = 0; i < count; ++i) {
        const int32_t c = units[static_cast<size_t>(i)];
        std::memcpy(array + ArrayElementsOffset + i * int64_t{sizeof c}, &c, sizeof c);
    }
    return array;
}

// The UTF-8 text of the units (low 16 bits of each element); a null array gives the empty string.
void StrInitChars(S* result, const void* chars) {
    wxString units;
    const int64_t count = chars ? ArrayCount(chars) : 0;
    for (int64_t i = 0; i < count; ++i)
        units.push_back(static_cast<char16_t>(CharElement(chars, i)));
    result->Set(units.ToUtf8());
}

// A null array joins to the empty string.
void StrJoin(S* result, const S* separator, void* strings) {
    S made{};
    const int64_t count = strings ? ArrayCount(strings) : 0;
    for (int64_t i = 0; i < count; ++i) {
        if (i) made.Append(separator->View());
        made.Append(StringElement(strings, i)->View());
    }
    result->Clear();
    *result = made;
}

// Each character on its own as one UTF-16 unit.
void StrJoinChars(S* result, const S* separator, const void* chars) {
    S made{};
    const int64_t count = chars ? ArrayCount(chars) : 0;
    for (int64_t i = 0; i < count; ++i) {
        if (i) made.Append(separator->View());
        made.AppendUnit(CharElement(chars, i));
    }
    result->Clear();
    *result = made;
}

bpType ArrayOf(TypeKind element) {
    bpType array(TypeKind::Array);
    array.typeArgs.push_back(bpType(element));
    return array;
}

} // namespace

void RegisterStringArrayClasses(CheckContext& context) {
    InstantiateArrayClass(StringType, context);
    InstantiateArrayClass(CharType, context);
}

void AddStringArrayNatives(ClassDef& stringClass) {
    const bpType string(TypeKind::String);
    AddNativeConstructor(stringClass, NativeCode(&StrInitChars), string, {ArrayOf(TypeKind::Char)});
    AddNativeMethod(stringClass, "ToCharArray", NativeCode(&StrToCharArray), &string, ArrayOf(TypeKind::Char),
                    {});
    AddNativeMethod(stringClass, "Split", NativeCode(&StrSplit), &string, ArrayOf(TypeKind::String),
                    {string});
    AddNativeMethod(stringClass, "Join", NativeCode(&StrJoin), nullptr, string,
                    {string, ArrayOf(TypeKind::String)});
    AddNativeMethod(stringClass, "Join", NativeCode(&StrJoinChars), nullptr, string,
                    {string, ArrayOf(TypeKind::Char)});
}
