// CmdStartObjectTween: a scalar tween uses the first tween only; a point tween runs x on the
// first and y on the second.
#include "player/script/CmdStartObjectTween.h"

#include "graphics/tweens/TTween.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TweenEasing.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/TArgSyntax.h"

namespace {
// A variant argument keeps the Lua number's subtype.
float ScalarOf(const TScriptValue& value) {
    // An integer is read with GetInt and converted, so a script may write 3 or 3.0 for the same
    // end value.
    return value.GetKind() == TScriptValue::kInt ? static_cast<float>(value.GetInt()) : value.GetNumber();
}
} // namespace

// The order of the AddArgument calls fixes the indexes that Run reads: 0 to 5 are required, while
// 6 and 7, repeat and reverse repeat, may be left out.
void CmdStartObjectTween::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Start tween on data structure object");
    syntax.AddArgument(TScriptValue::kObject, true);
    syntax.AddArgumentDoc(u"target", u"target object");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"targetfield", u"target field, supports int, float, point");
    syntax.AddArgument(kArgVariant, true);
    syntax.AddArgumentDoc(u"from", u"");
    syntax.AddArgument(kArgVariant, true);
    syntax.AddArgumentDoc(u"to", u"");
    syntax.AddArgument(TScriptValue::kNumber, true);
    syntax.AddArgumentDoc(u"duration", u"");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"easing type", u"");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(u"repeat", u"");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(u"reverse repeat", u"");
    syntax.AddExample(
        u"scroll scene to 100,0",
        u"startObjectTween(game.CurrentScene, VSceneScrollPosition, game.CurrentScene.ScrollPosition, "
        u"{x=100,y=0}, 3000, easeQuintOut)");
    syntax.SetNameAndGroup(u"startObjectTween", u"QelPlayerCmds");
}

bool CmdStartObjectTween::Run() {
    // Both options are optional and are assigned further down only when given, so they are cleared
    // first; otherwise a value from an earlier call could carry over.
    repeat = reverse = false;
    TScriptValue value;
    parser.GetArgument(0, &value);
    target = value.GetObject();
    parser.GetArgument(1, &value);
    field = value.GetInt();
    isPoint = 0;
    parser.GetArgument(2, &value);
    // The kind of the start value sets isPoint, which later tells Execute whether to build one
    // moving tween or two.
    if (value.GetKind() == TScriptValue::kPoint) {
        pointFrom = value.GetPoint();
        isPoint = 1;
    } else {
        from = ScalarOf(value);
    }
    parser.GetArgument(3, &value);
    if (value.GetKind() == TScriptValue::kPoint)
        pointTo = value.GetPoint();
    else
        to = ScalarOf(value);
    parser.GetArgument(4, &value);
    duration = value.GetNumber();
    if (parser.GetArgument(6, &value)) repeat = value.GetBool();
    if (parser.GetArgument(7, &value)) reverse = value.GetBool();
    // The easing is read last, out of argument order, because value must still hold it for the
    // check and for the assignment after it. An easing that fails the check ends the command
    // before anything is started.
    parser.GetArgument(5, &value);
    if (!CheckTweenEasing(value.GetInt())) return false;
    easeType = value.GetInt();
    return Execute();
}

bool CmdStartObjectTween::Execute() {
    TGameControl* control = GetPlayerGameControl();
    // With no game control there is nothing to attach the tween to; the call does nothing and
    // still counts as a success.
    if (!control) return true;
    TObjectTween tween;
    tween.object = target;
    tween.field = field;
    const EaseFunction ease = GetEaseFunction(easeType);
    if (isPoint) {
        // Each coordinate gets its own tween with the same duration, easing and repeat options, so
        // both move in step. From (10, 20) to (100, 0), a runs from 10 to 100 and b from 20 to 0.
        InitTween(tween.a, pointFrom.x, pointTo.x, duration, ease, repeat, reverse);
        InitTween(tween.b, pointFrom.y, pointTo.y, duration, ease, repeat, reverse);
        tween.easeA = tween.easeB = easeType;
    } else {
        InitTween(tween.a, from, to, duration, ease, repeat, reverse);
        // The second tween is unused for a scalar, but it is still filled with a resting 0 to 0
        // tween of no duration, so the object handed over has no part left unset.
        InitTween(tween.b, 0, 0, 0, GetEaseFunction(kEaseNoneIn), false, false);
        tween.easeA = easeType;
        tween.easeB = kEaseNoneIn;
    }
    control->AddObjectTween(tween);
    return true;
}
