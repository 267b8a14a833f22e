// Members of the engine classes of the descriptor table whose natives live below the library:
// Tween.Eval over the shared easing functions, and Action's start, stop and running state
// over the running actions.
#pragma once

class ClassDef;

void AddTweenMembers(ClassDef& tween);
void AddActionMembers(ClassDef& action);
