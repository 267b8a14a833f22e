// SceneLayout: scroll record, stacking and brightness of a starting scene.
#include "runtime/scenes/SceneLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/scenes/SceneScrolling.h"

namespace {

// Whether an area's extent along one axis stands for the whole picture.
bool WholeExtent(int32_t origin, int32_t extent) {
    // Each axis is judged alone, so an area can span the picture's width and still keep its own
    // height. Origin 0 with extent 1 is a real one-pixel area; origin -1 with extent 1 is not.
    return (origin == 0 && extent == 0) || (origin == -1 && extent <= 1);
}

} // namespace

void SetUpSceneScroll(RSceneScroll& scroll, const TRect& area, int32_t pictureWidth, int32_t pictureHeight,
                      int32_t screenWidth, int32_t screenHeight, bool scrollOnEdges) {
    scroll.viewWidth = screenWidth;
    scroll.viewHeight = screenHeight;
    scroll.areaX = area.x;
    scroll.areaY = area.y;
    scroll.areaWidth = WholeExtent(area.x, area.width) ? pictureWidth : area.width;
    scroll.areaHeight = WholeExtent(area.y, area.height) ? pictureHeight : area.height;
    if (scroll.areaX == -1) scroll.areaX = 0;
    if (scroll.areaY == -1) scroll.areaY = 0;
    scroll.backgroundWidth = pictureWidth;
    scroll.backgroundHeight = pictureHeight;
    scroll.scrollOnEdges = scrollOnEdges;
}

void ScrollToPending(RSceneScroll& scroll, const wxPoint& pending) {
    // Clamping reads the area and view sizes, so SetUpSceneScroll must have filled the record
    // before.
    const wxPoint shown = ClampToScrollArea(scroll, pending);
    scroll.scrollX = float(shown.x);
    scroll.scrollY = float(shown.y);
}

void StackZOrders(std::vector<float>& zOrders, float below) {
    for (float& z : zOrders) {
        if (z == -1.0f || z <= below) {
            // The smallest possible float step, which leaves room for close values that follow.
            // From -1, 5, 3 the first rises just above -1, 5 stays, and 3 becomes the next float
            // above 5.
            below = std::nextafter(below, 10000.0f);
            z = below;
        } else {
            below = z;
        }
    }
}

int32_t ClampSceneBrightness(int32_t value) {
    return std::clamp(value, 0, 100);
}
