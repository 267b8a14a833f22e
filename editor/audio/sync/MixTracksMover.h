// MixTracksMover: the strip of one blend track that shows its ranges side by side over the
// value's span and lets the user move and resize them, drag their fade handles, add a range
// for a child of the mix container, remove one and switch a fade between automatic and
// manual. Every change is made in place in the track and reported to the change listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "audio/bus/BusRecords.h"
#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

namespace soundengine {
class MixBus;
}

class MixTracksMover : public CssSkinnedObject, public Component {
public:
    // What the pointer is over.
    enum Mode : int32_t { kNothing = -1, kLeftEdge = 0, kRightEdge = 1, kBody = 2, kFadeIn = 3, kFadeOut = 4 };

    MixTracksMover();

    bool HandleEvent(Event* event) override;
    void Draw() override;

    // Keeps the current range inside the span, no closer than 0.01 to its neighbours' starts
    // and ends, clear of its second neighbours and at least 0.01 wide.
    void ClampTrack(bool resizing);
    // Appends a range of the child at v (0.2 wide, less at the end), sorts the ranges by start
    // and clamps each in turn.
    void AddRange(int32_t child, float v);

    soundengine::MixBus* mix = nullptr;
    soundengine::BlendTrack* track = nullptr;
    // Refreshed from the value object at every draw.
    double span = 1;
    double minimum = 0;
    int32_t current = -1;
    int32_t hovered = -1;
    int32_t mode = kNothing;
    bool dragging = false;
    int32_t lastX = 0;
    std::vector<std::function<void(int32_t)>> changeListeners;
    // The value a preview plays at; kNoPlayMarker hides the line.
    static constexpr float kNoPlayMarker = -1000.0f;
    float playMarker = kNoPlayMarker;

private:
    void Hover(float x, float y);
    void Drag(const Event& event);
    void OpenMenu(float x);
    void Changed();
    float Width() const { return rect.width; }
};
