// AnimationEditorParameters: the three page parameters by which a workspace configures the
// frame editor: "ShowAnimationCenter", "ShowAnimationStudio" and "ShowAnimationWalkCycle".
#pragma once

#include "platform/wxString.h"

struct AnimationEditorParameters {
    bool showCenter = false;
    bool showStudio = false;
    bool showWalkCycle = false;

    // The name compares exactly; the value is true when it is "true" in any case. Another
    // name is logged at info level and changes nothing; false then.
    bool Set(const wxString& name, const wxString& value);
};
