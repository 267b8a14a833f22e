// The running game's parts, in the order they need each other.
#include "player/TPlayerRuntime.h"

#include <SDL2/SDL.h>

#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "player/TPlayerCharacterServices.h"
#include "player/TPlayerDialogBox.h"
#include "player/TPlayerFrame.h"
#include "player/TPlayerLoop.h"
#include "player/TPlayerScene.h"
#include "player/TPlayerSystems.h"
#include "runtime/actionparts/ActionParts.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TGameTextServices.h"
#include "script/player/PlayerGameControl.h"
#include "text/TextDrawFlags.h"

namespace {

// Builds the running game's parts, starts the game in its first scene and takes everything down
// again. Later parts hold pointers or references to earlier ones, so the order in the constructor
// matters. The destructor first withdraws the pointers it installed globally, then empties the
// scene, then frees the remaining parts. StartGame sets up the character, scene and start action,
// and hands over to JumpToScene when another scene is asked for.
constexpr int32_t kStartScenePasses = 200, kStartSceneStepMs = 5000;
// Each pass advances the actions by 5000 ms but waits only 10 ms, so 200 passes cover 1000 seconds
// of action time for about 2 seconds of waiting.
constexpr uint32_t kStartScenePauseMs = 10;

} // namespace

// The count wraps to 0 after 2^32 ms, about 49.7 days; an unsigned difference of two readings
// stays right across one wrap.
uint32_t TSdlFrameClock::GetTicks() {
    return SDL_GetTicks();
}

TPlayerRuntime::TPlayerRuntime(TQuelvarine& game, GraphicsInterface* renderer, TGameClientSDK& clients,
                               bool noSounds)
    : game(game), sound(std::make_unique<soundengine::TSoundFFMPEG>()) {
    sound->SetSoundDisabled(noSounds);
    sound->LoadMixers(&game);
    scene = std::make_unique<TPlayerScene>(game.GetGameObject());
    systems = std::make_unique<TPlayerSystems>(*scene, sound.get(), clients);
    // The scripts and systems go in as raw pointers, so both must outlive the control.
    control = std::make_unique<TGameControl>(game, clock, &scripts, systems.get());
    control->GetTextServices().SetSoundSystem(sound.get());
    control->LoadFonts();
    // A reference to flags that outlive this object, which is why the destructor puts the defaults
    // back.
    TextDrawFlags& textFlags = GetTextDrawFlags();
    textFlags.runningGame = true;
    textFlags.multiresolution = game.GetGameObject().GetBool(XmlId::GameActivateMultiresolution);
    dialogBox = std::make_unique<TPlayerDialogBox>(*control);
    characterServices = std::make_unique<TPlayerCharacterServices>(*control, sound.get());
    frame = std::make_unique<TPlayerFrame>(*control, *scene, renderer);
    loop = std::make_unique<TPlayerLoop>(*control, clock, *frame, sound.get());
    SetPlayerGameControl(control.get());
    SetPlayerSound(sound.get());
    InstallActionParts(control.get());
}

TPlayerRuntime::~TPlayerRuntime() {
    InstallActionParts(nullptr);
    SetPlayerSound(nullptr);
    SetPlayerGameControl(nullptr);
    loop.reset();
    frame.reset();
    dialogBox.reset();
    // The scene's objects and characters go while the services they call still exist.
    scene->Close();
    DestroyAllActions();
    characterServices.reset();
    control.reset();
    systems.reset();
    scene.reset();
    sound.reset();
    GetTextDrawFlags() = TextDrawFlags();
}

void TPlayerRuntime::StartGame(const wxString& startScene) {
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef character = gameObject.GetLink(XmlId::GameFirstCharacter);
    const TQelObjRef firstScene = gameObject.GetLink(XmlId::GameFirstScene);
    if (!character.IsEmpty())
        control->SetCurrentCharacter(character, firstScene);
    else
        control->GetSceneControl().ChangeScene(firstScene);
    const TQelObjRef start = gameObject.GetLink(XmlId::GameStartAction);
    if (!start.IsEmpty()) StartAction(start);
    // With 0 ms elapsed, the start action gets its first step before any frame time is counted.
    UpdateActions(0, false);
    if (!startScene.empty()) JumpToScene(startScene);
}

void TPlayerRuntime::JumpToScene(const wxString& name) {
    TQelObjRef scene;
    if (!game.GetGameObject().FindLinkedObjectByName(name, XmlId::GameSceneLinks, scene)) {
        QEL_LOG(LOG_WARNING, u"qelplayer: there is no scene '%s' to start in", name);
        return;
    }
    // The start action runs to its end first, so that the scene finds the state it expects.
    for (int32_t pass = 0; pass < kStartScenePasses && !GetRunningActions().empty(); ++pass) {
        UpdateActions(kStartSceneStepMs, false);
        RemoveFinishedActions();
        SDL_Delay(kStartScenePauseMs);
    }
    // The change also happens when actions are still running after the last pass. The argument is
    // the local link found above, which hides the member of the same name.
    control->GetSceneControl().ChangeScene(scene);
}
