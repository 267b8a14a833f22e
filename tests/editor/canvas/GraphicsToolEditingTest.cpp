// Moving scene objects' elements with the graphics tool through the real command set: the
// command strings, one undo step per drag (with the centre when asked), undo and redo, no
// write without movement, a failed write that leaves the next change visible, and the
// per-object memory of the items' look.
#include <gtest/gtest.h>

#include "editor/canvas/ComponentPreviews.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/ItemHitTest.h"
#include "editor/canvas/TToolBox.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/SelectionContext.h"
#include "graphics/Matrix3.h"
#include "gui/core/KeyCodes.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"

namespace {

std::string GraphicsToolEditingLastCommand(TCommandQueue& queue) {
    return WxStringToUtf8(queue.GetText(queue.GetCurrentIndex()));
}

TEST_F(GraphicsToolTest, ItemsHoldTheObjectsSpritesAndAnimations) {
    MakeTool();
    ASSERT_EQ(Graphics().GetItems().size(), 2u);
    TGraphicsItem& item = Item(door);
    ASSERT_EQ(item.sprites.size(), 1u);
    EXPECT_EQ(item.sprites[0]->GetPosition().x, 100);
    ASSERT_EQ(item.animations.size(), 1u);
    // Only the default animation is shown at first.
    EXPECT_TRUE(item.animationFlags[0]);
    tool->Draw(&canvas);
    EXPECT_NE(std::find_if(canvas.calls.begin(), canvas.calls.end(),
                           [](const std::string& c) {
                               return c.find("frame-9x7.png 10,20 100") != std::string::npos;
                           }),
              canvas.calls.end());
}

TEST_F(GraphicsToolTest, ADragWritesOneCommandAndOneUndoStep) {
    settings.WriteBool(u"General/AutoSetObjectCenter", false);
    MakeTool();
    const int32_t before = Queue().Count();
    DragAnimation(5, 7);
    ASSERT_EQ(Queue().Count(), before + 1);
    EXPECT_EQ(GraphicsToolEditingLastCommand(Queue()),
              "setValue(VAnimationPosition,{x=15,y=27}," + Ref(animation) + ")");
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationPosition), wxPoint(15, 27));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationPosition), wxPoint(10, 20));
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationPosition), wxPoint(15, 27));
    // The dragged position was reported while dragging and cleared afterwards.
    ASSERT_FALSE(canvas.positions.empty());
    EXPECT_EQ(canvas.positions.back(), std::make_pair(-1, -1));
}

TEST_F(GraphicsToolTest, TheCentreJoinsTheMoveInOneUndoStep) {
    MakeTool();
    DragAnimation(5, 7);
    FlushLinkNotifications();
    EXPECT_EQ(door.GetInt(XmlId::ObjectCenter), 27 + 7);
    EXPECT_EQ(GraphicsToolEditingLastCommand(Queue()), "setValue(VObjectCenter,34," + Ref(door) + ")");
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(door.GetInt(XmlId::ObjectCenter), 0);
    EXPECT_EQ(animation.GetPoint(XmlId::AnimationPosition), wxPoint(10, 20));
}

TEST_F(GraphicsToolTest, ASpriteMoveWritesTheLinkedSprite) {
    settings.WriteBool(u"General/AutoSetObjectCenter", false);
    MakeTool();
    // Inside the door's sprite (100,50 31 x 21), outside its animation.
    Mouse(kEventLeftDown, 110, 60, true);
    ASSERT_EQ(Graphics().GetSelectedSprite(), 0);
    Mouse(kEventMouseMove, 113, 58, true);
    Mouse(kEventLeftUp, 113, 58);
    FlushLinkNotifications();
    const std::string command = GraphicsToolEditingLastCommand(Queue());
    EXPECT_EQ(command.rfind("setValue(VSpriteSprite,{", 0), 0u) << command;
    EXPECT_NE(command.find("position={x=103,y=48}"), std::string::npos) << command;
    EXPECT_EQ(command.substr(command.size() - Ref(doorSprite).size() - 2), "," + Ref(doorSprite) + ")");
    EXPECT_EQ(doorSprite.GetSprite(XmlId::SpriteSprite).GetPosition(), wxPoint(103, 48));
    // An arrow key moves the selected sprite by one pixel, one command per press.
    const int32_t before = Queue().Count();
    Key(kKeyRight);
    FlushLinkNotifications();
    EXPECT_EQ(Queue().Count(), before + 1);
    EXPECT_EQ(doorSprite.GetSprite(XmlId::SpriteSprite).GetPosition(), wxPoint(104, 48));
}

TEST_F(GraphicsToolTest, ASpriteFieldOfTheObjectItselfIsWrittenWithItsFieldName) {
    settings.WriteBool(u"General/AutoSetObjectCenter", false);
    TSprite background(Utf8ToWxString(QEL_TEST_DATA "/runtime/item-31x21.png"));
    background.SetPosition(wxPoint(5, 6));
    hall.SetSprite(XmlId::SceneSprite, background, 0);
    TGraphicsTool standAlone(&canvas);
    standAlone.Init(0, 0, wxString(), {"Sprite=VSceneSprite", "SpriteLabel=#Background"});
    standAlone.Activate();
    standAlone.SetObject(hall, -1);
    ASSERT_EQ(standAlone.GetSelectedSprite(), 0);
    standAlone.MoveSelectionBy(0, 4);
    FlushLinkNotifications();
    const std::string command = GraphicsToolEditingLastCommand(Queue());
    EXPECT_EQ(command.rfind("setValue(VSceneSprite,{", 0), 0u) << command;
    EXPECT_EQ(command.substr(command.size() - Ref(hall).size() - 2), "," + Ref(hall) + ")");
    EXPECT_EQ(hall.GetSprite(XmlId::SceneSprite).GetPosition(), wxPoint(5, 10));
}

TEST_F(GraphicsToolTest, APressAndReleaseWithoutMovementWritesNothing) {
    MakeTool();
    const int32_t before = Queue().Count();
    Mouse(kEventLeftDown, 12, 22, true);
    Mouse(kEventLeftUp, 12, 22);
    EXPECT_EQ(Queue().Count(), before);
    EXPECT_EQ(Graphics().GetSelectedAnimation(), 0);
}

TEST_F(GraphicsToolTest, AFailedWriteLeavesTheNextChangeVisible) {
    settings.WriteBool(u"General/AutoSetObjectCenter", false);
    MakeTool();
    Mouse(kEventLeftDown, 12, 22, true);
    Mouse(kEventLeftUp, 12, 22);
    ASSERT_EQ(Graphics().GetSelectedAnimation(), 0);
    // The animation leaves the project behind the tool's back: its command cannot run.
    ASSERT_TRUE(game.DeleteObject(animation.Get(), false, true));
    const int32_t before = Queue().Count();
    Graphics().MoveSelectionBy(1, 0);
    EXPECT_EQ(Queue().Count(), before);
    EXPECT_FALSE(Graphics().notificationsOff);
}

TEST_F(GraphicsToolTest, ItemStatesComeBackOnlyWhenTheCountsMatch) {
    MakeTool();
    Item(door).opacity = 40;
    Item(door).spriteFlags[0] = false;
    tool->SetObject(hall, -1); // frees and re-creates every item
    EXPECT_EQ(Item(door).opacity, 40);
    EXPECT_FALSE(Item(door).spriteFlags[0]);
    // A second animation changes the count: the remembered flags no longer fit.
    Item(door).animationFlags[0] = false;
    const TQelObjRef second = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
    tool->SetObject(hall, -1);
    EXPECT_EQ(Item(door).animationFlags.size(), 2u);
    EXPECT_TRUE(Item(door).animationFlags[0]);
    NotifyNewGame();
    EXPECT_TRUE(GraphicsToolMemory::ItemStates().empty());
    EXPECT_TRUE(GraphicsToolMemory::Overrides().empty());
}

TEST_F(GraphicsToolTest, PathsWithQuotesAndBracketsComeThroughTheCommandIntact) {
    settings.WriteBool(u"General/AutoSetObjectCenter", false);
    TSprite odd(u"pictures\\it's ]] odd\n.png");
    odd.SetPosition(wxPoint(4, 4));
    doorSprite.SetSprite(XmlId::SpriteSprite, odd, 0);
    const wxString stored = doorSprite.GetSprite(XmlId::SpriteSprite).GetPath();
    MakeTool();
    tool->SetObject(door, -1);
    ASSERT_EQ(Graphics().GetSelectedSprite(), 0);
    Graphics().MoveSelectionBy(1, 0);
    FlushLinkNotifications();
    const TSprite written = doorSprite.GetSprite(XmlId::SpriteSprite);
    EXPECT_EQ(written.GetPosition(), wxPoint(5, 4));
    EXPECT_EQ(WxStringToUtf8(written.GetPath()), WxStringToUtf8(stored));
}

TEST_F(GraphicsToolTest, TheHoverFrameFadesInOverTheSelectionDelay) {
    MakeTool();
    canvas.mouseInside = true;
    Mouse(kEventMouseMove, 110, 60);
    ASSERT_EQ(Graphics().GetHoverSprite(), 0);
    auto hoverFrames = [&] {
        canvas.calls.clear();
        tool->Draw(&canvas);
        int fullyShown = 0;
        for (const std::string& call : canvas.calls)
            fullyShown += call.rfind("rect 100,50 31x21 FFFFFF/000000 100", 0) == 0;
        return fullyShown;
    };
    // Without a delay the frame is fully opaque at once: after the sprite and over the marquees.
    EXPECT_EQ(hoverFrames(), 2);
    settings.WriteInt(u"General/ShowSelectionDelay", 100000);
    Mouse(kEventMouseMove, 500, 500);
    Mouse(kEventMouseMove, 110, 60);
    EXPECT_EQ(hoverFrames(), 0);
}

TEST_F(GraphicsToolTest, TheOverlayDrawsItsMarqueesAsOneDeferredRun) {
    MakeTool();
    canvas.mouseInside = true;
    Mouse(kEventMouseMove, 110, 60);
    canvas.calls.clear();
    tool->Draw(&canvas);
    int rects = 0;
    for (const std::string& call : canvas.calls)
        rects += call.rfind("rect ", 0) == 0;
    EXPECT_GT(rects, 2);
    EXPECT_EQ(canvas.deferredRects, rects - 1) << "all but the hover frame drawn right after its sprite";
    EXPECT_FALSE(canvas.linesDeferred);
}

// Notes the selections that reach a connected list.
class SelectionRecorder : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        if (event->type != kEventQelLink) return false;
        auto* link = static_cast<QelLinkEvent*>(event);
        if (link->kind == ON_SELECTED || link->kind == ON_DESELECTED)
            seen.push_back((link->kind == ON_SELECTED ? "select " : "deselect ") + link->object.GetName().ToStdString());
        return true;
    }
    std::vector<std::string> seen;
};

// On a real tool box: an object picked on the canvas is selected in a connected list and
// deselected when its edit ends; a selection from the list makes the canvas edit that object.
TEST_F(GraphicsToolTest, ThePickedObjectIsSelectedInTheConnectedLists) {
    TToolBox box;
    box.SetSize(400, 300);
    auto* objects = new TObjectsTool(&box);
    objects->Init(XmlId::SceneObjects, 0, u"GraphicsTool",
                  {"DefaultAnimation=VObjectAnimation", "Sprite=VObjectSprite", "SpriteLabel=#SceneObjectSprite",
                   "Animations=VObjectAnimations"});
    objects->SetFilter(TQelObjFilter(&game, "\\eScenes"));
    box.AddTool(objects, true, false);
    box.SetObject(hall);
    box.SetView(0, 0, 1.0f);
    SelectionRecorder recorder;
    SelectionContext list(&recorder);
    list.Connect(&box.GetSelectionContext(), true, true);
    const auto send = [&](uint32_t type, bool left) {
        TestEvent e(type, 12, 22);
        e.left = left;
        box.HandleEvent(&e);
    };
    send(kEventLeftDown, true);
    send(kEventLeftUp, false);
    FlushLinkNotifications();
    ASSERT_EQ(recorder.seen, (std::vector<std::string>{"select Door"}));
    auto* graphics = static_cast<TGraphicsTool*>(objects->GetSubTool());
    EXPECT_EQ(graphics->GetSelectedAnimation(), 0);
    send(kEventRightDown, false);
    FlushLinkNotifications();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"select Door", "deselect Door"}));
    EXPECT_EQ(graphics->GetSelectedItem(), -1);
    // The list's own choice reaches the box, which edits the key.
    list.Select(key);
    FlushLinkNotifications();
    ASSERT_GE(graphics->GetSelectedItem(), 0);
    EXPECT_EQ(graphics->GetItems()[size_t(graphics->GetSelectedItem())]->object, key);
}

// Previews whose transform component puts the object 200 right and 100 down.
class PlacedPreviews : public ComponentPreviewSet {
public:
    void Draw(const Matrix3&) override {}
    Matrix3 Placement() override { return Matrix3::Translation(200, 100); }
};

// An object placed by its transform component is picked where it is drawn, not at the place
// its pictures name.
TEST_F(GraphicsToolTest, AnObjectPlacedByItsTransformIsPickedThere) {
    SetComponentPreviewFactory(
        [](const TQelObjRef&, IPaintBox*) -> std::unique_ptr<ComponentPreviewSet> { return std::make_unique<PlacedPreviews>(); });
    MakeTool();
    canvas.mouseInside = true;
    tool->Draw(&canvas);
    const auto hovered = [&] {
        const int32_t i = Graphics().GetHoverItem();
        return i >= 0 ? Graphics().GetItems()[size_t(i)]->object : TQelObjRef();
    };
    // The door's sprite is 31 by 21 at (100, 50).
    Mouse(kEventMouseMove, 110, 60);
    EXPECT_TRUE(hovered().IsEmpty());
    Mouse(kEventMouseMove, 310, 160);
    EXPECT_EQ(hovered(), door);
    SetComponentPreviewFactory(nullptr);
}

TEST(ItemHitTestTest, AZeroScaleIsNeverHit) {
    const TRect r(0, 0, 10, 10);
    EXPECT_TRUE(HitsItemRect(Matrix3(), r, {5, 5}));
    EXPECT_TRUE(HitsItemRect(Matrix3(), r, {10, 10}));
    EXPECT_FALSE(HitsItemRect(Matrix3(), r, {11, 5}));
    EXPECT_TRUE(HitsItemRect(Matrix3::Scaling(2, 2), r, {19, 19}));
    EXPECT_FALSE(HitsItemRect(Matrix3::Scaling(0, 1), r, {0, 5}));
    EXPECT_FALSE(HitsItemRect(Matrix3::Scaling(0, 0), r, {0, 0}));
}

} // namespace

// A button as the interfaces view shows it: its inactive and its active sprite, each linked,
// both made at the button's place.
class ButtonSpritesTest : public GraphicsToolTest {
protected:
    void SetUp() override {
        GraphicsToolTest::SetUp();
        panel = game.CreateObject(TableId::Interfaces, game.GetGameObject(), XmlId::GameInterfaces, false);
        button = game.CreateObject(TableId::Buttons, panel, XmlId::InterfaceButtons, false);
        for (auto [field, sprite] : {std::pair{XmlId::ButtonInactiveSprite, &inactive},
                                     std::pair{XmlId::ButtonActiveSprite, &active}}) {
            *sprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
            TSprite picture(Utf8ToWxString(QEL_TEST_DATA "/runtime/item-31x21.png"));
            picture.SetPosition(wxPoint(40, 30));
            sprite->SetSprite(XmlId::SpriteSprite, picture, 0);
            button.StoreLink(field, *sprite, false, false);
        }
        tool = std::make_unique<TObjectsTool>(&canvas);
        tool->Init(XmlId::InterfaceButtons, 0, u"GraphicsTool",
                   {"Sprite=VButtonInactiveSprite", "Sprite=VButtonActiveSprite",
                    "SpriteLabel=#InterfaceButtonInactiveSprite", "SpriteLabel=#InterfaceButtonActiveSprite"});
        tool->SetObject(panel, -1);
    }
    void DragButton(int dx, int dy, int x = 50) {
        Mouse(kEventLeftDown, x, 40, true);
        Mouse(kEventMouseMove, x + dx, 40 + dy, true);
        Mouse(kEventLeftUp, x + dx, 40 + dy);
        FlushLinkNotifications();
    }
    wxPoint At(const TQelObjRef& sprite) const { return sprite.GetSprite(XmlId::SpriteSprite).GetPosition(); }

    TQelObjRef panel, button, inactive, active;
};

TEST_F(ButtonSpritesTest, DraggingAButtonMovesTheSpritesOnTopOfEachOtherInOneUndoStep) {
    const int32_t before = Queue().Count();
    DragButton(60, 5);
    // The active sprite is on top and is the one picked; the inactive one, which the game shows
    // most of the time, comes along.
    EXPECT_EQ(Graphics().GetSelectedSprite(), 1);
    EXPECT_EQ(At(active), wxPoint(100, 35));
    EXPECT_EQ(At(inactive), wxPoint(100, 35));
    for (const auto& picture : Item(button).sprites)
        EXPECT_EQ(picture->GetPosition(), wxPoint(100, 35));
    EXPECT_EQ(Queue().Count(), before + 2);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(At(active), wxPoint(40, 30));
    EXPECT_EQ(At(inactive), wxPoint(40, 30));
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(At(inactive), wxPoint(100, 35));
    // The arrow keys move the pair as well.
    Key(kKeyDown);
    FlushLinkNotifications();
    EXPECT_EQ(At(active), wxPoint(100, 36));
    EXPECT_EQ(At(inactive), wxPoint(100, 36));
}

TEST_F(ButtonSpritesTest, ASpriteElsewhereOrHiddenStaysWhereItIs) {
    // Hidden on the graphics panel, the inactive sprite stays: the way to part the two.
    Mouse(kEventLeftDown, 50, 40, true);
    Mouse(kEventLeftUp, 50, 40);
    Graphics().SetListRowChecked(0, false);
    DragButton(10, 0);
    EXPECT_EQ(At(active), wxPoint(50, 30));
    EXPECT_EQ(At(inactive), wxPoint(40, 30));
    // Apart, each moves on its own (pressed where only the active one lies).
    Graphics().SetListRowChecked(0, true);
    DragButton(10, 0, 75);
    EXPECT_EQ(At(active), wxPoint(60, 30));
    EXPECT_EQ(At(inactive), wxPoint(40, 30));
}
