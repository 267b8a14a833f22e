// The objects tool keeps its items, their records and the edited index in step with the
// links field through change notifications: inserts by order, removals, moves; and it checks
// its sub-tool's parameters.
#include <gtest/gtest.h>

#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LinkNotifiers.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"

namespace {

// Each test edits the links field of the hall, sends the matching change notice by hand and
// flushes it before reading the tool. The names come from the tool's own items, so a stale cache
// shows up even when the field itself is right.
class ObjectsToolTest : public GraphicsToolTest {
protected:
    std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        for (const TQelObjRef& item : tool->GetItems())
            names.push_back(item.GetName().CStr());
        return names;
    }
    // A failed ASSERT in a void helper leaves only the helper, so the calling test still runs on
    // after it.
    void Edit(const TQelObjRef& object) {
        tool->SetObject(object, -1);
        ASSERT_TRUE(Graphics().active);
    }
};

TEST_F(ObjectsToolTest, AnInsertWithAnEqualOrderGoesAfter) {
    MakeTool();
    ASSERT_EQ(ItemNames(), (std::vector<std::string>{"Door", "Key"}));
    const TQelObjRef lamp = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    lamp.SetName(TUtf8String("Lamp"));
    // Sharing the door's order makes a tie. The new item must land behind the equal one and before
    // the key, which gives Door, Lamp, Key with the lamp's record at index 1.
    lamp.Get()->SetOrder(door.GetOrder());
    QelObjectFieldAdded(hall, XmlId::SceneObjects, lamp, true);
    FlushLinkNotifications();
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Door", "Lamp", "Key"}));
    ASSERT_EQ(tool->GetRecords().size(), 3u);
    EXPECT_EQ(static_cast<TGraphicsItem*>(tool->GetRecords()[1])->object, lamp);
}

TEST_F(ObjectsToolTest, RemovalsEndOrShiftTheEdit) {
    MakeTool();
    Edit(key);
    EXPECT_EQ(tool->itemIndex, 1);
    // The door sits at index 0, before the edited key, so its removal shifts the edit from 1 to 0.
    // Removing the key itself then ends the edit with -1.
    QelObjectFieldRemoved(hall, XmlId::SceneObjects, door, true);
    FlushLinkNotifications();
    EXPECT_EQ(tool->itemIndex, 0);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Key"}));
    QelObjectFieldRemoved(hall, XmlId::SceneObjects, key, true);
    FlushLinkNotifications();
    EXPECT_EQ(tool->itemIndex, -1);
    EXPECT_FALSE(Graphics().active);
    EXPECT_TRUE(tool->GetRecords().empty());
}

TEST_F(ObjectsToolTest, AMovedEditedItemStaysEdited) {
    MakeTool();
    Edit(key);
    // One step up takes the key from index 1 to 0. The edited index has to follow the object, or
    // the edit would silently pass to the door.
    QelObjectMovedUp(hall, XmlId::SceneObjects, key, 1);
    FlushLinkNotifications();
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Key", "Door"}));
    EXPECT_EQ(tool->itemIndex, 0);
    EXPECT_EQ(static_cast<TGraphicsItem*>(tool->GetRecords()[0])->object, key);
}

TEST_F(ObjectsToolTest, AClickOnAnItemEditsItAndARightClickEndsTheEdit) {
    MakeTool();
    Mouse(kEventLeftDown, 110, 60, true);
    EXPECT_EQ(tool->itemIndex, 0);
    EXPECT_EQ(Graphics().GetSelectedSprite(), 0);
    Mouse(kEventLeftUp, 110, 60);
    Mouse(kEventRightDown, 500, 500);
    EXPECT_EQ(tool->itemIndex, -1);
    EXPECT_FALSE(Graphics().active);
    // The record is kept when the edit ends.
    EXPECT_EQ(tool->GetRecords().size(), 2u);
}

TEST_F(ObjectsToolTest, MalformedParametersAreSkippedAndNoLinksFieldDropsTheSubTool) {
    SetLogLevel(LOG_WARNING);
    LogFileCapture log;
    TObjectsTool own(&canvas);
    // The first parameter has no equals sign and is logged by name; it must not stop the sub-tool
    // from being made.
    own.Init(XmlId::SceneObjects, 0, u"GraphicsTool", {"DrawOnlyArea", "Sprite=VObjectSprite"});
    own.SetObject(hall, -1);
    ASSERT_NE(own.GetSubTool(), nullptr);
    EXPECT_NE(log.Text().find("Invalid parameter for tool 'GraphicsTool': 'DrawOnlyArea'"),
              std::string::npos);
    // With 0 as the links field there is nothing to list, so the sub-tool left from the first Init
    // has to go as well.
    own.Init(0, 0, u"GraphicsTool", {});
    own.SetObject(hall, -1);
    EXPECT_EQ(own.GetSubTool(), nullptr);
    EXPECT_TRUE(own.GetItems().empty());
}

} // namespace
