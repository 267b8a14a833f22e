// ImportTmTheme: replaces the skin's script colours with those of a colour theme file in the
// XML property-list format (global settings, then scope items that refine them). The file comes
// from the user: a missing, empty, malformed or too deeply nested file changes nothing, and a
// value that is no colour leaves its colour as it was.
#pragma once

#include <string>

// Files nested deeper than this are refused before parsing; the XML parser recurses per level.
inline constexpr int kTmThemeNestingLimit = 64;

void ImportTmTheme(const std::string& path);
