// TComputedLinks: a list of links the engine computes for scripts: the owner object, the field
// that holds the links (-1 for a list computed by the engine) and the linked objects in order.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

struct TComputedLinks {
    TQelObjRef owner;
    int32_t field = -1;
    std::vector<TQelObjRef> objects;
};
