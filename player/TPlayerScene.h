// TPlayerScene: the running form of the scene the game shows (its current-scene link, which the
// scene control keeps): a root entity with the scene's picture, its objects as TObjects and the
// characters standing in it as THCharacters. A scene change rebuilds it at the next update. Drawing and picking go through here, so that
// runtime scenes, texts, buttons and items join in one place.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/wxPoint.h"

class TObject;
class THCharacter;

class TPlayerScene {
public:
    explicit TPlayerScene(const TQelObjRef& gameObject);
    ~TPlayerScene();
    TPlayerScene(const TPlayerScene&) = delete;
    TPlayerScene& operator=(const TPlayerScene&) = delete;

    // Builds the game's current scene when that changed.
    void Update();
    // Takes the shown scene's runtime objects down.
    void Close();
    void UpdateCharacters(int32_t ms);
    void Draw();
    // The topmost active object or character under the game position (its border polygons, else
    // its animation frame); kNoEntity when none.
    uint32_t GetEntityAt(const wxPoint& position);
    const TQelObjRef& GetShownScene() const { return shown; }
    const std::vector<std::unique_ptr<THCharacter>>& GetCharacters() const { return characters; }

private:
    void Build(const TQelObjRef& scene);

    TQelObjRef gameObject;
    TQelObjRef shown;
    uint32_t root;
    TPictureIO background;
    std::vector<std::unique_ptr<TObject>> objects;
    std::vector<std::unique_ptr<THCharacter>> characters;
};
