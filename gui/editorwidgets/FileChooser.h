// The chooser operations behind the file dialogs, each modal over the current window:
// 1 with the chosen path (the OS's form, UTF-8), 2 when cancelled, 0 on an error whose text
// GetFileChooserError gives. Null arguments are absent.
#pragma once

#include <string>

int OpenFileChooser(const char* filter, const char* defaultFolder, const char* defaultFileName,
                    const char* title, std::string& chosen);
int SaveFileChooser(const char* filter, const char* defaultFolder, const char* defaultFileName,
                    std::string& chosen);
int PickFolderChooser(const char* defaultFolder, std::string& chosen);
// The last error, at most 255 bytes cut at a character boundary.
const char* GetFileChooserError();
void SetFileChooserError(const std::string& text);
