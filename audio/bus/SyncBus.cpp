// The sync bus: timeline, marker scan, beat-aligned jumps and the jump's tail.
#include "audio/bus/SyncBus.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "audio/bus/AudioEventListeners.h"
#include "audio/bus/AutomationMapping.h"
#include "audio/bus/MixBus.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"

namespace soundengine {

namespace {
// Plays clones of the children as tracks on a timeline and moves the playhead at loop, transition
// and transition area markers. Render cuts each block into pieces: ScanMarkers finds the nearest
// jump, tracks that begin within the piece are started, automations are applied, MixClones adds
// the sound, and Seek performs the jump. Seek also saves a short tail of the old clones, which the
// next piece mixes in. The clock is in timeline seconds and runs faster or slower with the pitch.
// UpdateValues stores the game values that conditions and automations use while rendering.
double BeatLength(const SyncMarker& tempo) {
    return 60.0 / tempo.tempo * 4.0 / tempo.noteValue;
}

// The first marker with the id wins. The pointer leads into the vector, so it holds only while the
// vector is unchanged.
const SyncMarker* FindMarkerById(const std::vector<SyncMarker>& markers, int32_t id) {
    for (const SyncMarker& marker : markers)
        if (marker.id == id) return &marker;
    return nullptr;
}
} // namespace

void SyncBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "sync", allocator);
    JsonValue trackArray(rapidjson::kArrayType);
    for (const SyncTrack& track : tracks) {
        JsonValue entry(rapidjson::kObjectType);
        AddFloat(entry, "p", track.start, allocator);
        AddFloat(entry, "l", track.length, allocator);
        AddFloat(entry, "s", track.offset, allocator);
        AddInt(entry, "i", track.child, allocator);
        AddInt(entry, "t", track.lane, allocator);
        trackArray.PushBack(entry, allocator);
    }
    object.AddMember("tracks", trackArray, allocator);
    JsonValue markerArray(rapidjson::kArrayType);
    for (const SyncMarker& marker : markers) {
        JsonValue entry(rapidjson::kObjectType);
        // The key names differ from the fields: "bar" holds the note value and "beat" the beats
        // per measure. LoadSettings reads them the same way.
        AddInt(entry, "bar", marker.noteValue, allocator);
        AddInt(entry, "beat", marker.beatsPerMeasure, allocator);
        AddFloat(entry, "len", marker.length, allocator);
        AddInt(entry, "id", marker.id, allocator);
        AddInt(entry, "bi", marker.bi, allocator);
        AddString(entry, "n", marker.name, allocator);
        AddFloat(entry, "p", marker.position, allocator);
        AddInt(entry, "tar", marker.target, allocator);
        AddInt(entry, "tem", marker.tempo, allocator);
        AddInt(entry, "typ", marker.type, allocator);
        // Left out when empty; loading then leaves the condition empty, which counts as fulfilled.
        if (!marker.condition.IsEmpty()) AddInt(entry, "sx", ReferenceIndex(marker.condition, linked), allocator);
        AddInt(entry, "v", marker.constant, allocator);
        AddInt(entry, "o", marker.op, allocator);
        markerArray.PushBack(entry, allocator);
    }
    object.AddMember("markers", markerArray, allocator);
    AddAutomations(object, "auto", automations, linked, allocator);
    AudioBus::SaveSettings(object, linked, allocator);
}

void SyncBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    AudioBus::LoadSettings(object, linked, project);
    const JsonValue* trackArray = FindMember(object, "tracks");
    // Without "tracks" the markers and automations are not read either.
    if (!trackArray) return;
    // The braces fill the track by position, lane before child, so reordering the fields of
    // SyncTrack would silently swap values.
    if (trackArray->IsArray())
        for (const JsonValue& entry : trackArray->GetArray())
            tracks.push_back({ReadDouble(entry, "p", 0), ReadDouble(entry, "l", 0), ReadDouble(entry, "s", 0),
                              ReadInt(entry, "t", 0), ReadInt(entry, "i", 0)});
    if (const JsonValue* markerArray = FindMember(object, "markers"); markerArray && markerArray->IsArray()) {
        for (const JsonValue& entry : markerArray->GetArray()) {
            SyncMarker marker;
            marker.noteValue = ReadInt(entry, "bar", 0);
            marker.beatsPerMeasure = ReadInt(entry, "beat", 0);
            marker.length = ReadDouble(entry, "len", 0);
            marker.id = ReadInt(entry, "id", 0);
            marker.bi = ReadInt(entry, "bi", 0);
            if (const JsonValue* text = FindMember(entry, "n"); text && text->IsString())
                marker.name.assign(text->GetString(), text->GetStringLength());
            marker.position = ReadDouble(entry, "p", 0);
            marker.target = ReadInt(entry, "tar", 0);
            marker.tempo = ReadInt(entry, "tem", 0);
            marker.type = ReadInt(entry, "typ", 0);
            if (FindMember(entry, "sx")) marker.condition = ReadReference(entry, linked, project, TableId::Values, -1);
            // Without "v" the constant and the operator both keep their defaults.
            if (FindMember(entry, "v")) {
                marker.constant = ReadInt(entry, "v", 0);
                marker.op = ReadInt(entry, "o", 0);
            }
            // A beat that does not last a positive time would make the beat search endless.
            if (marker.type == kTempoMarker &&
                (marker.tempo <= 0 || marker.noteValue <= 0 || marker.beatsPerMeasure <= 0)) {
                LogPrintf(LOG_WARNING, u"Ignoring tempo marker '%s' with tempo %d, beats %d and note value %d",
                          Utf8ToWxString(marker.name), marker.tempo, marker.beatsPerMeasure, marker.noteValue);
                continue;
            }
            markers.push_back(std::move(marker));
        }
    }
    if (const JsonValue* array = FindMember(object, "auto")) ReadAutomations(*array, linked, project, automations);
}

// Copies the timeline but not the playing clones or the clock, so the copy has its own playhead.
std::unique_ptr<AudioBus> SyncBus::Clone() const {
    auto copy = std::make_unique<SyncBus>();
    copy->markers = markers;
    copy->tracks = tracks;
    copy->automations = automations;
    CopyBusSettings(*copy, *this);
    return copy;
}

// Stores the values of the conditions and automations so that Render works on numbers already
// fetched. Only references into the Values table are read as conditions.
void SyncBus::UpdateValues() {
    for (SyncMarker& marker : markers)
        if (!marker.condition.IsEmpty() && marker.condition.GetId().table == TableId::Values)
            marker.currentValue = static_cast<float>(marker.condition.GetInt(XmlId::ValueInt));
    for (Automation& automation : automations)
        automation.value = ReadValueFloat(automation.source);
    for (PlayingTrack& entry : playing)
        entry.clone->UpdateValues();
}

// Compares whole numbers, as the stored value is truncated first. With a value of 3, a constant of
// 2 and operator 5 the condition holds; an unknown operator never does.
bool SyncBus::ConditionHolds(const SyncMarker& marker) const {
    if (marker.condition.IsEmpty()) return true;
    const int32_t a = static_cast<int32_t>(marker.currentValue), v = marker.constant;
    switch (marker.op) {
    case 0: return a == v;
    case 1: return a != v;
    case 2: return a <= v;
    case 3: return a < v;
    case 4: return a >= v;
    case 5: return a > v;
    default: return false;
    }
}

// A track whose child is missing is skipped silently. The entry keeps the track's index, not a
// pointer, and MixClones uses it to look up start and length.
void SyncBus::StartTrack(int32_t index, double seekTo) {
    const SyncTrack& track = tracks[index];
    if (track.child < 0 || track.child >= static_cast<int32_t>(children.size()) || !children[track.child]) return;
    std::unique_ptr<AudioBus> clone = children[track.child]->Clone();
    if (!clone) return;
    clone->parent = this;
    // Sought before it is first rendered, so the clone begins at the right place in its sound.
    clone->Seek(std::max(seekTo, 0.0));
    playing.push_back({false, track.lane, index, std::move(clone)});
}

// Finds when a transition area may jump, and through targetTime where to. It walks the beats of
// each tempo marker, from its position to that of the next, so the tempo markers have to be in
// time order. It remembers the first beat that is neither before the playhead nor before the area,
// and the first downbeat from there on.
double SyncBus::TransitionMoment(const SyncMarker& area, double& targetTime) const {
    const SyncMarker* target = FindMarkerById(markers, area.target);
    targetTime = target ? target->position : 0;
    std::vector<const SyncMarker*> tempos;
    for (const SyncMarker& marker : markers)
        if (marker.type == kTempoMarker) tempos.push_back(&marker);
    // m is the time of the first usable beat, with 0 for none yet, and F that of the first usable
    // downbeat. h is the place of m within its measure and E the length of its beat.
    double m = 0, F = 0, E = 0;
    int32_t h = -1;
    const double threshold = std::max(clock, area.position);
    for (size_t i = 0; i < tempos.size(); ++i) {
        const SyncMarker& tempo = *tempos[i];
        const bool last = i + 1 == tempos.size();
        // Seconds per beat: tempo 120 gives 0.5 with note value 4 and 0.25 with note value 8.
        const double K = BeatLength(tempo);
        double t = tempo.position;
        int64_t u = 0;
        // Skip whole beats below the threshold at once, so a far clock costs no time.
        if (t < threshold) {
            // Stops a beat early so that rounding cannot jump over the threshold, and the cap
            // keeps the value within 64 bits. With beats of 0.5 s from 0 and a threshold of 10.2,
            // 19 beats are skipped: t is 9.5 and, in fours, u is 3.
            const double beats = std::min(std::floor((threshold - t) / K) - 1, 1e15);
            const int64_t skip = static_cast<int64_t>(std::max(0.0, beats));
            t += static_cast<double>(skip) * K;
            u = skip % tempo.beatsPerMeasure;
        }
        bool ended = false;
        // After the skip a downbeat is at most a measure and two beats away; where a far
        // timeline has no precision left to get there, the search gives up.
        int64_t budget = std::min<int64_t>(tempo.beatsPerMeasure, 1 << 16) + 4;
        // The last tempo has no end of its own, so there only the downbeat or the budget stops the
        // walk.
        while ((last || t <= tempos[i + 1]->position) && budget-- > 0) {
            if (t >= clock && t >= area.position) {
                if (h == -1) {
                    h = static_cast<int32_t>(u);
                    E = K;
                }
                // Continuing the example above, the first usable beat is at 10.5 with h = 1, and
                // the downbeat follows at 12.
                if (m == 0) m = t;
                if (u == 0) {
                    F = t;
                    ended = true;
                    break;
                }
            }
            if (++u == tempo.beatsPerMeasure) u = 0;
            t += K;
        }
        if (ended && m != 0) break;
    }
    // In an area marker this field selects the kind of jump: 1 at the next beat, 2 at the next
    // downbeat, any unlisted value at once. 3 jumps at the next beat but lands on the same beat of
    // the target's measure, in the example 1 * 0.5 s after the target.
    switch (area.beatsPerMeasure) {
    case 1: return m;
    case 2: return F;
    case 3: targetTime += h * E; return m;
    default: return clock;
    }
}

// Works out the pending jump afresh for every piece, so a changed value can still add or cancel a
// jump that has not happened. Of several candidates the earliest wins, and -1 means there is none.
void SyncBus::ScanMarkers(double dt) {
    pendingJumpTime = -1;
    pendingJumpTarget = -1;
    const auto earlier = [this](double position) { return pendingJumpTime == -1 || position < pendingJumpTime; };
    for (const SyncMarker& marker : markers) {
        switch (marker.type) {
        case kLoop:
            if (marker.position >= clock && earlier(marker.position)) {
                pendingJumpTarget = 0;
                pendingJumpTime = marker.position;
            }
            break;
        case kEvent:
            // Looks back over the last dt: the clock was moved on after the previous scan, so
            // these are the events just played. For an event marker the condition field holds the
            // reference to report.
            if (clock - dt <= marker.position && marker.position <= clock) AudioEventListeners::Notify(marker.condition);
            break;
        case kTransition: {
            // A transition to an id that names no marker has nowhere to go.
            const SyncMarker* target = FindMarkerById(markers, marker.target);
            // A transition behind the playhead is ignored, so a jump past it does not trigger it.
            if (target && marker.position >= clock && earlier(marker.position) && ConditionHolds(marker)) {
                pendingJumpTarget = target->position;
                pendingJumpTime = marker.position;
            }
            break;
        }
        case kTransitionArea:
            // The area counts as soon as this piece touches it, even if the playhead has not
            // entered it yet.
            if (clock <= marker.position + marker.length && marker.position < clock + dt && ConditionHolds(marker)) {
                double targetTime = 0;
                const double jumpTime = TransitionMoment(marker, targetTime);
                // With equal times the area replaces the earlier find. A jump to its own moment is
                // refused, as it would lead nowhere and repeat.
                if ((pendingJumpTime >= jumpTime || pendingJumpTime == -1) && jumpTime != targetTime) {
                    pendingJumpTime = jumpTime;
                    pendingJumpTarget = targetTime;
                }
            }
            break;
        default: break;
        }
    }
}

// Adds n values of each clone to the output from offset b on, and removes the clones that are
// finished.
void SyncBus::MixClones(float* output, int32_t b, int32_t n) {
    for (size_t i = 0; i < playing.size();) {
        PlayingTrack& entry = playing[i];
        AudioBus& clone = *entry.clone;
        const SyncTrack& track = tracks[entry.track];
        const float g = std::pow(10.0f, clone.volume / 20.0f);
        // Silent before and now, below about -100 dB: rendering is skipped, but the clone stays in
        // the list in case its volume returns.
        if (g < 0.00001f && clone.appliedGain < 0.00001f) {
            entry.needsSeek = true;
            ++i;
            continue;
        }
        if (entry.needsSeek) {
            // Catches up with the timeline after silence. For a track that starts at 4 with offset
            // 1, a clock of 10 means second 7 of the sound.
            clone.Seek(std::max(clock - track.start + track.offset, 0.0));
            entry.needsSeek = false;
        }
        std::fill(work, work + n, 0.0f);
        const int32_t produced = clone.Render(work, n);
        const float P = clone.appliedGain;
        for (int32_t k = 0; k < produced; ++k) {
            // Slides from the last applied gain to the new one over 128 values, so volume changes
            // do not click.
            const float gain = k < 128 ? P + static_cast<float>(k) * (g - P) / 128.0f : g;
            output[b + k] += PanFactor(clone.pan, b + k) * work[k] * gain;
        }
        clone.appliedGain = g;
        // After an erase the next clone has moved to position i, so i advances only when nothing
        // was removed.
        if (produced < n || clock > track.start + track.length) playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

// R counts the values still to fill and b those already written. Each turn renders one piece that
// ends at the block's end or around the next jump.
int32_t SyncBus::Render(float* output, int32_t count) {
    count = std::min(count, 2048);
    UpdateEffective();
    int32_t R = count, b = 0;
    while (R > 0) {
        // Timeline seconds for the remaining values: 2048 values are about 0.023 s at pitch 1 and
        // twice that at pitch 2.
        const double dt = R * 0.5 / 44100 * effectivePitch;
        bool ended = true;
        // The timeline lasts as long as its furthest track or marker, so a marker behind the last
        // track adds silence before the end.
        for (const SyncTrack& track : tracks)
            if (clock <= track.start + track.length) ended = false;
        for (const SyncMarker& marker : markers)
            if (clock <= marker.position + marker.length) ended = false;
        if (ended) {
            // A loop limit of 0 means looping without end.
            if (!looping || (loops != 0 && loopCounter >= loops)) return 0;
            ++loopCounter;
            Seek(0);
        }
        ScanMarkers(dt);
        int32_t N = R;
        // Shortens the piece to end 16 frames after the jump time. A jump 0.005 s ahead at pitch 1
        // is 220.5 frames, plus 16 and rounded up 237, so 474 values.
        if (pendingJumpTime != -1 && pendingJumpTime > clock)
            N = static_cast<int32_t>(std::min<double>(
                R, 2 * std::ceil((pendingJumpTime - clock) / effectivePitch * 44100 + 16)));
        // A jump less than a millisecond away is made before anything is rendered.
        if (pendingJumpTarget >= 0 && std::fabs(pendingJumpTime - clock) < 0.001) Seek(pendingJumpTarget);
        // The range excludes its end, so a track that begins exactly at the next piece is started
        // there and not twice.
        for (size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i].start >= clock && tracks[i].start < clock + dt)
                StartTrack(static_cast<int32_t>(i), tracks[i].offset);
        for (const Automation& automation : automations) {
            // Only these three parameters are handled. A target of -1 addresses the bus itself,
            // any other number every playing clone on that lane.
            if (automation.parameter != 0 && automation.parameter != 3 && automation.parameter != 4) continue;
            const float x = MapAutomation(automation);
            if (automation.target == -1) ApplyAutomation(automation.parameter, x, false);
            else
                for (PlayingTrack& entry : playing)
                    if (entry.lane == automation.target) entry.clone->ApplyAutomation(automation.parameter, x, true);
        }
        clock += dt;
        // Repeated because the automations may have changed this bus's own settings since the
        // start of the call.
        UpdateEffective();
        MixClones(output, b, N);
        // Sound from before a jump runs on for up to 128 values under the new clones, so the old
        // material does not stop dead.
        if (tailPending) {
            for (int32_t k = 0; k < 128 && b + k < count; ++k)
                output[b + k] += tail[k];
            tailPending = false;
        }
        // The piece stops before the block does, so its last 16 values are faded out along a
        // square curve: halfway, at k = 8, the factor is 0.25.
        if (b + N < count) {
            const int32_t q = std::min(16, N);
            for (int32_t k = 0; k < q; ++k) {
                const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(q);
                output[b + N - q + k] *= fade * fade;
            }
        }
        R -= N;
        if (R <= 0) return count;
        b += N;
        // Makes the jump, and the next turn of the loop scans and renders from the new position.
        if (pendingJumpTarget >= 0) Seek(pendingJumpTarget);
    }
    return count;
}

// Before the old clones are dropped, they render 128 more values into the tail, which Render mixes
// later. Then the clock moves and the tracks that span the new position are started partway
// through.
void SyncBus::Seek(double seconds) {
    if (!playing.empty()) {
        std::fill(tail, tail + 128, 0.0f);
        for (PlayingTrack& entry : playing) {
            AudioBus& clone = *entry.clone;
            const float g = std::pow(10.0f, clone.volume / 20.0f);
            // A clone that was and is silent would add nothing to the tail.
            if (g < 0.00001f && clone.appliedGain < 0.00001f) continue;
            std::fill(work, work + 128, 0.0f);
            const int32_t n = clone.Render(work, 128);
            for (int32_t k = 0; k < n; ++k)
                tail[k] += PanFactor(clone.pan, k) * work[k] * g;
            clone.appliedGain = g;
        }
        tailPending = true;
        while (!playing.empty())
            playing.pop_back();
    }
    clock = seconds;
    // The comparison is strict: a track that begins exactly at the new position is left to Render,
    // which would otherwise start it a second time. Seeking to 10 in a track from 4 with offset 1
    // starts its sound at second 7.
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].start < seconds && seconds < tracks[i].start + tracks[i].length)
            StartTrack(static_cast<int32_t>(i), seconds - tracks[i].start + tracks[i].offset);
}

} // namespace soundengine
