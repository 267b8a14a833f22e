// The game's key actions: which actions a key starts, and Escape skipping a running cutscene.
#include <gtest/gtest.h>

#include "data/model/TQuelvarineObject.h"
#include "player/input/GameKeyActions.h"
#include "runtime/actionparts/ActionParts.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

// Puts small actions into the fixture's game, hands made-up key events to RunGameKeyActions and
// reads from IsActionRunning and the game object's links what came of them. KeyAction ties an
// action to a key by storing the key code as its execution type, and AddPart fills the intro
// actions with commands. The cutscene tests depend on order: StartAction and one UpdateActions
// must come before the Escape press, because the skip needs a cutscene that is already open.
constexpr int32_t kGameKeyActionsQuiet = TQuelvarineObject::kQuietIfDifferent;
// Character keys use their character code, while F1 has a code with bit 30 set, so the key
// comparison has to work on the full 32-bit value.
constexpr int32_t kKeyM = 'm', kKeyN = 'n', kEscape = 27, kF1 = 0x4000003A;

class GameKeyActionsTest : public ControlTest {
protected:
    // The action is linked under the game object's GameActions. Its ActionExecutionType holds the
    // key code itself, so a press of 'm' (109) looks for actions whose type is 109.
    TQelObjRef KeyAction(const char* name, int32_t key, bool disabled = false) {
        const TQelObjRef action =
            game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
        action.SetName(TUtf8String(name));
        action.SetInt(XmlId::ActionExecutionType, key, kGameKeyActionsQuiet);
        action.SetBool(XmlId::ActionDisabled, disabled, kGameKeyActionsQuiet);
        return action;
    }
    // Parts run in the order they are added. The number is the command's operand: 0 opens and 1
    // closes a cutscene, and for MakePause it is the length. The part is returned so that a test
    // can add a link to it.
    TQelObjRef AddPart(const TQelObjRef& action, int32_t command, int32_t number) {
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, kGameKeyActionsQuiet);
        part.SetInt(XmlId::ActionPartInt, number, kGameKeyActionsQuiet);
        return part;
    }
    static TKeyEvent Key(int32_t type, int32_t key, bool repeat = false) {
        TKeyEvent event;
        event.type = type;
        event.key = key;
        event.repeat = repeat;
        return event;
    }
};

TEST_F(GameKeyActionsTest, APressStartsTheEnabledActionsOfItsKeyOnly) {
    const TQelObjRef menu = KeyAction("menu", kKeyM);
    const TQelObjRef off = KeyAction("off", kKeyM, true);
    const TQelObjRef other = KeyAction("other", kKeyN);
    const TQelObjRef help = KeyAction("help", kF1);
    // This second action on the same key comes after actions that do not match, so a search that
    // stopped at its first hit would leave it idle.
    const TQelObjRef alsoMenu = KeyAction("alsoMenu", kKeyM);

    EXPECT_TRUE(RunGameKeyActions(Key(1, kKeyM)));
    EXPECT_TRUE(IsActionRunning(menu));
    EXPECT_TRUE(IsActionRunning(alsoMenu));
    EXPECT_FALSE(IsActionRunning(off));
    EXPECT_FALSE(IsActionRunning(other));
    EXPECT_FALSE(IsActionRunning(help));

    EXPECT_TRUE(RunGameKeyActions(Key(1, kF1)));
    EXPECT_TRUE(IsActionRunning(help));
}

TEST_F(GameKeyActionsTest, ReleasesRepeatsTextAndControllerEventsStartNothing) {
    const TQelObjRef menu = KeyAction("menu", kKeyM);
    // The key belongs to an enabled action in each case, so the event's type or its repeat flag is
    // the sole reason for the refusal. The case {1, true} differs from a working press in nothing
    // but the flag.
    const struct {
        int32_t type;
        bool repeat;
    } kCases[] = {{2, false}, {1, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& item : kCases) {
        EXPECT_FALSE(RunGameKeyActions(Key(item.type, kKeyM, item.repeat)))
            << item.type << " " << item.repeat;
        EXPECT_FALSE(IsActionRunning(menu)) << item.type;
    }
    // A proper press of a key without an action also gives false: the result tells whether the key
    // was used.
    EXPECT_FALSE(RunGameKeyActions(Key(1, kKeyN)));
}

TEST_F(GameKeyActionsTest, EscapeSkipsARunningCutsceneInsteadOfStartingItsAction) {
    const TQelObjRef escapeMenu = KeyAction("escapeMenu", kEscape);
    // The intro has no parent and no link index, so it is not among the game's key actions and has
    // to be started by hand.
    const TQelObjRef intro = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    AddPart(intro, ActionCommand::BeginEndCutscene, 0);
    // The pause is far longer than the update of 10 below, so the cutscene is still open when
    // Escape arrives.
    AddPart(intro, ActionCommand::MakePause, 60000);
    AddPart(intro, ActionCommand::BeginEndCutscene, 1);
    StartAction(intro);
    UpdateActions(10, false);
    const TQelObjRef gameObject = game.GetGameObject();
    ASSERT_FALSE(gameObject.GetLink(XmlId::GameCutsceneAction).IsEmpty());

    // The result is true although no key action started, since skipping the cutscene uses up the
    // press.
    EXPECT_TRUE(RunGameKeyActions(Key(1, kEscape)));
    EXPECT_TRUE(gameObject.GetLink(XmlId::GameCutsceneAction).IsEmpty());
    EXPECT_FALSE(IsActionRunning(escapeMenu));

    // With no cutscene, Escape is a key like any other.
    EXPECT_TRUE(RunGameKeyActions(Key(1, kEscape)));
    EXPECT_TRUE(IsActionRunning(escapeMenu));
}

// Escape on an intro that ends with ShowScene lands on that scene, the character unchanged.
TEST_F(GameKeyActionsTest, EscapeOnAnIntroShowsTheSceneItEndsOn) {
    // The scene parts, as the running player has them.
    struct InstalledParts {
        explicit InstalledParts(TGameControl& control) { InstallActionParts(&control); }
        // Takes the installed parts out again even when an ASSERT leaves the test early, so no
        // later test meets parts bound to a control that is gone.
        ~InstalledParts() { InstallActionParts(nullptr); }
    } installed(control);
    const TQelObjRef intro = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    const TQelObjRef street =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    const TQelObjRef hall =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    const TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    // The hero's scene must be stored before he becomes the current character: that is how the
    // hall becomes the current scene, which the ASSERT below confirms.
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    control.SetCurrentCharacter(hero);
    AddPart(intro, ActionCommand::BeginEndCutscene, 0);
    AddPart(intro, ActionCommand::MakePause, 10000);
    AddPart(intro, ActionCommand::ShowScene, 0).StoreLink(XmlId::ActionPartLink, street, false, false);
    AddPart(intro, ActionCommand::BeginEndCutscene, 1);
    StartAction(intro);
    UpdateActions(10, false);
    ASSERT_EQ(control.GetCurrentScene(), hall);

    // ShowScene stands behind the pause and has not run yet, so the skip must still carry out the
    // parts between the pause and the cutscene's end.
    EXPECT_TRUE(RunGameKeyActions(Key(1, kEscape)));
    EXPECT_EQ(control.GetCurrentScene(), street);
    EXPECT_EQ(control.GetCurrentCharacter(), hero);
}

} // namespace
