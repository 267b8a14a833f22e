// TPlayerSceneServices: what the runtime scene asks of the running game: its characters, the
// screen, the scroll to the current character, the switch between game scenes and menus
// (running actions suspended and continued, the command state and the cursor) and the reset of
// the interaction. Installed for its lifetime.
#pragma once

#include "runtime/scenes/TSceneServices.h"

class TGameControl;
class TPlayerCharacters;
class TPlayerInteraction;
class TPlayerSavegameServices;
class TPlayerScenes;

class TPlayerSceneServices final : public TSceneServices {
public:
    TPlayerSceneServices(TGameControl& control, TPlayerCharacters& characters, TPlayerScenes& scenes,
                         TPlayerInteraction& interaction);
    ~TPlayerSceneServices() override;
    TPlayerSceneServices(const TPlayerSceneServices&) = delete;
    TPlayerSceneServices& operator=(const TPlayerSceneServices&) = delete;

    std::vector<TGCharacter*> GetCharacters() override;
    wxPoint GetScreenSize() override;
    // The scroll a loaded savegame shows.
    wxPoint TakePendingScroll() override;
    void ScrollToCurrentCharacter() override;
    void PrepareSceneSwitch(const TQelObjRef& scene, bool isMenu) override;
    void ResetInteraction() override;
    void AttachTextToObject() override;
    const TSavegameStore* GetSavegameStore() override;
    // Told when a menu comes over the game and when the game comes back (null: none).
    void SetSavegameServices(TPlayerSavegameServices* services) { savegameServices = services; }
    TFontManager* GetFontManager() override;

private:
    TGameControl& control;
    TPlayerCharacters& characters;
    TPlayerScenes& scenes;
    TPlayerInteraction& interaction;
    TPlayerSavegameServices* savegameServices = nullptr;
};
