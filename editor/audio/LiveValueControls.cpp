// Filling the live value grid and pushing its values into the running preview.
#include "editor/audio/LiveValueControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/BusPreview.h"
#include "editor/audio/LiveValueApply.h"
#include "editor/audio/MixTracksEditor.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/properties/PageRows.h"
#include "gui/core/Container.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/TMutex.h"

using namespace soundengine;

namespace {

// Fills a grid with one spinner per value that a running preview follows, and links each spinner
// back to the preview. The bus tree is walked first and the mixer path second, with a shared map
// of value ids, so the first place that meets a value fixes its range, scale and callbacks.
// Building and every later write hold the voice list lock and first check that the voice still
// plays.
constexpr size_t kMapBuckets = 128;
constexpr int32_t kFineScale = 100;

// A link may name an object of another table, which has no value fields.
bool IsValueObject(const TQelObjRef& value) {
    return !value.IsEmpty() && value.GetId().table == TableId::Values;
}

// Values of up to 10 are shown in hundredths, larger ones in whole numbers.
int32_t ScaleOf(const TQelObjRef& value) {
    // A maximum of 10 gives scale 100, 11 gives 1. Links that are no value also give 1, since the
    // mixer path asks for the scale before AddSpinner rejects them.
    return IsValueObject(value) && value.GetInt(XmlId::ValueRandomMax) <= 10 ? kFineScale : 1;
}

// A stored bound times the scale, kept inside the spinner's int.
int32_t Scaled(double x, int32_t scale) {
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // A bound of 30000000 at scale 100 becomes 2147483647.
    const double scaled = std::round(x * scale);
    return int32_t(std::clamp(scaled, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The value's spinner, new in the grid's next row; none for an empty value, an object that is
// no value, or a value that has its spinner already. A switch's value (children set) counts
// its children; the others span the value's range, scaled.
Spinner* AddSpinner(LiveValueFill& fill, const TQelObjRef& value, int32_t scale,
                    int32_t switchChildren = -1) {
    if (!IsValueObject(value)) return nullptr;
    const int32_t id = value.GetId().id;
    // Null tells the caller to attach nothing, so a value used in several places is written by one
    // spinner.
    if (fill.spinners.count(id)) return nullptr;
    // Zero children still counts as a switch and gives the range 0 to 0; only the default -1 means
    // an ordinary value.
    const bool counts = switchChildren >= 0;
    const int32_t low = counts ? 0 : Scaled(value.GetInt(XmlId::ValueRandomMin), scale);
    const int32_t high = counts ? switchChildren : Scaled(value.GetInt(XmlId::ValueRandomMax), scale);
    // Whole numbers are shown truncated, hundredths rounded.
    const float number = value.GetFloat(XmlId::ValueFloat);
    // At scale 1 a stored 7.9 starts as 7; at scale 100 a stored 0.456 starts as 46, shown as
    // 0.46.
    const int32_t initial =
        counts ? value.GetInt(XmlId::ValueInt) : Scaled(scale == 1 ? std::trunc(number) : number, scale);
    // The stored minimum may exceed the maximum, and std::clamp needs them in order.
    auto* spinner = new Spinner(low, high, std::clamp(initial, std::min(low, high), std::max(low, high)));
    if (scale == kFineScale) spinner->SetDecimals(2);
    spinner->UpdateText(true);
    AddPageRow(*static_cast<GridSizer*>(fill.grid.GetSizer()), fill.row++,
               new Label(value.GetName().ToStdString()), spinner);
    fill.spinners.emplace(id, spinner);
    return spinner;
}

// Runs the write on the preview's tree while the voice still plays, under the voice list lock.
void OnChange(Spinner& spinner, AudioVoice* voice, std::function<void(AudioVoice&, int32_t)> write) {
    // The callback can outlive the preview, so the voice pointer is only followed after the check.
    // Check and write share one lock, so the voice cannot leave the list in between.
    spinner.valueCallbacks.push_back([voice, write = std::move(write)](int32_t value) {
        TMutexLock lock(ContainerVoicesLock());
        if (IsPreviewPlaying(voice)) write(*voice, value);
    });
}

void OnContainerChange(Spinner& spinner, AudioVoice* voice, int32_t valueId, int32_t scale) {
    // Undoes the scale before the value goes into the tree: 46 at scale 100 arrives as 0.46.
    OnChange(spinner, voice, [valueId, scale](AudioVoice& playing, int32_t value) {
        ApplyLiveValue(playing.root.get(), valueId, float(value) / float(scale));
    });
}

void AddBlendControls(LiveValueFill& fill, MixBus& mix, int32_t depth) {
    for (BlendTrack& track : mix.blendTracks) {
        const TQelObjRef& value = track.source;
        if (!IsValueObject(value)) continue;
        const int32_t scale = ScaleOf(value);
        // The range is set before the spinner is asked for, so that a second track following the
        // same value gets it too, although it adds no row.
        track.minimum = float(value.GetInt(XmlId::ValueRandomMin));
        track.maximum = float(value.GetInt(XmlId::ValueRandomMax));
        Spinner* spinner = AddSpinner(fill, value, scale);
        if (!spinner) continue;
        const int32_t id = value.GetId().id;
        // The rows of the shown container's blend tracks that follow the value mark the position.
        if (depth == 0 && fill.blendTrackArea) {
            Container* area = fill.blendTrackArea;
            // The rows are looked up at each change instead of being kept, so rows added or
            // removed later do no harm. The area itself must outlive the spinner.
            spinner->valueCallbacks.push_back([area, id, scale](int32_t shown) {
                for (Component* child : area->GetChildren()) {
                    auto* row = dynamic_cast<MixTracksEditor*>(child);
                    if (row && row->Record() && FollowsValue(row->Record()->source, id))
                        row->mover->playMarker = float(shown) / float(scale);
                }
            });
        }
        OnContainerChange(*spinner, fill.voice, id, scale);
    }
}

// Automations always show hundredths.
void AddAutomationControls(LiveValueFill& fill, const std::vector<Automation>& automations) {
    for (const Automation& automation : automations) {
        const TQelObjRef& value = automation.source;
        if (Spinner* spinner = AddSpinner(fill, value, kFineScale))
            OnContainerChange(*spinner, fill.voice, value.GetId().id, kFineScale);
    }
}

void AddMarkerControls(LiveValueFill& fill, const SyncBus& sync) {
    for (const SyncMarker& marker : sync.markers) {
        const TQelObjRef& value = marker.condition;
        // Scale 1, since a marker's condition takes only the whole part of a value.
        if (Spinner* spinner = AddSpinner(fill, value, 1))
            OnContainerChange(*spinner, fill.voice, value.GetId().id, 1);
    }
}

} // namespace

LiveValueFill::LiveValueFill(Container& liveGrid, Container* blendTracks, AudioVoice* preview)
    : spinners(kMapBuckets), grid(liveGrid), blendTrackArea(blendTracks), voice(preview) {}

void BuildLiveValueControls(LiveValueFill& fill, AudioBus& bus, int32_t depth) {
    if (auto* mix = dynamic_cast<MixBus*>(&bus)) {
        AddBlendControls(fill, *mix, depth);
        // Comes after the blend tracks, so a value followed by both keeps the blend's scale: with
        // a maximum of 50 it stays in whole numbers.
        AddAutomationControls(fill, mix->automations);
    }
    if (auto* sync = dynamic_cast<SyncBus*>(&bus)) {
        AddAutomationControls(fill, sync->automations);
        AddMarkerControls(fill, *sync);
    }
    if (auto* choice = dynamic_cast<SwitchBus*>(&bus)) {
        const TQelObjRef& value = choice->switchValue;
        // The range runs from 0 to the number of children, both included: three children allow 0
        // to 3.
        if (Spinner* spinner = AddSpinner(fill, value, 1, int32_t(choice->children.size())))
            OnContainerChange(*spinner, fill.voice, value.GetId().id, 1);
    }
    // Every child gets its rows, also one that is not sounding now. The depth keeps nested blend
    // tracks from moving the position marker of the shown container.
    for (const auto& child : bus.children)
        if (child) BuildLiveValueControls(fill, *child, depth + 1);
}

void BuildMixerValueControls(LiveValueFill& fill, const std::vector<AudioMixer*>& path) {
    for (const AudioMixer* mixer : path)
        for (const Automation& automation : mixer->automations) {
            const TQelObjRef& value = automation.source;
            const int32_t scale = ScaleOf(value);
            Spinner* spinner = AddSpinner(fill, value, scale);
            if (!spinner) continue;
            const int32_t id = value.GetId().id;
            // The path is copied into the callback and a change goes to all its mixers, not just
            // the one that brought the row. The voice goes unused here, but OnChange still
            // requires it to be playing.
            OnChange(*spinner, fill.voice, [path, id, scale](AudioVoice&, int32_t shown) {
                ApplyMixerValue(path, id, float(shown) / float(scale));
            });
        }
}

void ShowLiveValues(Container& grid, Container* blendTrackArea, AudioVoice* voice, AudioMixer* mixerAlone) {
    // Emptied before the check, so the spinners of an ended preview disappear even when no new
    // ones follow.
    EmptyPageArea(grid);
    // Held for the whole fill, which reads the running buses and writes the ranges of their blend
    // tracks.
    TMutexLock lock(ContainerVoicesLock());
    if (!IsPreviewPlaying(voice)) return;
    LiveValueFill fill(grid, blendTrackArea, voice);
    if (voice->root) BuildLiveValueControls(fill, *voice->root, 0);
    // The path starts at the given mixer, so its own automations claim their values before those
    // of its parents.
    if (mixerAlone) BuildMixerValueControls(fill, MixerPath(mixerAlone));
}

void PushLiveValues(Container& grid) {
    // Held around the whole loop so that the audio thread renders with all the new values or none.
    // The callbacks lock again inside it, so the lock must allow its holder to enter twice.
    TMutexLock lock(ContainerVoicesLock());
    for (Component* child : grid.GetChildren())
        if (auto* spinner = dynamic_cast<Spinner*>(child))
            for (const auto& callback : spinner->valueCallbacks)
                callback(spinner->GetValue());
}
