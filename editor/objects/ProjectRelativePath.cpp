// The project-relative path check.
#include "editor/objects/ProjectRelativePath.h"

#include <vector>

#include "platform/PathFunctions.h"

namespace {
bool projectFileKnown = false;
} // namespace

bool IsProjectSaved() {
    return projectFileKnown;
}

void SetProjectSaved(bool saved) {
    projectFileKnown = saved;
}

ProjectPathCheck CheckProjectRelativePath(wxString& path, bool projectSaved) {
    // Asked of the path as it was given, before the conversion changes it.
    const bool absolute = IsAbsolutePath(path);
    // The split below looks for backslashes only, so it depends on this conversion.
    MakeNativePath(path);
    if (!projectSaved) return kProjectPathNotSaved;
    if (absolute) return kProjectPathOutside;
    // The folder components, "name\.." pairs folded; the file name is not a folder.
    std::vector<wxString> folders;
    size_t start = 0;
    // In sub\..\..\x, sub is pushed, the first .. removes it, the second finds the list empty and
    // is pushed, and x has no separator after it and is not read. The list is then just .., which
    // means outside.
    for (size_t end; (end = path.find(u'\\', start)) != wxString::npos; start = end + 1) {
        const wxString component(path.substr(start, end - start));
        if (component == u"..") {
            if (!folders.empty() && folders.back() != u"..")
                folders.pop_back();
            else
                folders.push_back(component);
        } else if (!component.empty() && component != u".") {
            folders.push_back(component);
        }
    }
    // A .. is pushed only onto an empty list or after another .., so if one is left it stands at
    // the front and testing the first entry is enough.
    return !folders.empty() && folders.front() == u".." ? kProjectPathOutside : kProjectPathAllowed;
}
