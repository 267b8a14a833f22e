// The running game's parts, in the order they need each other.
#include "player/game/TPlayerRuntime.h"

#include <SDL2/SDL.h>

#include "audio/movie/MovieSettings.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "devtools/TDebugConsole.h"
#include "devtools/TDebugInspector.h"
#include "platform/MessageLog.h"
#include "player/game/TAudioEventBridge.h"
#include "player/game/TPlayerActionScene.h"
#include "player/game/TPlayerCharacterServices.h"
#include "player/game/TPlayerCursor.h"
#include "player/game/TPlayerDialogBox.h"
#include "player/game/TPlayerFrame.h"
#include "player/game/TPlayerGameOperations.h"
#include "player/game/TPlayerInteraction.h"
#include "player/game/TPlayerInterfaces.h"
#include "player/game/TPlayerMovieServices.h"
#include "player/game/TPlayerSavegameServices.h"
#include "player/game/TPlayerSceneServices.h"
#include "player/game/TPlayerScenes.h"
#include "player/game/TPlayerSystems.h"
#include "player/game/TPlayerVideo.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/TLuaSavegameScriptState.h"
#include "runtime/actionparts/ActionParts.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TGameTextServices.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/sound/TActionSoundSystem.h"
#include "runtime/sound/TSceneSoundSystem.h"
#include "text/TextDrawFlags.h"

namespace {

// Builds the running game in one constructor and takes it down in one destructor. Parts receive
// references to parts made before them, and several are also installed in global slots for scripts
// and actions, so the statement order is a dependency order. The destructor withdraws the script
// and action hooks before the parts behind them go. After construction BuildBehaviours attaches
// the behaviours, and either StartGame or StartFromSavegame sets the opening state.
constexpr int32_t kStartScenePasses = 200, kStartSceneStepMs = 5000;
// If all 200 passes are used, the actions are stepped through 1,000 seconds of game time while the
// pauses add up to about 2 real seconds.
constexpr uint32_t kStartScenePauseMs = 10;

} // namespace

// The count wraps to 0 after 2^32 milliseconds, about 49.7 days, so intervals have to be taken as
// unsigned differences.
uint32_t TSdlFrameClock::GetTicks() {
    return SDL_GetTicks();
}

TPlayerRuntime::TPlayerRuntime(TQuelvarine& game, GraphicsInterface* renderer, TGameClientSDK& clients,
                               bool noSounds, const wxString& password, const wxString& savegameFolder)
    : game(game), sound(std::make_unique<soundengine::TSoundFFMPEG>()), scriptSystemHost(renderer),
      scriptGameClients(clients) {
    sound->SetSoundDisabled(noSounds);
    sound->LoadMixers(&game);
    actionSound = std::make_unique<TActionSoundSystem>(*sound);
    TActionSound::Install(actionSound.get());
    sceneSound = std::make_unique<TSceneSoundSystem>(*sound);
    TSceneSound::Install(sceneSound.get());
    // Texts show in the game's standard language unless the player chose one before.
    if (GetCurrentLanguage() == -1) SetCurrentLanguage(game.GetGameObject().GetLink(XmlId::GameStandardLanguage));
    // The character list is still empty here. It is filled further down, once the interfaces and
    // the character services exist.
    systems = std::make_unique<TPlayerSystems>(game, characters, sound.get(), clients);
    control = std::make_unique<TGameControl>(game, clock, &scripts, systems.get());
    control->SetGamePassword(password);
    control->GetTextServices().SetSoundSystem(sound.get());
    control->LoadFonts();
    TextDrawFlags& textFlags = GetTextDrawFlags();
    // These flags are global and not part of this object, so the destructor has to put them back.
    textFlags.runningGame = true;
    textFlags.multiresolution = game.GetGameObject().GetBool(XmlId::GameActivateMultiresolution);
    dialogBox = std::make_unique<TPlayerDialogBox>(*control);
    audioEvents = std::make_unique<TAudioEventBridge>(*control);
    interaction = std::make_unique<TPlayerInteraction>(*control);
    scenes = std::make_unique<TPlayerScenes>(*control);
    sceneServices = std::make_unique<TPlayerSceneServices>(*control, characters, *scenes, *interaction);
    // Interfaces first: characters find theirs when they are made.
    interfaces = std::make_unique<TPlayerInterfaces>(*control, *scenes, *interaction, control->GetFontManager());
    characterServices = std::make_unique<TPlayerCharacterServices>(*control, sound.get(), interaction.get());
    characters.Create(game.GetGameObject());
    // Without a folder the store and its helpers stay null, which StartFromSavegame tests before
    // using them.
    if (!savegameFolder.empty()) {
        savegameServices =
            std::make_unique<TPlayerSavegameServices>(game, *scenes, characters, *interfaces, renderer);
        scriptState = std::make_unique<TLuaSavegameScriptState>(game);
        savegames = std::make_unique<TSavegameStore>(*control, savegameFolder, password, savegameServices.get(),
                                                     scriptState.get());
        // The control and the scene services get plain pointers, which the destructor clears
        // before the owners go.
        control->SetSavegameStore(savegames.get());
        sceneServices->SetSavegameServices(savegameServices.get());
    }
    video = std::make_unique<TPlayerVideo>(game, renderer, sound.get(), &control->GetFontManager());
    movies = std::make_unique<TPlayerMovieServices>(*control, renderer, sound.get());
    TMovieServices::Install(movies.get());
    operations = std::make_unique<TPlayerGameOperations>(*control, *scenes, *video);
    TGameOperations::Install(operations.get());
    actionScene = std::make_unique<TPlayerActionScene>(*scenes);
    cursor = std::make_unique<TPlayerCursor>(*control, *interaction);
    // The control needs the systems when it is made, yet the systems use parts that are built from
    // the control. Handing those pointers over afterwards closes the circle.
    systems->Connect(scenes.get(), interaction.get(), interfaces.get(), cursor.get(), &control->GetGameBehaviours());
    console = std::make_unique<TDebugConsole>(*control, renderer, sound.get());
    console->UpdateMargins();
    systems->SetConsole(console.get());
    frame = std::make_unique<TPlayerFrame>(*control, *scenes, *interfaces, *cursor, *video, *console, renderer);
    inspector = std::make_unique<TDebugInspector>(*control, renderer, sound.get());
    frame->SetInspector(inspector.get());
    loop = std::make_unique<TPlayerLoop>(*control, clock, *frame, sound.get());
    // The control is published to scripts and action parts only now, when the parts built around
    // it are in place.
    SetPlayerGameControl(control.get());
    SetPlayerSound(sound.get());
    InstallActionParts(control.get());
    TActionScriptHost::Install(&scriptHost);
}

TPlayerRuntime::~TPlayerRuntime() {
    // Every behaviour is destroyed while the frame's component scripts exist: those of the game,
    // the characters and the interfaces, then, with the scene, its objects'. The scene's objects
    // and the characters go while the services they call still exist.
    systems->ReleaseBehaviours();
    scenes->Close();
    SetPlayerSound(nullptr);
    SetPlayerGameControl(nullptr);
    // Users go before what they use: the loop holds the frame, and the frame holds the console and
    // the inspector.
    loop.reset();
    frame.reset();
    inspector.reset();
    systems->SetConsole(nullptr);
    console.reset();
    // The systems stay alive until the control is gone, longer than the parts they point at, so
    // those pointers are dropped here.
    systems->Connect(nullptr, nullptr, nullptr, nullptr, nullptr);
    dialogBox.reset();
    // The scene's end actions, started as it is left, take their first step with the parts.
    TActionScriptHost::Install(nullptr);
    TGameOperations::Install(nullptr);
    InstallActionParts(nullptr);
    // Actions still running are destroyed while the characters and the control exist.
    DestroyAllActions();
    cursor.reset();
    // Characters look up their interfaces when they are made, so they are cleared before the
    // interfaces are destroyed below.
    characters.Clear();
    characterServices.reset();
    control->SetSavegameStore(nullptr);
    sceneServices->SetSavegameServices(nullptr);
    actionScene.reset();
    operations.reset();
    video.reset();
    TMovieServices::Install(nullptr);
    movies.reset();
    savegames.reset();
    interfaces.reset();
    sceneServices.reset();
    scenes.reset();
    interaction.reset();
    audioEvents.reset();
    // The control was given a plain pointer to the systems, so it goes before them.
    control.reset();
    systems.reset();
    // Movies opened later must not reach the sound system that goes now.
    GlobalMovieSettings().soundSystem.store(nullptr);
    sound.reset();
    // Puts the global text flags back to their defaults, so that nothing drawn later counts as
    // part of a running game.
    GetTextDrawFlags() = TextDrawFlags();
}

void TPlayerRuntime::BuildBehaviours() {
    systems->BuildBehaviours();
}

void TPlayerRuntime::StartGame(const wxString& startScene) {
    control->EnterFirstScene();
    const TQelObjRef start = game.GetGameObject().GetLink(XmlId::GameStartAction);
    if (!start.IsEmpty()) StartAction(start);
    // A step of zero milliseconds lets the start action begin without game time passing.
    UpdateActions(0, false);
    if (!startScene.empty()) JumpToScene(startScene);
}

bool TPlayerRuntime::StartFromSavegame(int32_t slot) {
    // Covers both a game without a savegame folder and an empty slot. Nothing has been touched
    // yet, so the caller can still start the game normally.
    if (!savegames || !savegames->SavegameExists(slot)) {
        QEL_LOG(LOG_ERROR, u"qelplayer: there is no savegame in slot %d", slot);
        return false;
    }
    return savegames->LoadSavegame(slot);
}

void TPlayerRuntime::JumpToScene(const wxString& name) {
    TQelObjRef scene;
    // An unknown name leaves the game in the first scene, and its start action is not run ahead.
    if (!game.GetGameObject().FindLinkedObjectByName(name, XmlId::GameSceneLinks, scene)) {
        QEL_LOG(LOG_WARNING, u"qelplayer: there is no scene '%s' to start in", name);
        return;
    }
    // The start action runs to its end first, so that the scene finds the state it expects;
    // its videos are skipped, as no frame is painted to play them.
    for (int32_t pass = 0; pass < kStartScenePasses && !GetRunningActions().empty(); ++pass) {
        // Finished actions are removed in each pass because the loop ends when the list is empty.
        // The video is skipped after the step that may have started it, so an action waiting for
        // it can go on in the next pass.
        UpdateActions(kStartSceneStepMs, false);
        RemoveFinishedActions();
        SDL_Delay(kStartScenePauseMs);
        video->Skip();
    }
    // Also reached when the passes run out, so a start action that does not end cannot block the
    // jump; it is then still running as the scene changes.
    control->GetSceneControl().ChangeScene(scene);
}
