// CommandString: runs a piece of Lua source that calls commands as one labelled command: the
// newest undoable command it pushed gets the text, a description and a group mark.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TScriptValue;

// On success result (when given) receives the command result record. The change callback of
// the queue runs on success and failure alike.
bool ExecuteCommandString(const wxString& text, TScriptValue** result, int32_t groupMark,
                          const wxString& description);
