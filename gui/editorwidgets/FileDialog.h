// What editor code fills to ask the user for a file or a folder, and the two calls that ask
// in a modal chooser of the toolkit. Paths are UTF-8 in the engine's form (backslashes).
#pragma once

#include <string>

struct FileDialogSpec {
    // Shown only by an open dialog; empty gives the default title.
    std::string title;
    // "description|pattern|...", e.g. "Images|*.png;*.jpg|All|*.*".
    std::string filter;
    // Out: the chosen file, set only when one was chosen.
    std::string path;
    // Empty or missing: the user's home folder.
    std::string defaultFolder;
    // Open: put into the name box; save: a path preselected when it exists.
    std::string defaultFileName;
    bool save = false;
};

struct FolderDialogSpec {
    // Not shown: the folder chooser has its own title.
    std::string title;
    std::string path;
    std::string defaultFolder;
};

// True with spec.path set when the user chose; false on cancel (silent) or on a failure
// (logged as "Error: %s\n").
bool ShowFileDialog(FileDialogSpec& spec);
bool ShowFolderDialog(FolderDialogSpec& spec);
