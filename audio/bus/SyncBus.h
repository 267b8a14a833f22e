// SyncBus: the music container. Children play as tracks on a timeline; markers give tempo,
// loops, jumps on beats or measures that may depend on game values, and game events.
#pragma once

#include <vector>

#include "audio/bus/AudioBus.h"

namespace soundengine {

enum SyncMarkerType : int32_t {
    kMarker = 0,
    kTransition = 1,
    kLoop = 2,
    kTempoMarker = 3,
    kTransitionArea = 4,
    kEvent = 5,
};

class SyncBus : public AudioBus {
public:
    SyncBus() : AudioBus(kSyncBus) {}

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override;
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;
    void Seek(double seconds) override;

    // The moment a transition area jumps, with the target time it jumps to (matching-beat
    // mode moves the target); -1 when it finds no moment.
    double TransitionMoment(const SyncMarker& area, double& targetTime) const;
    bool ConditionHolds(const SyncMarker& marker) const;

    struct PlayingTrack {
        bool needsSeek = false;
        int32_t lane = 0;
        int32_t track = 0;
        std::unique_ptr<AudioBus> clone;
    };

    std::vector<Automation> automations;
    std::vector<SyncTrack> tracks;
    std::vector<SyncMarker> markers;
    std::vector<PlayingTrack> playing;
    double clock = 0;
    double pendingJumpTime = -1;
    double pendingJumpTarget = -1;
    float work[2048];
    float tail[128];
    bool tailPending = false;

private:
    void StartTrack(int32_t index, double seekTo);
    void ScanMarkers(double dt);
    void MixClones(float* output, int32_t b, int32_t n);
};

} // namespace soundengine
