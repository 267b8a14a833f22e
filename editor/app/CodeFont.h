// CodeFont: the font of the script editors, chosen by "Settings/Font" (a file below the
// program's "skins/lua/" folder) at "Settings/FontSize" times the UI scale, and their colour
// theme, chosen by "Settings/Colors" in the same folder. The build puts
// Debian's DejaVu Sans Mono there; a named file that is missing gives the system's monospaced
// font instead, with a log line.
#pragma once

#include <string>

class TIniFile;

// The font file the settings name, or the stand-in.
std::string CodeFontFile(const TIniFile* settings, const std::string& programFolder);
// Loads the shared code font of the script editors and records its path.
void LoadCodeFont(const TIniFile* settings, const std::string& programFolder, float uiScale);
// Colours the script editors with the theme "Settings/Colors" names in "skins/lua/"; nothing
// when it names none.
void LoadCodeColorTheme(const TIniFile* settings, const std::string& programFolder);
