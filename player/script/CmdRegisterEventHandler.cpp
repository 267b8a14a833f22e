// CmdRegisterEventHandler: without eventFlags a mouse handler hears every code, 1 to 18.
#include "player/script/CmdRegisterEventHandler.h"

#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/ScriptEventKinds.h"
#include "script/commands/TArgSyntax.h"

void CmdRegisterEventHandler::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"3.6");
    syntax.SetDescription(u"Registers an event handler function for a specific event.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(u"event",
                          u"The event which triggers the event handler to be called. Currently supported "
                          u"events: \"mainLoop\", \"mouseEvent\", \"keyEvent\", \"animationStarted\", "
                          u"\"animationStopped\", \"textStarted\", \"textStopped\".");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"eventHandler",
        u"The name of the lua function which is called when the event occurs. "
        u"mainLoop: no arguments. mouseEvent: (eventType, mousePosition). keyEvent: (eventType, character, "
        u"keycode, "
        u"modifiers); return true to stop the event from being handled further. animationStarted, "
        u"animationStopped, textStarted, textStopped: the animation or text object.");
    syntax.AddArgument(TScriptValue::kIntList, false);
    syntax.AddArgumentDoc(
        u"eventFlags",
        u"Can only be specified for \"mouseEvent\": a list of mouse events where the event handler is "
        u"called. "
        u"eEvtMouseMove, eEvtMouseLeftButtonDoubleClick, eEvtMouseLeftButtonDown, eEvtMouseLeftButtonUp, "
        u"eEvtMouseLeftButtonHold, eEvtMouseLeftButtonHolding, eEvtMouseRightButtonDoubleClick, "
        u"eEvtMouseRightButtonDown, eEvtMouseRightButtonUp, eEvtMouseMiddleButtonDown, "
        u"eEvtMouseMiddleButtonUp, "
        u"eEvtMouseWheelUp, eEvtMouseWheelDown, eEvtMultiGesture, eEvtDollarGesture, eEvtTouchDown, "
        u"eEvtTouchUp, "
        u"eEvtTouchMove. If no mouse event is specified then the event handler is registered for all mouse "
        u"events.");
    syntax.AddExample(u"mainLoop", u"function onMainLoop()\n  -- called every frame\nend\n"
                                   u"registerEventHandler(\"mainLoop\", \"onMainLoop\")");
    syntax.AddExample(u"mouseEvent",
                      u"function onMouseEvent(eventType, mousePosition)\n"
                      u"  if eventType == eEvtMouseWheelUp then\n    -- wheel up\n  end\nend\n"
                      u"registerEventHandler(\"mouseEvent\", \"onMouseEvent\", {eEvtMouseWheelUp})");
    syntax.AddExample(u"keyEvent",
                      u"function onKeyEvent(eventType, character, keycode, modifiers)\n"
                      u"  return false\nend\nregisterEventHandler(\"keyEvent\", \"onKeyEvent\")");
    syntax.SetNameAndGroup(u"registerEventHandler", u"QelPlayerCmds");
}

bool CmdRegisterEventHandler::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    const std::string event = value.GetString().ToUtf8();
    parser.GetArgument(1, &value);
    handler = value.GetString();
    kind = FindScriptEventKind(event, false);
    if (kind < 0) return false;
    codes.clear();
    if (parser.GetArgument(2, &value)) {
        if (kind != kEventMouse) {
            if (LogLevelEnabled(LOG_WARNING))
                LogPrintfUtf8(LOG_WARNING,
                              u"The parameter \"eventFlags\" cannot be specified for the event '%s'.",
                              event.c_str());
            return false;
        }
        codes.assign(value.GetIntList().begin(), value.GetIntList().end());
    } else {
        for (int32_t code = 1; code <= 18; ++code)
            codes.push_back(code);
    }
    return Execute();
}

bool CmdRegisterEventHandler::Execute() {
    AddScriptEventHandler(kind, handler, codes);
    return true;
}
