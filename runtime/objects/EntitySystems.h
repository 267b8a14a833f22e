// The per-frame systems over the entity registry: character sizes from their way systems,
// forced animation positions, hierarchy order, scene scrolling, world transforms and alpha
// fades.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

// Advances the systems by the frame time; the quake offset is subtracted from every scene
// translation.
void UpdateEntitySystems(int32_t deltaMs, const wxPoint& quake);
// Recomputes the world transforms of all children, parents first.
void UpdateEntityTransforms();
// Sets the opacity in percent (clamped to 0..100) at once, or fades to it over duration ms.
void SetEntityAlpha(uint32_t entity, int32_t percent, int32_t duration);
// The scripts' matrix1: while it holds exactly nine numbers (Matrix3 order) every scene's
// transform is followed by it.
void SetScriptMatrix(const std::vector<float>& numbers);
const std::vector<float>& GetScriptMatrix();
