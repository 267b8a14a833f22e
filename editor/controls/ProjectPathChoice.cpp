#include "editor/controls/ProjectPathChoice.h"

#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Component.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/SystemServices.h"

bool TakeProjectPath(wxString& chosen, Component* messageOwner) {
    wxString path = ToNativePath(chosen);
    MakeRelativeToCurrentDirectory(path);
    const ProjectPathCheck check = CheckProjectRelativePath(path, IsProjectSaved());
    if (check == kProjectPathAllowed) {
        chosen = path;
        return true;
    }
    const char* message = check == kProjectPathNotSaved ? "#MsgPathNotSaved" : "#MsgPathIsAbsolute";
    QEL_LOG(LOG_WARNING, u"%s: %s", Utf8ToWxString(GetLanguageText(message)), ToShownPath(path));
    if (BaseContainer* root = messageOwner ? messageOwner->GetRoot() : nullptr)
        (new MessageDialog(GetLanguageText(message), GetLanguageText("#TitleSetPathFailed"), false))
            ->ShowModalDefaultSize(root, nullptr);
    return false;
}

bool OpenProjectPath(const wxString& path, bool folder) {
    const wxString part = folder ? ProjectPathFolder(path) : path;
    return OpenWithShell(ToShownPath(ToNativePath(GetCurrentDirectory()) + u"\\" + part));
}

wxString ProjectPathFolder(const wxString& path) {
    const size_t slash = path.rfind(u'\\');
    return slash == wxString::npos ? wxString() : wxString(path.substr(0, slash));
}

const char* FileKindWildcardKey(int32_t kind) {
    static const char* const keys[] = {"ImageFileWildcard", "SoundFileWildcard", "VideoFileWildcard",
                                       "ModelFileWildcard"};
    return kind >= 0 && kind <= 3 ? keys[kind] : nullptr;
}
