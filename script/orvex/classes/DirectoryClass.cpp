/*
 * Gives scripts static functions over the platform's folder services and registers them through a
 * table of native records. Script paths arrive as UTF-8 and are converted to the platform's
 * string; names found by a listing go back as a newly made script array of strings. The two
 * listings first normalise the path and strip trailing separators, while the other operations pass
 * it on as given. No state is kept between calls.
 */
#include "script/orvex/classes/DirectoryClass.h"

#include <string>
#include <vector>

#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// A null script string becomes an empty path, so the functions below need no null test of their
// own.
wxString DirectoryPathOf(const ScriptString* path) {
    return path ? Utf8ToWxString(std::string(path->View())) : wxString();
}

// A trailing separator would otherwise double the one the listing puts before each name.
wxString DirectoryListingPath(const ScriptString* path) {
    // Converted first, because the loop looks for backslashes alone. "C:\logs\\" ends as
    // "C:\logs", while a lone "\" is kept by the size test.
    wxString dir = ToNativePath(DirectoryPathOf(path));
    while (dir.size() > 1 && dir.ends_with(u'\\'))
        dir.pop_back();
    return dir;
}

// No names give an array of length zero, not null. The elements start ArrayElementsOffset bytes
// into the object and are assigned with Set without being constructed here, so ScriptArrayNew must
// hand them over as valid strings.
void* DirectoryNameArray(const std::vector<wxString>& names) {
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::String), static_cast<int64_t>(names.size()),
                                 sizeof(ScriptString));
    auto* elements = reinterpret_cast<ScriptString*>(static_cast<char*>(array) + ArrayElementsOffset);
    for (size_t i = 0; i < names.size(); ++i)
        elements[i].Set(names[i].ToUtf8());
    return array;
}

bool DirectoryCreate(const ScriptString* dir) {
    return CreateDirectoryTree(DirectoryPathOf(dir));
}
bool DirectoryExists(const ScriptString* dir) {
    return IsDirectory(DirectoryPathOf(dir));
}
// The platform's removal: files, and directories once they are empty.
bool DirectoryDelete(const ScriptString* dir) {
    return RemoveFile(DirectoryPathOf(dir));
}
bool DirectoryRename(const ScriptString* from, const ScriptString* to) {
    return RenameFile(DirectoryPathOf(from), DirectoryPathOf(to));
}

// Type codes used by the records below for parameters and results. Parameter lists and the method
// table each end with a null entry, which has to stay last.
constexpr int32_t kDirString = 0, kDirBool = 6, kDirStrings = 9;
const NativeParam DirParam[] = {{"dir", kDirString}, {nullptr, 0}};
const NativeParam DirRenameParams[] = {{"file", kDirString}, {"newName", kDirString}, {nullptr, 0}};
const char* const DirNames[] = {"dir"};
const char* const DirRenameNames[] = {"file", "newName"};

// clang-format off
const NativeMethodRecord DirectoryMethods[] = {
    {"Create", 1, NativeCode(&DirectoryCreate), kDirBool, DirParam, 0, DirNames},
    {"GetFiles", 1, NativeCode(&DirectoryGetFiles), kDirStrings, DirParam, 0, DirNames},
    {"GetDirectories", 1, NativeCode(&DirectoryGetDirectories), kDirStrings, DirParam, 0, DirNames},
    {"Exists", 1, NativeCode(&DirectoryExists), kDirBool, DirParam, 0, DirNames},
    {"Delete", 1, NativeCode(&DirectoryDelete), kDirBool, DirParam, 0, DirNames},
    {"Rename", 1, NativeCode(&DirectoryRename), kDirBool, DirRenameParams, 0, DirRenameNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

void* DirectoryGetFiles(const ScriptString* dir) {
    std::vector<wxString> names;
    // For the folder "C:\data" the root passed is "C:\data\", so "C:\data\sub\a.txt" is listed as
    // "sub\a.txt". A path that is no directory skips the listing and yields the empty array.
    const wxString folder = DirectoryListingPath(dir);
    // The root given with its separator: every entry, the directory's own files too, comes back
    // without a leading one.
    if (IsDirectory(folder)) ListFilesRecursive(folder, names, folder + u'\\');
    return DirectoryNameArray(names);
}

void* DirectoryGetDirectories(const ScriptString* dir) {
    std::vector<wxString> names;
    ListSubdirectories(DirectoryListingPath(dir), names);
    return DirectoryNameArray(names);
}

void AddDirectoryMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, DirectoryMethods, nullptr, nullptr);
}
