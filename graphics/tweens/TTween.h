// TTween: one number moving from a start to an end value over a duration, shaped by an easing
// function. A plain record that its users copy by value.
#pragma once

#include "graphics/tweens/EaseFunctions.h"

struct TTween {
    double time = 0;     // time already run, in the caller's unit
    double duration = 1; // never <= 0
    double from = 0;
    double to = 0;
    double value = 0; // written by each step
    bool repeat = false;
    bool reverse = false; // with repeat: from and to change places at each restart
    EaseFunction ease = nullptr;
};

// Starts the tween at time 0; a duration <= 0 becomes 1. The value is left as it is.
void InitTween(TTween& tween, double from, double to, double duration, EaseFunction ease, bool repeat,
               bool reverse);
// Advances the tween (never past its end), computes the value and returns the new time. A
// repeating tween that reached its end keeps the end value for this step and restarts.
double StepTween(TTween& tween, float dt);
bool IsTweenFinished(const TTween& tween);
