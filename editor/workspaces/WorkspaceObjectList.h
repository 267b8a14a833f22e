// WorkspaceObjectList: the framed object lists of the workspaces (characters, cursors, fonts,
// game, scripts, shaders, particles, blocks), filled from an object path with kind 1 and every
// list operation enabled.
#pragma once

class QelObjectList;

// Owned by the game object when gameOwned, else by the object the list's context receives.
QelObjectList* CreateWorkspaceObjectList(const char* path, bool gameOwned);
// New actions get their execution type, first part and name; rows show the action labels.
void UseActionRows(QelObjectList& list);
