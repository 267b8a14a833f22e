// The entity events of running animations; the payload is the TGAnimation.
#pragma once

#include <cstdint>

class TGAnimation;

struct AnimationAddedEvent {};
struct AnimationRemovedEvent {};

// To the entity's receivers; nothing for an entity that is gone.
void SendAnimationAdded(uint32_t entity, TGAnimation& animation);
void SendAnimationRemoved(uint32_t entity, TGAnimation& animation);
