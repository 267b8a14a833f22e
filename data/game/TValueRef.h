// TValueRef: the handle to a Values object with its random draw.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TValueRef : public TQelObjRef {
public:
    TValueRef() = default;
    TValueRef(const TQelObjRef& value) : TQelObjRef(value) {}

    // Stores a random ValueInt from min to max inclusive (for min not above max), notifying
    // when it changes.
    void SetRandom(int32_t min, int32_t max) const;
};

// A random integer from min to max inclusive when min is not above max, from the C library's
// generator.
int32_t DrawRandomInRange(int32_t min, int32_t max);
