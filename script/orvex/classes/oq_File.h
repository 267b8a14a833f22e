// The script class File: static members that open, read, write, query and remove files by path,
// and instances that are open files (oq_File, closed when the last reference goes). Failures come
// back as false, 0, an empty string or a File that is not opened; nothing fails the script.
#pragma once

#include <cstdint>

#include "platform/wxFile.h"

class ClassDef;
struct ScriptString;

struct oq_File {
    void* const* table;
    uint64_t references;
    wxFile file;
};

// The DateTime value of a file time: the C library's broken-down local time, then the stamp.
struct FileTimeValue {
    int32_t calendar[9];
    int64_t time;
};
static_assert(sizeof(FileTimeValue) == 48);

oq_File* FileOpenRead(const ScriptString* path);
oq_File* FileOpenWrite(const ScriptString* path);
oq_File* FileOpenAppend(const ScriptString* path);
// Grows data with zero bytes to at least len bytes and reads up to len bytes into its start;
// a negative len reads nothing.
int32_t FileRead(oq_File* file, ScriptString* data, int32_t len);
void FileGetCreationTime(FileTimeValue* result, const ScriptString* path);
void FileGetLastWriteTime(FileTimeValue* result, const ScriptString* path);

void AddFileMembers(ClassDef& cls);
