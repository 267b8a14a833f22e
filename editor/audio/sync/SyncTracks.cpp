#include "editor/audio/sync/SyncTracks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "editor/audio/sync/SyncMarkerBar.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"

using soundengine::SyncTrack;

namespace {

// The length of a clip whose child plays no sound file of its own.
constexpr double kDefaultLength = 4.0;

bool IsContainer(const soundengine::AudioBus& bus) {
    return dynamic_cast<const soundengine::MixBus*>(&bus) || dynamic_cast<const soundengine::SyncBus*>(&bus) ||
           dynamic_cast<const soundengine::RandomBus*>(&bus) || dynamic_cast<const soundengine::SwitchBus*>(&bus);
}

} // namespace

soundengine::AudioSourceBus* FindFirstSourceBus(soundengine::AudioBus* bus) {
    if (!bus) return nullptr;
    if (auto* source = dynamic_cast<soundengine::AudioSourceBus*>(bus)) return source;
    if (!IsContainer(*bus)) return nullptr;
    for (const auto& child : bus->children)
        if (soundengine::AudioSourceBus* found = FindFirstSourceBus(child.get())) return found;
    return nullptr;
}

SyncTracks::SyncTracks(SyncBusEditor& owner) : Component("synctracks"), editor(owner) {}

void SyncTracks::AddClip(int32_t child, int32_t lane, double time) {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus || child < 0 || size_t(child) >= bus->children.size()) return;
    double length = kDefaultLength;
    auto* source = dynamic_cast<soundengine::AudioSourceBus*>(bus->children[size_t(child)].get());
    if (source && source->dataSource) length = double(source->dataSource->GetDuration()) / 1000.0;
    bus->tracks.push_back({time, std::max(length, kMinimumLength), 0, lane, child});
    editor.Changed();
}

void SyncTracks::Hover(int32_t x, int32_t y) {
    SetCursor(kArrowCursor);
    hovered = -1;
    mode = kNothing;
    const soundengine::SyncBus* bus = editor.GetBus();
    const double p = editor.pixelsPerSecond;
    for (size_t i = 0; i < bus->tracks.size(); ++i) {
        const SyncTrack& clip = bus->tracks[i];
        if (clip.lane != LaneAt(y)) continue;
        const double left = p * clip.start, right = left + p * clip.length;
        if (std::fabs(x - left) < 3) {
            mode = kLeftEdge;
            SetCursor(kResizeCursor);
            hovered = int32_t(i);
        } else if (std::fabs(x - right) < 3) {
            mode = kRightEdge;
            SetCursor(kResizeCursor);
            hovered = int32_t(i);
            break;
        } else if (left < x && x < right) {
            mode = kBody;
            SetCursor(kMoveCursor);
            hovered = int32_t(i);
        }
    }
}

void SyncTracks::Drag(Event& event) {
    soundengine::SyncBus* bus = editor.GetBus();
    event.x = std::max(event.x, 0);
    const double dt = (event.x - lastX) / editor.pixelsPerSecond;
    lastX = event.x;
    if (current < 0 || size_t(current) >= bus->tracks.size()) return;
    SyncTrack& clip = bus->tracks[size_t(current)];
    switch (mode) {
    case kLeftEdge: {
        // The trim moves start and source offset together, so the sound stays where it was;
        // it stops at the start of the sound, at the time line's start and at the shortest clip.
        const double step = std::min(std::max({dt, -clip.offset, -clip.start}), clip.length - kMinimumLength);
        clip.start += step;
        clip.offset += step;
        clip.length -= step;
        break;
    }
    case kRightEdge:
        clip.length = std::max(clip.length + dt, kMinimumLength);
        break;
    case kBody:
        draggedPosition += dt;
        clip.start = event.shift || !editor.markerBar ? draggedPosition : editor.markerBar->SnapToBeat(draggedPosition);
        clip.lane = std::max(LaneAt(event.y), 0);
        break;
    default:
        break;
    }
    clip.start = std::max(clip.start, 0.0);
    clip.offset = std::max(clip.offset, 0.0);
    clip.length = std::max(clip.length, kMinimumLength);
}

void SyncTracks::OpenMenu(int32_t x, int32_t y) {
    BaseContainer* root = GetRoot();
    soundengine::SyncBus* bus = editor.GetBus();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    if (hovered < 0) {
        const int32_t lane = std::max(LaneAt(y), 0);
        const double time = x / editor.pixelsPerSecond;
        for (size_t c = 0; c < bus->children.size(); ++c) {
            const int32_t item = menu->AddItem(bus->children[c] ? bus->children[c]->name : std::string(), "");
            menu->GetItemCallbacks(item).push_back([this, c, lane, time] { AddClip(int32_t(c), lane, time); });
        }
    } else {
        const int32_t clip = hovered;
        const int32_t item = menu->AddItem(GetLanguageText("#Remove"), "");
        menu->GetItemCallbacks(item).push_back([this, clip] {
            soundengine::SyncBus* shown = editor.GetBus();
            if (!shown || clip >= int32_t(shown->tracks.size())) return;
            shown->tracks.erase(shown->tracks.begin() + clip);
            hovered = -1;
            editor.Changed();
        });
    }
    root->PopupMenu(menu);
}

bool SyncTracks::HandleEvent(Event* event) {
    Component::HandleEvent(event);
    if (!editor.GetBus()) return true;
    switch (event->type) {
    case kEventMouseMove:
        if (dragging)
            Drag(*event);
        else
            Hover(event->x, event->y);
        break;
    case kEventLeftDown:
        SetFocus();
        if (mode >= 0 && hovered < int32_t(editor.GetBus()->tracks.size())) {
            current = hovered;
            const SyncTrack& clip = editor.GetBus()->tracks[size_t(current)];
            draggedPosition = clip.start;
            dragging = true;
            lastX = event->x;
            CaptureMouse();
        }
        break;
    case kEventLeftUp:
        if (dragging) editor.Changed();
        dragging = false;
        current = -1;
        ReleaseMouse();
        break;
    case kEventLeave:
        hovered = -1;
        break;
    case kEventRightUp:
        OpenMenu(event->x, event->y);
        break;
    default:
        break;
    }
    return true;
}

void SyncTracks::Draw() {
    const soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    const float ox = DrawOrigin().x, oy = DrawOrigin().y;
    const double p = editor.pixelsPerSecond;
    for (size_t i = 0; i < bus->tracks.size(); ++i) {
        const SyncTrack& clip = bus->tracks[i];
        if (clip.lane >= SyncBusEditor::kMostRows) continue;
        const float x = OnScreen(p * clip.start + editor.offset);
        const float y = oy + float(clip.lane) * float(kLaneHeight);
        DrawSkin(TRectF{ox + x, y, OnScreen(p * clip.length), float(kLaneHeight)}, true, int32_t(i) == hovered, false,
                 false, int32_t(i));
        if (clip.child >= 0 && size_t(clip.child) < bus->children.size() && bus->children[size_t(clip.child)])
            DrawTextIn(font, ox + x + 5, y + 5, bus->children[size_t(clip.child)]->name, GetTextColor());
    }
}
