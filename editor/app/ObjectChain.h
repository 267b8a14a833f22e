// ObjectChain: an object with its parents, as navigation and the object's Lua path walk them.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

// The object, its parent and so on up to the top; a chain that runs in a circle stops where
// it repeats.
std::vector<TQelObjRef> ParentChain(const TQelObjRef& object);
// The parent chain without the game object on top, which is kept for actions and languages.
std::vector<TQelObjRef> NavigationChain(const TQelObjRef& object);
