// Writing picture files through a part file.
#include "graphics/pictures/PictureFileWriting.h"

#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"

namespace {
// One helper names the temporary sibling, so opening, renaming and deleting act on the same file.
wxString PartPath(const wxString& path) { return path + u".part"; }
} // namespace

bool OpenPartFile(wxFile& file, const wxString& path) {
    ClearTemporaryName(PartPath(path));
    return file.Open(PartPath(path), u"wb");
}

bool FinishPartFile(wxFile& file, const wxString& path, bool ok) {
    // Close stands first so that it runs even when ok is already false.
    ok = file.Close() && ok;
    if (ok && RenameFile(PartPath(path), path)) return true;
    RemoveFile(PartPath(path));
    return false;
}
