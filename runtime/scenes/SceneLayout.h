// SceneLayout: the numbers a scene sets up when it starts: its scroll record, the stacking of
// its objects and its brightness.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/TRect.h"
#include "runtime/objects/RenderComponents.h"

// Fills the scroll record from the scrollable area, the background picture's size and the
// screen; an empty area (0, 0, 0, 0 or -1, -1, <=1, <=1) scrolls over the whole picture.
void SetUpSceneScroll(RSceneScroll& scroll, const TRect& area, int32_t pictureWidth, int32_t pictureHeight,
                      int32_t screenWidth, int32_t screenHeight, bool scrollOnEdges);

// Moves the scroll to a pending position, kept inside the scrollable area.
void ScrollToPending(RSceneScroll& scroll, const wxPoint& pending);

// Gives each z order, in creation order, a value above all before it when it has none (-1) or
// would lie below them, so objects made later lie above earlier ones.
void StackZOrders(std::vector<float>& zOrders, float below = -1.0f);

// The brightness field kept to 0 ... 100.
int32_t ClampSceneBrightness(int32_t value);
