// TPlayerScenes: the runtime scene (THScene) of the scene the game shows. When the scene
// control's current scene changes, a new runtime scene is attached, the character move that
// came with the change is placed on it, the old scene is left and the new one started. Drawing
// and picking of the scene go through here.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxPoint.h"
#include "runtime/scenes/ScenePicking.h"

class TGameControl;
class THScene;

class TPlayerScenes {
public:
    explicit TPlayerScenes(TGameControl& control);
    ~TPlayerScenes();
    TPlayerScenes(const TPlayerScenes&) = delete;
    TPlayerScenes& operator=(const TPlayerScenes&) = delete;

    // Follows the scene control's current scene and its queued character move.
    void Update();
    // Leaves and deletes the shown scene.
    void Close();
    void Draw();
    // The topmost entity of the shown scene under the screen point; -1 when none.
    int32_t GetEntityAt(const wxPoint& screen, const TPickFilter& filter) const;
    // Null while no scene is shown.
    THScene* GetShown() const { return shown.get(); }
    bool IsMenuShown() const;
    // A click into the shown menu selects the savegame of the area under the pointer.
    void SelectSavegameAtCursor();

private:
    TGameControl& control;
    std::unique_ptr<THScene> shown;
};
