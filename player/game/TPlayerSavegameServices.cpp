// The player's side of writing and reading savegames.
#include "player/game/TPlayerSavegameServices.h"

#include <cstring>

#include "data/model/TQuelvarine.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/game/TPlayerCharacters.h"
#include "player/game/TPlayerInterfaces.h"
#include "player/game/TPlayerScenes.h"
#include "runtime/objects/RunningAnimations.h"

void TPlayerSavegameServices::PrepareForSave() {
    PrepareAnimationsForSave();
}

void TPlayerSavegameServices::RebuildAfterLoad() {
    LoadAnimations(game.GetGameObject());
    // The scene may be the one shown before, but its objects and characters now stand where
    // the savegame has them: they are made again, the scene at the next update.
    scenes.Close();
    scenes.Scrolling().ShowAfterLoad();
    characters.Clear();
    characters.Create(game.GetGameObject());
    // The interfaces frame the command the savegame has, not the one framed before the load.
    interfaces.Reset();
}

bool TPlayerSavegameServices::CaptureScreenshot(TPictureMEM& picture) {
    if (!held) return ReadWindow(picture);
    picture.SetSize(held->GetPixelWidth(), held->GetPixelHeight());
    return picture.AllocatePixels(false) && picture.CopyRect(*held, TRect(), wxPoint(0, 0));
}

TPlayerSavegameServices::TPlayerSavegameServices(TQuelvarine& game, TPlayerScenes& scenes,
                                                 TPlayerCharacters& characters, TPlayerInterfaces& interfaces,
                                                 GraphicsInterface* renderer)
    : game(game), scenes(scenes), characters(characters), interfaces(interfaces), renderer(renderer) {
    SetScriptScreenshots(this);
}

TPlayerSavegameServices::~TPlayerSavegameServices() {
    if (GetScriptScreenshots() == this) SetScriptScreenshots(nullptr);
}

void TPlayerSavegameServices::HoldGamePicture() {
    if (heldByScript) return;
    held = std::make_unique<TPictureMEM>();
    if (!ReadWindow(*held)) held.reset();
}

void TPlayerSavegameServices::ReleaseGamePicture() {
    if (!heldByScript) held.reset();
}

void TPlayerSavegameServices::HoldScriptScreenshot() {
    held = std::make_unique<TPictureMEM>();
    heldByScript = ReadWindow(*held);
    if (!heldByScript) held.reset();
}

void TPlayerSavegameServices::ClearScriptScreenshot() {
    held.reset();
    heldByScript = false;
}

bool TPlayerSavegameServices::ReadWindow(TPictureMEM& picture) {
    if (!renderer) return false;
    int32_t width = 0, height = 0;
    const uint8_t* pixels = renderer->ReadScreenPixels(width, height, false);
    if (!pixels || width <= 0 || height <= 0) return false;
    picture.SetSize(width, height);
    if (!picture.AllocatePixels(false)) return false;
    // The screen comes bottom row first, three bytes a pixel, red first.
    const size_t rowBytes = size_t(width) * 3;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(picture.GetRow(height - 1 - y), pixels + size_t(y) * rowBytes, rowBytes);
    return true;
}
