// PackingInputs: what the packing of one object needs of its build and rule.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class BuildContainers;

struct PackingInputs {
    BuildContainers* containers = nullptr;
    std::string containerName; // the rule's pattern expanded for this object
    float horizontal = 1.0f;
    float vertical = 1.0f;
    bool convertToWebP = false;
    bool keepJpeg = false;
    const std::map<int32_t, TQelObjRef>* languages = nullptr; // language id to its object
    std::string rawPattern;
    std::string rulePath;
    bool speechByLanguage = false;
};
