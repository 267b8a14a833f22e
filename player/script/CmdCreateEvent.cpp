// CmdCreateEvent: the third argument is the threshold, the fourth the acceleration.
#include "player/script/CmdCreateEvent.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/SyntheticEvents.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Lets a script feed made-up mouse and controller-axis input to the player. BuildSyntax declares
// one required argument, the event's name, and three optional ones whose positions Run reads by
// index. Run turns the name into a kind and stores the rest in members; Execute then pushes the
// event from those members and gives the script a boolean. Run must therefore have filled them
// before Execute is called.
void CmdCreateEvent::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create the requested event.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"event",
        u"Event to create: eEvtMouseLeftButtonDown, eEvtMouseLeftButtonUp, eEvtMouseMiddleButtonDown, "
        u"eEvtMouseMiddleButtonUp, eEvtMouseRightButtonDown, eEvtMouseRightButtonUp, "
        u"eEvtMouseWheelDown, eEvtMouseWheelUp, eEvtControllerAxisMouseMove, "
        u"eEvtControllerAxisCharacterMove.");
    syntax.AddArgument(TScriptValue::kPoint, false);
    syntax.AddArgumentDoc(u"controllerAxisPos",
                          u"Controller axis position. controller axis position for controller events.");
    syntax.AddArgument(TScriptValue::kInt, false);
    syntax.AddArgumentDoc(u"controllerAxisThreshold",
                          u"Controller axis threshold. controller axis threshold.");
    syntax.AddArgument(TScriptValue::kInt, false);
    syntax.AddArgumentDoc(u"controllerAxisMouseAcceleration",
                          u"Controller axis mouse move acceleration. controller axis mouse acceleration.");
    syntax.AddResultDoc(u"success",
                        u"True if the value was set successfully, false if the operation failed.");
    // The example maps one controller key to the left mouse button. It sends both down and up,
    // since each call creates a single event.
    syntax.AddExample(u"",
                      u"function keyboardHandler(eventType, character, keycode, modifiers)\n"
                      u"  if eventType == eEvtControllerKeyDown and keycode == 0 then\n"
                      u"    createEvent('eEvtMouseLeftButtonDown')\n"
                      u"  elseif eventType == eEvtControllerKeyUp and keycode == 0 then\n"
                      u"    createEvent('eEvtMouseLeftButtonUp')\n"
                      u"  end\n  return false\nend\nregisterEventHandler('keyEvent', 'keyboardHandler')");
    syntax.SetNameAndGroup(u"createEvent", u"QelPlayerCmds");
}

bool CmdCreateEvent::Run() {
    // Both are optional, so they are cleared first: a call that omits them passes 0 rather than
    // numbers left from an earlier run.
    threshold = acceleration = 0;
    TScriptValue value;
    parser.GetArgument(0, &value);
    const std::string name = value.GetString().ToUtf8();
    kind = FindSyntheticEventKind(name.c_str());
    // An unknown name stops here, before anything is pushed as input or as a Lua result.
    if (kind < 0) {
        if (LogLevelEnabled(LOG_WARNING))
            LogPrintfUtf8(LOG_WARNING, u"Unsupported event '%s'.", name.c_str());
        return false;
    }
    // The same value object is reused for each argument, so it is read only when GetArgument
    // reports that the argument was there.
    if (parser.GetArgument(1, &value)) position = value.GetPoint();
    if (parser.GetArgument(2, &value)) threshold = value.GetInt();
    if (parser.GetArgument(3, &value)) acceleration = value.GetInt();
    return Execute();
}

bool CmdCreateEvent::Execute() {
    TScriptValue& result = GetCommandResult();
    // The acceleration goes before the threshold here, the reverse of the script's order. Both are
    // int32_t, so the compiler would not notice a swap.
    result.SetBool(PushSyntheticEvent(kind, position, acceleration, threshold));
    result.PushToLua(GetLuaState());
    return true;
}
