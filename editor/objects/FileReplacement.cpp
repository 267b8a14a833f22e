#include "editor/objects/FileReplacement.h"

#include <algorithm>

#include "files/TMemoryBuffer.h"
#include "platform/FileFunctions.h"
#include "platform/wxFile.h"

bool ReplaceFileWith(const wxString& path, const TMemoryBuffer& text) {
    const wxString temporary = path + u".tmp";
    wxFile file;
    bool whole = file.OpenMode(temporary, 2);
    for (uint64_t written = 0; whole && written < text.GetSize();) {
        const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(text.GetSize() - written, 1u << 30));
        whole = file.Write(text.GetData() + written, chunk) == chunk;
        written += chunk;
    }
    whole = file.Close() && whole;
    if (!whole) {
        if (FileExists(temporary)) RemoveFile(temporary);
        return false;
    }
    const wxString backup = path + u".bak";
    const bool hadFile = FileExists(path);
    // The previous backup goes only once the new text is safely on disk.
    if (hadFile && FileExists(backup) && !RemoveFile(backup)) {
        RemoveFile(temporary);
        return false;
    }
    if (hadFile && !RenameFile(path, backup)) {
        RemoveFile(temporary);
        return false;
    }
    if (RenameFile(temporary, path)) return true;
    if (hadFile) RenameFile(backup, path);
    RemoveFile(temporary);
    return false;
}
