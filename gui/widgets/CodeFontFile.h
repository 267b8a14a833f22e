// CodeFontFile: the font file of the script editors, the editor's and the in-game
// inspector's alike: the file "Settings/Font" names below the program's "skins/lua/" folder
// (DejaVu Sans Mono, which the editor's build puts there, when the setting is missing); a file
// that is missing gives the system's DejaVu Sans Mono instead, with a log line when the
// settings named it.
#pragma once

#include <string>

class TIniFile;

std::string CodeFontFile(const TIniFile* settings, const std::string& programFolder);
