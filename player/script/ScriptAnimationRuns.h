// ScriptAnimationRuns: the running animation that an object names for the scripts. A character
// stands for its current run; an active animation object names its own run; an animation object
// names the run that plays it, never an instance.
#pragma once

#include "data/model/TQelObjRef.h"

class AnimationPicture;
class TGAnimation;

// The active animation object of the character's current run; the object itself otherwise.
TQelObjRef CurrentAnimationObject(const TQelObjRef& object);
TGAnimation* RunOfActiveAnimation(const TQelObjRef& active);
TGAnimation* RunOfAnimationObject(const TQelObjRef& object);
// The picture the named run shows now; null without one.
AnimationPicture* CurrentPictureOfObject(const TQelObjRef& object);
