// CmdStopHapticRumble: stops every effect of the rumbling controllers, created ones too.
#include "player/script/CmdStopHapticRumble.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

void CmdStopHapticRumble::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Stop the simple haptic rumble effect.");
    syntax.AddResultDoc(u"status", u"True if rumble was stopped, false otherwise.");
    syntax.AddExample(u"", u"stopHapticRumble()");
    syntax.SetNameAndGroup(u"stopHapticRumble", u"QelPlayerCmds");
}

bool CmdStopHapticRumble::Run() {
    // There is no argument to read, so Run has nothing to prepare for Execute.
    return Execute();
}

bool CmdStopHapticRumble::Execute() {
    TGameController* controller = PlayerGameController();
    // The null test comes first: without a game control StopRumble is not called and the script
    // gets false. Unlike stopHapticEffect, a false status is not logged here.
    PushHapticStatus(controller && controller->StopRumble());
    return true;
}
