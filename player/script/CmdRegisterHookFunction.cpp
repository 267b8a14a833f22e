// CmdRegisterHookFunction: the hook names, in the order they are compared.
#include "player/script/CmdRegisterHookFunction.h"

#include "lua/ScriptHookNames.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "runtime/control/ScriptFunctionNames.h"
#include "script/commands/TArgSyntax.h"

namespace {
const char* const kHookNames[kScriptHookCount] = {"setTextPosition", "getActionText",
                                                  "getCharacterAnimationIndex", "textRender", "textText"};
}

void CmdRegisterHookFunction::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetDescription(u"Registers a hook function for a specific operation.");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"hook",
        u"The operation to take over: \"setTextPosition\" (a text is placed), \"getActionText\" (the action "
        u"text is built), \"getCharacterAnimationIndex\" (a character turns), \"textRender\" (a text is "
        u"drawn), \"textText\" (a text starts).");
    syntax.AddArgument(TScriptValue::kString, true);
    syntax.AddArgumentDoc(
        u"hookFunction",
        u"The name of the lua function. setTextPosition(text) returns true when it placed the text; "
        u"getActionText(mousePosition, actionText) returns the action text; "
        u"getCharacterAnimationIndex(character, "
        u"animationType, direction) returns the animation index or -1; textRender(text, lines, widths, "
        u"position, "
        u"alignment, alpha) returns true when it drew the text; textText(text) returns the text to show.");
    syntax.AddExample(u"setTextPosition",
                      u"function setTextPositionHook(text)\n  return false\nend\n"
                      u"registerHookFunction(\"setTextPosition\", \"setTextPositionHook\")");
    syntax.AddExample(u"getActionText", u"function getActionTextHook(mousePosition, actionText)\n"
                                        u"  return actionText\nend\n"
                                        u"registerHookFunction(\"getActionText\", \"getActionTextHook\")");
    syntax.SetNameAndGroup(u"registerHookFunction", u"QelPlayerCmds");
}

bool CmdRegisterHookFunction::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    const std::string name = value.GetString().ToUtf8();
    parser.GetArgument(1, &value);
    function = value.GetString();
    hook = -1;
    for (int32_t i = 0; i < kScriptHookCount && hook < 0; ++i)
        if (name == kHookNames[i]) hook = i;
    if (hook < 0) {
        if (LogLevelEnabled(LOG_WARNING)) LogPrintfUtf8(LOG_WARNING, u"Unsupported hook '%s'.", name.c_str());
        return false;
    }
    return Execute();
}

bool CmdRegisterHookFunction::Execute() {
    ApplyScriptHookFunction(hook, function);
    return true;
}
