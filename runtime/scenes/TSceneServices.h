// TSceneServices: what a runtime scene needs of the game control: the running characters, the
// screen, the pending scroll, and the game control's own steps when a scene becomes current.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class TFontManager;
class TGCharacter;
class TSavegameStore;

class TSceneServices {
public:
    virtual ~TSceneServices() = default;
    static TSceneServices* Get();
    static void Install(TSceneServices* services);

    virtual std::vector<TGCharacter*> GetCharacters() = 0;
    virtual wxPoint GetScreenSize() = 0;
    // The scroll asked for by the scene change, reset to (-1, -1) once taken.
    virtual wxPoint TakePendingScroll() = 0;
    virtual void ScrollToCurrentCharacter() = 0;
    // Game and menu switching, running texts told the scene, command state, cursor.
    virtual void PrepareSceneSwitch(const TQelObjRef& scene, bool isMenu) = 0;
    virtual void ResetInteraction() = 0;
    // A running text owned by an object of the scene just built draws with that object again.
    virtual void AttachTextToObject() = 0;
    // The savegames a menu lists; null when the game keeps none.
    virtual const TSavegameStore* GetSavegameStore() { return nullptr; }
    // The fonts a menu writes its savegame texts with; null when none.
    virtual TFontManager* GetFontManager() { return nullptr; }
};
