// What running animations need of the script runtime and the sound system.
// The game control installs its implementation at start-up; without one these calls are skipped.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TAnimationServices {
public:
    // Calls the script function registered for an animation event with the state object, the
    // running hook named hookName; errors are the script runtime's to report.
    virtual void CallHandler(const wxString& function, const char* hookName, const TQelObjRef& state) = 0;
    virtual void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TAnimationServices* services);
    static TAnimationServices* Get();

protected:
    ~TAnimationServices() = default;
};
