// Running animations that show a 3D model: the model rendered at the run's time and drawn as
// the run's frame picture, its frame rectangle in the scene and the hit test by drawn pixels.
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxPoint.h"

class Matrix3;
class TGAnimation;
class TShader;

// Renders the model with the run's direction and time, then draws its target like a frame.
void DrawModelAnimation(TGAnimation& animation, const Matrix3& transform, float alpha, uint32_t rgb,
                        TShader* shader);
// The whole render target placed at the run's position, its origin on the position.
TRect GetModelFrameRect(TGAnimation& animation);
// The part of the frame rectangle that the model covers, for clicks and clipping.
TRect TransformModelRect(TGAnimation& animation, const TRect& rect);
// True when the scene point misses the model's drawn pixels.
bool ModelHitTest(TGAnimation& animation, const wxPoint& point);
