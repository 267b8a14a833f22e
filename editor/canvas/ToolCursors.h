// ToolCursors: the editor's named tool cursors ("cross", "insert", "move", "no", "new",
// "close", "movesprite", "movesprite_hover"): the editor's own picture once the cursors are
// loaded, else the nearest system cursor.
#pragma once

class Component;

void SetToolCursor(Component* owner, const char* name);
