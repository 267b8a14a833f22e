// TPlayerRuntime: a loaded game running in the player: the frame clock, the sound system, the
// game control with its Lua scripts, production systems and the game's fonts, the Lua plug-ins'
// action parts, the interaction, the shown scene, the interfaces, the characters with their
// services, the savegames, the dialog choice box, the cursor, the developer console and the
// inspector, the frame services and the run loop. Built after the game's second pass and the
// player's script commands; torn down before them, scene first.
#pragma once

#include <memory>

#include "platform/wxString.h"
#include "player/game/TPlayerCharacters.h"
#include "player/game/TPlayerGameClients.h"
#include "player/game/TPlayerScriptSystemHost.h"
#include "player/script/TLuaActionScriptHost.h"
#include "runtime/control/TGameSystems.h"
#include "runtime/control/TLuaGameScripts.h"

class GraphicsInterface;
class TActionSoundSystem;
class TAudioEventBridge;
class TDebugConsole;
class TDebugInspector;
class TGameClientSDK;
class TGameControl;
class TLuaSavegameScriptState;
class TPlayerCharacterServices;
class TPlayerCursor;
class TPlayerDialogBox;
class TPlayerFrame;
class TPlayerGameOperations;
class TPlayerInteraction;
class TPlayerInterfaces;
class TPlayerMovieServices;
class TPlayerLoop;
class TPlayerSavegameServices;
class TPlayerSceneServices;
class TPlayerActionScene;
class TPlayerScenes;
class TPlayerSystems;
class TPlayerVideo;
class TQuelvarine;
class TSavegameStore;
class TSceneSoundSystem;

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
    // Renderer null: frames are not drawn. The game file's password also locks its savegames.
    // Savegame folder empty: the game has no savegames.
    TPlayerRuntime(TQuelvarine& game, GraphicsInterface* renderer, TGameClientSDK& clients, bool noSounds,
                   const wxString& password = wxString(), const wxString& savegameFolder = wxString());
    ~TPlayerRuntime();
    TPlayerRuntime(const TPlayerRuntime&) = delete;
    TPlayerRuntime& operator=(const TPlayerRuntime&) = delete;

    // The behaviours of the game, its characters and its interfaces; once the game's scripts are
    // compiled.
    void BuildBehaviours();
    // The first character and scene, then the game's start action, stepped once. With a start
    // scene (the editor's "start here"), the start action runs on to its end before that scene
    // is shown.
    void StartGame(const wxString& startScene = wxString());
    // In place of StartGame: the game as the savegame of the slot left it. False, with the
    // game unchanged, when the savegame is missing or does not load.
    bool StartFromSavegame(int32_t slot);

    TGameControl& Control() { return *control; }
    TPlayerLoop& Loop() { return *loop; }
    TPlayerDialogBox& DialogBox() { return *dialogBox; }
    soundengine::TSoundFFMPEG& Sound() { return *sound; }
    // Null without a savegame folder.
    TSavegameStore* Savegames() { return savegames.get(); }
    TPlayerInteraction& Interaction() { return *interaction; }
    TPlayerScenes& Scenes() { return *scenes; }
    TPlayerVideo& Video() { return *video; }
    TDebugConsole& Console() { return *console; }
    TDebugInspector& Inspector() { return *inspector; }

private:
    void JumpToScene(const wxString& name);

    TQuelvarine& game;
    TSdlFrameClock clock;
    std::unique_ptr<soundengine::TSoundFFMPEG> sound;
    std::unique_ptr<TActionSoundSystem> actionSound;
    std::unique_ptr<TSceneSoundSystem> sceneSound;
    TLuaGameScripts scripts;
    TLuaActionScriptHost scriptHost;
    TPlayerCharacters characters;
    std::unique_ptr<TPlayerSystems> systems;
    std::unique_ptr<TGameControl> control;
    std::unique_ptr<TAudioEventBridge> audioEvents;
    std::unique_ptr<TPlayerInteraction> interaction;
    std::unique_ptr<TPlayerScenes> scenes;
    std::unique_ptr<TPlayerSceneServices> sceneServices;
    std::unique_ptr<TPlayerInterfaces> interfaces;
    std::unique_ptr<TPlayerCharacterServices> characterServices;
    std::unique_ptr<TPlayerSavegameServices> savegameServices;
    std::unique_ptr<TLuaSavegameScriptState> scriptState;
    std::unique_ptr<TSavegameStore> savegames;
    std::unique_ptr<TPlayerVideo> video;
    std::unique_ptr<TPlayerMovieServices> movies;
    std::unique_ptr<TPlayerGameOperations> operations;
    std::unique_ptr<TPlayerActionScene> actionScene;
    std::unique_ptr<TPlayerCursor> cursor;
    std::unique_ptr<TDebugConsole> console;
    std::unique_ptr<TDebugInspector> inspector;
    std::unique_ptr<TPlayerDialogBox> dialogBox;
    std::unique_ptr<TPlayerFrame> frame;
    std::unique_ptr<TPlayerLoop> loop;
    TPlayerScriptSystemHost scriptSystemHost;
    TPlayerGameClients scriptGameClients;
};
