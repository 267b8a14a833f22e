// QelControl: the interface of a data-bound field control, which shows one field of one
// project object. The field controls derive from it; pages bind them by field id.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class QelControl {
public:
    virtual ~QelControl() = default;
    // A field id of -1 keeps the bound field.
    virtual void SetObject(const TQelObjRef& object, int32_t fieldId) = 0;
    virtual void SetField(int32_t fieldId) = 0;
};
