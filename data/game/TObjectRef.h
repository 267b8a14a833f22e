// TObjectRef: the handle to an Objects object with its display text.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TObjectRef : public TQelObjRef {
public:
    TObjectRef() = default;
    TObjectRef(const TQelObjRef& object) : TQelObjRef(object) {}

    // The current-language text of ObjectName, or the object's own name when that is empty.
    wxString GetDisplayText() const;
};
