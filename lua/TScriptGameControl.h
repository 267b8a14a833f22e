// TScriptGameControl: what the Lua layer hands to game control, which owns and steps the
// running object tweens. Game control installs its functions at start-up; until then a tween
// started from a script goes nowhere.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "graphics/tweens/TTween.h"

// The tween of one field of one object: first carries an integer or float value or a point's
// x, second a point's y (idle for the other kinds).
struct TObjectTween {
    TTween first;
    TTween second;
    TQelObjRef object;
    int32_t field = -1;
};

class TScriptGameControl {
public:
    struct Functions {
        // Replaces every queued tween of the same object and field.
        void (*addObjectTween)(const TObjectTween& tween) = nullptr;
    };

    static void Install(const Functions& functions);
    static void AddObjectTween(const TObjectTween& tween);
};
