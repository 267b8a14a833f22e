// SyncMarkerBar: the marker rows of the sync editor. Markers are added and removed from the
// context menu, dragged in time (snapped to the beat grid unless Shift is held) and between
// rows, transition areas resized at either edge, and their properties edited in popups. It
// also gives the tempo grid the clip lanes snap to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class SyncBusEditor;
class SyncMarkerPopups;

namespace soundengine {
struct SyncMarker;
}

class SyncMarkerBar : public CssSkinnedObject, public Component {
public:
    explicit SyncMarkerBar(SyncBusEditor& editor);
    ~SyncMarkerBar() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // Over the runtime's markers; the defaults of the grid without a runtime.
    double BeatLengthAt(double t) const;
    double SnapToBeat(double t) const;
    // Closes up the empty rows, then lays the editor out again.
    void CompactRows();
    // Appends a marker of the kind at the time in the row, as the context menu does.
    void AddMarker(int32_t kind, double time, int32_t row);
    void RemoveMarker(int32_t index);
    void Changed();
    // The marker the popups edit, or null when none is (or it has gone meanwhile).
    soundengine::SyncMarker* EditedMarker();
    SyncMarkerPopups& GetPopups() { return *popups; }
    SyncBusEditor& GetEditor() { return editor; }

    int32_t hovered = -1;
    int32_t edited = -1;
    double dragOffset = 0;
    bool dragging = false;
    // 0 left, 1 right edge of a transition area.
    int32_t edge = -1;
    int32_t rowLimit = 1;
    std::vector<std::function<void(int32_t)>> changeListeners;

private:
    float RowHeight() const;
    int32_t RowCount() const;
    void Hover(const Event& event);
    void PressMarker(const Event& event);
    // The popups of the marker, opened below it where it stands now.
    void OpenPopupsAt(const soundengine::SyncMarker& marker);
    void DragTo(const Event& event);
    void OpenMenu(const Event& event);
    void Relayout();

    SyncBusEditor& editor;
    std::unique_ptr<SyncMarkerPopups> popups;
    // Where the pressed marker stood: its time and row.
    std::pair<double, int32_t> pressedAt{0, 0};
};
