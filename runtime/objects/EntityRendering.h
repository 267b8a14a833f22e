// The render pass over the entity registry: a root entity and its direct children in
// hierarchy order, snoop animations, and the hit rectangle of an entity's animation frame.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

void RenderEntity(uint32_t root);
void DrawSnoopAnimations();
TRect GetEntityAnimationRect(uint32_t entity);
