// Test fixture of the graphics tool: the command tests' hall with a door (a linked sprite and
// an animation of one frame, the default one) and a key, shown by an objects tool with a graphics
// sub-tool configured as the scene view configures it, on a recording paint box.
#pragma once

#include <memory>

#include "data/game/GameXmlIds.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "tests/editor/canvas/CanvasTestSettings.h"
#include "tests/editor/canvas/RecordingPaintBox.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

class GraphicsToolTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        // The remembered item states outlive a test's tools; ids repeat in the next test's game.
        GraphicsToolMemory::Clear();
        TSprite sprite(Utf8ToWxString(QEL_TEST_DATA "/runtime/item-31x21.png"));
        sprite.SetPosition(wxPoint(100, 50));
        // Scene objects link their sprite: a Sprites object holds it.
        doorSprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
        doorSprite.SetSprite(XmlId::SpriteSprite, sprite, 0);
        door.StoreLink(XmlId::ObjectSprite, doorSprite, false, false);
        TSprite frame(Utf8ToWxString(QEL_TEST_DATA "/runtime/frame-9x7.png"));
        animation.SetSpriteList(XmlId::AnimationSprites, {frame}, 0);
        animation.SetPoint(XmlId::AnimationPosition, wxPoint(10, 20), 0);
        door.StoreLink(XmlId::ObjectAnimation, animation, false, false);
        door.SetInt(XmlId::ObjectCenter, 0, 0);
    }
    void TearDown() override {
        tool.reset();
        EditorCommandTest::TearDown();
    }

    void MakeTool() {
        tool = std::make_unique<TObjectsTool>(&canvas);
        tool->Init(XmlId::SceneObjects, 0, u"GraphicsTool",
                   {"Condition=VObjectCondition", "ConditionNegate=VObjectConditionNegate",
                    "DefaultAnimation=VObjectAnimation", "Sprite=VObjectSprite",
                    "SpriteLabel=#SceneObjectSprite", "Animations=VObjectAnimations",
                    "ObjectCenter=VObjectCenter"});
        tool->SetObject(hall, -1);
    }
    TGraphicsTool& Graphics() { return *static_cast<TGraphicsTool*>(tool->GetSubTool()); }
    TGraphicsItem& Item(const TQelObjRef& object) {
        for (TGraphicsItem* item : Graphics().GetItems())
            if (item->object == object) return *item;
        throw std::runtime_error("no item");
    }
    void Mouse(uint32_t type, int x, int y, bool left = false) {
        TestEvent e(type, x, y);
        e.left = left;
        tool->HandleEvent(&e);
    }
    void Key(uint32_t key) {
        TestEvent e(kEventKeyDown, 0, 0);
        e.key = key;
        tool->HandleEvent(&e);
    }
    // A drag of the door's animation frame (drawn at 10,20, 9 x 7) by (dx, dy).
    void DragAnimation(int dx, int dy) {
        Mouse(kEventLeftDown, 12, 22, true);
        Mouse(kEventMouseMove, 12 + dx, 22 + dy, true);
        Mouse(kEventLeftUp, 12 + dx, 22 + dy);
    }

    TQelObjRef doorSprite;
    RecordingPaintBox canvas;
    std::unique_ptr<TObjectsTool> tool;
};
