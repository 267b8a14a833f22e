/*
 * Stacks three strips over one bus, sizes them to its clips, and keeps zoom and scroll position
 * for them. The first Fit creates the strips, so their pointers are null before it, which is why
 * SetBus tests them. Strips hold a reference to the editor; the marker bar reads the bus,
 * pixelsPerSecond and offset through it. A change in the marker bar reaches the editor's own
 * listeners through the callback that Fit installs.
 */
#include "editor/audio/sync/SyncBusEditor.h"

#include <algorithm>

#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "editor/audio/sync/SyncMarkerBar.h"
#include "editor/audio/sync/SyncTimeline.h"
#include "editor/audio/sync/SyncTracks.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/GuiDrawing.h"
#include "editor/audio/sync/SyncMarkerPopups.h"
#include "gui/widgets/ScrollPane.h"

SyncBusEditor::SyncBusEditor() : Container("syncbus") {}

void SyncBusEditor::SetBus(soundengine::SyncBus* newBus) {
    bus = newBus;
    // Indices into the previous bus's lists mean nothing in the new one.
    if (markerBar) {
        markerBar->hovered = markerBar->edited = -1;
        markerBar->dragging = false;
        markerBar->GetPopups().HideAll();
    }
    if (tracks) {
        tracks->hovered = tracks->current = -1;
        tracks->dragging = false;
        tracks->ClearWaveforms();
    }
}

void SyncBusEditor::Changed() {
    for (const auto& listener : changeListeners)
        listener(0);
}

float SyncBusEditor::VisibleWidth() const {
    return scrollPane ? scrollPane->GetRect().width : rect.width;
}

void SyncBusEditor::Zoom(bool in) {
    const double old = pixelsPerSecond;
    pixelsPerSecond = in ? old * 1.5 : std::max(old / 1.5, kMinimumPixelsPerSecond);
    // Keeps the time under the pointer in place. At 20 pixels per second, offset -100 and pointer
    // x 50, that time is 150 / 20 = 7.5 s; zoomed in to 30 it lies at 225, so the view must be
    // scrolled by 175.
    const double scrolled = std::max((-offset + lastPointerX) * pixelsPerSecond / old - lastPointerX, 0.0);
    offset = -scrolled;
    // The content must have its new width before the pane is sent to a position that may lie
    // beyond the old one.
    Fit();
    Layout();
    if (scrollPane) scrollPane->ScrollTo(ToPixel(scrolled), -1);
}

bool SyncBusEditor::HandleEvent(Event* event) {
    // Wheel events zoom about the x of the last move, so it is recorded here before anything else.
    if (event->type == kEventMouseMove) lastPointerX = event->x;
    if (event->type == kEventWheelUp || event->type == kEventWheelDown) {
        Zoom(event->type == kEventWheelUp);
        return false;
    }
    return Container::HandleEvent(event);
}

void SyncBusEditor::Fit() {
    if (!timeline) {
        auto* column = new AlignSizer;
        column->vertical = 1;
        SetSizer(column);
        timeline = new SyncTimeline(*this);
        markerBar = new SyncMarkerBar(*this);
        markerBar->changeListeners.push_back([this](int32_t) { Changed(); });
        tracks = new SyncTracks(*this);
        column->Add(timeline);
        column->Add(markerBar);
        column->Add(tracks);
    }
    GetSizer()->SetPadding(paddingLeft, paddingTop, paddingRight, paddingBottom);
    timeline->Fit();
    markerBar->Fit();
    GetSizer()->CalcMin();
    const float visible = VisibleWidth();
    float width = 0;
    if (bus) {
        double end = 0;
        for (const soundengine::SyncTrack& clip : bus->tracks)
            end = std::max(end, clip.start + clip.length);
        // One visible width is added after the last clip's end, so that the end can be scrolled to
        // the left edge: 12 s at 20 pixels per second in a 600 pixel view gives 840.
        width = float(ToPixel(end * pixelsPerSecond)) + visible;
    }
    const float childWidth = std::max(width, visible);
    for (Component* child : {static_cast<Component*>(timeline), static_cast<Component*>(markerBar),
                             static_cast<Component*>(tracks)})
        child->SetRect({child->GetRect().x, child->GetRect().y, childWidth, child->GetRect().height});
    float height = GetMinSize().second;
    if (bus) {
        int32_t lanes = 1;
        // The lane is limited before 1 is added, so the largest int32_t cannot overflow. No clips
        // still leave one lane.
        for (const soundengine::SyncTrack& clip : bus->tracks)
            lanes = std::max(lanes, std::min(clip.lane, kMostRows - 1) + 1);
        height = float(lanes * SyncTracks::kLaneHeight) + markerBar->GetPreferredSize().second +
                 timeline->GetPreferredSize().second;
    }
    preferredSize = {width, height};
}

void SyncBusEditor::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    const float ox = origin.x, oy = origin.y;
    DrawSkin(TRectF{ox, oy, rect.width, rect.height}, true, false, false, false);
    // The scroll position is taken over afresh at each draw, so a value that Zoom stored lasts
    // only until then.
    offset = std::min(double(scrollOffsetX), 0.0);
    BaseContainer* root = scrollPane ? GetRoot() : nullptr;
    if (root && parent) parent->PushClipRect(rect);
    // The children add the scroll offset to their content positions themselves.
    for (Component* child : children) {
        if (!child->IsVisible()) continue;
        origin.x = ox + child->GetRect().x;
        origin.y = oy + child->GetRect().y;
        child->Draw();
    }
    // The origin is shared by reference and was moved for each child; the caller needs it back as
    // it was.
    origin.x = ox;
    origin.y = oy;
    if (root && parent) root->PopClipRect();
}
