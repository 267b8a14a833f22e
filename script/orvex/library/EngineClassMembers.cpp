/*
 * Binds script members of Tween and Action to engine code: Eval computes an eased value directly,
 * while the Action natives turn the script object into its engine handle and pass that to the
 * running actions. The two Add functions register these natives, so each declared signature has to
 * match its C++ function.
 */
#include "script/orvex/library/EngineClassMembers.h"

#include <algorithm>

#include "graphics/tweens/EaseFunctions.h"
#include "runtime/actions/RunningActions.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"

namespace {

// t is clamped first, so 1.5 counts as 1. The eased result is not clamped: a curve that overshoots
// gives a value outside min to max.
float TweenEval(float min, float max, float t, int32_t ease) {
    const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return static_cast<float>(min + (max - min) * GetEaseFunction(ease)(clamped));
}

void ActionStart(const void* self) {
    StartAction(QelObjHandle(self));
}
// Stops the run of this action, not a run that an active object names.
void ActionStop(const void* self) {
    StopAction(QelObjHandle(self), true);
}
// Null, not a wrapper of nothing, when the action does not run.
void* ActionActiveAction(const void* self) {
    const TQelObjRef active = GetActiveActionOf(QelObjHandle(self));
    return active.IsSet() ? CreateQelObj(active) : nullptr;
}
bool ActionIsRunning(const void* self) {
    return IsActionRunning(QelObjHandle(self));
}

} // namespace

void AddTweenMembers(ClassDef& tween) {
    // The enum reaches TweenEval as its int32_t ease argument.
    const bpType ease(TypeKind::Enum, false, InternSymbol("Ease"));
    AddClassMethod(tween, "Eval", NativeAddress(&TweenEval), FloatType,
                   {FloatType, FloatType, FloatType, ease}, true);
}

void AddActionMembers(ClassDef& action) {
    AddClassMethod(action, "Start", NativeAddress(&ActionStart), VoidType, {});
    AddClassMethod(action, "Stop", NativeAddress(&ActionStop), VoidType, {});
    AddClassMethod(action, "GetActiveAction", NativeAddress(&ActionActiveAction),
                   bpType(TypeKind::Class, false, InternSymbol("ActiveAction")), {});
    AddClassProperty(action, "IsRunning", BoolType, NativeAddress(&ActionIsRunning), nullptr);
}
