// EditorSettings: the pointer to the open settings store.
#include "editor/objects/EditorSettings.h"

namespace {

TIniFile* editorSettings = nullptr;

} // namespace

TIniFile* GetEditorSettings() {
    return editorSettings;
}

void SetEditorSettings(TIniFile* settings) {
    editorSettings = settings;
}
