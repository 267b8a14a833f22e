// The fuzz step of object paths, over a project of two scenes, a door and a character.
#include "tests/lua/fuzz/FuzzObjectPathInput.h"

#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"

namespace {

TQuelvarineGame* MakePathProject() {
    auto* game = new TQuelvarineGame();
    // Both scenes own an object named "Door", so only the scene in a path tells them apart.
    for (const char* name : {"Hall", "Cellar"}) {
        TQelObjRef scene =
            game->CreateObject(TableId::Scenes, game->GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String(name));
        TQelObjRef door = game->CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        door.SetName(TUtf8String("Door"));
    }
    TQelObjRef hero =
        game->CreateObject(TableId::Characters, game->GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    return game;
}

} // namespace

void FuzzObjectPathInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for later ones, so an input costs only its own lookups.
    static TQuelvarineGame* game = MakePathProject();
    SetObjectPathGame(game);
    const int32_t level = GetLogLevel();
    // The level is changed for the length of the step and put back at the end, since most inputs
    // name nothing and would log.
    SetLogLevel(-1);
    const wxString text = Utf8ToWxString(std::string(reinterpret_cast<const char*>(data), size));
    TQelObjRef result;
    // Success can come with an empty reference, so the way back to text is tried only for a set
    // one.
    if (ResolveObjectReference(text, result, true) && result.IsSet()) {
        GetObjectPathText(result, true);
        GetObjectPathText(result, false);
        GetObjectIdText(result);
    }
    // The same text is walked again as link steps from the game object, whatever the first reading
    // gave.
    TQelObjRef walked = game->GetGameObject();
    ParseFieldPath(text, walked, true);
    SetLogLevel(level);
    SetObjectPathGame(nullptr);
}
