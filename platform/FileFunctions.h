// File status and times, removing and renaming files, new files of their own beside others.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/wxString.h"

// Sizes, devices and inodes keep the system's 64-bit widths.
struct FileStat {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint32_t mode = 0;
    int32_t linkCount = 0;
    int32_t userId = 0;
    int32_t groupId = 0;
    uint64_t specialDevice = 0;
    int64_t size = 0;
    int64_t accessTime = 0;
    int64_t modificationTime = 0;
    int64_t changeTime = 0;
};

// A path that cannot be queried yields a record of zeros.
void GetFileStat(const wxString& path, FileStat& out);
// Fills the times that are asked for (zeros for a missing file); always true.
bool GetFileTimes(const wxString& path, int64_t* accessTime, int64_t* modificationTime, int64_t* changeTime);
int64_t GetFileModificationTime(const wxString& path);
// The birth time where the file system records one, else the change time; 0 for a missing file.
int64_t GetFileCreationTime(const wxString& path);

// Both log their failure ("couldn't unlink %s", "couldn't rename %s to %s").
bool RemoveFile(wxString path);
bool RenameFile(wxString oldPath, wxString newPath);
// A new file of its own beside path (path + "." and six characters), opened for writing; it
// is made under a name nothing stood at, so that no link there can take its content elsewhere.
// Its name goes to created; null (and created empty) when none could be made.
FILE* CreateFileBeside(const wxString& path, wxString& created);
// Removes the files that writes beside path left when their program was killed: regular files
// named path + "." and six letters or digits, the form CreateFileBeside and the zip library use.
void RemoveFilesLeftBeside(const wxString& path);
