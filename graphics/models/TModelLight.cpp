// TModelLight: the light's stored values.
#include "graphics/models/TModelLight.h"

#include <algorithm>

TModelLight::TModelLight(const float* position, const float* ambient, const float* diffuse) {
    SetPosition(position);
    SetAmbientColor(ambient);
    SetDiffuseColor(diffuse);
}

// The input (1, 2, 3) is stored as (1, -2, 3), so feeding GetPosition back in would turn y over
// again.
void TModelLight::SetPosition(const float* value) {
    position[0] = value[0];
    position[1] = -value[1];
    position[2] = value[2];
}

// Reads four floats, so the caller's array must hold alpha too.
void TModelLight::SetAmbientColor(const float* value) {
    std::copy(value, value + 4, ambient);
}

void TModelLight::SetDiffuseColor(const float* value) {
    std::copy(value, value + 4, diffuse);
}
