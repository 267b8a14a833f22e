// LuaSavegameState: the script globals as objects of the table ScriptVariables, written
// before a savegame is stored and merged back into the Lua state after one is loaded.
// Tables marked "_temporary_" stay out; functions are kept only inside tables marked
// "_savefunctions_"; engine objects travel as reference texts.
#pragma once

class TQuelvarine;

void StoreLuaState(TQuelvarine& game);
void RestoreLuaState(TQuelvarine& game);
