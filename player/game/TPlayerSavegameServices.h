// TPlayerSavegameServices: what the savegame store needs of the running player: the running
// animations written into the project before a save and rebuilt after a load, the shown scene
// rebuilt from the loaded state, and the window's picture for the thumbnail.
#pragma once

#include "runtime/control/TSavegameServices.h"

class GraphicsInterface;
class TPlayerCharacters;
class TPlayerScenes;
class TQuelvarine;

class TPlayerSavegameServices final : public TSavegameServices {
public:
    // Renderer null: savegames have no thumbnail.
    TPlayerSavegameServices(TQuelvarine& game, TPlayerScenes& scenes, TPlayerCharacters& characters,
                            GraphicsInterface* renderer)
        : game(game), scenes(scenes), characters(characters), renderer(renderer) {}

    void PrepareForSave() override;
    void RebuildAfterLoad() override;
    bool CaptureScreenshot(TPictureMEM& picture) override;

private:
    TQuelvarine& game;
    TPlayerScenes& scenes;
    TPlayerCharacters& characters;
    GraphicsInterface* renderer;
};
