// What the render pass needs of the scene behind a root entity: the light-map colour and the
// per-frame work of the scene's drawing. The scene runtime implements it and gives its entity
// a pointer component of this type.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

class TQuelvarineObject;

class TSceneLighting {
public:
    // 0xRRGGBB of the light map for the object standing at the point.
    virtual uint32_t GetLightmapColor(TQuelvarineObject* object, const wxPoint& at) = 0;
    virtual void UpdateLightmapTransition() = 0;
    virtual void LayoutSavegames() = 0;

protected:
    ~TSceneLighting() = default;
};
