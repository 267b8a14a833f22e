// TPlayerInterfaces: the game's interfaces at run time (one THInterface per interface of the
// game, made before the characters that show them) and the interface host they ask: the
// current character's interfaces are painted and picked outside menus and while the game does
// not hide them, their items follow the current character, and the action text is drawn in
// each interface's font and rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wxPoint.h"
#include "runtime/interfaces/TGInterface.h"

class TFontManager;
class TGameControl;
class TPlayerCharacters;
class TPlayerInteraction;
class TPlayerScenes;

class TPlayerInterfaces final : public TInterfaceHost {
public:
    TPlayerInterfaces(TGameControl& control, TPlayerScenes& scenes, TPlayerInteraction& interaction,
                      TFontManager& fonts);
    ~TPlayerInterfaces();
    TPlayerInterfaces(const TPlayerInterfaces&) = delete;
    TPlayerInterfaces& operator=(const TPlayerInterfaces&) = delete;

    // The game's interfaces, made from its data; Clear lets them go (the game is read again).
    void Build();
    void Clear();
    // The interfaces' behaviours, made once the game's scripts are compiled, and let go while
    // the script side still runs.
    void BuildBehaviours();
    void ReleaseBehaviours();
    // After a savegame load: each interface's animations, fade and framed command as its fields say.
    void Reset();
    // Once per frame: a new current character brings its items into its interfaces.
    void Update(TPlayerCharacters& characters);
    void Paint();
    // The topmost button or shown item under the screen point; -1 when none.
    int32_t GetEntityAt(const wxPoint& screen);

    void RefreshHover() override;
    void ResetCurrentObject() override;
    void RefreshCommandState(TGInterface* changed) override;
    TQelObjRef GetCurrentCharacter() override;
    void DrawActionText(const TGInterface& panel) override;

private:
    // The current character's interfaces in its order; none while a menu is shown or the game
    // hides its interfaces (cutscenes).
    std::vector<TGInterface*> Shown() const;

    TGameControl& control;
    TPlayerScenes& scenes;
    TPlayerInteraction& interaction;
    TFontManager& fonts;
    std::vector<std::unique_ptr<THInterface>> interfaces;
    TQelObjRef itemsOf; // the character whose items the interfaces show
};
