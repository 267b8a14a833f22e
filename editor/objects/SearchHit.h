// SearchHit: one hit of the project search, also the group node of the objects that own hits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

struct SearchHit {
    std::vector<std::unique_ptr<SearchHit>> children;
    TQelObjRef object;  // empty for a hit in a .lua file
    int32_t field = -1; // -2 the object's name, -1 none
    int32_t index = -1; // a Lua hit's line, a sprite-list element's position
    std::string text;   // the module name of a hit in a .lua file
};
