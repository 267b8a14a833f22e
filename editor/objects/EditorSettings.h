// EditorSettings: the editor's settings store, the one TIniFile of "qeleditor.ini" that the
// editor's start-up opens. Keys are "Section/Key".
#pragma once

#include "platform/wxString.h"

class TIniFile;

// Null until the start-up sets it; not owned.
TIniFile* GetEditorSettings();
void SetEditorSettings(TIniFile* settings);

// The key every container of a build is written with: "Export/ContainerPassword" when the
// settings name one, else the key the player opens packed games with by default.
wxString GetContainerPassword();
