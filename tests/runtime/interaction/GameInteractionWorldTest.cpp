// The interaction handler in a running game: the game control's world and the ExecSavedobject
// part run through the action interpreter.
#include "data/model/TQuelvarineObject.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interaction/InteractionParts.h"
#include "runtime/interaction/TGameInteractionWorld.h"
#include "runtime/interaction/TInteractionHandler.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

// Adds one door to the control fixture, both as a game object and as an entity in the registry, so
// that the real world class can be asked about it by number.
class GameWorldTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root = game.GetGameObject();
        door = New(TableId::Objects, "Door");
        doorEntity = registry.Create();
        registry.Emplace<TQuelvarineObject*>(doorEntity, door.Get());
        registry.Emplace<EWalkPosition>(doorEntity, EWalkPosition{30, 40});
    }
    void TearDown() override {
        // Undoes SetUp in reverse. The parts may hold a pointer to the handler member, which ends
        // with this fixture, and the registry is reached through a global function, so a door left
        // in it could be met by a later test.
        InstallInteractionParts(nullptr);
        registry.Destroy(doorEntity);
        ControlTest::TearDown();
    }
    TQelObjRef New(int32_t table, const char* name, const TQelObjRef& parent = {}, int32_t field = -1) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }

    TEntityRegistry& registry = GetEntityRegistry();
    // The order of declaration matters: the handler is initialised with the world, so the world
    // must come first.
    TGameInteractionWorld world{control};
    TInteractionHandler handler{world};
    TQelObjRef root, door;
    uint32_t doorEntity = 0;
};

} // namespace

TEST_F(GameWorldTest, AnswersFromTheRunningGame) {
    EXPECT_EQ(world.GetEntityObject(int32_t(doorEntity)), door);
    EXPECT_FALSE(world.GetEntityObject(-1).IsSet());
    EXPECT_EQ(world.GetWalkPosition(int32_t(doorEntity)), wxPoint(30, 40));
    EXPECT_EQ(world.GetGameObject(), root);
    // No placeholder shows the door, and -1 is the answer for none.
    EXPECT_EQ(world.FindPlaceholderOfItem(int32_t(doorEntity)), -1);
    world.StartDragging(door);
    EXPECT_EQ(control.GetCursorControl().GetDraggedItem(), door);
    world.StopDragging();
    EXPECT_FALSE(control.GetCursorControl().GetDraggedItem().IsSet());
    // Without a running character nothing walks, talks or gives.
    EXPECT_FALSE(world.GiveItem(door, door, door));
    EXPECT_EQ(world.GetCharacterState(door), 0);
}

TEST_F(GameWorldTest, ExecSavedobjectClicksTheSavedEntity) {
    const TQelObjRef open = New(TableId::Actions, "open");
    // Type 7 is an immediate execution type, so the action can start without any character walking
    // to the door first.
    open.SetInt(XmlId::ActionExecutionType, 7, 2);
    door.AddLink(XmlId::ObjectActions, open, false);
    const TQelObjRef program = New(TableId::Actions, "program");
    // The part is created as a child of program in its list of action parts, so starting program
    // is what reaches the command.
    const TQelObjRef part = New(TableId::ActionParts, "part", program, XmlId::ActionActionParts);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::ExecSavedobject, 2);

    // The handler must be installed before the action is started, as the part finds it through
    // this pointer and not through the fixture. The saved entity is what the part will click.
    InstallInteractionParts(&handler);
    handler.savedEntity = int32_t(doorEntity);
    StartAction(program);
    UpdateActions(16, false);
    EXPECT_EQ(handler.currentEntity, int32_t(doorEntity));
    EXPECT_EQ(root.GetLink(XmlId::GameCurrentObject), door);
    EXPECT_TRUE(IsActionRunning(open)) << "the immediate click action of the door runs";
}
