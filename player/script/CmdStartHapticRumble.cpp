// CmdStartHapticRumble: strengths outside 0..100 fail the call; a length of -1 rumbles until
// stopped.
#include "player/script/CmdStartHapticRumble.h"

#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Checks the two motor strengths, scales them and starts a rumble on the player's controller. Run
// reads the arguments in order and stops at the first strength out of range, before Execute is
// reached and so without pushing a status. Once Execute runs, the outcome goes to the script as a
// boolean and the command succeeds.
void CmdStartHapticRumble::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Start an basic haptic rumble effect.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"strength", u"Strength of the rumble to play (0 to 100)");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"smallstrength", u"Strength of the high freq rumble to play (0 to 100)");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"length", u"Length of the rumble to play in milliseconds\n-1 for infinite");
    syntax.AddResultDoc(u"status", u"True if rumble was executed, false otherwise.");
    syntax.AddExample(u"", u"startHapticRumble(100, 50, 500)");
    syntax.SetNameAndGroup(u"startHapticRumble", u"QelPlayerCmds");
}

bool CmdStartHapticRumble::Run() {
    strength = HapticNumber(parser, 0);
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is
    // greater than 100, while 0 and 100 pass.
    if (static_cast<uint32_t>(strength) > 100) {
        QEL_LOG(LOG_WARNING, u"Strength is out of range.");
        return false;
    }
    smallStrength = HapticNumber(parser, 1);
    if (static_cast<uint32_t>(smallStrength) > 100) {
        QEL_LOG(LOG_WARNING, u"Small strength is out of range.");
        return false;
    }
    length = HapticNumber(parser, 2);
    return Execute();
}

bool CmdStartHapticRumble::Execute() {
    TGameController* controller = PlayerGameController();
    // Percentages become fractions, so 100 and 50 turn into 1.0 and 0.5. A length of -1 is passed
    // as 4294967295, the largest unsigned value. Without a controller the status is false.
    PushHapticStatus(controller && controller->StartRumble(strength / 100.0f, smallStrength / 100.0f,
                                                           static_cast<uint32_t>(length)));
    return true;
}
