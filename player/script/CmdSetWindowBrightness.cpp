// CmdSetWindowBrightness: checks a brightness from 0 to 200; the player applies none.
#include "player/script/CmdSetWindowBrightness.h"

#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/TArgSyntax.h"

void CmdSetWindowBrightness::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0");
    syntax.SetDescription(u"Sets the brightness (gamma) for the window.");
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgumentDoc(u"Brightness",
                          u"The brightness (gamma) value. 0 is completely dark and 100 is normal "
                          u"brightness.\n\nReturns false if not supported otherwise true.");
    syntax.AddExample(u"", u"setWindowBrightness(80)");
    syntax.SetNameAndGroup(u"setWindowBrightness", u"QelPlayerCmds");
}

bool CmdSetWindowBrightness::Run() {
    TScriptValue value;
    if (parser.GetArgument(0, &value)) brightness = value.GetInt();
    // Compared unsigned: negative values are out of range too.
    if (uint32_t(brightness) > 200) {
        QEL_LOG(LOG_WARNING, u"Window brightness is out of range.");
        return false;
    }
    return Execute();
}

bool CmdSetWindowBrightness::Execute() {
    return true;
}
