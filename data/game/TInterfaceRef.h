// TInterfaceRef: the handle to an Interfaces object with its command selection.
#pragma once

#include "data/model/TQelObjRef.h"

class TInterfaceRef : public TQelObjRef {
public:
    TInterfaceRef() = default;
    TInterfaceRef(const TQelObjRef& object) : TQelObjRef(object) {}

    // The next command button after the active one, by order and wrapping around, whose
    // condition is met becomes the active command; nothing changes when none qualifies.
    void SelectNextCommand() const;
};
