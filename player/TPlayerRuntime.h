// TPlayerRuntime: a loaded game running in the player: the frame clock, the sound system, the
// game control with its Lua scripts and production systems, the game's fonts, the interaction,
// the shown scene, the interfaces, the characters with their services, the cursor, the frame
// services and the run loop. Built after the game's second pass and the player's script
// commands; torn down before them, scene first.
#pragma once

#include <memory>

#include "platform/wxString.h"
#include "player/TPlayerCharacters.h"
#include "runtime/control/TGameSystems.h"
#include "runtime/control/TLuaGameScripts.h"
#include "text/TFontManager.h"

class GraphicsInterface;
class TGameClientSDK;
class TGameControl;
class TPlayerCharacterServices;
class TPlayerCursor;
class TPlayerFrame;
class TPlayerInteraction;
class TPlayerInterfaces;
class TPlayerLoop;
class TPlayerSceneServices;
class TPlayerScenes;
class TPlayerSystems;
class TQuelvarine;
namespace soundengine {
class TSoundFFMPEG;
}

// SDL's milliseconds since start.
class TSdlFrameClock final : public TFrameClock {
public:
    uint32_t GetTicks() override;
};

class TPlayerRuntime {
public:
    // Renderer null: frames are not drawn.
    TPlayerRuntime(TQuelvarine& game, GraphicsInterface* renderer, TGameClientSDK& clients, bool noSounds);
    ~TPlayerRuntime();
    TPlayerRuntime(const TPlayerRuntime&) = delete;
    TPlayerRuntime& operator=(const TPlayerRuntime&) = delete;

    // The first character and scene, then the game's start action, stepped once. With a start
    // scene (the editor's "start here"), the start action runs on to its end before that scene
    // is shown.
    void StartGame(const wxString& startScene = wxString());

    TGameControl& Control() { return *control; }
    TPlayerLoop& Loop() { return *loop; }
    soundengine::TSoundFFMPEG& Sound() { return *sound; }
    TPlayerInteraction& Interaction() { return *interaction; }

private:
    void JumpToScene(const wxString& name);

    TQuelvarine& game;
    TSdlFrameClock clock;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
    TLuaGameScripts scripts;
    TPlayerCharacters characters;
    std::unique_ptr<TPlayerSystems> systems;
    std::unique_ptr<TGameControl> control;
    TFontManager fonts;
    std::unique_ptr<TPlayerInteraction> interaction;
    std::unique_ptr<TPlayerScenes> scenes;
    std::unique_ptr<TPlayerSceneServices> sceneServices;
    std::unique_ptr<TPlayerInterfaces> interfaces;
    std::unique_ptr<TPlayerCharacterServices> characterServices;
    std::unique_ptr<TPlayerCursor> cursor;
    std::unique_ptr<TPlayerFrame> frame;
    std::unique_ptr<TPlayerLoop> loop;
};
