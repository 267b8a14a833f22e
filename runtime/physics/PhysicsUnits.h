// Units and the body-to-entity link shared by everything that makes or reads bodies of the
// entity physics: 50 pixels are one metre, and a body's user data names its entity.
#pragma once

#include <cstdint>

#include <box2d/b2_body.h>

constexpr float kMetresPerPixel = 0.02f;

// Pixels of a length in metres, truncated toward zero; NaN gives 0 and values beyond the
// 32-bit range are held at its ends.
int32_t MetresToPixels(float metres);

// User data 0 is a body no entity owns (the script runtime's own bodies), so an entity is
// stored as its number plus one.
void SetBodyEntity(b2BodyDef& definition, uint32_t entity);
// The entity of the body, kNoEntity for a body no entity owns.
uint32_t GetBodyEntity(const b2Body* body);
