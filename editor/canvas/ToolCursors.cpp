// The tool cursor names and the system cursors that stand in for their pictures.
#include "editor/canvas/ToolCursors.h"

#include <cstring>

#include "editor/objects/EditorCursors.h"
#include "gui/core/Component.h"

// A loaded editor picture takes precedence over the table of system cursors. Without a picture, a
// name that is not in the table leaves the owner's cursor unchanged, and a null owner is ignored.
void SetToolCursor(Component* owner, const char* name) {
    static const struct {
        const char* name;
        uint32_t cursor;
    } kToolCursors[] = {{"cross", 4}, {"insert", 4}, {"move", 10},       {"no", 11},
                        {"new", 4},   {"close", 12}, {"movesprite", 10}, {"movesprite_hover", 12}};
    if (!owner) return;
    if (CustomCursor* picture = GetEditorCursor(name)) {
        owner->SetCustomCursor(picture);
        return;
    }
    for (const auto& entry : kToolCursors)
        if (std::strcmp(entry.name, name) == 0) owner->SetCursor(entry.cursor);
}
