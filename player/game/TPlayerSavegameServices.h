// TPlayerSavegameServices: what the savegame store needs of the running player: the running
// animations written into the project before a save and rebuilt after a load, the shown scene
// rebuilt and the interfaces reset from the loaded state, and the window's picture for the thumbnail. While a menu shows
// over the game, the thumbnail is the game's picture held when the menu came; a picture that a
// script took stays the thumbnail until the script clears it.
#pragma once

#include <memory>

#include "graphics/pictures/TPictureMEM.h"
#include "player/script/ScriptRenderer.h"
#include "runtime/control/TSavegameServices.h"

class GraphicsInterface;
class TPlayerCharacters;
class TPlayerInterfaces;
class TPlayerScenes;
class TQuelvarine;

class TPlayerSavegameServices final : public TSavegameServices, public TScriptScreenshots {
public:
    // Renderer null: savegames have no thumbnail.
    TPlayerSavegameServices(TQuelvarine& game, TPlayerScenes& scenes, TPlayerCharacters& characters,
                            TPlayerInterfaces& interfaces, GraphicsInterface* renderer);
    ~TPlayerSavegameServices() override;

    void PrepareForSave() override;
    void RebuildAfterLoad() override;
    bool CaptureScreenshot(TPictureMEM& picture) override;
    // The window's picture is kept for the thumbnails of the menu coming over the game.
    void HoldGamePicture();
    void ReleaseGamePicture();
    void HoldScriptScreenshot() override;
    void ClearScriptScreenshot() override;

private:
    bool ReadWindow(TPictureMEM& picture);

    TQuelvarine& game;
    TPlayerScenes& scenes;
    TPlayerCharacters& characters;
    TPlayerInterfaces& interfaces;
    GraphicsInterface* renderer;
    std::unique_ptr<TPictureMEM> held;
    bool heldByScript = false;
};
