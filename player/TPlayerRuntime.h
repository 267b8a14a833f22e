// TPlayerRuntime: a loaded game running in the player: the frame clock, the sound system, the
// shown scene, the game control with its Lua scripts, production systems and the game's fonts,
// the characters' services, the dialog choice box, the frame services and the run loop. Built
// after the game's second pass and the player's script commands; torn down before them, scene
// first.
#pragma once

#include <memory>

#include "runtime/control/TGameSystems.h"
#include "platform/wxString.h"
#include "runtime/control/TLuaGameScripts.h"

class GraphicsInterface;
class TGameClientSDK;
class TGameControl;
class TPlayerCharacterServices;
class TPlayerDialogBox;
class TPlayerFrame;
class TPlayerLoop;
class TPlayerScene;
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
    TPlayerDialogBox& DialogBox() { return *dialogBox; }
    soundengine::TSoundFFMPEG& Sound() { return *sound; }

private:
    void JumpToScene(const wxString& name);

    TQuelvarine& game;
    TSdlFrameClock clock;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
    TLuaGameScripts scripts;
    std::unique_ptr<TPlayerScene> scene;
    std::unique_ptr<TPlayerSystems> systems;
    std::unique_ptr<TGameControl> control;
    std::unique_ptr<TPlayerCharacterServices> characterServices;
    std::unique_ptr<TPlayerDialogBox> dialogBox;
    std::unique_ptr<TPlayerFrame> frame;
    std::unique_ptr<TPlayerLoop> loop;
};
