// PackObjectResources: packs every file one object refers to (and the objects it owns) into
// the build's containers and rewrites the references to member names.
#pragma once

#include "data/model/TQelObjRef.h"

struct PackingInputs;

void PackObjectResources(const TQelObjRef& object, const PackingInputs& inputs);
