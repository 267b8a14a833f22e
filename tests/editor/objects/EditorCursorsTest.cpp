// The editor's pointer pictures: none before they are loaded, thirteen files of the skin with
// their hot spots after, drawn at the pointer less the scaled hot spot, and gone when freed.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/objects/EditorCursors.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Component.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"
#include "tests/gui/skin/RecordingGraphics.h"

namespace {

TEST(EditorCursors, ThirteenSkinPicturesWithTheirHotSpots) {
    EXPECT_EQ(GetEditorCursor("cross"), nullptr);
    const std::string folder = std::string(QEL_SOURCE_DIR) + "/skins/0/png/";
    LoadEditorCursors(folder);
    const struct {
        const char* name;
        float x, y;
    } cases[] = {{"angle", 0, 1},    {"bcross", 11, 15}, {"empty", 0, 0},        {"cross", 11, 15},
                 {"insert", 10, 13}, {"move", 11, 13},   {"movesprite", 17, 17}, {"movesprite_hover", 17, 17},
                 {"new", 10, 13},    {"no", 11, 13},     {"close", 10, 13},      {"noangle", 0, 1},
                 {"pipette", 1, 14}};
    for (const auto& c : cases) {
        const CustomCursor* cursor = GetEditorCursor(c.name);
        ASSERT_NE(cursor, nullptr) << c.name;
        EXPECT_EQ(cursor->hotSpotX, c.x) << c.name;
        EXPECT_EQ(cursor->hotSpotY, c.y) << c.name;
        EXPECT_EQ(cursor->picturePath, folder + "cursors/cur_" + c.name + ".png");
        // Every picture is ours and ships with the skin.
        EXPECT_TRUE(std::filesystem::is_regular_file(cursor->picturePath)) << cursor->picturePath;
    }
    EXPECT_EQ(GetEditorCursor("hand"), nullptr);

    // At UI scale 2 the cross is drawn 22 pixels left of and 30 above the pointer.
    SetUiScale(2.0f);
    {
        RecordingGraphics graphics;
        graphics.pictureSizes[GetEditorCursor("cross")->picturePath] = {23, 31};
        BaseContainer root;
        root.SetSize(200, 200);
        root.SetCustomCursor(GetEditorCursor("cross"));
        Event move(kEventMouseMove);
        move.x = 100;
        move.y = 100;
        root.HandleEvent(&move);
        root.Draw();
        EXPECT_EQ(graphics.calls.back(), "picture 78 70 23 31 from 0 0 23 31 16777215 1 program 0");
    }
    SetUiScale(1.0f);
    FreeEditorCursors();
    EXPECT_EQ(GetEditorCursor("cross"), nullptr);
}

} // namespace
