// Free functions that take engine paths apart, put them together, make them native and
// read or change the working directory. Engine paths use the backslash as separator; the
// OS form (forward slashes) appears only through ToOsPath and FromOsPath, at the calls
// into the operating system. Comparisons are exact; nothing here changes letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/wxString.h"

// The OS boundary: engine path to the UTF-8 path the OS takes (every backslash becomes '/',
// nothing else changes), and a path the OS reported back to the engine form.
std::string ToOsPath(const wxString& path);
wxString FromOsPath(const std::string& osPath);

bool IsDirectory(const wxString& path);
bool DirectoryOfPathExists(const wxString& path);
// True for a drive letter ("C:"), a network share, and - since the OS here is POSIX - any
// path that begins with a separator, which reaches the OS as a path from the root.
bool IsAbsolutePath(const wxString& path);
// A UTF-8 path from outside (a savegame, a game's script) that stays below the folder it is
// read from: no leading separator, no drive, no ".." part, no zero byte and nothing that is no
// UTF-8, slashes and backslashes alike separating. The empty path names no file and stays inside.
bool IsPathBelowFolder(std::string_view path);
// The mode for names that may climb inside the folder, as a tile map's pictures do
// ("maps/../graphics/x.png"): an inner ".." cancels the name before it and only a path that
// climbs above the folder is refused; a leading separator, a doubled one (where an absolute
// name was joined on), a colon (a drive), a zero byte or bytes that are no UTF-8 are refused too.
// With the folder on disk (UTF-8, the system's form; empty for none), the path's existing parts
// are followed through symbolic links, and where they lead must lie inside the folder as it is on
// disk; a link that leads nowhere is refused, as writing to it would create its target.
bool IsPathBelowFolder(std::string_view path, const std::string& osFolder);

wxString ExtractFileName(const wxString& path);
wxString ExtractFileBaseName(const wxString& path);
wxString ExtractExtension(const wxString& path);
// The folder part with its trailing backslash; an existing folder is its own folder part.
wxString ExtractDirectory(const wxString& path);
// The folder names of a file path; makes the argument native in place.
std::vector<wxString> GetDirectoryComponents(wxString& path);
unsigned CountDirectoryComponents(wxString& path);

// Style 1 turns backslashes into '/'; any other style returns the path unchanged.
wxString ConvertPathStyle(const wxString& path, int style);
// A native copy with "name\.." pairs folded.
wxString NormalizePath(const wxString& path);
wxString ToNativePath(const wxString& path);

void MakeNativePath(wxString& path);
void AssignNativePath(wxString& path, const wxString& text);
void AssignNativePath(wxString& path, const char* utf8);

// When the path lies inside the folder part of the base, removes that folder part from its
// front and then one leading backslash; any other path is left as it is.
void MakeRelativeTo(wxString& path, const wxString& base);

void SetFileExtension(wxString& path, wxString extension);
void SetFileBaseName(wxString& path, const wxString& name);
void ReplaceFileName(wxString& path, const wxString& name);
void InsertFolderName(wxString& path, const wxString& folder);
void MoveIntoFolder(wxString& path, const wxString& folder);

// The working directory, in engine form; failures are silent.
wxString GetCurrentDirectory();
// The folder of a file as an absolute native path with its trailing backslash: a relative
// file lies in the working directory.
wxString AbsoluteFolderOf(const wxString& file);
// One absolute native path for a file however it was written (relative to the working
// directory, with "." or "name\.." steps, or with separators doubled: the OS here reads a
// leading pair as the root, like a single one), so that one file has one path.
wxString AbsolutePathOf(const wxString& file);
// An absolute path that only lies inside once symbolic links are resolved is made relative
// to the resolved folder.
void MakeRelativeToCurrentDirectory(wxString& path);
void SetCurrentDirectoryFromPath(const wxString& path);
void SetCurrentDirectoryFromNativePath(const wxString& path);
