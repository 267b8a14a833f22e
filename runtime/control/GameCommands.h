// GameCommands: the action-part cases that the game control answers: the Lua script parts
// (CallScript, ExecuteScript) and QuitGame.
#pragma once

void RegisterGameCommands();
