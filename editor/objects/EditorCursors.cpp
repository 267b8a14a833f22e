/*
 * Keeps one record per cursor name in a map, filled from a fixed table of names and hot spots.
 * Loading only composes picture paths and reads no file, so a missing picture goes unnoticed here.
 * The map owns the records and lookups hand out plain pointers into it, which end with the next
 * load or with freeing.
 */
#include "editor/objects/EditorCursors.h"

#include <map>
#include <memory>

#include "gui/core/Component.h"

namespace {

struct EditorCursorSpec {
    const char* name;
    float hotSpotX;
    float hotSpotY;
};

constexpr EditorCursorSpec kEditorCursorSpecs[] = {
    {"angle", 0, 1},    {"bcross", 11, 15}, {"empty", 0, 0},        {"cross", 11, 15},
    {"insert", 10, 13}, {"move", 11, 13},   {"movesprite", 17, 17}, {"movesprite_hover", 17, 17},
    {"new", 10, 13},    {"no", 11, 13},     {"close", 10, 13},      {"noangle", 0, 1},
    {"pipette", 1, 14},
};

// The map is allocated once and never deleted, so no destructor runs for it at program exit.
std::map<std::string, std::unique_ptr<CustomCursor>>& LoadedEditorCursors() {
    static auto* cursors = new std::map<std::string, std::unique_ptr<CustomCursor>>;
    return *cursors;
}

} // namespace

void LoadEditorCursors(const std::string& skinPictureFolder) {
    auto& cursors = LoadedEditorCursors();
    for (const EditorCursorSpec& spec : kEditorCursorSpecs) {
        auto cursor = std::make_unique<CustomCursor>();
        cursor->picturePath = skinPictureFolder + "cursors/cur_" + spec.name + ".png";
        cursor->hotSpotX = spec.hotSpotX;
        cursor->hotSpotY = spec.hotSpotY;
        // A second load replaces the record of the same name and destroys the old one.
        cursors[spec.name] = std::move(cursor);
    }
}

void FreeEditorCursors() {
    LoadedEditorCursors().clear();
}

CustomCursor* GetEditorCursor(const std::string& name) {
    const auto found = LoadedEditorCursors().find(name);
    return found == LoadedEditorCursors().end() ? nullptr : found->second.get();
}
