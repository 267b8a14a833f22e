// EditorCursors: the thirteen pointer pictures of the editor's own (crosses, move symbols, a
// pipette, direction marks) that canvas tools and field controls show in place of the
// system pointer, each with its hot spot. The toolkit loads a picture at the UI scale when it
// first draws it and places it at the pointer less the scaled hot spot.
#pragma once

#include <string>

struct CustomCursor;

// Records the pictures "cursors/cur_<name>.png" of the skin's picture folder (UTF-8, ending
// with a separator). Main thread only, like every use of the records.
void LoadEditorCursors(const std::string& skinPictureFolder);
// After this no component may still point to a record.
void FreeEditorCursors();
// "angle", "bcross", "empty", "cross", "insert", "move", "movesprite", "movesprite_hover",
// "new", "no", "close", "noangle" or "pipette"; null before LoadEditorCursors and for other
// names.
CustomCursor* GetEditorCursor(const std::string& name);
