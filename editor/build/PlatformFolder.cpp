// Where the player packages lie, and the first copy of a package the editor ships.
#include "editor/build/PlatformFolder.h"

#include "editor/build/PlatformExporter.h"
#include "editor/objects/EditorEnvironment.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TStandardPaths.h"
#include "platform/wxFile.h"

wxString GetPlatformFolder() {
    const wxString folder = ToNativePath(TStandardPaths().GetConfigDir(true) + u"/platform/");
    if (!IsDirectory(folder)) CreateDirectoryTree(folder);
    return folder;
}

wxString GetPlatformPackagePath(const wxString& packageName) {
    return ToNativePath(GetPlatformFolder() + packageName);
}

int32_t GetPlatformPackageState(const wxString& packageName) {
    const wxString package = GetPlatformPackagePath(packageName);
    if (FileExists(package)) return PlatformStateAvailable;
    const std::string& programFolder = EditorBaseFolder();
    if (programFolder.empty()) return PlatformStateNotAvailable;
    const wxString shipped = ToNativePath(Utf8ToWxString(programFolder) + u"/platform/" + packageName);
    if (!FileExists(shipped)) return PlatformStateNotAvailable;
    if (!CopyFileContents(shipped, package)) {
        QEL_LOG(LOG_ERROR, u"The player package %s could not be copied to %s", ToShownPath(shipped),
                ToShownPath(package));
        return PlatformStateNotAvailable;
    }
    QEL_LOG(LOG_INFO, u"The player package %s was copied to %s", ToShownPath(shipped), ToShownPath(package));
    return PlatformStateAvailable;
}
