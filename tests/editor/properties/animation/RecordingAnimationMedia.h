// RecordingAnimationMedia: animation media for the frame editor's tests: frame pictures that
// report a size of 20 x 10 and one skeleton of 2.5 s that records where and how it was posed.
#pragma once

#include <memory>

#include "data/game/AnimationMedia.h"

// Frame pictures of 20 x 10, as a loaded picture reports its size.
class SizedPicture : public AnimationPicture {
public:
    explicit SizedPicture(const TSprite& value) : sprite(value) { sprite.SetSize(20, 10); }
    const TSprite& GetSprite() const override { return sprite; }
    bool EnsureLoaded() override { return true; }
    void ReleaseTexture() override {}
    void QueueForLoading(int32_t) override {}

private:
    TSprite sprite;
};

// A skeleton of 2.5 s that records where and how it was posed and drawn.
class RecordingSkeleton : public AnimationSkeleton {
public:
    int32_t StartAnimation(const std::string&, int32_t) override { return 1; }
    int32_t StartAnimationFromFile(const std::string&, const std::string&, int32_t) override { return 1; }
    double GetTrackDuration(int32_t) const override { return 2.5; }
    void FreeTrack(int32_t) override {}
    void SetTrackTime(int32_t, float value, bool) override { seconds = value; }
    float GetTrackTime(int32_t) const override { return seconds; }
    void PlaceTrack(int32_t, float px, float py, float sx, float) override {
        x = px, y = py, scaleX = sx;
    }
    void DrawTrack(int32_t, const Matrix3&, float, float, float, float) override { ++draws; }
    TRect GetTrackBounds(int32_t) override { return TRect(); }
    float seconds = 0, x = 0, y = 0, scaleX = 0;
    int draws = 0;
};

class SizedMedia : public AnimationMedia {
public:
    RecordingSkeleton skeleton;
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return std::make_unique<SizedPicture>(sprite);
    }
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&, int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return &skeleton; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override { return &skeleton; }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
};
