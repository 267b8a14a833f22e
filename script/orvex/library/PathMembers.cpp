/*
 * Implements path values as records that each own a heap buffer of UTF-16 text. SetText is the one
 * place that allocates a buffer and FreePath empties a record; the script members and the value
 * hooks go through these two. Text is made native when a path comes from a string or from Clone,
 * and is left unchanged by Assign, by value copies and by StorePathText.
 */
#include "script/orvex/library/PathMembers.h"

#include <cstring>

#include "platform/PathFunctions.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The text is taken by its length, not up to the terminator; a record without a buffer reads as
// empty text.
wxString TextOf(const PathValue* p) {
    return p->data ? wxString(p->data, static_cast<size_t>(p->length)) : wxString();
}

void FreePath(PathValue* p) {
    delete[] p->data;
    *p = {};
}

// The record must be all zero or hold a path, because its old buffer is deleted. The new buffer is
// filled first, so a failed allocation leaves the old text in place. "a\b" takes four units with
// its terminator, while length and capacity are both 3.
void SetText(PathValue* p, const wxString& text) {
    auto* data = new char16_t[text.size() + 1];
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = 0;
    delete[] p->data;
    *p = {data, static_cast<int64_t>(text.size()), static_cast<int64_t>(text.size()), 0};
}

void PathCleanUp(PathValue* s) {
    FreePath(s);
}
// Treats the storage as raw: a buffer it already held would not be freed.
void PathInitEmpty(PathValue* f) {
    *f = {};
}
void PathInit(PathValue* f, const ScriptString* path) {
    *f = {};
    // The record has to be cleared before this point, as SetText would otherwise pass whatever the
    // raw storage held to delete[].
    const std::string_view text = path->View();
    wxString wide;
    wide.AssignUtf8(text.data(), static_cast<int>(text.size()));
    SetText(f, ToNativePath(wide));
}
// Assigning a path to itself does nothing; the text is copied as it is.
void PathAssign(PathValue* a, const PathValue* b) {
    if (a != b) SetText(a, TextOf(b));
}
void PathClone(PathValue* to, const PathValue* i) {
    // TextOf makes a copy of its own, so cloning a path onto itself works too. An empty source
    // still gives a buffer, holding just the terminator.
    SetText(to, ToNativePath(TextOf(i)));
}
void PathToString(const PathValue* i, ScriptString* result) {
    result->Set(WxStringToUtf8(TextOf(i)));
}

void ReleasePath(void* value) {
    FreePath(static_cast<PathValue*>(value));
}
// Copies of a value keep its text exactly, as Assign does.
void CopyPath(void* destination, const void* source) {
    PathAssign(static_cast<PathValue*>(destination), static_cast<const PathValue*>(source));
}

// Each parameter list ends with an entry whose name is null.
const NativeParam PathOnly[] = {{"s", TypeCode::Path}, {nullptr, 0}};
const NativeParam PathFromText[] = {{"f", TypeCode::Path}, {"path", TypeCode::String}, {nullptr, 0}};
const NativeParam PathCopy[] = {{"to", TypeCode::Path}, {"i", TypeCode::Path}, {nullptr, 0}};
const NativeParam PathInPlace[] = {{"a", TypeCode::RefPath}, {"b", TypeCode::Path}, {nullptr, 0}};
const char* const FromTextNames[] = {"f", "path"};

// clang-format off
const NativeMethodRecord PathMethods[] = {
    {"CleanUp", 1, NativeCode(&PathCleanUp), TypeCode::Void, PathOnly, 0, nullptr},
    {"Init", 1, NativeCode(&PathInitEmpty), TypeCode::Void, PathOnly, 0, nullptr},
    {"Init", 1, NativeCode(&PathInit), TypeCode::Void, PathFromText, 0, FromTextNames},
    {"Clone", 1, NativeCode(&PathClone), TypeCode::Void, PathCopy, 0, nullptr},
    {"Assign", 1, NativeCode(&PathAssign), TypeCode::Void, PathInPlace, 0, nullptr},
    {"ToString", 1, NativeCode(&PathToString), TypeCode::String, PathOnly, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

wxString PathValueText(const PathValue* path) {
    return TextOf(path);
}

void StorePathText(PathValue* path, const wxString& text) {
    SetText(path, text);
}

void AddPathMembers(ClassDef& path) {
    DeclareNativeRecords(path, PathMethods, nullptr, nullptr);
    path.structRelease = &ReleasePath;
    path.structAssign = &CopyPath;
    // Uses CopyPath rather than PathClone, so that copying a value doesn't run its text through
    // ToNativePath again.
    path.structClone = &CopyPath;
}
