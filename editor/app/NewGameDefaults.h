// NewGameDefaults: what the editor gives a new game beyond the engine's own defaults, so that
// it builds and its lines are seen before the author opens the build dialog or makes a font:
// the default build rules and a standard TrueType font, copied from the system's fonts into
// the "fonts" folder beside the project file.
#pragma once

#include <string>

class TQuelvarine;

// The project file UTF-8 in the system's form. Without an installed font the game gets no font.
void GiveNewGameDefaults(TQuelvarine& game, const std::string& projectFile);
