// EditorUiScale: the editor's UI scale: the display's scale raised to at least 1.0, where a
// scale just above 1.0 (below 1.25) counts as 1.0; a stored "General/DPI" of at least 1.0
// replaces it.
#pragma once

class TIniFile;

float ChooseUiScale(float displayScale, const TIniFile* settings);
// The scale of the window's display: its DPI over 96 (1.0 when SDL cannot tell).
float DisplayScale(int displayIndex);
