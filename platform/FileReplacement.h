// Replacing a file that must never be lost (settings, projects): the new content goes into
// path + ".tmp" and is flushed to the disk, the previous file is kept as path + ".bak", and one
// rename puts the new file over the old. Wherever the process dies, path holds the old or the new content; a start that
// finds path missing takes it back from a whole ".tmp" or ".bak".
#pragma once

#include <string_view>

#include "platform/wxString.h"

// The steps of a replacement, in order; a test hook sees each as it is done.
enum class FileReplaceStep { TemporaryOpened, TemporaryWritten, BackupKept, Replaced };

// Writes bytes as the new content of path, with the access rights of the file it replaces, the
// backup a copy of the previous file. False,
// with the old file and backup as they were and no ".tmp" left, when the new content could
// not be written whole.
bool ReplaceFileContent(const wxString& path, std::string_view bytes);
// The rest of a replacement whose temporary file the caller wrote and closed: flushed, the
// backup kept (for these large files a second name of the previous one, a hard link, where
// the file system allows it, else a copy), renamed over path.
bool ReplaceWithTemporary(const wxString& path, const wxString& temporary);
// When path is missing and path + ".tmp" or else path + ".bak" is a whole text file (not empty,
// its last line ended), that file takes its place (the backup as a copy). True when it did.
bool RecoverReplacedFile(const wxString& path);

// Clears the name that a temporary file is about to be written under: what stands there, a link
// above all (a stranger's project can ship one beside its files), must not take the new content
// elsewhere. Only the name goes, never what a link leads to; a folder of that name stays.
void ClearTemporaryName(const wxString& path);

// Called after each step; tests end the process there.
void SetFileReplaceStepHook(void (*hook)(FileReplaceStep));
