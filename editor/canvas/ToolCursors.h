// ToolCursors: the editor's named tool cursors ("cross", "insert", "move", "no", "new",
// "close", "movesprite", "movesprite_hover") shown as the nearest system cursor, since the editor ships no
// cursor pictures.
#pragma once

class Component;

void SetToolCursor(Component* owner, const char* name);
