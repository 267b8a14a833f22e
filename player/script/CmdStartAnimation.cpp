// CmdStartAnimation: the animation runtime decides who plays it.
#include "player/script/CmdStartAnimation.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "player/script/PlayerAnimations.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Passes an animation object and a direction to the player's animation code and returns what that
// code answers. Run fills the two fields from the arguments, then Execute starts the animation and
// pushes the resulting object onto the Lua stack.
void CmdStartAnimation::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Starts an animation.");
    syntax.AddArgument(TScriptValue::kObject, true);
    syntax.AddArgumentDoc(u"animation", u"Quelvarine object which specifies an animation.");
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddArgumentDoc(u"reverse",
                          u"If true the animation is played in reverse order. Default value is false.");
    syntax.AddResultDoc(u"quelvarineObject", u"The quelvarine object representing the active animation.");
    syntax.AddExample(u"", u"startAnimation(\"Animations[Wave]\")");
    syntax.AddExample(u"", u"startAnimation(Animations[\"Wave\"], true)");
    syntax.SetNameAndGroup(u"startAnimation", u"QelPlayerCmds");
}

bool CmdStartAnimation::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    handle = value.GetObject();
    // The assignment runs on each call, so leaving out the optional argument gives false and does
    // not keep the direction of an earlier call. GetBool is reached only when the argument was
    // given.
    reverse = parser.GetArgument(1, &value) && value.GetBool();
    return Execute();
}

bool CmdStartAnimation::Execute() {
    TScriptValue& result = GetCommandResult();
    result.SetObject(StartPlayerAnimation(handle, reverse));
    result.PushToLua(GetLuaState());
    return true;
}
