// Test fixture of the interaction handler: a small game (a scene, an interface with a walk and a
// use command, a hero, a door, a key item and a second character) behind a recording world.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/interaction/TInteractionHandler.h"

// Stands in for the running game. Queries are answered from the public fields, which a test sets
// beforehand; requests to act are written to log as short texts, so a test can compare both the
// calls and their order. GiveItem and the text hook do both.
class RecordingWorld final : public TInteractionWorld {
public:
    TQelObjRef GetGameObject() override { return game; }
    TQelObjRef GetEntityObject(int32_t entity) override {
        // A number without an entry gives an unset reference, which is how -1 comes to mean no
        // object.
        const auto it = entities.find(entity);
        return it == entities.end() ? TQelObjRef() : it->second;
    }
    TQelObjRef GetCurrentScene() override { return scene; }
    TQelObjRef GetCurrentCharacter() override { return character; }
    int32_t GetCharacterEntity(const TQelObjRef& object) override {
        // Searches by object and returns the lowest number that fits, since the map is ordered. If
        // Bob is entered under 0 as well as 3, the answer is 0.
        for (const auto& [entity, data] : entities)
            if (data == object) return entity;
        return -1;
    }
    // The index operator adds a false entry for an unknown number, so the character counts as away
    // until a test says otherwise. Which character is asked about makes no difference.
    bool IsCharacterAtEntity(int32_t entity, const TQelObjRef&) override { return atEntity[entity]; }
    std::optional<wxPoint> GetWalkPosition(int32_t entity) override {
        const auto it = walkPositions.find(entity);
        if (it == walkPositions.end()) return std::nullopt;
        return it->second;
    }
    // Gives the same placeholder for whatever item is asked about, so a test that sets it should
    // click just the item it is meant for.
    int32_t FindPlaceholderOfItem(int32_t) override { return placeholder; }
    void StartAction(const TQelObjRef& action) override { log.push_back("start " + Name(action)); }
    void StartDragging(const TQelObjRef& item) override { log.push_back("drag " + Name(item)); }
    void StopDragging() override { log.push_back("stop dragging"); }
    int32_t GetCharacterState(const TQelObjRef&) override { return characterState; }
    void StopWalking(const TQelObjRef&) override { log.push_back("stop walking"); }
    void WalkToCharacter(const TQelObjRef&, const TQelObjRef& target, int32_t kind) override {
        log.push_back("walk to " + Name(target) + " " + std::to_string(kind));
    }
    void SayComment(const TQelObjRef&, const TQelObjRef& command) override {
        log.push_back("comment " + Name(command));
    }
    bool GiveItem(const TQelObjRef&, const TQelObjRef& item, const TQelObjRef& receiver) override {
        // The attempt is logged before the outcome is returned, so a refused gift shows up in the
        // log too.
        log.push_back("give " + Name(item) + " to " + Name(receiver));
        return giveSucceeds;
    }
    wxPoint GetPointerPosition() override { return wxPoint(3, 4); }
    bool CallActionTextHook(const wxString& function, const wxPoint& pointer, const wxString& text,
                            wxString& result) override {
        log.push_back("hook " + function.ToUtf8() + " " + std::to_string(pointer.x) + "," +
                      std::to_string(pointer.y) + " " + text.ToUtf8());
        // A null answer plays a failing hook: the call is already logged, but result stays
        // untouched.
        if (!hookAnswer) return false;
        result = Utf8CStringToWxString(hookAnswer);
        return true;
    }

    static std::string Name(const TQelObjRef& object) {
        return object.IsSet() ? object.GetName().ToStdString() : "";
    }

    TQelObjRef game, scene, character;
    std::map<int32_t, TQelObjRef> entities;
    std::map<int32_t, bool> atEntity;
    std::map<int32_t, wxPoint> walkPositions;
    int32_t placeholder = -1;
    int32_t characterState = 0;
    bool giveSucceeds = true;
    // Just the pointer is kept, so the text must live as long as the world may be asked; string
    // literals do.
    const char* hookAnswer = nullptr;
    std::vector<std::string> log;
};

// Base of the interaction tests. A test arranges the game with Action, SetCommand and UseItem,
// tells the world where the character stands through atEntity, then calls the handler and compares
// the log and the links.
class InteractionTest : public ::testing::Test {
protected:
    // Keys of world.entities. Counting starts at 1, which leaves 0 free for a test that needs it
    // as an ordinary entity.
    enum Entity : int32_t {
        kDoor = 1,
        kKey = 2,
        kBob = 3,
        kHero = 4,
        kScrollDown = 5,
        kUseButton = 6,
        kArea = 7
    };

    // May be called again within a test to get fresh objects, as the decision table does for each
    // row. The game object stays the same one, and the used item, the world's atEntity entries and
    // its log are not reset here.
    void SetUp() override {
        root = game.GetGameObject();
        world.game = root;
        scene = Named(TableId::Scenes, "Hall");
        hero = Named(TableId::Characters, "Hero");
        hero.StoreLink(XmlId::CharacterScene, scene, false, false);
        bob = Named(TableId::Characters, "Bob");
        bob.StoreLink(XmlId::CharacterName, Text("Bob"), false, false);
        bob.StoreLink(XmlId::CharacterScene, scene, false, false);
        // The panel must exist before the first button, because Button makes it the parent.
        panel = Named(TableId::Interfaces, "Panel");
        walk = Button("Walk", 3, "Walk to", "");
        use = Button("Use", 3, "Use", "with");
        give = Button("Give", 3, "Give", "to");
        give.SetInt(XmlId::ButtonCommandType, 2, kQuiet);
        scrollDown = Button("Down", 2, "", "");
        area = Button("Area", 4, "", "");
        // The standard command is walk while the active one is set to use at the end, so a fall
        // back to the standard command can be seen.
        panel.StoreLink(XmlId::InterfaceStandardCommand, walk, false, false);
        panel.SetInt(XmlId::InterfaceScrollStepSize, 3, kQuiet);
        door = Named(TableId::Objects, "Door");
        door.StoreLink(XmlId::ObjectName, Text("Door"), false, false);
        key = Named(TableId::Objects, "Key");
        key.StoreLink(XmlId::ObjectName, Text("Key"), false, false);
        key.SetBool(XmlId::ObjectIsItem, true, kQuiet);
        world.scene = scene;
        world.character = hero;
        // Assigning the whole map also drops entries a test has added. Walk and give are left out,
        // so they serve as commands but cannot be clicked by number.
        world.entities = {
            {kDoor, door},     {kKey, key},  {kBob, bob}, {kHero, hero}, {kScrollDown, scrollDown},
            {kUseButton, use}, {kArea, area}};
        root.SetInt(XmlId::GameLeftClickBehaviour, 1, kQuiet);
        SetCommand(use);
    }

    TQelObjRef Named(int32_t table, const char* name, const TQelObjRef& parent = TQelObjRef(),
                     int32_t field = -1) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef Text(const char* utf8) {
        TTextRef text(game.CreateObject(TableId::Texts, TQelObjRef(), -1, false));
        // The text is stored under the language current at creation; a test that switched the
        // language afterwards would not find it there.
        text.GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(utf8);
        return text;
    }
    TQelObjRef Button(const char* name, int32_t type, const char* label, const char* conjunction) {
        TQelObjRef button = Named(TableId::Buttons, name, panel, XmlId::InterfaceButtons);
        button.SetInt(XmlId::ButtonType, type, kQuiet);
        // An empty label or conjunction stores no link at all, so the button really lacks that
        // text instead of having an empty one.
        if (*label) button.StoreLink(XmlId::ButtonName, Text(label), false, false);
        if (*conjunction) button.StoreLink(XmlId::ButtonConjunction, Text(conjunction), false, false);
        return button;
    }
    // An action of the owner's action list; fixture "*" stands for any object.
    TQelObjRef Action(const TQelObjRef& owner, const char* name, int32_t type, const TQelObjRef& command,
                      const TQelObjRef& fixture = TQelObjRef(), bool anyFixture = false) {
        TQelObjRef action = Named(TableId::Actions, name);
        action.SetInt(XmlId::ActionExecutionType, type, kQuiet);
        // Without a command or fixture the link is left out, which makes an action that is not
        // tied to one.
        if (command.IsSet()) action.StoreLink(XmlId::ActionCommand, command, false, false);
        if (fixture.IsSet()) action.StoreLink(XmlId::ActionFixture, fixture, false, false);
        if (anyFixture) action.SetLinkAny(XmlId::ActionFixture, false);
        // The list follows the owner's table: an action of bob goes into the character list, one
        // of area into the button list, and one of door or key into the object list.
        const int32_t list = owner.GetId().table == TableId::Characters ? XmlId::CharacterActions
                             : owner.GetId().table == TableId::Buttons  ? XmlId::ButtonActions
                                                                        : XmlId::ObjectActions;
        owner.AddLink(list, action, false);
        return action;
    }
    void SetCommand(const TQelObjRef& command) {
        // The command is kept in two places that have to agree: Current reads the game's link,
        // while the tests of the fall back look at the panel's.
        root.StoreLink(XmlId::GameActiveCommand, command, false, false);
        panel.StoreLink(XmlId::InterfaceActiveCommand, command, false, false);
    }
    void UseItem(const TQelObjRef& item, bool picked) {
        // Passing an unset reference takes the item away again. The flag tells a picked item,
        // carried by the pointer, from one that is merely in use.
        root.StoreLink(XmlId::GameUsedItem, item, false, false);
        root.SetBool(XmlId::GameUsedItemPicked, picked, kQuiet);
    }
    TInteraction Current(int32_t kind) {
        TInteraction interaction;
        // A snapshot of the game object at the time of the call, so SetCommand and UseItem must
        // come before it. The acting character is the hero throughout.
        interaction.usedItem = root.GetLink(XmlId::GameUsedItem);
        interaction.itemPicked = root.GetBool(XmlId::GameUsedItemPicked);
        interaction.kind = kind;
        interaction.command = root.GetLink(XmlId::GameActiveCommand);
        interaction.character = hero;
        return interaction;
    }
    // Runs the interaction and returns the world's calls.
    std::vector<std::string> Run(int32_t entity, int32_t kind) {
        // Clearing first leaves just the calls of this interaction. Tests that call the handler
        // directly have to clear the log themselves.
        world.log.clear();
        handler.Interact(entity, Current(kind));
        return world.log;
    }

    static constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
    // Members are destroyed in reverse order, so the game outlives the world, the handler and the
    // references to its objects declared below it.
    TQuelvarineGame game;
    RecordingWorld world;
    TInteractionHandler handler{world};
    TQelObjRef root, scene, hero, bob, panel, walk, use, give, scrollDown, area, door, key;
};
