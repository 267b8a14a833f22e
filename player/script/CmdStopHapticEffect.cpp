// CmdStopHapticEffect: -1 stops every effect on every haptic controller, the rumble too; an
// unknown id answers false with a log line.
#include "player/script/CmdStopHapticEffect.h"

#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

void CmdStopHapticEffect::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Stop the specified haptic effect.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"effectID", u"ID of the effect which should be stopped\n-1 to stop all effects");
    syntax.AddResultDoc(u"status", u"True if effect was stopped successfully, false otherwise.");
    syntax.AddExample(u"", u"stopHapticEffect(id)");
    syntax.SetNameAndGroup(u"stopHapticEffect", u"QelPlayerCmds");
}

bool CmdStopHapticEffect::Run() {
    // HapticNumber turns an argument that cannot be read into -1, the same number that asks for
    // all effects, so the mandatory flag in BuildSyntax matters here.
    id = HapticNumber(parser, 0);
    return Execute();
}

bool CmdStopHapticEffect::Execute() {
    TGameController* controller = PlayerGameController();
    // Without a game control the controller is null, and the status is false without a stop
    // attempt.
    const bool stopped = controller && controller->StopHapticEffect(id);
    if (!stopped) QEL_LOG(LOG_WARNING, u"Haptic effect %d was not stopped", id);
    PushHapticStatus(stopped);
    // True means that the command ran; whether an effect stopped is told only by the pushed
    // status, so a false status does not abort the script command.
    return true;
}
