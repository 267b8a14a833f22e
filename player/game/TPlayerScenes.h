// TPlayerScenes: the runtime scene (THScene) of the scene the game shows. When the scene
// control's current scene changes, a new runtime scene is attached, the character move that
// came with the change is placed on it, the old scene is left and the new one started. With a
// fade effect that blends two pictures (GameFadeEffect names the renderer's transition, lasting
// GameFadeDelay ms) the old scene stays, drawn under the new one, and is left when the fade
// ends. Drawing, picking and scrolling of the scene go through here.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxPoint.h"
#include "player/game/TPlayerScrolling.h"
#include "runtime/scenes/ScenePicking.h"

class TGameControl;
class THScene;

class TPlayerScenes {
public:
    explicit TPlayerScenes(TGameControl& control);
    ~TPlayerScenes();
    TPlayerScenes(const TPlayerScenes&) = delete;
    TPlayerScenes& operator=(const TPlayerScenes&) = delete;

    // Follows the scene control's current scene and its queued character move; a fade that
    // keeps the old scene advances by ms.
    void Update(int32_t ms);
    // Leaves and deletes the shown scene.
    void Close();
    void Draw();
    // During a fade: the scene going out, its transition kind and progress 0..1.
    bool IsFading() const { return outgoing != nullptr; }
    void DrawOutgoing();
    int32_t GetFadeKind() const { return fadeKind; }
    float GetFadeProgress() const;
    // The topmost entity of the shown scene under the screen point; -1 when none.
    int32_t GetEntityAt(const wxPoint& screen, const TPickFilter& filter) const;
    // Null while no scene is shown.
    THScene* GetShown() const { return shown.get(); }
    bool IsMenuShown() const;
    // A click into the shown menu selects the savegame of the area under the pointer.
    void SelectSavegameAtCursor();
    // The shown scene's scroll.
    TPlayerScrolling& Scrolling() { return scrolling; }

private:
    void EndFade();

    TGameControl& control;
    std::unique_ptr<THScene> shown;
    std::unique_ptr<THScene> outgoing;
    TPlayerScrolling scrolling{control, *this};
    int32_t fadeKind = 0, fadeTime = 0, fadeClock = 0;
};
