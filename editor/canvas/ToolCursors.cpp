// The tool cursor names and the system cursors that stand for them.
#include "editor/canvas/ToolCursors.h"

#include <cstring>

#include "gui/core/Component.h"

void SetToolCursor(Component* owner, const char* name) {
    static const struct {
        const char* name;
        uint32_t cursor;
    } kToolCursors[] = {{"cross", 4}, {"insert", 4}, {"move", 10},       {"no", 11},
                        {"new", 4},   {"close", 12}, {"movesprite", 10}, {"movesprite_hover", 12}};
    if (!owner) return;
    for (const auto& entry : kToolCursors)
        if (std::strcmp(entry.name, name) == 0) owner->SetCursor(entry.cursor);
}
