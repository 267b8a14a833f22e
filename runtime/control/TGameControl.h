// TGameControl: a loaded game running frame by frame without a window: the handler lists,
// engine events, tweens and delays, the running texts and the game's fonts, dialogs, scene and
// cursor control, key routing and the main loop, which steps the running animations, texts and
// the entity systems. What later subsystems do each frame goes through TGameSystems, script
// calls through TGameScripts; either may be absent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "runtime/control/TCursorControl.h"
#include "runtime/control/TDialogDisplay.h"
#include "runtime/control/TEngineEvents.h"
#include "runtime/control/TGameBehaviours.h"
#include "runtime/control/TGameActionServices.h"
#include "runtime/control/TGameController.h"
#include "runtime/control/TGameScripts.h"
#include "runtime/control/TGameSystems.h"
#include "runtime/control/TGameTweens.h"
#include "runtime/control/TSceneControl.h"
#include "runtime/control/TScriptHandlerList.h"
#include "runtime/objects/TAnimationServices.h"
#include "runtime/objects/TObjectHost.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "text/TFontManager.h"

class TEventHandlerInterface;
class TGText;
class TGameTextServices;
class TQuelvarine;
class TSavegameStore;
class TTextScrollPaneBase;

// Mouse event codes of the script handlers.
constexpr int32_t eEvtMouseMove = 1;
constexpr int32_t eEvtMouseLeftButtonHolding = 6;

class TGameControl final : public TObjectHost, public TAnimationServices {
public:
    TGameControl(TQuelvarine& game, TFrameClock& clock, TGameScripts* scripts, TGameSystems* systems);
    ~TGameControl();
    TGameControl(const TGameControl&) = delete;
    TGameControl& operator=(const TGameControl&) = delete;

    TQuelvarine& GetGame() { return game; }
    TQuelvarine& GetGameModel() { return game; }
    TSceneControl& GetSceneControl() { return sceneControl; }
    TCursorControl& GetCursorControl() { return cursorControl; }
    TGameController& GetGameController() { return controller; }
    TGameSystems* GetSystems() { return systems; }
    const TQelObjRef& GetCurrentScene() const { return sceneControl.GetCurrentScene(); }
    const TQelObjRef& GetCurrentCharacter() const { return currentCharacter; }
    // Empty: the current character.
    TQelObjRef GetCharacter(const TQelObjRef& character) const;
    // Makes a known character current (nothing when it is current already) and shows the
    // scene, or the character's own scene when none is given.
    void SetCurrentCharacter(const TQelObjRef& character, const TQelObjRef& scene = TQelObjRef());
    void ChangeCharacter(const TQelObjRef& character, const TQelObjRef& scene = TQelObjRef()) {
        SetCurrentCharacter(character, scene);
    }
    // Where a game begins: its first character is current and its first scene shown.
    void EnterFirstScene();
    // The game's logical screen (GameWindowResolution) and the window, in pixels.
    wxPoint GetScreenSize() const;
    void SetWindowSize(const wxPoint& size) { windowSize = size; }
    const wxPoint& GetWindowSize() const { return windowSize; }
    // The entity whose data object is the object; -1 when none.
    int32_t FindEntityOfObject(const TQelObjRef& object) const;
    int32_t GetObjectEntity(const TQelObjRef& object) const { return FindEntityOfObject(object); }

    // One frame, in the order of the engine's main loop.
    void MainLoop();
    // The frame time of the last MainLoop.
    int32_t GetFrameTime() const { return frameTime; }
    uint32_t GetPlayTime() const { return playTime; }
    // Subtracted from every scene's scroll while the screen shakes.
    void SetQuakeOffset(const wxPoint& offset) { quakeOffset = offset; }

    bool paused = false;            // the whole game (focus lost, menu of the platform)
    bool pauseEngineUpdate = false; // engine steps and tweens stand still
    bool pauseMainLoops = false;    // the scripts' main-loop handlers are not called
    bool videosEnabled = true;      // cleared by the player's "no videos" option
    bool AreVideosEnabled() const { return videosEnabled; }

    // Handler lists; Add is false for a listed name, Remove false for an absent one.
    bool AddMainLoopHandler(const wxString& name) { return mainLoopHandlers.Add(name); }
    bool RemoveMainLoopHandler(const wxString& name) { return mainLoopHandlers.Remove(name); }
    bool AddMouseHandler(const wxString& name, const std::vector<int32_t>& codes) {
        return mouseHandlers.Add(name, codes);
    }
    bool RemoveMouseHandler(const wxString& name) { return mouseHandlers.Remove(name); }
    bool AddKeyHandler(const wxString& name) { return keyHandlers.Add(name); }
    bool RemoveKeyHandler(const wxString& name) { return keyHandlers.Remove(name); }
    bool AddEngineEventHandler(const wxString& name) { return engineEventHandlers.Add(name); }
    bool RemoveEngineEventHandler(const wxString& name) { return engineEventHandlers.Remove(name); }
    bool AddActionAreaHandler(const wxString& name) { return actionAreaHandlers.Add(name); }
    bool RemoveActionAreaHandler(const wxString& name) { return actionAreaHandlers.Remove(name); }
    const TScriptHandlerList& MainLoopHandlers() const { return mainLoopHandlers; }
    const TScriptHandlerList& MouseHandlers() const { return mouseHandlers; }
    const TScriptHandlerList& KeyHandlers() const { return keyHandlers; }
    const TScriptHandlerList& EngineEventHandlers() const { return engineEventHandlers; }
    const TScriptHandlerList& ActionAreaHandlers() const { return actionAreaHandlers; }

    // Any thread.
    void PushEngineEvent(const wxString& name, const wxString& data) { engineEvents.Push(name, data); }
    // "AudioEvent" with "(%d,%d)"; the audio thread's listener.
    void AudioEventListener(int32_t kind, int32_t value);
    // Delivered at once (savegame load results).
    void SendEngineEvent(const wxString& name, const wxString& data);
    void NotifyActionArea(bool enter, const TQelObjRef& area, const TQelObjRef& character);
    void ActionAreaEvent(bool enter, const TQelObjRef& area, const TQelObjRef& character) {
        NotifyActionArea(enter, area, character);
    }
    void MouseEvent(int32_t code);
    // A mouse event of the player (script code; kind: its interaction kind, 0 for scripts only),
    // in the order a click is handled: the scripts' mouse handlers; text click regions, the shown
    // text scroll panes, then the dialog box while a dialog runs; a left press skips the current
    // text when it may; unless interaction is blocked, the game's own action of the event, and
    // the interaction on the entity under the pointer where the action's click behaviour lets
    // it follow.
    void HandleMouse(int32_t code, int32_t kind);
    // The player's request to skip the current text (a click or Escape). Taken while a text is
    // shown and may be skipped: always with GameAlwaysAllowSkipText, else outside cutscenes. A
    // request within GameMinDelayBetweenTextSkips ms of the last skip is taken and does nothing.
    // True when taken.
    bool RequestTextSkip();
    // Clicks start nothing during a cutscene, nor (with GameDisableInteractionDuringAnim) while
    // the current character plays an animation.
    bool IsInteractionBlocked() const;

    // Pointer in game coordinates; the left button for the hold event.
    void SetCursorPosition(const wxPoint& position) { cursorPosition = position; }
    const wxPoint& GetCursorPosition() const { return cursorPosition; }
    const wxPoint& CursorPosition() const { return cursorPosition; }
    // Window coordinates; the previous position is kept beside it.
    void SetMousePosition(const wxPoint& position) {
        lastMousePosition = mousePosition;
        mousePosition = position;
    }
    const wxPoint& GetMousePosition() const { return mousePosition; }
    const wxPoint& GetLastMousePosition() const { return lastMousePosition; }
    void SetLeftButtonDown(bool down);
    // The interaction handler's entities: the one under the pointer and the saved one.
    uint32_t GetHoveredEntity() const { return hoveredEntity; }
    uint32_t GetSavedEntity() const { return savedEntity; }
    void SaveCurrentObject() { savedEntity = hoveredEntity; }
    // Forgets both entities and empties the game's saved and current object; the entity
    // argument is not looked at.
    void ResetCurrentObject(uint32_t entity) override;
    // Forgets both entities and empties the game's saved object.
    void ResetInteraction();
    // Looks for the entity under the stored pointer position again.
    void RefreshHover() override;

    // Key routing: the console (may consume), the behaviours (told), key handlers (first true
    // consumes), Escape skipping a spoken line outside cutscenes, then the game's own key actions.
    // True when something before the game's own key actions consumed the key.
    bool HandleKey(const TKeyEvent& event);

    TGameTweens& GetTweens() { return tweens; }
    // The behaviours of the game object's components; the player makes them once the game's
    // scripts are compiled.
    TGameBehaviours& GetGameBehaviours() { return gameBehaviours; }
    void StartTween(const TObjectTween& tween) { tweens.AddObjectTween(tween); }
    void AddObjectTween(const TObjectTween& tween) { tweens.AddObjectTween(tween); }
    void SetDelay(int32_t ms, int32_t reference, const wxString& chunk) { tweens.AddDelay(ms, reference, chunk); }
    // The delayed calls of suspended Orvex scripts, stepped with the frame time beside the tweens and
    // dropped with the game's runtime state.
    void SetScriptDelays(void (*step)(int32_t ms), void (*clear)()) {
        scriptDelayStep = step;
        scriptDelayClear = clear;
    }
    // The Orvex main-loop handler, called after the Lua main-loop handlers in every frame that
    // calls them.
    void SetScriptMainLoop(void (*call)()) { scriptMainLoop = call; }

    // Running animations: their script handlers and frame sounds.
    void CallHandler(const wxString& function, const char* hookName, const TQelObjRef& state) override;
    void PlayFrameSound(const wxString& path, int32_t volume, int32_t balance) override;

    // Running texts: each shows a text object (table Texts) over a new ActiveTexts state
    // object. A speaker without a runtime character still owns its text. ShowText replaces
    // nothing; the background text is not shown (null) while the speaker talks.
    TGText* ShowText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment = 0,
                     const TQelObjRef& font = TQelObjRef(), const wxPoint& position = wxPoint(0, 0));
    TGText* ShowBackgroundText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment = 0,
                               const TQelObjRef& font = TQelObjRef(), const wxPoint& position = wxPoint(0, 0));
    // Replaces the owner's earlier text; attached to the owner's entity when it has one. With
    // follows the text takes the owner's scale. A lasting text (a text component's) stays as
    // long as its owner; the others end when their lines have had their time.
    TGText* ShowObjectText(const TQelObjRef& text, const TQelObjRef& owner, int32_t alignment,
                           const TQelObjRef& font, const wxPoint& offset, bool follows, bool lasting);
    // The first running text owned by an object with an entity gets that entity's RText.
    void AttachTextToObject();
    // Ends every running text showing the text object.
    void RemoveText(const TQelObjRef& text);
    void RemoveText(TGText* text);
    void RemoveObjectTexts(const TQelObjRef& owner);
    // Shown: active and not a background text.
    bool IsTextShown() const;
    bool IsTextShown(const TQelObjRef& text) const;
    bool HasNarrationText() const;
    bool IsCharacterTalking(const TQelObjRef& character) const;
    TGText* FindRunningText(const TQelObjRef& text) const;
    // The running texts, in creation order.
    const std::vector<TGText*>& GetRunningTexts() const;
    // The newest shown text; null when none.
    TGText* GetCurrentText() const;
    // With GameSkipTextTransitionFirst, running transitions of the current text are finished
    // first and the text stays ("TextTransitionSkipped" is queued); otherwise the current text
    // goes on to its next line (and ends after its last).
    void SkipText();
    // A click on a text's hover region with a click handler; true when one was called.
    bool HandleTextClick();
    // A mouse event (script code) taken before the game's interaction: a left press (or double
    // click) on a text's click region; an event that a shown text scroll pane takes; while a
    // dialog runs, every click (a left press confirms or scrolls the choice box) and the wheel,
    // which scrolls it. True when taken.
    bool HandleTextAndDialogMouse(int32_t code);
    // The scripts' shown text scroll panes, in the order shown; not owned. Show adds a pane
    // once; Remove is safe for a pane that is not shown.
    void ShowTextPane(TTextScrollPaneBase* pane);
    void RemoveTextPane(TTextScrollPaneBase* pane);
    const std::vector<TTextScrollPaneBase*>& GetShownTextPanes() const { return textPanes; }
    // The shown panes that no button carries, in the order shown.
    void DrawFloatingTextPanes();
    // A mouse event (script code) at the pointer for the shown panes, from the last shown to
    // the first; true when one took it.
    bool HandleTextPaneMouse(int32_t code);

    // Before a savegame is written: each text's elapsed time into its state object.
    void PrepareTextsForSave();
    // Steps the running texts and deletes those that ended.
    void UpdateTexts(int32_t ms);

    // The game's fonts: loaded at game load, their glyph atlases kept once per frame.
    TFontManager& GetFontManager() { return fontManager; }
    // The running texts' services, installed while the game control exists.
    TGameTextServices& GetTextServices() { return *textServices; }
    void LoadFonts();
    void MaintainGlyphAtlases() { fontManager.MaintainGlyphAtlases(); }
    bool IsIdle() const;

    // Dialogs: nothing while one runs; EndDialog is safe when none runs.
    bool StartDialog(const TQelObjRef& dialog);
    void EndDialog();
    const TQelObjRef& GetRunningDialog() const { return dialog; }
    // A menu hides the running dialog (kept in the game object, so savegames made in the menu
    // keep it too); the next game scene starts it again.
    void HideDialogForMenu();
    void ShowHiddenDialog();
    // The display is not owned; null while the player has none.
    void SetDialogDisplay(TDialogDisplay* display) { dialogDisplay = display; }
    TDialogDisplay* GetDialogDisplay() const { return dialogDisplay; }

    // The game file's password, for reloading and replacing the game.
    void SetGamePassword(const wxString& value) { password = value; }
    // Another game of the current game's folder takes this one's place at the next frame
    // start (the call may come from inside a walk of the runs): false with a log line at once
    // when the file is missing. A file that does not load is logged then and the running game
    // stays. With start, the new game's GameStartAction is started.
    bool ReplaceGame(const wxString& path, bool start);

    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    // Rebuilds the runtime state at once: lists, tweens, texts and runs are dropped and the
    // generation moves on, so walks in progress stop after the current call. A game loaded
    // from a file is read from it again at the next frame start.
    void ResetGame();
    uint64_t GetGeneration() const { return generation; }
    // After a savegame's state was read into the project: the runtime lists go as in
    // ResetGame (the running actions are the savegame's own), the running texts are rebuilt
    // over the savegame's active texts, and the current character and scene are taken from
    // the game object.
    void AdoptSavegameState();
    // Savegames and bookmarks go through the store (not owned; null while the player has
    // none). Saves run at once; loads wait for the next frame start (they may be asked for
    // inside a walk), and without a store a savegame load goes to TGameSystems::LoadSavegame.
    // Slot codes as TSavegameStore's.
    void SetSavegameStore(TSavegameStore* store) { savegames = store; }
    TSavegameStore* GetSavegameStore() const { return savegames; }
    bool SaveGame(int32_t slot);
    bool SaveBookmark(int32_t slot);
    void LoadSavegame(int32_t slot) { pendingLoads.push_back({false, slot}); }
    void LoadBookmark(int32_t slot) { pendingLoads.push_back({true, slot}); }
    void RequestLoadSavegame(int32_t slot) { LoadSavegame(slot); }
    bool DeleteSavegame(int32_t slot);
    bool SavegameExists(int32_t slot) const;
    bool BookmarkExists(int32_t slot) const;

private:
    class FrameConditionListeners;

    void DispatchEngineEvents();
    void UpdatePointer();
    void CallMainLoopHandlers();
    void RunPendingLoads();
    void ClearRuntime();
    bool LoadGameFile(const wxString& path, bool start, bool otherGame);
    TGText* AddText(const TQelObjRef& text, const TQelObjRef& speaker, int32_t alignment, const TQelObjRef& font,
                    const wxPoint& position, bool background);
    void RemoveTextsIf(const std::function<bool(const TGText&)>& doomed);
    void RemoveEndedTexts();
    void DropRunningTexts();
    void RestoreRunningTexts();

    TQuelvarine& game;
    TFrameClock& clock;
    TGameScripts* scripts;
    TGameSystems* systems;
    std::unique_ptr<FrameConditionListeners> conditionListeners;
    TPictureAnimationMedia animationMedia; // frames of running animations are engine pictures

    TSceneControl sceneControl;
    TCursorControl cursorControl;
    TGameController controller;
    TGameTweens tweens;
    TGameBehaviours gameBehaviours;
    TEngineEvents engineEvents;
    TScriptHandlerList mainLoopHandlers, mouseHandlers, keyHandlers, engineEventHandlers, actionAreaHandlers;
    void (*scriptDelayStep)(int32_t ms) = nullptr;
    void (*scriptDelayClear)() = nullptr;
    void (*scriptMainLoop)() = nullptr;

    TQelObjRef currentCharacter;
    TQelObjRef dialog;
    TDialogDisplay* dialogDisplay = nullptr;
    std::vector<TTextScrollPaneBase*> textPanes;
    TFontManager fontManager;
    std::unique_ptr<TGameTextServices> textServices;
    struct PendingLoad {
        bool bookmark;
        int32_t slot;
    };
    std::vector<PendingLoad> pendingLoads;
    TSavegameStore* savegames = nullptr;
    struct PendingGame {
        wxString path;
        bool start;
        // Replaced by another game (not read again by ResetGame).
        bool otherGame;
    };
    std::optional<PendingGame> pendingGame;

    uint32_t lastTick = 0;
    int32_t frameTime = 0;
    uint32_t playTime = 0;
    wxPoint cursorPosition{0, 0};
    wxPoint mousePosition{0, 0}, lastMousePosition{0, 0};
    wxPoint windowSize{0, 0};
    wxPoint quakeOffset{0, 0};
    uint32_t hoveredEntity;
    uint32_t savedEntity;
    bool leftDown = false;
    uint32_t leftDownSince = 0;
    bool holdingSent = false;
    std::optional<uint32_t> lastTextSkip;
    bool leftPressTaken = false; // the last left press skipped a text or was the dialog's
    bool quitRequested = false;
    uint64_t generation = 0;
    wxString password;
    // Last: installed once everything it answers from exists.
    TGameActionServices actionServices{*this};
};
