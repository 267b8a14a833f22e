// TeamFileOutsidePaths: the file paths that a team member's new and changed objects name and
// that lead out of the project's folder, absolute or climbing out through "..": in a field, a
// picture, a list or a speech file, or as a "qelpath:" reference in a text. The next build
// would pack whatever file such a path names into the game.
#pragma once

#include <string>
#include <vector>

class TQuelvarine;

// One row per path, the object's name and the path as the system writes it.
std::vector<std::string> FindPathsLeavingTheProject(const TQuelvarine& team);
