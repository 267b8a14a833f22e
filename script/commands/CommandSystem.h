// CommandSystem: the start and end of the command framework: the project, the Lua state with
// the built-in commands, the object-path project and the command queue.
#pragma once

#include "platform/wxString.h"

class TQuelvarine;
class TCommandQueue;

void InitCommandSystem(TQuelvarine* project, const wxString& localAppDir, const wxString& localResourcesDir);
void ShutdownCommandSystem();
// Null outside InitCommandSystem .. ShutdownCommandSystem.
TCommandQueue* GetCommandQueue();
TQuelvarine* GetCommandProject();
