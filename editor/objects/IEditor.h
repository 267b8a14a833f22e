// IEditor: the interface of every property page, tool panel and editor view.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TUtf8String.h"

class SelectionContext;

class IEditor {
public:
    virtual ~IEditor() = default;
    virtual SelectionContext* GetSelectionContext(int32_t index) = 0;
    virtual void SetObject(const TQelObjRef& object) = 0;
    // Each parameter is written "name=value".
    virtual void SetParameters(const std::vector<TUtf8String>& parameters) = 0;
};
