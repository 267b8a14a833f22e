// Reading the frame editor's page parameters.
#include "editor/properties/animation/AnimationEditorParameters.h"

#include "platform/MessageLog.h"

// The flag is worked out before the name is matched, and a value other than "true", such as "1" or
// an empty string, turns a known parameter off without being reported.
bool AnimationEditorParameters::Set(const wxString& name, const wxString& value) {
    const bool on = value.CompareNoCase(u"true") == 0;
    if (name == u"ShowAnimationCenter")
        showCenter = on;
    else if (name == u"ShowAnimationStudio")
        showStudio = on;
    else if (name == u"ShowAnimationWalkCycle")
        showWalkCycle = on;
    else {
        QEL_LOG(LOG_INFO, u"Invalid parameter '%s' for animation editor.", name);
        return false;
    }
    return true;
}
