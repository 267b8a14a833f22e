// CmdGetTime: the process-wide script timer, started by the first call.
#include "script/commands/CmdGetTime.h"

#include "files/TStopWatch.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Reports the time since a shared starting point and can move that point to now. Run takes the
// reset flag from the parsed flag table, and Execute reads the timer, restarts it if asked and
// returns the reading to Lua. The timer belongs to the process, so all scripts that call the
// command share it and a reset affects each of them.
void CmdGetTime::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetNotes(u"Returns the number of milli seconds since the command was called the first time (or "
                    u"the timer was reset). "
                    u"Use this command for relative time measurements. E.g. call this command twice at "
                    u"different locations and "
                    u"calculate the time differential to see the time passed. ");
    syntax.AddFlag(u"r", u"reset", TScriptValue::kBool, false);
    syntax.AddFlagDoc(
        u"reset",
        u"If true the timer will be reset and the next call(s) will return the time passed since this "
        u"call.",
        u"", u"");
    syntax.AddResultDoc(u"time", u"Milli seconds");
    syntax.AddExample(u"", u"function startLevel()\n  getTime({flags=1, reset=true})\nend\n"
                           u"function levelTime()\n  return getTime()\nend");
    syntax.SetNameAndGroup(u"getTime", u"QelObjectCmds");
}

bool CmdGetTime::Run() {
    TScriptValue value;
    // Both conditions matter: leaving the flag out and passing false each keep the timer running.
    reset = parser.GetFlagArgument(u"reset", &value) && value.GetBool();
    return Execute();
}

bool CmdGetTime::Execute() {
    static TStopWatch timer; // starts with the first call and lives until exit
    // Read before the restart, so a resetting call still returns the time up to itself. With a
    // first call at 0 ms, a reset at 1500 returns 1500 and a plain call at 1700 returns 200.
    const int32_t elapsed = timer.Time();
    if (reset) timer.Start();
    TScriptValue& result = GetCommandResult();
    result.SetInt(elapsed);
    result.PushToLua(GetLuaState());
    return true;
}
