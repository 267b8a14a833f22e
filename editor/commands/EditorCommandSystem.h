// EditorCommandSystem: the start and end of the editor's command set: the framework on the
// editor's game, the shared state, and every editor command as a Lua function.
#pragma once

struct lua_State;
class TQuelvarine;

void InitEditorCommandSystem(TQuelvarine* game);
void RegisterEditorDataCommands(lua_State* state);
// The undo history goes before the stores, so that each dropped command can still release
// what it parked there.
void ShutdownEditorCommandSystem();

// One step of the undo history; pending notifications are delivered first, so that objects
// whose deletion was announced are gone before a step puts objects back.
bool EditorUndo();
bool EditorRedo();
