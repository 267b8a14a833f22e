// Texture paths of model materials.
#include "graphics/models/ModelTexturePaths.h"

#include "platform/PathFunctions.h"

wxString BuildTexturePath(const wxString& modelPath, const char* name) {
    wxString native = modelPath;
    MakeNativePath(native);
    wxString result = ExtractDirectory(native);
    if (name) result += Utf8ToWxString(name);
    return result;
}

wxString JoinTexturePaths(TStringList& paths) {
    wxString joined;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += u",";
        joined += u"'" + paths[i].ToWxString() + u"'";
    }
    paths.clear();
    joined.Replace(u"\\", u"\\\\", true);
    return joined;
}
