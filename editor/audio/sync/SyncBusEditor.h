// SyncBusEditor: the zoomable, horizontally scrolled time view of a sync container: the time
// ruler (SyncTimeline), the marker rows (SyncMarkerBar) and the clip lanes (SyncTracks),
// stacked. The children work in content coordinates (t seconds at x = t × pixels per second)
// and add the scroll offset when they draw. Edits change the runtime's lists in place and end
// in the change listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

namespace soundengine {
class SyncBus;
}
class SyncMarkerBar;
class SyncTimeline;
class SyncTracks;

class SyncBusEditor : public CssSkinnedObject, public Container {
public:
    SyncBusEditor();

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // Ends what the marker rows and clip lanes were doing with the previous bus, and forgets
    // its clips' waveforms.
    void SetBus(soundengine::SyncBus* bus);
    soundengine::SyncBus* GetBus() const { return bus; }
    // Wheel up (in) or down (out) about the pointer's x in the visible area.
    void Zoom(bool in);
    // The visible width: the enclosing scroll pane's, else the editor's own.
    float VisibleWidth() const;
    void Changed();

    int32_t lastPointerX = 0;
    double pixelsPerSecond = 20.0;
    // Never positive.
    double offset = 0;
    SyncMarkerBar* markerBar = nullptr;
    SyncTimeline* timeline = nullptr;
    SyncTracks* tracks = nullptr;
    std::vector<std::function<void(int32_t)>> changeListeners;

    static constexpr double kMinimumPixelsPerSecond = 0.1;
    // Lanes and marker rows given room at most: a stored lane or row further down is not shown
    // (the toolkit's sizes are ints).
    static constexpr int32_t kMostRows = 1000;

private:
    soundengine::SyncBus* bus = nullptr;
};
