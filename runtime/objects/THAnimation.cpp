// THAnimation: the state object's listener.
#include "runtime/objects/THAnimation.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "runtime/actions/RuntimeTrace.h"

// Ties the run to its state object for as long as it lives: field writes arrive in OnFieldChanged,
// where setting the active field starts the run and a write to the first or last frame is clamped.
// Both paths then end in StepFrame; other fields are ignored.
THAnimation::THAnimation(const TQelObjRef& stateObject, const TQelObjRef& dataObject)
    : TGAnimation(stateObject, dataObject) {
    state.AddListener(this, false);
}

THAnimation::~THAnimation() {
    state.RemoveListener(this);
}

void THAnimation::OnFieldChanged(int32_t fieldId, TQuelvarineObject*) {
    if (fieldId == XmlId::AnimationActive) {
        // Clearing the flag neither stops nor steps the run here.
        if (!state.GetBool(XmlId::AnimationActive)) return;
        if ((GetTraceFlags() & kTraceAnimations) != 0 && LogLevelEnabled(LOG_INFO))
            LogPrintf(LOG_INFO, u"Activating preloaded animation: \"%s\" (Id: %d)", wxString(animation.GetName()),
                      animation.GetId().id);
        Start(false, 100.0f);
    } else if (fieldId == XmlId::AnimationFirstFrame || fieldId == XmlId::AnimationLastFrame) {
        const int32_t value = state.GetInt(fieldId);
        // The upper bound is one past the frame count: with 10 frames, 15 becomes 11 and 0 becomes
        // 1.
        const int32_t clamped = std::clamp(value, 1, GetFrameCount() + 1);
        if (clamped != value) state.SetInt(fieldId, clamped, TQuelvarineObject::kQuietIfDifferent);
    } else {
        return;
    }
    StepFrame(false);
}
