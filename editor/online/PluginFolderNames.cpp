#include "editor/online/PluginFolderNames.h"

#include "platform/PathFunctions.h"

bool IsPlainPluginFolderName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    // The folder is named by the engine's text, which drops bytes that are no UTF-8: ".\xC0\xAE."
    // would name the plug-in folder's parent.
    if (InvalidUtf8At(name) >= 0) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

wxString PluginRootFolder(const wxString& projectFile) {
    return ExtractDirectory(ToNativePath(projectFile)) + u"plugins";
}
