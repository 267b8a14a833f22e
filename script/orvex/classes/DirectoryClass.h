// The script class Directory: static members that create, list, test, remove and rename
// directories through the platform's folder services.
#pragma once

class ClassDef;
struct ScriptString;

// Every file below the directory, relative to it with backslashes: the files of subdirectories
// (depth first) before the directory's own; an empty array for a missing directory.
void* DirectoryGetFiles(const ScriptString* dir);
// The names of the immediate subdirectories.
void* DirectoryGetDirectories(const ScriptString* dir);

void AddDirectoryMembers(ClassDef& cls);
