// CmdGetString: the language-text lookup as a command result.
#include "editor/commands/CmdGetString.h"

#include "editor/objects/LanguageTexts.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"

// Reads a key from the first argument and answers with its language text, converting to UTF-8 for
// the lookup and back for the script.
bool CmdGetString::Prepare() {
    TScriptValue argument;
    GetArgument(0, argument);
    key = argument.GetString();
    return Execute();
}

bool CmdGetString::Execute() {
    GetCommandResult().SetString(Utf8ToWxString(GetLanguageTextForKey(key.ToUtf8())));
    return true;
}
