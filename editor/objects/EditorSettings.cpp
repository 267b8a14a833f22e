// EditorSettings: the pointer to the open settings store.
#include "editor/objects/EditorSettings.h"

#include "files/ContainerPassword.h"
#include "platform/TIniFile.h"

namespace {

TIniFile* editorSettings = nullptr;

} // namespace

TIniFile* GetEditorSettings() {
    return editorSettings;
}

void SetEditorSettings(TIniFile* settings) {
    editorSettings = settings;
}

wxString GetContainerPassword() {
    wxString password;
    if (editorSettings && editorSettings->Read(u"Export/ContainerPassword", password) && !password.empty())
        return password;
    return DefaultContainerPassword();
}
