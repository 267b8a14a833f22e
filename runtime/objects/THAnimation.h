// THAnimation: a running animation that follows script writes to its state object: activating
// a preloaded run starts it, and the frame window is kept inside the frames.
#pragma once

#include "data/model/TEventHandlerInterface.h"
#include "runtime/objects/TGAnimation.h"

class THAnimation : public TGAnimation, public TEventHandlerInterface {
public:
    THAnimation(const TQelObjRef& stateObject, const TQelObjRef& dataObject);
    ~THAnimation() override;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
};
