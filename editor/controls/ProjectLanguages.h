// ProjectLanguages: the editor project's languages as the language text controls offer them.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

// In the project's order; empty without a project.
std::vector<TQelObjRef> ProjectLanguages();
// Asked on every draw of a flag: counted, not collected and sorted.
bool HasProjectLanguages();
