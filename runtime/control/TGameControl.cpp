// TGameControl: construction, the main loop, handler calls, key routing and dialogs.
#include "runtime/control/TGameControl.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "runtime/objects/BehaviourInputRecords.h"
#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQuelvarine.h"
#include "files/TComposedFile.h"
#include "graphics/models/TModelRegistry.h"
#include "runtime/actions/FlowValueCommands.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/GameMouseActions.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/control/TGameTextServices.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/entities/TFrameConditionListeners.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

// Field number told to frame-condition listeners: "conditions of the frame".
constexpr int32_t kFrameConditionField = XmlId::ConditionValue;
// A frame longer than this (a stall, a debugger break) counts as a normal frame.
constexpr int32_t kLongestFrame = 300;
// Takes the place of a frame time that is too long or negative: 299 ms is used as it is, 300 ms
// becomes 50.
constexpr int32_t kStandInFrame = 50;
// Counted from the start of the frame, not from the start of the uploads, so a frame that was slow
// already uploads nothing.
constexpr uint32_t kPreloadBudgetMs = 12;

} // namespace

// The list of those who want to hear once per frame that conditions may have changed. MainLoop
// calls TellAll, unless the engine update is held.
class TGameControl::FrameConditionListeners final : public TFrameConditionListeners {
public:
    // Adding a listener twice keeps one entry, so it is told once per frame and one removal is
    // enough.
    void AddFrameConditionListener(TEventHandlerInterface* listener) override {
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
    }
    void RemoveFrameConditionListener(TEventHandlerInterface* listener) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }
    // A listener may remove itself or others while told.
    void TellAll() {
        // Walks a copy, because the calls may change the list. The lookup before each call passes
        // over a listener that was removed meanwhile and may be gone; one added meanwhile is told
        // from the next frame on.
        const std::vector<TEventHandlerInterface*> walking = listeners;
        for (TEventHandlerInterface* listener : walking)
            if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
                listener->OnFieldChanged(kFrameConditionField, nullptr);
    }

private:
    // Not owned: a listener has to remove itself before it is destroyed, or TellAll would call a
    // dead object.
    std::vector<TEventHandlerInterface*> listeners;
};

// Installs this control and its parts as the services that the runtime looks up globally. The
// destructor takes them back.
TGameControl::TGameControl(TQuelvarine& game, TFrameClock& clock, TGameScripts* scripts,
                           TGameSystems* systems)
    : game(game), clock(clock), scripts(scripts), systems(systems),
      conditionListeners(std::make_unique<FrameConditionListeners>()), sceneControl(game.GetGameObject()),
      tweens(scripts), hoveredEntity(kNoEntity), savedEntity(kNoEntity) {
    TFrameConditionListeners::Install(conditionListeners.get());
    SetAnimationMedia(&animationMedia);
    TObjectHost::Install(this);
    TAnimationServices::Install(this);
    // A static initialiser runs once per process, so a second control does not register the hooks
    // and commands again. The comma expression makes the two calls and yields true.
    static const bool hooksRegistered =
        (RegisterComponentHooks(GetEntityRegistry()), RegisterFlowValueCommands(), true);
    (void)hooksRegistered;
    // Any thread may find a container missing; the scripts hear of it in the next frame.
    SetContainerMissingHook([this](TComposedFile& container, const wxString& reason) {
        // Only queues the event, as the hook may run on another thread; DispatchEngineEvents calls
        // the scripts later on the main loop. The data reads "file name;reason".
        PushEngineEvent(u"ComposedFileMissing", container.GetFileName() + u";" + reason);
    });
    textServices = std::make_unique<TGameTextServices>(*this);
    TTextServices::Install(textServices.get());
    // The first frame is measured from here and not from tick 0.
    lastTick = clock.GetTicks();
}

TGameControl::~TGameControl() {
    // The hook's lambda holds this, so it goes before anything that it could reach is taken down.
    SetContainerMissingHook(nullptr);
    // No script runs for texts ended by the game's end.
    if (TTextServices::Get() == textServices.get()) TTextServices::Install(nullptr);
    RemoveTextsIf([](const TGText&) { return true; });
    // The running animations are the game's: their frames are pictures of this media.
    DeleteAllAnimations();
    TModelRegistry::DestroyAll();
    // Here and below, a service is taken back only while it is still this control's own; one that
    // another control has installed since stays.
    if (GetAnimationMedia() == &animationMedia) SetAnimationMedia(nullptr);
    if (TObjectHost::Get() == this) TObjectHost::Install(nullptr);
    if (TAnimationServices::Get() == this) TAnimationServices::Install(nullptr);
    if (TFrameConditionListeners::Get() == conditionListeners.get())
        TFrameConditionListeners::Install(nullptr);
}

// An empty reference stands for the current character.
TQelObjRef TGameControl::GetCharacter(const TQelObjRef& character) const {
    return character.IsEmpty() ? currentCharacter : character;
}

// Does nothing for the character that is already current, and then ignores the scene too; a caller
// that wants the scene changed in that case has to do it itself, as
// TGameActionServices::ChangeCharacter does.
void TGameControl::SetCurrentCharacter(const TQelObjRef& character, const TQelObjRef& scene) {
    if (character.IsEmpty() || character == currentCharacter) return;
    currentCharacter = character;
    game.GetGameObject().StoreLink(XmlId::GameCurrentCharacter, character, false, true);
    // The scene given wins; with an empty one the game goes to the scene the character stands in.
    sceneControl.ChangeScene(scene.IsEmpty() ? character.GetLink(XmlId::CharacterScene) : scene);
}

wxPoint TGameControl::GetScreenSize() const {
    return game.GetGameObject().GetPoint(XmlId::GameWindowResolution);
}

// Walks all entities that carry a data object and compares object pointers, so the cost grows with
// their number. Gives -1 for an empty reference and for an object without an entity.
int32_t TGameControl::FindEntityOfObject(const TQelObjRef& object) const {
    if (object.IsEmpty()) return -1;
    for (uint32_t entity : GetEntityRegistry().Storage<TQuelvarineObject*>().Packed())
        if (GetEntityDataObject(entity) == object.Get()) return static_cast<int32_t>(entity);
    return -1;
}

// One frame. The order is: pending loads, time, events and pointer, the engine's own updates,
// sound, tweens and delayed script calls, the scripts' main loops, entity systems, and last the
// picture uploads. Scripts called on the way may end or replace the game, so the steps that can
// lead there are followed by a look at the generation.
void TGameControl::MainLoop() {
    // Loads run before the generation is noted below, so the change they cause does not cut this
    // frame short, and no handler of the old game is still being called.
    RunPendingLoads();
    if (systems) systems->PollDownloads();

    const uint32_t frameStart = clock.GetTicks();
    // The unsigned difference stays right when the tick counter wraps: from 4294967290 to 10 it
    // gives 16.
    frameTime = static_cast<int32_t>(frameStart - lastTick);
    if (frameTime >= kLongestFrame || frameTime < 0) frameTime = kStandInFrame;
    // Set before the test for paused, so the time spent in a pause does not arrive as one long
    // frame afterwards. Paused frames do not count as play time either.
    lastTick = frameStart;

    if (paused) {
        if (systems) systems->UpdateSound();
        return;
    }
    playTime += static_cast<uint32_t>(frameTime);
    // ClearRuntime raises generation. A different value after a call means that the game this
    // frame began with is gone, and the rest of the frame must not run on its objects.
    const uint64_t start = generation;

    DispatchEngineEvents();
    if (generation != start) return;
    UpdatePointer();
    if (generation != start) return;

    if (!pauseEngineUpdate) {
        // Listeners hear of the conditions before animations, characters and actions move on in
        // this frame.
        conditionListeners->TellAll();
        UpdateAnimations(frameTime);
        if (generation != start) return;
        if (systems) systems->UpdateCharacters(frameTime);
        UpdateTexts(frameTime);
        if (generation != start) return;
        if (dialogDisplay && !dialog.IsEmpty()) dialogDisplay->Update(frameTime);
        UpdateActions(frameTime, false);
        if (generation != start) return;
        // Finished actions are taken out in a step of their own, once UpdateActions is through and
        // the generation is known to be the same.
        RemoveFinishedActions();
        if (systems) {
            systems->UpdateScene(frameTime);
            systems->UpdateCursor(frameTime);
        }
    }
    // Sound runs in every frame that is not paused, even with the engine update held.
    if (systems) systems->UpdateSound();
    if (!pauseEngineUpdate) {
        tweens.Update(frameTime, generation);
        if (generation != start) return;
        if (scriptDelayStep) scriptDelayStep(frameTime);
        if (generation != start) return;
    }
    // Has its own switch: script main loops still run while the engine update is held, and the
    // other way round.
    if (!pauseMainLoops) {
        CallMainLoopHandlers();
        if (generation != start) return;
        if (scriptMainLoop) scriptMainLoop();
        if (generation != start) return;
    }
    if (!pauseEngineUpdate) UpdateEntitySystems(frameTime, quakeOffset);
    if (!systems) return;
    systems->RunClientCallbacks();
    systems->UpdateSpriteCache();
    // Uploads one picture after another until 12 ms have gone by since the frame began or nothing
    // more is uploaded. If the frame took 9 ms so far, uploads may begin; after 13 ms the loop is
    // not entered.
    for (uint32_t now = clock.GetTicks(); now <= frameStart + kPreloadBudgetMs; now = clock.GetTicks())
        if (!systems->UploadPreloadedPicture(int32_t(now - frameStart))) break;
}

void TGameControl::RunPendingLoads() {
    if (pendingGame) {
        // Copied and reset before the load, so that a request made while loading is kept for the
        // next frame and not wiped out.
        const PendingGame next = *pendingGame;
        pendingGame.reset();
        LoadGameFile(next.path, next.start, next.otherGame);
    }
    std::vector<PendingLoad> loads;
    // The list is swapped out first: a load can lead to ClearRuntime, which clears pendingLoads
    // and would break a walk over it. Loads asked for meanwhile wait for the next frame.
    loads.swap(pendingLoads);
    for (const PendingLoad& load : loads) {
        // The savegame store comes first when there is one. Without it a savegame goes to the
        // systems, and a bookmark load is passed over.
        if (savegames && load.bookmark)
            savegames->LoadBookmark(load.slot);
        else if (savegames)
            savegames->LoadSavegame(load.slot);
        else if (systems && !load.bookmark)
            systems->LoadSavegame(load.slot);
    }
}

// Without a store the answer is false, here and in the four methods below.
bool TGameControl::SaveGame(int32_t slot) {
    return savegames && savegames->SaveGame(slot);
}

bool TGameControl::SaveBookmark(int32_t slot) {
    return savegames && savegames->SaveBookmark(slot);
}

bool TGameControl::DeleteSavegame(int32_t slot) {
    return savegames && savegames->DeleteSavegame(slot);
}

bool TGameControl::SavegameExists(int32_t slot) const {
    return savegames && savegames->SavegameExists(slot);
}

bool TGameControl::BookmarkExists(int32_t slot) const {
    return savegames && savegames->BookmarkExists(slot);
}

// TakeAll hands over the whole queue first, so an event that a handler pushes is delivered in the
// next frame. When a handler replaces the game, the rest of the events taken are dropped with it.
void TGameControl::DispatchEngineEvents() {
    for (const TEngineEvent& event : engineEvents.TakeAll()) {
        const uint64_t start = generation;
        SendEngineEvent(event.name, event.data);
        if (generation != start) return;
    }
}

void TGameControl::SendEngineEvent(const wxString& name, const wxString& data) {
    if (!scripts) return;
    const uint64_t start = generation;
    // The walk goes on while the function returns true. After a handler that cleared the game the
    // generation differs and the walk ends, as it does in the other handler walks here.
    engineEventHandlers.Walk([&](const TScriptHandler& handler) {
        scripts->CallEngineEventHandler(handler.name, name, data);
        return generation == start;
    });
}

void TGameControl::AudioEventListener(int32_t kind, int32_t value) {
    // Kind 3 with value 7 is sent as "(3,7)". The scripts hear it when the main loop next
    // dispatches.
    PushEngineEvent(u"AudioEvent", wxString::Format(u"(%d,%d)", kind, value));
}

void TGameControl::NotifyActionArea(bool enter, const TQelObjRef& area, const TQelObjRef& character) {
    if (!scripts) return;
    const uint64_t start = generation;
    const wxString what = enter ? u"ENTER" : u"LEAVE";
    actionAreaHandlers.Walk([&](const TScriptHandler& handler) {
        scripts->CallActionAreaHandler(handler.name, what, area, character);
        return generation == start;
    });
}

void TGameControl::MouseEvent(int32_t code) {
    if (!scripts) return;
    const uint64_t start = generation;
    mouseHandlers.Walk([&](const TScriptHandler& handler) {
        // A handler hears only the codes it was registered with; returning true here passes on to
        // the next handler.
        if (std::find(handler.codes.begin(), handler.codes.end(), code) == handler.codes.end()) return true;
        scripts->CallMouseHandler(handler.name, code, cursorPosition);
        return generation == start;
    });
}

// A press and a release both restart the hold time and allow the holding event again.
void TGameControl::SetLeftButtonDown(bool down) {
    leftDown = down;
    leftDownSince = clock.GetTicks();
    holdingSent = false;
}

void TGameControl::CallHandler(const wxString& function, const char* hookName, const TQelObjRef& state) {
    if (scripts) scripts->CallObjectHandler(function, hookName, state);
}

void TGameControl::PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) {
    if (systems) systems->PlayFrameSound(path, volume, balance);
}

// Compares the entity under the pointer with the last one and sends events only on a change. Going
// from entity 5 to entity 8 gives MouseOut and the leave action for 5, then MouseOver and the
// enter action for 8; going to empty ground gives the first pair alone.
void TGameControl::RefreshHover() {
    if (!systems) return;
    const uint32_t entity = systems->GetEntityAt(cursorPosition);
    if (entity == hoveredEntity) return;
    const uint32_t left = hoveredEntity;
    // Stored before anyone is told, so that a handler that leads back here finds the new entity
    // and does not send the same change twice.
    hoveredEntity = entity;
    if (left != kNoEntity) {
        systems->NotifyBehavioursOfMouse(left, BehaviourEventType::MouseOut, cursorPosition, 0);
        systems->Interact(left, kInteractMouseLeaves);
    }
    if (entity != kNoEntity) {
        systems->NotifyBehavioursOfMouse(entity, BehaviourEventType::MouseOver, cursorPosition, 0);
        systems->Interact(entity, kInteractMouseEnters);
    }
}

void TGameControl::ResetCurrentObject(uint32_t) {
    // With no hovered entity noted, the next RefreshHover counts whatever is under the pointer as
    // newly entered.
    hoveredEntity = savedEntity = kNoEntity;
    ClearCurrentObjectFields(game.GetGameObject());
}

void TGameControl::ResetInteraction() {
    hoveredEntity = savedEntity = kNoEntity;
    const TQelObjRef gameObject = game.GetGameObject();
    // The link is written only when it is set, which spares a field change that changes nothing.
    if (!gameObject.GetLink(XmlId::GameSavedObject).IsEmpty())
        gameObject.StoreEmptyLink(XmlId::GameSavedObject, true);
}

void TGameControl::UpdatePointer() {
    // The hovered entity is brought up to date first, so that the move handlers below already see
    // the right one.
    RefreshHover();
    if (dialogDisplay && !dialog.IsEmpty()) dialogDisplay->UpdateHover(cursorPosition);
    HandleTextPaneMouse(eEvtMouseMove);
    const uint64_t start = generation;
    MouseEvent(eEvtMouseMove);
    // holdingSent limits the holding event to one per press, however long the button stays down.
    if (generation != start || !leftDown || holdingSent) return;
    const int32_t holdTime = game.GetGameObject().GetInt(XmlId::GameHoldTime);
    // Pressed at tick 1000 with a hold time of 500, the event comes in the first frame at tick
    // 1500 or later. The cast to 64 bits keeps the comparison signed.
    if (static_cast<int64_t>(clock.GetTicks() - leftDownSince) >= holdTime) {
        holdingSent = true;
        MouseEvent(eEvtMouseLeftButtonHolding);
        // The script handlers come first. The game's own holding action follows only if they left
        // the game in place, the press was not taken already and interaction is not blocked.
        if (generation == start && !leftPressTaken && !IsInteractionBlocked())
            StartGameMouseAction(game.GetGameObject(), eEvtMouseLeftButtonHolding);
    }
}

void TGameControl::CallMainLoopHandlers() {
    if (!scripts) return;
    const uint64_t start = generation;
    mainLoopHandlers.Walk([&](const TScriptHandler& handler) {
        scripts->CallMainLoopHandler(handler.name);
        return generation == start;
    });
}

// Offers the key to the console, the behaviours, the script handlers, the text skip and the game's
// key actions, in this order. True means that the console or a script took it, or that the game
// was replaced meanwhile.
bool TGameControl::HandleKey(const TKeyEvent& event) {
    if (systems) {
        if (systems->ConsoleHandlesKey(event)) return true;
        // Behaviours are told before the scripts decide, so they also hear keys that a script then
        // consumes.
        systems->NotifyBehavioursOfKey(event);
    }
    bool consumed = false;
    if (scripts) {
        const uint64_t start = generation;
        keyHandlers.Walk([&](const TScriptHandler& handler) {
            // The first handler that consumes the key ends the walk; later ones do not hear it.
            consumed = scripts->CallKeyHandler(handler.name, event);
            return !consumed && generation == start;
        });
        // The key belonged to the game that is gone, so it is reported as taken and does not reach
        // the key actions of the new one.
        if (generation != start) return true;
    }
    if (consumed) return true;
    // While a line is spoken outside a cutscene, Escape skips it; in a cutscene Escape is the
    // game keys' (it skips the cutscene), as it is while nobody talks.
    constexpr int32_t kKeyDown = 1, kEscape = 27;
    // RequestTextSkip stands last because it acts: it is called only for a fresh Escape press
    // outside a cutscene. When it skips a text, the game's key actions are left out, yet the key
    // is not reported as consumed.
    if (event.type == kKeyDown && event.key == kEscape && !event.repeat &&
        game.GetGameObject().GetLink(XmlId::GameCutsceneAction).IsEmpty() && RequestTextSkip())
        return false;
    if (systems) systems->RunGameKeyActions(event);
    return false;
}

bool TGameControl::IsIdle() const {
    return !IsTextShown() && dialog.IsEmpty();
}

// Refuses an empty dialog and does not replace one that is running; the caller learns it from
// false.
bool TGameControl::StartDialog(const TQelObjRef& started) {
    if (!dialog.IsEmpty() || started.IsEmpty()) return false;
    dialog = started;
    game.GetGameObject().StoreLink(XmlId::GameDialog, started, false, true);
    if (dialogDisplay) dialogDisplay->Build(started);
    return true;
}

void TGameControl::EndDialog() {
    dialog = TQelObjRef();
    game.GetGameObject().StoreEmptyLink(XmlId::GameDialog, true);
    if (dialogDisplay) dialogDisplay->Clear();
}

void TGameControl::HideDialogForMenu() {
    if (dialog.IsEmpty()) return;
    // Stored before EndDialog, which empties the dialog member that this link is taken from.
    game.GetGameObject().StoreLink(XmlId::GameHiddenDialog, dialog, false, true);
    EndDialog();
}

void TGameControl::ShowHiddenDialog() {
    const TQelObjRef hidden = game.GetGameObject().GetLink(XmlId::GameHiddenDialog);
    if (hidden.IsEmpty()) return;
    // Emptied before the start, so that a hidden dialog is brought back at most once.
    game.GetGameObject().StoreEmptyLink(XmlId::GameHiddenDialog, true);
    StartDialog(hidden);
}

// The load is only noted here and runs at the start of the next frame, so a script may call this
// while its own game is still on the stack. A game without a file name is cleared and not read
// again.
void TGameControl::ResetGame() {
    ClearRuntime();
    StopAllActions();
    if (game.HasFileName()) pendingGame = PendingGame{game.GetFileName(), false, false};
}

// Brings the runtime in line with the fields that a savegame has just put into the game object.
// ClearRuntime removes all texts, so the saved ones can be restored only after it.
void TGameControl::AdoptSavegameState() {
    DropRunningTexts();
    ClearRuntime();
    RestoreRunningTexts();
    // Set directly, as the saved link already names the character; SetCurrentCharacter would write
    // the link again and change the scene as well.
    currentCharacter = game.GetGameObject().GetLink(XmlId::GameCurrentCharacter);
    const TQelObjRef scene = game.GetGameObject().GetLink(XmlId::GameCurrentScene);
    // Without a saved scene this counts as no menu, and a hidden dialog is brought back.
    const bool menu = scene.IsSet() && scene.GetBool(XmlId::SceneIsMenu);
    sceneControl.ShowScene(scene, menu);
    // Saved in a menu, the game goes on in the scene the menu was opened from, as after the menu.
    if (!menu) ShowHiddenDialog();
}

void TGameControl::ClearRuntime() {
    // Raised first, so that each walk or frame further up the stack sees on return that its game
    // is gone.
    ++generation;
    mainLoopHandlers.Clear();
    mouseHandlers.Clear();
    keyHandlers.Clear();
    engineEventHandlers.Clear();
    actionAreaHandlers.Clear();
    tweens.Clear();
    if (scriptDelayClear) scriptDelayClear();
    RemoveTextsIf([](const TGText&) { return true; });
    // Unlike EndDialog, this leaves the GameDialog link in the game object as it is and drops just
    // the running state.
    dialog = TQelObjRef();
    if (dialogDisplay) dialogDisplay->Clear();
    // The result is thrown away: events queued for the old game must not reach the handlers of the
    // next one.
    engineEvents.TakeAll();
    pendingLoads.clear();
    sceneControl.Reset();
    // A fresh object resets mode, cursor object, shown cursor and dragged item together.
    cursorControl = TCursorControl();
    quitRequested = false;
    lastTextSkip.reset();
}
