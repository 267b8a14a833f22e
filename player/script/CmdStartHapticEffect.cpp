// CmdStartHapticEffect: -1 names no effect; an unknown id or an effect whose controllers are
// gone answers false with a log line.
#include "player/script/CmdStartHapticEffect.h"

#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Starts a haptic effect by its id and tells the script whether that worked. Run reads the id
// through the number helper of the haptic commands, and Execute asks the player's controller and
// pushes the status.
void CmdStartHapticEffect::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Start the specified haptic effect.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"effectID", u"ID of the effect which should be started");
    syntax.AddResultDoc(u"status", u"True if effect was started successfully, false otherwise.");
    syntax.AddExample(u"", u"startHapticEffect(id)");
    syntax.SetNameAndGroup(u"startHapticEffect", u"QelPlayerCmds");
}

bool CmdStartHapticEffect::Run() {
    id = HapticNumber(parser, 0);
    return Execute();
}

bool CmdStartHapticEffect::Execute() {
    TGameController* controller = PlayerGameController();
    // The order matters: -1 stops before the controller is asked, and a null controller is caught
    // before the call. Each of these cases ends as started == false.
    const bool started = id != -1 && controller && controller->StartHapticEffect(id);
    if (!started) QEL_LOG(LOG_WARNING, u"Haptic effect %d was not started", id);
    PushHapticStatus(started);
    // Failure to start is a result for the script, not a command error.
    return true;
}
