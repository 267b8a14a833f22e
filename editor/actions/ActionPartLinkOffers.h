// ActionPartLinkOffers: the action-part commands that may refer to an object, from the
// valid-link rules of the two link fields of action parts: what the drop menu of the action
// page's drag-to-link offers, built-in commands first, then the project's custom ones.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

struct ActionPartLinkOffer {
    int32_t commandId; // a custom command is 1000 + its index
    bool altLink;      // the object goes into VActionPartAltLink
};

constexpr int32_t kBuiltInActionPartCount = 179;

// Ascending ids, each once; a command that both fields accept links the first field.
std::vector<ActionPartLinkOffer> GetActionPartLinkOffers(const TQelObjRef& object, int32_t customCount);
