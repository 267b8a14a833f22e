// The body behind the scripts' Object.GetBody.
#pragma once

#include "data/model/TQelObjRef.h"

class TGameControl;
class b2Body;

// The physics body of the object's running entity; null when the object has no running
// entity or the entity no body.
b2Body* ObjectGetBody(const TGameControl& control, const TQelObjRef& object);
