// TGAnimation: a running animation of the player: the animation data joined with its state
// object, plus the entities that show it, its property frames (frame sounds and actions) and
// the object that owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/TCAnimation.h"
#include "data/model/TQelObjRef.h"

class Matrix3;
class TShader;

class TGAnimation : public TCAnimation {
public:
    TGAnimation(const TQelObjRef& stateObject, const TQelObjRef& dataObject);
    ~TGAnimation() override;

    // Starts the run and calls the "animationStarted" handler.
    void Start(bool opposite, float size) override;
    bool IsLastPass() override; // the frames of a last pass may be released
    void OnFrame() override;

    // Puts the run on a 0-based frame; invalid frames start from the beginning of the window.
    void SetFrame(int32_t frame);
    bool HasDrawable() const;
    // Draws the current frame picture at the frame position, scaled by the size; rgb is
    // 0xRRGGBB. Frames still queued for reading ahead are raised when they come next.
    void Draw(const Matrix3& transform, float alpha, uint32_t rgb, TShader* shader);
    // Poses the skeleton at the elapsed time, places it at the animation's position and size
    // (mirrored by the data's mirror link) and, unless poseOnly, draws it.
    void DrawBones(const Matrix3& transform, float alpha, uint32_t rgb, bool poseOnly);
    void LoadCurrentPicture();
    void SetStartedByUser(bool value);

    // Drops one owner; the run is removed when none is left.
    void HideForOwner(int32_t owner);
    // List bookkeeping only: the owner goes, the run stays.
    void RemoveOwner(int32_t owner);
    void AddOwner(int32_t owner);
    // Sends every owner the removal event and forgets them.
    void DetachOwners();

    const std::vector<int32_t>& GetOwners() const { return owners; }
    const TQelObjRef& GetOwnerObject() const { return ownerObject; }
    bool IsPreloaded() const;
    bool IsActive() const;

    bool instance = false; // made by InstantiateAnimation: invisible to lookups by data object
    bool stopped = false;  // a menu hides the scene
    bool removed = false;  // removed during the frame walk: deleted after it
    int32_t modelDirection = -1; // the owner's direction in degrees for a 3D model, -1 for none

private:
    // The two frames after the current one are read ahead before the others.
    void RaiseNextFrames();
    // The skeleton's frame (its time x 30) when it moved on since the last call, else -1.
    int32_t TakeNewSkeletonFrame();

    std::vector<int32_t> owners;
    std::vector<TQelObjRef> propertyFrames;
    TQelObjRef ownerObject;
    int32_t lastSkeletonFrame = -1;
};
