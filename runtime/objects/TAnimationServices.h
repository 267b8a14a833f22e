// What running animations need of the script runtime, the sound system and the entity layer.
// The game control installs its implementation at start-up; without one these calls are skipped.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TGAnimation;

class TAnimationServices {
public:
    // Calls the script function registered for an animation event with the state object, the
    // running hook named hookName; errors are the script runtime's to report.
    virtual void CallHandler(const wxString& function, const char* hookName, const TQelObjRef& state) = 0;
    virtual void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) = 0;
    // The owner entity (when still alive) takes or drops its pointer to the animation.
    virtual void SendAnimationAdded(int32_t entity, TGAnimation& animation) = 0;
    virtual void SendAnimationRemoved(int32_t entity, TGAnimation& animation) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TAnimationServices* services);
    static TAnimationServices* Get();

protected:
    ~TAnimationServices() = default;
};
