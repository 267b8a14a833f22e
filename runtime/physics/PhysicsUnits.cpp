// PhysicsUnits: pixel conversion and the entity number in a body's user data.
#include "runtime/physics/PhysicsUnits.h"

#include <cmath>

#include "runtime/entities/TEntityRegistry.h"

int32_t MetresToPixels(float metres) {
    // Single precision as the world itself computes.
    const float pixels = metres / kMetresPerPixel;
    if (std::isnan(pixels)) return 0;
    if (pixels >= 2147483647.0f) return INT32_MAX;
    if (pixels <= -2147483648.0f) return INT32_MIN;
    return int32_t(pixels);
}

void SetBodyEntity(b2BodyDef& definition, uint32_t entity) {
    definition.userData.pointer = entity == kNoEntity ? 0 : uintptr_t(entity) + 1;
}

uint32_t GetBodyEntity(const b2Body* body) {
    const uintptr_t stored = body ? const_cast<b2Body*>(body)->GetUserData().pointer : 0;
    if (stored == 0 || stored > uintptr_t(kNoEntity)) return kNoEntity;
    return uint32_t(stored - 1);
}
