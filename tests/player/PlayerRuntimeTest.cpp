// The player's running game in an offscreen window: the game's first scene is built from its
// objects at the first frame, painted by the renderer and picked under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include <SDL2/SDL.h>
#include <lua.hpp>

#include "audio/al/AudioLayer.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "files/GameFileAccess.h"
#include "files/MoviePassword.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "platform/ContainerMode.h"
#include "platform/PathFunctions.h"
#include "player/game/TPlayerRuntime.h"
#include "player/game/TPlayerScenes.h"
#include "player/game/TPlayerVideo.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/scenes/THScene.h"
#include "script/commands/CommandSystem.h"
#include "tests/audio/movie/MovieClipWriter.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/graphics/pictures/PictureTestSupport.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"

namespace {

constexpr int32_t kPlayerRuntimeQuiet = TQuelvarineObject::kQuietIfDifferent;

class PlayerRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        const std::string folder = TestFolder();
        ASSERT_TRUE(WritePngFile(folder + "/hall.png", Solid(320, 200, 0, 0, 255), 320, 200, false));
        ASSERT_TRUE(WritePngFile(folder + "/door.png", Solid(40, 40, 255, 0, 0), 40, 40, false));

        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(320, 200), kPlayerRuntimeQuiet);
        hall = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
        hall.SetSprite(XmlId::SceneSprite, TSprite(Utf8ToWxString(folder + "/hall.png")),
                       kPlayerRuntimeQuiet);
        // What a scene read from a project file holds.
        hall.SetInt(XmlId::SceneBrightness, 100, kPlayerRuntimeQuiet);
        gameObject.StoreLink(XmlId::GameFirstScene, hall, false, false);
        door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        const TQelObjRef sprite = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
        TSprite picture(Utf8ToWxString(folder + "/door.png"));
        picture.SetPosition(wxPoint(100, 50));
        picture.SetSize(40, 40);
        sprite.SetSprite(XmlId::SpriteSprite, picture, kPlayerRuntimeQuiet);
        door.StoreLink(XmlId::ObjectSprite, sprite, false, false);
        // What the editor stores for a new object.
        door.SetFloat(XmlId::ObjectRotation, 0.0f, kPlayerRuntimeQuiet);
        door.SetFloat(XmlId::ObjectScaleX, 1.0f, kPlayerRuntimeQuiet);
        door.SetFloat(XmlId::ObjectScaleY, 1.0f, kPlayerRuntimeQuiet);
        door.SetInt(XmlId::ObjectShaderSet, -1, kPlayerRuntimeQuiet);
        door.SetInt(XmlId::ObjectVisibility, 100, kPlayerRuntimeQuiet);
        door.SetInt(XmlId::ObjectDestVisibility, 100, kPlayerRuntimeQuiet);
        door.SetPointList(XmlId::ObjectPolygon, {{100, 50}, {140, 50}, {140, 90}, {100, 90}},
                          kPlayerRuntimeQuiet);
    }
    void TearDown() override { DestroyGameWindow(); }

    // Red, green and blue of a window pixel of the last frame, top row first.
    std::vector<int> PixelAt(int32_t x, int32_t y) {
        int32_t w = 0, h = 0;
        const uint8_t* bottomUp = PlayerRenderer()->ReadScreenPixels(w, h, true);
        const uint8_t* p = bottomUp + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    TQuelvarineGame game;
    TGameClientSDK clients;
    TQelObjRef hall, door;
};

} // namespace

TEST_F(PlayerRuntimeTest, TheFirstSceneIsBuiltPaintedAndPicked) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    TGameControl& control = runtime.Control();
    EXPECT_EQ(control.GetCurrentScene(), hall);
    control.SetCursorPosition({120, 70});
    ASSERT_TRUE(runtime.Loop().RunPass());
    const int32_t doorEntity = control.FindEntityOfObject(door);
    ASSERT_GE(doorEntity, 0);

    // The pointer found the door through the scene; beside it there is nothing to pick.
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(control.GetHoveredEntity(), uint32_t(doorEntity));
    control.SetCursorPosition({20, 20});
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(control.GetHoveredEntity(), kNoEntity);

    // The renderer's frame holds the scene's picture with the door's over it.
    EXPECT_EQ(PixelAt(20, 20), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(PixelAt(120, 70), (std::vector<int>{255, 0, 0}));
}

// The editor's "start here": the start action runs on to its end (its pause included), then the
// named scene is shown; an unknown name keeps the first scene.
TEST_F(PlayerRuntimeTest, AStartSceneIsShownAfterTheStartActionEnded) {
    const TQelObjRef garden =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    garden.SetName(TUtf8String("Garden"));
    const TQelObjRef seen = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    const TQelObjRef start = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    const auto part = [&](int32_t command, int32_t number, int32_t altNumber) {
        const TQelObjRef made =
            game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
        made.SetInt(XmlId::ActionPartCommand, command, kPlayerRuntimeQuiet);
        made.SetInt(XmlId::ActionPartInt, number, kPlayerRuntimeQuiet);
        made.SetInt(XmlId::ActionPartAltInt, altNumber, kPlayerRuntimeQuiet);
        return made;
    };
    part(30, 20, 0); // a pause of two seconds
    part(70, 0, 5).StoreLink(XmlId::ActionPartLink, seen, false, false);
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);

    const struct {
        const char16_t* name;
        TQelObjRef scene;
        int32_t value;
    } cases[] = {{u"Garden", garden, 5}, {u"Nowhere", hall, 0}, {u"", hall, 0}};
    for (const auto& c : cases) {
        seen.SetInt(XmlId::ValueInt, 0, kPlayerRuntimeQuiet);
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.StartGame(c.name);
        EXPECT_EQ(runtime.Control().GetCurrentScene(), c.scene) << wxString(c.name).ToUtf8();
        EXPECT_EQ(seen.GetInt(XmlId::ValueInt), c.value) << wxString(c.name).ToUtf8();
    }
}

// A placing part brings another character into the shown scene at the part's point, and takes
// the current character out of it into the scene it names; the view stays.
TEST_F(PlayerRuntimeTest, APlacedCharacterStandsInTheNewSceneAtThePartsPoint) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef garden = game.CreateObject(TableId::Scenes, gameObject, XmlId::GameSceneLinks, false);
    const TQelObjRef bench = game.CreateObject(TableId::Objects, garden, XmlId::SceneObjects, false);
    bench.SetPoint(XmlId::ObjectPosition, {10, 20}, kPlayerRuntimeQuiet);
    const auto character = [&](const TQelObjRef& scene) {
        const TQelObjRef made =
            game.CreateObject(TableId::Characters, gameObject, XmlId::GameCharacterLinks, false);
        made.StoreLink(XmlId::CharacterScene, scene, false, false);
        made.SetInt(XmlId::CharacterDirection, 180, kPlayerRuntimeQuiet);
        return made;
    };
    const TQelObjRef hero = character(hall), cat = character(garden);
    gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);
    const auto place = [&](const TQelObjRef& who, const TQelObjRef& scene, wxPoint at, int32_t direction) {
        const TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, ActionCommand::SetCharacterToPosition, kPlayerRuntimeQuiet);
        part.StoreLink(XmlId::ActionPartLink, who, false, false);
        part.StoreLink(XmlId::ActionPartAltLink, scene, false, false);
        part.SetInt(XmlId::ActionPartInt, at.x, kPlayerRuntimeQuiet);
        part.SetInt(XmlId::ActionPartAltInt, at.y, kPlayerRuntimeQuiet);
        part.SetInt(XmlId::ActionPartAltInt2, direction, kPlayerRuntimeQuiet);
        return action;
    };
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_TRUE(runtime.Loop().RunPass());
    const THScene* shown = THScene::GetShown();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetDataObject(), hall);
    TEntityRegistry& registry = GetEntityRegistry();
    const auto standsIn = [&](const TQelObjRef& who, const THScene* scene) {
        const uint32_t entity = TGCharacter::Find(who)->GetEntity();
        return registry.Has<ECharacterOnScene>(entity) &&
               registry.Get<EParent>(entity).parent == int32_t(scene->GetEntity());
    };
    ASSERT_TRUE(standsIn(hero, shown));
    ASSERT_FALSE(standsIn(cat, shown));

    StartAction(place(cat, hall, {40, 50}, 90));
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(cat.GetLink(XmlId::CharacterScene), hall);
    EXPECT_TRUE(standsIn(cat, shown));
    const EWalkPosition& at = registry.Get<EWalkPosition>(TGCharacter::Find(cat)->GetEntity());
    EXPECT_EQ(wxPoint(at.x, at.y), wxPoint(40, 50));
    EXPECT_EQ(cat.GetInt(XmlId::CharacterDirection), 90);

    StartAction(place(hero, garden, {60, 70}, -1));
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), garden);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), wxPoint(60, 70));
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 180);
    EXPECT_FALSE(standsIn(hero, shown));
    EXPECT_EQ(runtime.Control().GetCurrentScene(), hall);
}

// A save in the running player takes the window's picture, the right way up, as its thumbnail;
// loading it shows its scene again, built anew.
TEST_F(PlayerRuntimeTest, ASavegameShowsTheWindowAndLoadsItsScene) {
    TempFolder folder;
    const TQelObjRef garden =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true, u"", folder.Engine("saves"));
    runtime.StartGame();
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_NE(runtime.Savegames(), nullptr);
    runtime.Savegames()->SetThumbnailSize(32, 20);
    ASSERT_TRUE(runtime.Control().SaveGame(2));

    TMSavegame entry(*runtime.Savegames(), false, 2, 32, 20);
    entry.SetShown(true);
    const TPictureMEM* thumbnail = entry.GetThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    const auto colour = [&](int32_t x, int32_t y) {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        thumbnail->ReadPixel(thumbnail->GetRow(y) + size_t(x) * size_t(thumbnail->GetBytesPerPixel()), r, g,
                             b, a);
        return std::vector<int>{r / 64, g / 64, b / 64}; // the thumbnail is lossy
    };
    EXPECT_EQ(colour(2, 2), (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(colour(12, 7), (std::vector<int>{3, 0, 0})); // the door at (120, 70) of 320x200

    runtime.Control().GetSceneControl().ChangeScene(garden);
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_EQ(runtime.Control().FindEntityOfObject(door), -1);
    runtime.Control().LoadSavegame(2);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(runtime.Control().GetCurrentScene(), hall);
    EXPECT_GE(runtime.Control().FindEntityOfObject(door), 0);
    EXPECT_EQ(PixelAt(120, 70), (std::vector<int>{255, 0, 0}));
}

// A script's savegame menu chooses the entry: writing system.selectedSavegame moves the shown
// menu's selection, reads back, and the menu's Load then brings back that entry's game; -1
// leaves nothing selected.
TEST_F(PlayerRuntimeTest, AScriptChoosesTheSavegameMenusEntry) {
    TempFolder folder;
    const TQelObjRef marker = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
    marker.SetName(TUtf8String("Marker"));
    const TQelObjRef menu =
        game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    menu.SetName(TUtf8String("Menu"));
    menu.SetBool(XmlId::SceneIsMenu, true, kPlayerRuntimeQuiet);
    menu.SetRectList(XmlId::SceneSavegameAreas, {TRect(10, 10, 32, 20), TRect(60, 10, 32, 20)},
                     kPlayerRuntimeQuiet);
    const TQelObjRef load = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    load.SetName(TUtf8String("LoadChosen"));
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, load, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::LoadSaveGame, kPlayerRuntimeQuiet);
    part.SetInt(XmlId::ActionPartInt, 0, kPlayerRuntimeQuiet); // load the menu's selected savegame
    RegisterPlayerCommands(&game, u"", u"");
    {
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true, u"", folder.Engine("saves"));
        runtime.StartGame();
        ASSERT_TRUE(runtime.Loop().RunPass());
        for (const int32_t slot : {0, 1}) {
            marker.SetInt(XmlId::ValueInt, 10 + slot, kPlayerRuntimeQuiet);
            ASSERT_TRUE(runtime.Control().SaveGame(slot));
        }
        marker.SetInt(XmlId::ValueInt, 99, kPlayerRuntimeQuiet);
        runtime.Control().GetSceneControl().ChangeScene(menu);
        ASSERT_TRUE(runtime.Loop().RunPass());
        THScene* shown = runtime.Scenes().GetShown();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetSavegames().size(), 2u);
        ASSERT_EQ(shown->GetSelectedSavegameIndex(), -1);

        lua_State* state = GetLuaState();
        const auto selectAndRead = [&](const char* value) {
            const std::string code =
                std::string("system.selectedSavegame = ") + value + " return system.selectedSavegame";
            EXPECT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
            const lua_Integer read = lua_tointeger(state, -1);
            lua_settop(state, 0);
            return read;
        };
        EXPECT_EQ(selectAndRead("-1"), -1);
        EXPECT_EQ(shown->GetSelectedSavegame(false), nullptr);
        EXPECT_EQ(selectAndRead("1"), 1);
        EXPECT_EQ(shown->GetSelectedSavegameIndex(), 1);
        ASSERT_NE(shown->GetSelectedSavegame(false), nullptr);
        EXPECT_EQ(shown->GetSelectedSavegame(false)->GetSlot(), 1);

        ASSERT_EQ(luaL_dostring(state, "startAction(Actions.LoadChosen)"), LUA_OK) << lua_tostring(state, -1);
        for (int pass = 0; pass < 5 && runtime.Control().GetCurrentScene() != hall; ++pass)
            ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_EQ(runtime.Control().GetCurrentScene(), hall);
        EXPECT_EQ(marker.GetInt(XmlId::ValueInt), 11);
    }
    ShutdownCommandSystem();
}

// The current character's interface lies over the scene: its command button is picked before
// the door beneath it, a click makes the command active and the cursor shows it, and the
// character's item is shown and picked in the placeholder. With the draggable command, a click
// on the item picks it up: it is drawn where the pointer holds it.
TEST_F(PlayerRuntimeTest, InterfacesArePickedOverTheSceneAndShowTheCharactersItems) {
    const TQelObjRef gameObject = game.GetGameObject();
    const auto created = [&](int32_t table, const TQelObjRef& parent, int32_t field) {
        return game.CreateObject(table, parent, field, false);
    };
    const TQelObjRef bar = created(TableId::Interfaces, gameObject, XmlId::GameInterfaces);
    bar.SetBool(XmlId::InterfaceVisible, true, kPlayerRuntimeQuiet);
    const auto button = [&](int32_t type, int32_t left) {
        const TQelObjRef made = created(TableId::Buttons, bar, XmlId::InterfaceButtons);
        made.SetInt(XmlId::ButtonType, type, kPlayerRuntimeQuiet);
        made.SetInt(XmlId::ButtonVisibility, 100, kPlayerRuntimeQuiet);
        // What the editor stores for a new button.
        made.SetFloat(XmlId::ButtonRotation, 0.0f, kPlayerRuntimeQuiet);
        made.SetFloat(XmlId::ButtonScale, 1.0f, kPlayerRuntimeQuiet);
        made.SetFloat(XmlId::ButtonScaleX, 1.0f, kPlayerRuntimeQuiet);
        made.SetFloat(XmlId::ButtonScaleY, 1.0f, kPlayerRuntimeQuiet);
        made.SetInt(XmlId::ButtonShaderSet, -1, kPlayerRuntimeQuiet);
        made.SetPointList(XmlId::ButtonPolygon, {{left, 50}, {left + 40, 50}, {left + 40, 90}, {left, 90}},
                          kPlayerRuntimeQuiet);
        return made;
    };
    button(0, 200); // the place of the first item
    const TQelObjRef walk = button(3, 20);
    const TQelObjRef use = button(3, 100); // over the door
    const TQelObjRef arrow = created(TableId::Cursors, gameObject, XmlId::GameCursors);
    use.StoreLink(XmlId::ButtonCursor, arrow, false, false);
    const TQelObjRef key = created(TableId::Objects, gameObject, XmlId::GameItems);
    key.SetBool(XmlId::ObjectIsItem, true, kPlayerRuntimeQuiet);
    key.SetInt(XmlId::ObjectVisibility, 100, kPlayerRuntimeQuiet);
    key.SetInt(XmlId::ObjectDestVisibility, 100, kPlayerRuntimeQuiet);
    key.SetFloat(XmlId::ObjectScaleX, 1.0f, kPlayerRuntimeQuiet);
    key.SetFloat(XmlId::ObjectScaleY, 1.0f, kPlayerRuntimeQuiet);
    key.StoreLink(XmlId::ObjectSprite, door.GetLink(XmlId::ObjectSprite), false, false); // red, 40 x 40
    gameObject.SetBool(XmlId::GameDraggableItems, true, kPlayerRuntimeQuiet);
    use.SetBool(XmlId::ButtonDraggable, true, kPlayerRuntimeQuiet);
    const TQelObjRef hero = created(TableId::Characters, gameObject, XmlId::GameCharacterLinks);
    hero.SetBool(XmlId::CharacterActive, true, kPlayerRuntimeQuiet);
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    hero.SetLinks(XmlId::CharacterInterfaces, {bar}, false);
    hero.SetLinks(XmlId::CharacterItems, {key}, false);
    gameObject.StoreLink(XmlId::GameFirstCharacter, hero, false, false);

    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    TGameControl& control = runtime.Control();
    const auto objectUnder = [&](int32_t x, int32_t y) {
        control.SetCursorPosition({x, y});
        EXPECT_TRUE(runtime.Loop().RunPass());
        const uint32_t entity = control.GetHoveredEntity();
        return entity == kNoEntity ? TQelObjRef()
                                   : TQelObjRef(GetEntityRegistry().Get<TQuelvarineObject*>(entity));
    };
    ASSERT_TRUE(runtime.Loop().RunPass());
    // The character's interface gave the game its first command.
    EXPECT_EQ(gameObject.GetLink(XmlId::GameActiveCommand), walk);
    EXPECT_EQ(objectUnder(120, 70), use);
    EXPECT_EQ(objectUnder(220, 70), key);

    const auto click = [&](int32_t x, int32_t y) {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x;
        press.button.y = y;
        runtime.Loop().HandleEvent(press);
        ASSERT_TRUE(runtime.Loop().RunPass());
    };
    click(120, 70);
    EXPECT_EQ(gameObject.GetLink(XmlId::GameActiveCommand), use);
    EXPECT_EQ(control.GetCursorControl().GetShownCursor(), use);

    click(220, 70);
    EXPECT_EQ(control.GetCursorControl().GetDraggedItem(), key);
    EXPECT_EQ(gameObject.GetLink(XmlId::GameUsedItem), key);
    EXPECT_TRUE(gameObject.GetBool(XmlId::GameUsedItemPicked));
    // The anchor, the middle of the right edge, lies on the pointer.
    control.SetCursorPosition({260, 150});
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(240, 150), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(PixelAt(270, 150), (std::vector<int>{0, 0, 255}));
}

// What a script reads in system.isVideoPlaying.
bool ScriptSeesVideoPlaying() {
    lua_State* state = GetLuaState();
    EXPECT_EQ(luaL_dostring(state, "return system.isVideoPlaying == true"), LUA_OK)
        << lua_tostring(state, -1);
    const bool playing = lua_toboolean(state, -1);
    lua_pop(state, 1);
    return playing;
}

// A PlayVideo part plays its video full screen in place of the game's frame while the part
// waits; Escape ends it and the game is painted again. A video that cannot be opened ends at
// its first frame.
TEST_F(PlayerRuntimeTest, AFullScreenVideoCoversTheGameUntilEscapeEndsIt) {
    MovieClipSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.seconds = 20;
    spec.audioCodec.clear();
    const std::string clip = TestFolder() + "/intro.mkv";
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    const std::string missing = TestFolder() + "/missing.mkv";
    RegisterPlayerCommands(&game, u"", u""); // the scripts read whether the video plays
    for (const std::string& path : {clip, missing}) {
        SCOPED_TRACE(path);
        const TQelObjRef start = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, ActionCommand::PlayVideo, kPlayerRuntimeQuiet);
        part.SetInt(XmlId::ActionPartInt, 1, kPlayerRuntimeQuiet); // skippable
        part.SetPath(XmlId::ActionPartPath, Utf8ToWxString(path), kPlayerRuntimeQuiet);
        game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.StartGame();
        ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
        EXPECT_TRUE(ScriptSeesVideoPlaying());
        ASSERT_TRUE(runtime.Loop().RunPass());
        if (path == missing) {
            // The reader's failure ends the video at the next frame after it.
            for (int i = 0; i < 200 && TGameOperations::Get()->IsVideoPlaying(); ++i) {
                ASSERT_TRUE(runtime.Loop().RunPass());
                SDL_Delay(5);
            }
            EXPECT_FALSE(TGameOperations::Get()->IsVideoPlaying());
            continue;
        }
        // The movie's grey pictures fill the window in place of the blue hall once the file
        // is open; a loaded machine may take seconds to decode the first one.
        std::vector<int> shown = PixelAt(160, 100);
        for (int i = 0; i < 2000 && (shown[0] < 10 || shown[2] == 255); ++i) {
            ASSERT_TRUE(runtime.Loop().RunPass());
            ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
            shown = PixelAt(160, 100);
            SDL_Delay(5);
        }
        EXPECT_NEAR(shown[0], shown[2], 3);
        EXPECT_GT(shown[0], 10);
        SDL_Event escape{};
        escape.type = SDL_KEYUP;
        escape.key.keysym.sym = SDLK_ESCAPE;
        runtime.Loop().HandleEvent(escape);
        ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_FALSE(TGameOperations::Get()->IsVideoPlaying());
        EXPECT_FALSE(ScriptSeesVideoPlaying());
        ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_EQ(PixelAt(20, 20), (std::vector<int>{0, 0, 255}));
    }
    ShutdownCommandSystem();
}

namespace {

// The player on a machine whose sound driver finds no device: SDL's OSS driver, without its
// device file here. Its own suite, so that no earlier test of the process opened a device.
class PlayerWithoutSoundDevice : public PlayerRuntimeTest {
protected:
    // After the window's start, which names the dummy driver; SDL reads the name when the
    // sound starts.
    void SetUp() override {
        PlayerRuntimeTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dsp", 1);
    }
    void TearDown() override {
        PlayerRuntimeTest::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

} // namespace

// A music file with a cover picture, played full screen by the game's start, shows its cover
// and ends as its sound would: the game goes on within the movie's length and a margin, though
// no device plays the sound.
TEST_F(PlayerWithoutSoundDevice, ACoverPictureMovieEndsAndTheGameGoesOn) {
    const std::string music = TestFolder() + "/cover.mp3";
    constexpr double kSeconds = 1.5;
    ASSERT_TRUE(WriteMusicWithCover(music, kSeconds, 320, 200, "red")) << music;
    const TQelObjRef start = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
    part.SetInt(XmlId::ActionPartCommand, ActionCommand::PlayVideo, kPlayerRuntimeQuiet);
    part.SetPath(XmlId::ActionPartPath, Utf8ToWxString(music), kPlayerRuntimeQuiet);
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
    // Passes until the game's blue hall is painted again; the red cover is shown meanwhile.
    const uint32_t began = SDL_GetTicks();
    bool coverShown = false;
    while (TGameOperations::Get()->IsVideoPlaying() && SDL_GetTicks() - began < 20000) {
        ASSERT_TRUE(runtime.Loop().RunPass());
        const std::vector<int> shown = PixelAt(160, 100);
        coverShown = coverShown || (shown[0] > 200 && shown[1] < 60 && shown[2] < 60);
        SDL_Delay(5);
    }
    const double seconds = (SDL_GetTicks() - began) / 1000.0;
    EXPECT_FALSE(AudioLayerHasDevice()) << "no device plays the sound";
    EXPECT_TRUE(coverShown);
    ASSERT_FALSE(TGameOperations::Get()->IsVideoPlaying()) << "still playing after " << seconds << " s";
    EXPECT_LT(seconds, kSeconds + 3) << "the movie ends with its sound";
    EXPECT_GT(seconds, kSeconds - 0.5);
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(PixelAt(20, 20), (std::vector<int>{0, 0, 255})) << "the game goes on";
}

// A packed game's exported video keeps the head the build scrambled with the movie password;
// the full-screen video plays it with the password it is given (the player's setting) and
// ends at once without showing under another one.
TEST_F(PlayerRuntimeTest, AScrambledExportedVideoPlaysOnlyWithTheMoviePassword) {
    MovieClipSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.seconds = 20;
    spec.audioCodec.clear();
    const std::string folder = TestFolder();
    const std::string clip = folder + "/exported.mkv";
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    TComposedFile writer;
    writer.InitWriterKind(0, TComposedFile::KindMovies, false);
    TComposedFile::PathMap paths;
    wxString member;
    ASSERT_TRUE(writer.AddFile(Utf8ToWxString(clip), member, paths, TFile::kHeadEnciphered));
    ASSERT_TRUE(writer.Write(false, Utf8ToWxString(folder + "/game.qel"), DefaultMoviePassword(), nullptr,
                             nullptr, nullptr));
    std::ofstream(folder + "/Main.qel", std::ios::binary) << std::string("QEL5\0\0\0\0HDREND", 14);
    ASSERT_TRUE(OpenGameContainer(Utf8ToWxString(folder + "/Main.qel"), u""));
    OpenKindContainers(u"", u"", 0, u"", 0, u"", 0, u"", 0, 1, Utf8ToWxString(folder + "/game.qel"));
    game.GetGameObject().SetBool(XmlId::GameVideosEncrypted, true, kPlayerRuntimeQuiet);
    const LogRecorder log;
    for (const wxString& password : {wxString(u"not the key"), DefaultMoviePassword()}) {
        SCOPED_TRACE(password.ToUtf8());
        const TQelObjRef start = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, ActionCommand::PlayVideo, kPlayerRuntimeQuiet);
        part.SetInt(XmlId::ActionPartInt, 1, kPlayerRuntimeQuiet);
        part.SetPath(XmlId::ActionPartPath, member, kPlayerRuntimeQuiet);
        game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.Video().SetMoviePassword(password);
        runtime.StartGame();
        ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
        if (password != DefaultMoviePassword()) {
            for (int i = 0; i < 2000 && TGameOperations::Get()->IsVideoPlaying(); ++i) {
                ASSERT_TRUE(runtime.Loop().RunPass());
                SDL_Delay(5);
            }
            EXPECT_FALSE(TGameOperations::Get()->IsVideoPlaying()) << "a scrambled head does not open";
            continue;
        }
        std::vector<int> shown = PixelAt(160, 100);
        for (int i = 0; i < 2000 && (shown[0] < 10 || shown[2] == 255); ++i) {
            ASSERT_TRUE(runtime.Loop().RunPass());
            ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
            shown = PixelAt(160, 100);
            SDL_Delay(5);
        }
        EXPECT_NEAR(shown[0], shown[2], 3) << "the movie's grey picture";
        EXPECT_GT(shown[0], 10);
    }
    // The failure names the movie; neither password is ever logged.
    const std::vector<std::string> lines = log.Lines();
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("Could not open video file") != std::string::npos &&
               line.find("exported.mkv") != std::string::npos;
    })) << text;
    for (const std::string& line : lines)
        for (const std::string& password : {std::string("not the key"), DefaultMoviePassword().ToUtf8()})
            EXPECT_EQ(line.find(password), std::string::npos) << line;
    TComposedFile::ClearMainTable();
    SetContainerMode(false);
    FreeContainerArrays();
}

// A video that a scene change follows ends on a black frame, so that the scene it leaves does
// not show between the video and the change; without a change the game is painted at once.
TEST_F(PlayerRuntimeTest, AVideoBeforeASceneChangeEndsOnABlackFrame) {
    MovieClipSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.seconds = 20;
    spec.audioCodec.clear();
    const std::string clip = TestFolder() + "/before-change.mkv";
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    for (const bool changeFollows : {false, true}) {
        SCOPED_TRACE(changeFollows);
        const TQelObjRef start = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, ActionCommand::PlayVideo, kPlayerRuntimeQuiet);
        part.SetInt(XmlId::ActionPartInt, 1, kPlayerRuntimeQuiet);
        part.SetPath(XmlId::ActionPartPath, Utf8ToWxString(clip), kPlayerRuntimeQuiet);
        if (changeFollows) {
            const TQelObjRef change =
                game.CreateObject(TableId::ActionParts, start, XmlId::ActionActionParts, false);
            change.SetInt(XmlId::ActionPartCommand, ActionCommand::ShowScene, kPlayerRuntimeQuiet);
            change.StoreLink(XmlId::ActionPartLink, hall, false, false);
        }
        game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.StartGame();
        ASSERT_TRUE(TGameOperations::Get()->IsVideoPlaying());
        std::vector<int> shown = PixelAt(160, 100);
        for (int i = 0; i < 2000 && (shown[0] < 10 || shown[2] == 255); ++i) {
            ASSERT_TRUE(runtime.Loop().RunPass());
            shown = PixelAt(160, 100);
            SDL_Delay(5);
        }
        ASSERT_GT(shown[0], 10) << "the video never showed";
        SDL_Event escape{};
        escape.type = SDL_KEYUP;
        escape.key.keysym.sym = SDLK_ESCAPE;
        runtime.Loop().HandleEvent(escape);
        ASSERT_TRUE(runtime.Loop().RunPass());
        EXPECT_FALSE(TGameOperations::Get()->IsVideoPlaying());
        if (changeFollows)
            EXPECT_EQ(PixelAt(20, 20), (std::vector<int>{0, 0, 0}));
        else
            EXPECT_NE(PixelAt(20, 20), (std::vector<int>{0, 0, 0}));
    }
}

// A scene object's movie component plays its movie inside the scene's frame, looping: its
// pictures change between frames and it still plays after its own length.
TEST_F(PlayerRuntimeTest, AnObjectMovieLoopsInsideTheScene) {
    MovieClipSpec spec;
    spec.width = 320;
    spec.height = 200;
    spec.seconds = 0.6;
    const std::string clip = TestFolder() + "/window.mkv";
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    const TQelObjRef component = game.CreateObject(TableId::Components, door, XmlId::ObjectComponents, false);
    component.SetInt(XmlId::ComponentType, 9, kPlayerRuntimeQuiet);
    component.SetString(XmlId::ComponentData, TUtf8String(("{'m':'" + clip + "','s':1}").c_str()),
                        kPlayerRuntimeQuiet);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    runtime.StartGame();
    std::set<int> greys;
    const uint32_t start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 1500) {
        ASSERT_TRUE(runtime.Loop().RunPass());
        const std::vector<int> shown = PixelAt(20, 20);
        if (shown == std::vector<int>{0, 0, 255}) continue; // before the first picture
        EXPECT_NEAR(shown[0], shown[2], 3);
        greys.insert(shown[0]);
        SDL_Delay(10);
    }
    EXPECT_GE(greys.size(), 5u);
    const int32_t doorEntity = runtime.Control().FindEntityOfObject(door);
    ASSERT_GE(doorEntity, 0);
    EXPECT_TRUE(GetEntityRegistry().Has<RMovie>(uint32_t(doorEntity)));
}

// Scripts open, draw, list and close movies; replacing an object movie that a script started
// releases the old end callback from the Lua registry.
TEST_F(PlayerRuntimeTest, ScriptsOpenDrawListAndCloseMoviesAndReleaseReplacedCallbacks) {
    MovieClipSpec spec;
    spec.seconds = 1;
    const std::string clip = TestFolder() + "/script.mkv";
    ASSERT_TRUE(WriteMovieClip(clip, spec));
    RegisterPlayerCommands(&game, u"", u"");
    {
        TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
        runtime.StartGame();
        ASSERT_TRUE(runtime.Loop().RunPass());
        lua_State* state = GetLuaState();
        PushLuaObject(state, door.Get());
        lua_setglobal(state, "door");
        lua_pushstring(state, clip.c_str());
        lua_setglobal(state, "clip");
        ASSERT_EQ(luaL_dostring(state, "m = graphics.movieOpen(clip) "
                                       "local list = graphics.openedVideos() "
                                       "return #list, list[1].video, list[1].callstack, m:draw(), m.width"),
                  LUA_OK)
            << lua_tostring(state, -1);
        EXPECT_EQ(lua_tointeger(state, 1), 1);
        EXPECT_EQ(Utf8ToWxString(lua_tostring(state, 2)), ToNativePath(Utf8ToWxString(clip)));
        EXPECT_NE(std::string(lua_tostring(state, 3)).find("stack traceback"), std::string::npos);
        EXPECT_TRUE(lua_toboolean(state, 4));
        lua_settop(state, 0);
        ASSERT_EQ(
            luaL_dostring(state,
                          "m:finish() m:finish() "
                          "return #graphics.openedVideos(), select('#', m:draw()), select('#', m:getTime())"),
            LUA_OK)
            << lua_tostring(state, -1);
        // A finished handle answers nothing.
        EXPECT_EQ(lua_tointeger(state, 1), 0);
        EXPECT_EQ(lua_tointeger(state, 2), 0);
        EXPECT_EQ(lua_tointeger(state, 3), 0);
        lua_settop(state, 0);

        ASSERT_EQ(luaL_dostring(
                      state,
                      "local function functions() local n = 0 "
                      "  for _, v in pairs(debug.getregistry()) do "
                      "    if type(v) == 'function' then n = n + 1 end end return n end "
                      "local before = functions() "
                      "graphics.playObjectMovie(door, clip, false, 1, {x = 0, y = 0}, true, function() end) "
                      "local attached = functions() "
                      "graphics.playObjectMovie(door, clip, true, 1, {x = 0, y = 0}, true, function() end) "
                      "return attached - before, functions() - before, #graphics.openedVideos()"),
                  LUA_OK)
            << lua_tostring(state, -1);
        EXPECT_EQ(lua_tointeger(state, 1), 1);
        EXPECT_EQ(lua_tointeger(state, 2), 1);
        EXPECT_EQ(lua_tointeger(state, 3), 1);
        lua_settop(state, 0);
        ASSERT_TRUE(runtime.Loop().RunPass());
    }
    ShutdownCommandSystem();
}
