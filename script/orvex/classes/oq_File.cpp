#include "script/orvex/classes/oq_File.h"

#include <ctime>
#include <new>
#include <string>

#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

wxString FilePathOf(const ScriptString* path) {
    return path ? Utf8ToWxString(std::string(path->View())) : wxString();
}

void DestroyFileObject(void* object, int32_t) {
    static_cast<oq_File*>(object)->~oq_File();
}

const TypeLocator FileLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
void* const FileSlots[2] = {const_cast<TypeLocator*>(&FileLocator), reinterpret_cast<void*>(&DestroyFileObject)};

oq_File* NewFileObject() {
    return new (ScriptObjectNew(sizeof(oq_File))) oq_File{FileSlots + 1, 1, {}};
}

void FileClose(oq_File* file) {
    if (file) file->file.Close();
}

int32_t FileWrite(oq_File* file, const ScriptString* data) {
    if (!file || !data || data->length <= 0) return 0;
    return static_cast<int32_t>(file->file.Write(data->data, static_cast<uint32_t>(data->length)));
}

// The result is always true, whatever the move did.
bool FileSeekFrom(oq_File* file, int32_t pos, int32_t from) {
    if (file) file->file.Seek(pos, from);
    return true;
}
bool FileSeek(oq_File* file, int32_t pos) {
    return FileSeekFrom(file, pos, 0);
}

int64_t FileLength(oq_File* file) {
    return file ? file->file.Length() : 0;
}
int64_t FilePosition(oq_File* file) {
    return file ? file->file.Tell() : 0;
}
bool FileIsOpened(oq_File* file) {
    return file && file->file.IsOpened();
}

void FileReadAllText(ScriptString* result, const ScriptString* path) {
    result->Set(ReadFileToString(ToOsPath(FilePathOf(path)).c_str()));
}

void FileWriteAllText(const ScriptString* path, const ScriptString* text) {
    wxFile file;
    if (!file.Open(FilePathOf(path), u"wb")) return;
    if (text && text->length > 0) file.Write(text->data, static_cast<uint32_t>(text->length));
    file.Close();
}

// "w" would truncate and "a" does not create: an existing file is opened as it is, a missing one
// created, and the text goes after the content.
void FileAppendAllText(const ScriptString* path, const ScriptString* text) {
    const wxString name = FilePathOf(path);
    wxFile file;
    if (!file.Open(name, FileExists(name) ? u"a" : u"wb")) return;
    file.Seek(0, 2);
    if (text && text->length > 0) file.Write(text->data, static_cast<uint32_t>(text->length));
    file.Close();
}

bool FileExistsNative(const ScriptString* path) {
    return FileExists(FilePathOf(path));
}
bool FileDelete(const ScriptString* path) {
    return RemoveFile(FilePathOf(path));
}
bool FileRename(const ScriptString* from, const ScriptString* to) {
    return RenameFile(FilePathOf(from), FilePathOf(to));
}

void FileTimeFromStamp(FileTimeValue* result, int64_t stamp) {
    const time_t value = static_cast<time_t>(stamp);
    std::tm local{};
    localtime_r(&value, &local);
    const int32_t calendar[9] = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday, local.tm_mon,
                                 local.tm_year, local.tm_wday, local.tm_yday, local.tm_isdst};
    *result = FileTimeValue{};
    for (int i = 0; i < 9; ++i)
        result->calendar[i] = calendar[i];
    result->time = stamp;
}

void FileGetLastAccessTime(FileTimeValue* result, const ScriptString* path) {
    int64_t stamp = 0;
    GetFileTimes(ToNativePath(FilePathOf(path)), &stamp, nullptr, nullptr);
    FileTimeFromStamp(result, stamp);
}

// Type codes of the records.
constexpr int32_t kFileString = 0, kFileVoid = 3, kFileRefString = 4, kFileBool = 6, kFileInt = 7,
                  kFileLong = 15, kFileDateTime = 44, kFileFile = 46;

const NativeParam FilePathParam[] = {{"file", kFileString}, {nullptr, 0}};
const NativeParam FileTextParams[] = {{"file", kFileString}, {"text", kFileString}, {nullptr, 0}};
const NativeParam FileRenameParams[] = {{"file", kFileString}, {"newName", kFileString}, {nullptr, 0}};
const NativeParam FileSelf[] = {{"this", kFileFile}, {nullptr, 0}};
const NativeParam FileWriteParams[] = {{"this", kFileFile}, {"data", kFileString}, {nullptr, 0}};
const NativeParam FileReadParams[] = {{"this", kFileFile}, {"data", kFileRefString}, {"len", kFileInt}, {nullptr, 0}};
const NativeParam FileSeekParams[] = {{"this", kFileFile}, {"pos", kFileInt}, {nullptr, 0}};
const NativeParam FileSeekFromParams[] = {{"this", kFileFile}, {"pos", kFileInt}, {"from", kFileInt}, {nullptr, 0}};
const char* const FilePathNames[] = {"file"};
const char* const FileTextNames[] = {"file", "text"};
const char* const FileRenameNames[] = {"file", "newName"};
const char* const FileWriteNames[] = {"this", "data"};
const char* const FileReadNames[] = {"this", "data", "len"};
const char* const FileSeekNames[] = {"this", "pos", "from"};

// clang-format off
const NativeMethodRecord FileMethods[] = {
    {"OpenRead", 1, NativeCode(&FileOpenRead), kFileFile, FilePathParam, 0, FilePathNames},
    {"OpenWrite", 1, NativeCode(&FileOpenWrite), kFileFile, FilePathParam, 0, FilePathNames},
    {"OpenAppend", 1, NativeCode(&FileOpenAppend), kFileFile, FilePathParam, 0, FilePathNames},
    {"ReadAllText", 1, NativeCode(&FileReadAllText), kFileString, FilePathParam, 0, FilePathNames},
    {"WriteAllText", 1, NativeCode(&FileWriteAllText), kFileVoid, FileTextParams, 0, FileTextNames},
    {"AppendAllText", 1, NativeCode(&FileAppendAllText), kFileVoid, FileTextParams, 0, FileTextNames},
    {"Exists", 1, NativeCode(&FileExistsNative), kFileBool, FilePathParam, 0, FilePathNames},
    {"Delete", 1, NativeCode(&FileDelete), kFileBool, FilePathParam, 0, FilePathNames},
    {"Rename", 1, NativeCode(&FileRename), kFileBool, FileRenameParams, 0, FileRenameNames},
    {"GetCreationTime", 1, NativeCode(&FileGetCreationTime), kFileDateTime, FilePathParam, 0, FilePathNames},
    {"GetLastAccessTime", 1, NativeCode(&FileGetLastAccessTime), kFileDateTime, FilePathParam, 0, FilePathNames},
    {"GetLastWriteTime", 1, NativeCode(&FileGetLastWriteTime), kFileDateTime, FilePathParam, 0, FilePathNames},
    {"Close", 1, NativeCode(&FileClose), kFileVoid, FileSelf, 0, nullptr},
    {"Write", 1, NativeCode(&FileWrite), kFileInt, FileWriteParams, 0, FileWriteNames},
    {"Read", 1, NativeCode(&FileRead), kFileInt, FileReadParams, 0, FileReadNames},
    {"Seek", 1, NativeCode(&FileSeek), kFileBool, FileSeekParams, 0, FileSeekNames},
    {"Seek", 1, NativeCode(&FileSeekFrom), kFileBool, FileSeekFromParams, 0, FileSeekNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativePropertyRecord FileProperties[] = {
    {"Length", 0, 1, NativeAddress(&FileLength), nullptr, kFileLong},
    {"Position", 0, 1, NativeAddress(&FilePosition), nullptr, kFileLong},
    {"IsOpened", 0, 1, NativeAddress(&FileIsOpened), nullptr, kFileBool},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// clang-format on

} // namespace

oq_File* FileOpenRead(const ScriptString* path) {
    oq_File* file = NewFileObject();
    file->file.OpenMode(FilePathOf(path), 1);
    return file;
}

oq_File* FileOpenWrite(const ScriptString* path) {
    oq_File* file = NewFileObject();
    file->file.OpenMode(FilePathOf(path), 2);
    return file;
}

// An existing file only, from its start.
oq_File* FileOpenAppend(const ScriptString* path) {
    oq_File* file = NewFileObject();
    file->file.Open(FilePathOf(path), u"a");
    return file;
}

int32_t FileRead(oq_File* file, ScriptString* data, int32_t len) {
    if (!file || !data || len <= 0) return 0;
    if (data->length < len) data->Resize(len);
    return static_cast<int32_t>(file->file.ReadBytes(data->MutableData(), static_cast<uint32_t>(len)));
}

void FileGetCreationTime(FileTimeValue* result, const ScriptString* path) {
    FileTimeFromStamp(result, GetFileCreationTime(FilePathOf(path)));
}

void FileGetLastWriteTime(FileTimeValue* result, const ScriptString* path) {
    int64_t stamp = 0;
    GetFileTimes(ToNativePath(FilePathOf(path)), nullptr, &stamp, nullptr);
    FileTimeFromStamp(result, stamp);
}

void AddFileMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, FileMethods, FileProperties, nullptr);
}
