// TBonesSkeleton: an animation's hold on a shared skeleton system of the cache. Each holder
// has its own; releasing it hands the system back to the cache.
#pragma once

#include "data/game/AnimationMedia.h"

class BonesSystem;

class TBonesSkeleton : public AnimationSkeleton {
public:
    explicit TBonesSkeleton(BonesSystem& system) : system(system) {}

    int32_t StartAnimation(const std::string& name, int32_t loop) override;
    int32_t StartAnimationFromFile(const std::string& file, const std::string& name, int32_t loop) override;
    double GetTrackDuration(int32_t track) const override;
    void FreeTrack(int32_t track) override;
    void SetTrackTime(int32_t track, float seconds, bool reset) override;
    float GetTrackTime(int32_t track) const override;
    void PlaceTrack(int32_t track, float x, float y, float scaleX, float scaleY) override;
    void DrawTrack(int32_t track, const Matrix3& transform, float red, float green, float blue,
                   float alpha) override;
    TRect GetTrackBounds(int32_t track) override;

    BonesSystem& GetSystem() const { return system; }

private:
    BonesSystem& system;
};
