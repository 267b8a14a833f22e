// NumberedCopy: the file that "save a numbered copy" writes next. The trailing number of the
// project file's base name counts on, with at least four digits (Level.qed → Level0001.qed,
// Level0009.qed → Level0010.qed, Scene12.qeb → Scene0013.qeb); a name of digits only keeps
// its first digit as the stem (2024.qed → 20025.qed). Numbers whose file already exists are
// skipped, so a copy never overwrites a file.
#pragma once

#include <string>

#include "platform/wxString.h"

// Empty for a project that was never saved.
wxString NextNumberedCopyPath(const wxString& projectPath);
// The menu label's name part: the file name, cut to its first and last 10 bytes around "..."
// when longer than 20 bytes, never inside a UTF-8 character.
std::string NumberedCopyLabelName(const wxString& copyPath);
