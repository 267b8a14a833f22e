// CmdStartTween: hands a variable tween to the game control, which replaces any tween of the
// same name and assigns the value each frame.
#include "player/script/CmdStartTween.h"

#include "graphics/tweens/TTween.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TweenEasing.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/TArgSyntax.h"

// Animates a Lua variable between two numbers by handing a tween to the player's game control. Run
// copies the arguments into fields and resolves the easing number to a function; Execute builds
// the tween and registers it under the variable's name. The command pushes no result of its own.
void CmdStartTween::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Start tween on lua variable, easing functions: ");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"target", u"variable target");
    syntax.AddArgument(TScriptValue::kNumber, true);
    syntax.AddArgumentDoc(u"from", u"");
    syntax.AddArgument(TScriptValue::kNumber, true);
    syntax.AddArgumentDoc(u"to", u"");
    syntax.AddArgument(TScriptValue::kNumber, true);
    syntax.AddArgumentDoc(u"duration", u"");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"easing type", u"");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(u"repeat", u"");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(u"reverse repeat", u"");
    syntax.AddArgument(TScriptValue::kString, false);
    syntax.AddArgumentDoc(u"on finish", u"");
    syntax.AddExample(u"tween variable q to 3", u"q = 0\nstartTween(\"q\", 0, 3, 1000, easeLinearInOut)");
    syntax.SetNameAndGroup(u"startTween", u"QelPlayerCmds");
}

bool CmdStartTween::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    target = value.GetString().ToUtf8();
    parser.GetArgument(1, &value);
    from = value.GetNumber();
    parser.GetArgument(2, &value);
    to = value.GetNumber();
    parser.GetArgument(3, &value);
    duration = value.GetNumber();
    // The optional settings are cleared before they are read, so arguments left out do not inherit
    // values from an earlier call.
    repeat = reverse = false;
    onFinish.clear();
    if (parser.GetArgument(5, &value)) repeat = value.GetBool();
    if (parser.GetArgument(6, &value)) reverse = value.GetBool();
    if (parser.GetArgument(7, &value)) onFinish = value.GetString().ToUtf8();
    // The easing is fetched after the optional arguments because value is shared by all reads and
    // must still hold argument 4 for the check and the lookup that follow.
    parser.GetArgument(4, &value);
    if (!CheckTweenEasing(value.GetInt())) return false;
    // The lookup comes after the check, so only an accepted number is turned into a function.
    ease = GetEaseFunction(value.GetInt());
    return Execute();
}

bool CmdStartTween::Execute() {
    TGameControl* control = GetPlayerGameControl();
    // Without a game control no tween is created, yet the command succeeds.
    if (!control) return true;
    TTween tween;
    // For startTween("q", 0, 3, 1000, easeLinearInOut) this sets up a run from 0 to 3 over 1000
    // milliseconds, with repeat and reverse both false.
    InitTween(tween, from, to, duration, ease, repeat, reverse);
    // The name was stored as UTF-8 and is converted back to a wide string for the tween list.
    control->GetTweens().AddVariableTween(tween, Utf8ToWxString(target));
    return true;
}
