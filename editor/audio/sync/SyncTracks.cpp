/*
 * Edits and draws the clips of the shown sync bus. Moving the pointer picks the clip and the part
 * of it that a press would grab; the press fixes that choice in current, further moves go to Drag,
 * which writes the clip directly, and the release reports the change once. The waveforms vector
 * runs parallel to the bus's clips by index, so code that adds or erases a clip must do the same
 * to it. Draw brings the two back to equal length before it reads either.
 */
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
#include "editor/controls/WaveformData.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/RedrawRequests.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"
#include "platform/PathFunctions.h"

using soundengine::SyncTrack;

namespace {

// The length of a clip whose child plays no sound file of its own.
constexpr double kDefaultLength = 4.0;
// How often the lanes look again for a clip's summary still in the making.
constexpr uint32_t kSummaryPollMs = 50;

// These are the bus kinds FindFirstSourceBus descends into; the children of another kind are not
// searched.
bool IsContainer(const soundengine::AudioBus& bus) {
    return dynamic_cast<const soundengine::MixBus*>(&bus) || dynamic_cast<const soundengine::SyncBus*>(&bus) ||
           dynamic_cast<const soundengine::RandomBus*>(&bus) || dynamic_cast<const soundengine::SwitchBus*>(&bus);
}

} // namespace

soundengine::AudioSourceBus* FindFirstSourceBus(soundengine::AudioBus* bus) {
    if (!bus) return nullptr;
    if (auto* source = dynamic_cast<soundengine::AudioSourceBus*>(bus)) return source;
    if (!IsContainer(*bus)) return nullptr;
    // A null child is harmless here, as the call returns null for it and the search goes on.
    for (const auto& child : bus->children)
        if (soundengine::AudioSourceBus* found = FindFirstSourceBus(child.get())) return found;
    return nullptr;
}

namespace {

// The waveform of the child's sound, or in greys of the first sound inside a container child;
// none when the child plays no sound at all.
std::unique_ptr<WaveformData> WaveformOfChild(soundengine::SyncBus& bus, int32_t child) {
    // A clip can name a child that the bus does not have; it then gets no waveform.
    if (child < 0 || size_t(child) >= bus.children.size()) return nullptr;
    soundengine::AudioBus* shown = bus.children[size_t(child)].get();
    soundengine::AudioSourceBus* source = FindFirstSourceBus(shown);
    if (!source) return nullptr;
    auto waveform = std::make_unique<WaveformData>();
    // Grey tells a sound found inside a container from the child's own sound.
    waveform->grey = source != shown;
    waveform->Request(ToNativePath(Utf8ToWxString(source->path)));
    return waveform;
}

} // namespace

SyncTracks::SyncTracks(SyncBusEditor& owner) : Component("synctracks"), editor(owner) {}

// Defined here because the header only declares WaveformData, and deleting the unique_ptrs needs
// the whole type.
SyncTracks::~SyncTracks() = default;

void SyncTracks::ClearWaveforms() {
    // The next CompleteWaveforms asks for every clip again.
    waveforms.clear();
}

void SyncTracks::CompleteWaveforms() {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    // Entries follow the clips by index; a list shortened elsewhere loses the ones past its end.
    if (waveforms.size() > bus->tracks.size()) waveforms.resize(bus->tracks.size());
    // The current size is the index of the next clip without an entry. A null entry counts as
    // done, so a soundless clip is not looked up again at each draw.
    while (waveforms.size() < bus->tracks.size())
        waveforms.push_back(WaveformOfChild(*bus, bus->tracks[waveforms.size()].child));
}

void SyncTracks::AddClip(int32_t child, int32_t lane, double time) {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus || child < 0 || size_t(child) >= bus->children.size()) return;
    double length = kDefaultLength;
    auto* source = dynamic_cast<soundengine::AudioSourceBus*>(bus->children[size_t(child)].get());
    // The duration comes in milliseconds: 2500 gives a clip of 2.5 seconds. Only a child that is
    // itself a source bus is measured; a container child keeps the default length.
    if (source && source->dataSource) length = double(source->dataSource->GetDuration()) / 1000.0;
    bus->tracks.push_back({time, std::max(length, kMinimumLength), 0, lane, child});
    CompleteWaveforms();
    editor.Changed();
}

// Sets mode, hovered and the cursor from the pointer alone. HandleEvent has already made sure that
// there is a bus.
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
            // A right edge ends the search, while a left edge or a body can still be replaced by a
            // later clip. Where one clip ends at the start of the next in the list, the pointer
            // therefore takes the right edge of the first.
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
    // Clamped before the difference is taken, so pointer movement left of the time line's start
    // adds nothing.
    event.x = std::max(event.x, 0);
    const double dt = (event.x - lastX) / editor.pixelsPerSecond;
    lastX = event.x;
    // The clip list may have become shorter since the press.
    if (current < 0 || size_t(current) >= bus->tracks.size()) return;
    SyncTrack& clip = bus->tracks[size_t(current)];
    switch (mode) {
    case kLeftEdge: {
        // The trim moves start and source offset together, so the sound stays where it was;
        // it stops at the start of the sound, at the time line's start and at the shortest clip.
        const double step = std::min(std::max({dt, -clip.offset, -clip.start}), clip.length - kMinimumLength);
        // With start 2, offset 0.5, length 3 and dt -1, the step is held at -0.5: start 1.5,
        // offset 0, length 3.5. The right end stays at 5.
        clip.start += step;
        clip.offset += step;
        clip.length -= step;
        break;
    }
    case kRightEdge:
        clip.length = std::max(clip.length + dt, kMinimumLength);
        break;
    case kBody:
        // The movement adds up unsnapped. Were it added to the snapped start, small moves would be
        // rounded away each time and the clip would never reach the next beat.
        draggedPosition += dt;
        clip.start = event.shift || !editor.markerBar ? draggedPosition : editor.markerBar->SnapToBeat(draggedPosition);
        clip.lane = std::max(LaneAt(event.y), 0);
        break;
    default:
        break;
    }
    // draggedPosition itself is not clamped, so after a move past the start the pointer has to
    // come back the same distance before the clip follows.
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
            // The callback runs later, when the item is chosen, so it holds copies, and AddClip
            // checks the bus and the child index again.
            menu->GetItemCallbacks(item).push_back([this, c, lane, time] { AddClip(int32_t(c), lane, time); });
        }
    } else {
        const int32_t clip = hovered;
        const int32_t item = menu->AddItem(GetLanguageText("#Remove"), "");
        menu->GetItemCallbacks(item).push_back([this, clip] {
            // Fetched anew, since the bus or its clips may have changed while the menu was open.
            soundengine::SyncBus* shown = editor.GetBus();
            if (!shown || clip >= int32_t(shown->tracks.size())) return;
            shown->tracks.erase(shown->tracks.begin() + clip);
            // Without this the clips after the removed one would show their neighbours' waveforms.
            if (size_t(clip) < waveforms.size()) waveforms.erase(waveforms.begin() + clip);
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
        // Hover stays out of a drag, so that mode and hovered do not change under it.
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
        // Drag does not report its steps; the whole drag counts as one change.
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

// A false result makes Draw show the child's name instead, both while the summary is read and when
// it has no peaks.
bool SyncTracks::DrawWaveform(WaveformData& waveform, const SyncTrack& clip, float x) {
    waveform.Collect();
    if (waveform.Waiting()) {
        RequestRedrawIn(kSummaryPollMs);
        return false;
    }
    if (waveform.peaks.empty()) return false;
    // One pixel shows 1 / p seconds, from the clip's source offset on.
    const double p = editor.pixelsPerSecond;
    const double entries = waveform.EntriesPerSecond();
    // Summary entries per pixel: 200 entries a second at 50 pixels a second give 4.
    waveform.zoom = float(entries / p);
    const int32_t left = ToPixel(x);
    // Cut at the right edge of the view: in a view 800 wide, a clip of 2000 pixels starting at
    // -300 gets min(2000, 1100), which ends at 800.
    const int32_t width = ToPixel(std::min(p * clip.length, double(editor.VisibleWidth()) - left));
    if (width > 0 && left + width > 0)
        waveform.Draw(left, clip.lane * kLaneHeight, width, kLaneHeight, false, ToPixel(clip.offset * entries));
    // True even when the clip lies outside the view, so no name is drawn for it either.
    return true;
}

void SyncTracks::Draw() {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    // Needed before the loop, which indexes waveforms by clip without a check.
    CompleteWaveforms();
    const float ox = DrawOrigin().x, oy = DrawOrigin().y;
    const double p = editor.pixelsPerSecond;
    for (size_t i = 0; i < bus->tracks.size(); ++i) {
        const SyncTrack& clip = bus->tracks[i];
        if (clip.lane >= SyncBusEditor::kMostRows) continue;
        const float x = OnScreen(p * clip.start + editor.offset);
        const float y = oy + float(clip.lane) * float(kLaneHeight);
        DrawSkin(TRectF{ox + x, y, OnScreen(p * clip.length), float(kLaneHeight)}, true, int32_t(i) == hovered, false,
                 false, int32_t(i));
        // The child's name shows while the clip has no waveform to show.
        if (waveforms[i] && DrawWaveform(*waveforms[i], clip, x)) continue;
        if (clip.child >= 0 && size_t(clip.child) < bus->children.size() && bus->children[size_t(clip.child)])
            DrawTextIn(font, ox + x + 5, y + 5, bus->children[size_t(clip.child)]->name, GetTextColor());
    }
}
