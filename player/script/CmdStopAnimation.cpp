// CmdStopAnimation: an animation that does not run is only logged by the runtime.
#include "player/script/CmdStopAnimation.h"

#include "lua/TScriptValue.h"
#include "player/script/PlayerAnimations.h"
#include "script/commands/TArgSyntax.h"

void CmdStopAnimation::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Stops an animation.");
    syntax.AddArgument(TScriptValue::kObject, true);
    syntax.AddArgumentDoc(u"animation", u"Quelvarine object which specifies an animation.");
    // The examples name the same animation twice, once as a path in a string and once as an
    // object; the argument is declared as kObject for both.
    syntax.AddExample(u"", u"stopAnimation(\"Animations[Wave]\")");
    syntax.AddExample(u"", u"stopAnimation(Animations[\"Wave\"])");
    syntax.SetNameAndGroup(u"stopAnimation", u"QelPlayerCmds");
}

bool CmdStopAnimation::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    handle = value.GetObject();
    return Execute();
}

// Uses the handle that Run stored. It returns true whatever the runtime finds and pushes no
// result, so a script cannot learn from it whether the animation was running.
bool CmdStopAnimation::Execute() {
    StopPlayerAnimation(handle);
    return true;
}
