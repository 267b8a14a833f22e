/*
 * Checks how the pointer, the stored commands and a character's position feed into interactions. A
 * frame asks which entity lies under the pointer and sends leave and enter interactions when the
 * answer changes; SaveCurrentObject keeps the hovered entity apart from the hover itself.
 * Commands, items and objects are links on the game object, which the pending and reset calls copy
 * or clear.
 */
#include "ControlTestFixture.h"

#include <memory>

#include "data/model/TQuelvarineObject.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/TObject.h"

// Each pair is a code and its kind. Codes outside the table give 0, as codes 1, 6 and 7 do, so 0
// alone does not tell that a code was unknown.
TEST(Interaction, MouseEventsMapToInteractionKinds) {
    // eEvtMouse codes 1 to 13 and two outside the table.
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {2, 3}, {3, 1}, {4, 1}, {5, 4},  {6, 0},  {7, 0},  {8, 2},
                                                 {9, 2}, {10, 7}, {11, 7}, {12, 8}, {13, 9}, {14, 0}, {-1, 0}};
    for (const auto& [code, kind] : cases) EXPECT_EQ(MouseInteractionKind(code), kind) << code;
}

// The logged numbers are the entity and the kind, 5 on entering and 6 on leaving. Going from 4 to
// 9 sends the leave first; an unchanged entity sends nothing, and moving to no entity sends a
// leave alone.
TEST_F(ControlTest, HoverSendsLeaveToTheOldAndEnterToTheNewEntity) {
    systems.entityUnderPointer = 4;
    EXPECT_EQ(Only(Frame(), "Interact"), std::vector<std::string>{"Interact 4 5"});
    EXPECT_TRUE(Only(Frame(), "Interact").empty());
    systems.entityUnderPointer = 9;
    EXPECT_EQ(Only(Frame(), "Interact"), (std::vector<std::string>{"Interact 4 6", "Interact 9 5"}));
    control.SaveCurrentObject();
    EXPECT_EQ(control.GetSavedEntity(), 9u);
    systems.entityUnderPointer = kNoEntity;
    EXPECT_EQ(Only(Frame(), "Interact"), std::vector<std::string>{"Interact 9 6"});
}

TEST_F(ControlTest, PendingInteractionAndResets) {
    const TQelObjRef root = game.GetGameObject();
    TQelObjRef look = game.CreateObject(TableId::Buttons, TQelObjRef(), -1, false);
    TQelObjRef key = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    TQelObjRef door = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    root.StoreLink(XmlId::GameActiveCommand, look, false, false);
    root.StoreLink(XmlId::GameUsedItem, key, false, false);
    root.SetBool(XmlId::GameUsedItemPicked, true, 2);
    StorePendingInteraction(root, 2);
    EXPECT_EQ(root.GetLink(XmlId::GameDestinationCommand), look);
    EXPECT_EQ(root.GetLink(XmlId::GameDestinationItem), key);
    EXPECT_TRUE(root.GetBool(XmlId::GameDestinationItemPicked));
    EXPECT_EQ(root.GetInt(XmlId::GameDestinationEvent), 2);

    systems.entityUnderPointer = 3;
    Frame();
    control.SaveCurrentObject();
    root.StoreLink(XmlId::GameSavedObject, door, false, false);
    root.StoreLink(XmlId::GameCurrentObject, door, false, false);
    control.ResetInteraction();
    EXPECT_EQ(control.GetHoveredEntity(), kNoEntity);
    EXPECT_EQ(control.GetSavedEntity(), kNoEntity);
    EXPECT_TRUE(root.GetLink(XmlId::GameSavedObject).IsEmpty());
    // ResetInteraction empties the saved link but leaves the current object, which has its own
    // reset.
    EXPECT_EQ(root.GetLink(XmlId::GameCurrentObject), door);
    control.ResetCurrentObject(12345);
    EXPECT_TRUE(root.GetLink(XmlId::GameCurrentObject).IsEmpty());
}

TEST_F(ControlTest, CharacterAtEntity) {
    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    hero.SetPoint(XmlId::CharacterPosition, wxPoint(10, 20), 2);
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t plain = registry.Create(), spot = registry.Create(), other = registry.Create();
    registry.Emplace<EWalkPosition>(spot, EWalkPosition{10, 20});
    registry.Emplace<ECharacterOnScene>(other);
    // An entity with neither component counts as reached wherever the hero stands.
    EXPECT_TRUE(IsCharacterAtEntity(plain, hero, &systems));
    EXPECT_TRUE(IsCharacterAtEntity(spot, hero, &systems));
    // Get returns a reference, so this moves the stored spot: 11 against the hero's 10 is one unit
    // off and no longer matches.
    registry.Get<EWalkPosition>(spot).x = 11;
    EXPECT_FALSE(IsCharacterAtEntity(spot, hero, &systems));
    // With ECharacterOnScene the answer comes from the systems, and without systems it is false.
    EXPECT_FALSE(IsCharacterAtEntity(other, hero, &systems));
    systems.characterNear = true;
    EXPECT_TRUE(IsCharacterAtEntity(other, hero, &systems));
    EXPECT_FALSE(IsCharacterAtEntity(other, hero, nullptr));
    for (uint32_t entity : {plain, spot, other}) registry.Destroy(entity);
}

TEST_F(ControlTest, SceneObjectsRefreshTheHoverAndClearItWhenTheyGo) {
    const TQelObjRef data = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    auto object = std::make_unique<TObject>(data);
    const uint32_t entity = object->GetEntity();
    systems.entityUnderPointer = entity;
    Frame();
    ASSERT_EQ(control.GetHoveredEntity(), entity);
    control.SaveCurrentObject();
    log.clear();
    data.SetInt(XmlId::ObjectValueInt, 5, TQuelvarineObject::kNotifyIfDifferent); // shown or hidden again
    EXPECT_EQ(Count(log, "GetEntityAt"), 1);
    object.reset();
    // The pointer still reports the old entity, yet the hover and the saved entity are dropped as
    // the object goes, with no frame in between.
    EXPECT_EQ(control.GetHoveredEntity(), kNoEntity);
    EXPECT_EQ(control.GetSavedEntity(), kNoEntity);
}
