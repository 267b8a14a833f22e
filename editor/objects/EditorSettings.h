// EditorSettings: the editor's settings store, the one TIniFile of "qeleditor.ini" that the
// editor's start-up opens. Keys are "Section/Key".
#pragma once

class TIniFile;

// Null until the start-up sets it; not owned.
TIniFile* GetEditorSettings();
void SetEditorSettings(TIniFile* settings);
