// CodeFont: the font of the script editors, the file CodeFontFile chooses by "Settings/Font"
// at "Settings/FontSize" times the UI scale, and their colour theme, chosen by
// "Settings/Colors" in the program's "skins/lua/" folder.
#pragma once

#include <string>

class TIniFile;

// Loads the shared code font of the script editors and records its path.
void LoadCodeFont(const TIniFile* settings, const std::string& programFolder, float uiScale);
// Colours the script editors with the theme "Settings/Colors" names in "skins/lua/"; nothing
// when it names none.
void LoadCodeColorTheme(const TIniFile* settings, const std::string& programFolder);
