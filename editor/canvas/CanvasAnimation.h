// CanvasAnimation: an animation that a canvas tool plays: the editor's playable copy over an
// ActiveAnimations object made for it, started at full size. The state object goes with the
// animation, so tools that come and go leave no objects behind in the project. Frame pictures
// are kept as drawable pictures, one per frame, made on first use.
#pragma once

#include <memory>
#include <unordered_map>

#include "data/model/TQelObjRef.h"

class AnimationPicture;
class TEditableAnimation;
class TPictureIO;

class CanvasAnimation {
public:
    // The animation's frames are loaded; unless told otherwise it starts playing forwards.
    explicit CanvasAnimation(const TQelObjRef& animationObject, bool start = true);
    ~CanvasAnimation();
    CanvasAnimation(const CanvasAnimation&) = delete;
    CanvasAnimation& operator=(const CanvasAnimation&) = delete;

    TEditableAnimation& Get() const { return *animation; }
    const TQelObjRef& GetState() const { return state; }
    // The current frame's picture, else (unless the animation is inactive) the first frame's;
    // null when there is none. first tells which one it is.
    TPictureIO* ShownPicture(bool* first = nullptr);
    // The drawable form of one of the animation's frame pictures; null for null.
    TPictureIO* Drawable(AnimationPicture* frame);

private:
    TQelObjRef state;
    std::unique_ptr<TEditableAnimation> animation;
    std::unordered_map<const AnimationPicture*, std::unique_ptr<TPictureIO>> drawables;
};
