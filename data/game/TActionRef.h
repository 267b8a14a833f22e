// TActionRef: the handle to an Actions object and the rule on execution types.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TActionRef : public TQelObjRef {
public:
    TActionRef() = default;
    TActionRef(const TQelObjRef& action) : TQelObjRef(action) {}

    // Whether an object stops looking for further matching actions after one of this type.
    static bool StopsActionSearch(int32_t executionType);
};
