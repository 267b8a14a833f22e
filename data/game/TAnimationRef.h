// TAnimationRef: the handle to an Animations object with its model queries and frame flags.
#pragma once

#include "data/model/TQelObjRef.h"

class TAnimationRef : public TQelObjRef {
public:
    TAnimationRef() = default;
    TAnimationRef(const TQelObjRef& animation) : TQelObjRef(animation) {}

    // Played on a skeleton model: its outfit has model files, or its object's model is a
    // ".json" skeleton.
    bool UsesBonesModel() const;
    // Its outfit has a 3D model file.
    bool HasOutfitModel() const;
    // Sets or clears the mirrored flag of every frame sprite, notifying.
    void SetFramesFlag2(bool flag) const;
};
