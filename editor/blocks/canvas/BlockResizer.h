// BlockResizer: the resize frame of the one selected comment box. Its nine zones (1 top-left,
// 2 top, 3 top-right, 4 left, 6 right, 7 bottom-left, 8 bottom, 9 bottom-right) drag the
// edges they touch; change handlers follow every move, finish handlers run at the release.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/TRectF.h"

class Component;
class Event;
class GuiPicture;

class BlockResizer {
public:
    // The zone of a point inside the rectangle (edges included) with bands b wide; 0 outside
    // the bands.
    static int32_t ZoneAt(const TRectF& rect, float x, float y, float band);

    // Events in the owner's frame; true when consumed.
    bool HandleEvent(const Event& event);
    // Drawn with the owner's origin at (originX, originY).
    void Draw(float originX, float originY);
    void Off() { active = false, dragZone = 0, source = nullptr, changeHandlers.clear(), finishHandlers.clear(); }

    bool active = false;
    TRectF rect;
    int32_t dragZone = 0;
    Component* owner = nullptr;
    std::function<TRectF()> source;
    std::vector<std::function<void(const TRectF&)>> changeHandlers;
    std::vector<std::function<void()>> finishHandlers;

private:
    std::shared_ptr<GuiPicture> picture;
    bool pictureTried = false;
};
