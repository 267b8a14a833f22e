// The name an author reads for an object. The four volume buses that every game has keep the
// stored names that the player and scripts look them up by; authors read them in the language
// file's words instead.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"

bool IsBuiltInVolumeBus(const std::string& name);
// The object's own name, or the words of a built-in volume bus.
std::string ShownObjectName(const TQelObjRef& object);
// A built-in volume bus keeps its name: the player and scripts find it by that name.
bool IsNameFixed(const TQelObjRef& object);
