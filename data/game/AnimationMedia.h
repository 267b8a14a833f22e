// AnimationMedia: what animation data needs of pictures, 3D models and skeletons. The graphics
// layer installs the real services; without them frames are bare sprites whose sizes are those
// stored with the sprite, and no model or skeleton can be loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"
#include "files/TSprite.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class Matrix3;
class TQelObjRef;

// One frame picture of an animation.
class AnimationPicture {
public:
    virtual ~AnimationPicture() = default;
    // The sprite with the picture's size once it is known.
    virtual const TSprite& GetSprite() const = 0;
    // Makes the picture drawable; false on failure.
    virtual bool EnsureLoaded() = 0;
    virtual void ReleaseTexture() = 0;
    // Hands the picture to the preloader with its load order; loaded pictures are skipped.
    virtual void QueueForLoading(int32_t loadOrder) = 0;
    // Bytes the picture takes in graphics memory; 0 while it has no texture.
    virtual int32_t GetMemorySize() const { return 0; }
};

// One animation instance of a loaded 3D model.
class ModelAnimation {
public:
    virtual ~ModelAnimation() = default;
    // The speed when above 0, else the animation's own ticks per second when not 0, else 15.
    virtual double GetDefaultSpeed(double speed) const = 0;
    virtual int32_t GetAnimationLengthMs(double speed) const = 0;
    virtual int32_t GetTickCount() const = 0;
    virtual bool IsCurrentAnimation() const = 0;
    virtual void MakeCurrentAnimation() = 0;
    virtual wxPoint GetAnimationCenter() const = 0;
    virtual void* GetModelData() const = 0;
};

// A shared skeleton of the skeleton registry; tracks are its playing animations.
class AnimationSkeleton {
public:
    virtual ~AnimationSkeleton() = default;
    // The track number, -1 when the animation is not found.
    virtual int32_t StartAnimation(const std::string& name, int32_t loop) = 0;
    virtual int32_t StartAnimationFromFile(const std::string& file, const std::string& name,
                                           int32_t loop) = 0;
    // Seconds; 0.001 for track -1 or a track without animation.
    virtual double GetTrackDuration(int32_t track) const = 0;
    virtual void FreeTrack(int32_t track) = 0;
    // Poses the skeleton at the track's time in seconds, from the setup pose when reset is set.
    virtual void SetTrackTime(int32_t track, float seconds, bool reset) = 0;
    virtual float GetTrackTime(int32_t track) const = 0;
    // Where the track's skeleton stands and its scale; a negative scale x mirrors it.
    virtual void PlaceTrack(int32_t track, float x, float y, float scaleX, float scaleY) = 0;
    // Colour factors 0..1.
    virtual void DrawTrack(int32_t track, const Matrix3& transform, float red, float green, float blue,
                           float alpha) = 0;
    // The drawn attachments' bounds in the scene, as placed.
    virtual TRect GetTrackBounds(int32_t track) = 0;
};

class AnimationMedia {
public:
    virtual ~AnimationMedia() = default;
    virtual std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool keepPixels) = 0;
    // Loads the model for the owner with its textures when it is not loaded yet, then makes
    // the animation of that number; null when either fails.
    virtual ModelAnimation* CreateModelAnimation(const wxString& modelName, const TQelObjRef& owner,
                                                 const TStringList& textures, int32_t animationIndex) = 0;
    virtual void ReleaseModelAnimation(ModelAnimation* animation) = 0;
    // Null when there is no skeleton registry or the skeleton cannot be loaded.
    virtual AnimationSkeleton* LoadSkeleton(const wxString& path) = 0;
    virtual AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId& owner, const TStringList& files) = 0;
    virtual void ReleaseSkeleton(AnimationSkeleton* skeleton) = 0;
};

// The installed services; null until the graphics layer installs its own (not owned).
AnimationMedia* GetAnimationMedia();
void SetAnimationMedia(AnimationMedia* media);
// A frame picture without graphics services: the sprite itself, always drawable.
std::unique_ptr<AnimationPicture> CreateBareAnimationPicture(const TSprite& sprite);
