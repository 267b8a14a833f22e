// The script string value: 32 bytes that generated code moves and clears as plain memory (no
// pointer into itself), all zero when empty. The bytes may hold any value, 0 included; a NUL
// always follows them once a buffer exists. A copy shares the buffer, which counts its holders
// (and keeps the text's hash) in a header before the bytes; a string writes its bytes only once
// the buffer is its own, so a copy keeps its text whatever happens to the original.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/orvex/compiler/RuntimeTypeInfo.h"

struct ScriptString {
    char* data;
    int64_t length;
    int64_t capacity;
    int64_t unused;

    std::string_view View() const { return {data ? data : "", static_cast<size_t>(length)}; }
    const char* CStr() const { return data ? data : ""; }
    // Copies of one text share one buffer: equal without reading the bytes.
    bool Equals(const ScriptString& other) const {
        return data == other.data ? length == other.length : View() == other.View();
    }
    void Clear(); // lets the buffer go, back to all zero
    void Set(std::string_view text);
    void Assign(const ScriptString& from); // shares from's buffer
    // The bytes to write into: the buffer becomes this string's own first.
    char* MutableData();
    // The script string hash of the text, kept with the buffer once taken.
    int32_t HashCode() const;
    void Append(std::string_view text);
    void Resize(int64_t size); // new bytes are zero
    // The buffer becomes this string's own, with room for size bytes and the terminator; the
    // text stays as it is. It grows at least twofold, so that appends in a loop copy little.
    void Reserve(int64_t size);
    // A character's low 16 bits taken as one UTF-16 code unit, in UTF-8.
    void AppendUnit(int32_t c);
};
static_assert(sizeof(ScriptString) == 32);

// The routines generated code calls on strings, entered into the runtime import table:
// "string::Init", "string::InitChar", "string::AddAssign", "string::AddAssignChar",
// "string::AddAssignText" (a literal's bytes and their count), "string::CleanUp",
// "string::Assign" and "string::Equal".
void RegisterStringImports();
// The string functions of the descriptors of script values.
ValueRuntime StringValueRuntime();
