// Members of path, a file path held as wide (UTF-16) text: the empty path, a path made native
// from a string ('/' to '\', doubled separators collapsed), Clone (made native again), Assign
// (unchanged) and the UTF-8 text form.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class ClassDef;

// 32 bytes, all zero when empty, with no pointer into itself.
struct PathValue {
    char16_t* data;
    int64_t length;
    int64_t capacity;
    int64_t unused;
};
static_assert(sizeof(PathValue) == 32);

void AddPathMembers(ClassDef& path);
// The path's text as it is held (native form).
wxString PathValueText(const PathValue* path);
// The text stored into value storage that is all zero or holds a path (a native's result).
void StorePathText(PathValue* path, const wxString& text);
