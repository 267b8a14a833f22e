#include "editor/audio/sync/SyncBeatGrid.h"

#include <algorithm>
#include <cmath>

#include "audio/bus/SyncBus.h"

using soundengine::SyncMarker;

namespace {

constexpr double kTolerance = 0.1;

std::vector<const SyncMarker*> TempoMarkers(const std::vector<SyncMarker>& markers) {
    std::vector<const SyncMarker*> tempos;
    for (const SyncMarker& marker : markers)
        if (marker.type == soundengine::kTempoMarker && BeatLength(marker) > 0) tempos.push_back(&marker);
    return tempos;
}

// Walks the beats from the first tempo marker, switching to a later marker of the list once
// a beat passes its position, until a beat reaches t - 0.1. The steps are taken a stretch at a
// time, so a far time costs no more than a near one. Gives the beat and its length.
void WalkBeats(const std::vector<const SyncMarker*>& tempos, double t, double& beat, double& length) {
    size_t index = 0;
    beat = tempos[0]->position;
    length = BeatLength(*tempos[0]);
    const double limit = t - kTolerance;
    for (;;) {
        const SyncMarker* next = index + 1 < tempos.size() ? tempos[index + 1] : nullptr;
        if (next && beat > next->position) {
            beat = next->position;
            length = BeatLength(*next);
            ++index;
            continue;
        }
        if (beat >= limit) return;
        double steps = std::ceil((limit - beat) / length);
        if (next) steps = std::min(steps, std::floor((next->position - beat) / length) + 1);
        const double advanced = beat + std::max(steps, 1.0) * length;
        // Past the range of doubles a step no longer moves the beat.
        if (!(advanced > beat) || !std::isfinite(advanced)) return;
        beat = advanced;
    }
}

} // namespace

double BeatLength(const SyncMarker& marker) {
    if (marker.tempo <= 0 || marker.noteValue <= 0) return 0;
    return 60.0 / marker.tempo * 4.0 / marker.noteValue;
}

double BeatLengthAt(const std::vector<SyncMarker>& markers, double t) {
    const std::vector<const SyncMarker*> tempos = TempoMarkers(markers);
    if (tempos.empty()) return 1.0;
    double beat = 0, length = 0;
    WalkBeats(tempos, t, beat, length);
    return length;
}

double SnapToBeat(const std::vector<SyncMarker>& markers, double t) {
    const std::vector<const SyncMarker*> tempos = TempoMarkers(markers);
    if (!tempos.empty()) {
        if (t < tempos[0]->position - BeatLength(*tempos[0]) * 0.25) return t;
        double beat = 0, length = 0;
        WalkBeats(tempos, t, beat, length);
        return beat;
    }
    for (const SyncMarker& marker : markers) {
        const bool target = marker.type == soundengine::kMarker || marker.type == soundengine::kTransition ||
                            marker.type == soundengine::kTransitionArea || marker.type == soundengine::kEvent;
        if (target && marker.position >= t - kTolerance && marker.position <= t + kTolerance) return marker.position;
    }
    return t;
}

void CompactRows(std::vector<SyncMarker>& markers) {
    std::vector<int32_t> used;
    for (const SyncMarker& marker : markers)
        if (marker.bi >= 0) used.push_back(marker.bi);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // A marker's new row is the number of occupied rows above it.
    for (SyncMarker& marker : markers)
        if (marker.bi >= 0)
            marker.bi = int32_t(std::lower_bound(used.begin(), used.end(), marker.bi) - used.begin());
}
