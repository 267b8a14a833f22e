// TDebugInspector: the player's inspector, a toolkit dialog "Console" over the running game
// with a figures bar and sixteen tab buttons down its side whose pages look into the game
// and change it.
// Tab opens and closes it in a game run from a project file; its event filter sees every SDL
// event first and lets the game have those over the game area and the bar. The window is
// built on the first shown frame. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/core/InputTranslator.h"
#include "platform/TIniFile.h"

union SDL_Event;
class BaseContainer;
class Dialog;
class Container;
class GraphicsInterface;
class GuiGraphics;
class Label;
class SkinManager;
class TabButton;
class TGameControl;
namespace soundengine {
class TSoundInterface;
}

// The inspector's UI scale for a display scale: below 1.25 it is 1.0.
float InspectorUiScale(float displayScale);

class TDebugInspector {
public:
    // Renderer null: the window is built and updated but the toolkit draws through whatever
    // graphics the host installed (tests). Sound null: the Sounds page lists nothing.
    TDebugInspector(TGameControl& control, GraphicsInterface* renderer, soundengine::TSoundInterface* sound);
    ~TDebugInspector();
    TDebugInspector(const TDebugInspector&) = delete;
    TDebugInspector& operator=(const TDebugInspector&) = delete;

    // The per-frame update and draw, after the developer console.
    void Update();
    // True when the inspector took the event and the game must not handle it.
    bool FilterEvent(const SDL_Event& event);

    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    bool IsBuilt() const { return built; }
    TGameControl& GetControl() { return control; }
    GraphicsInterface* GetRenderer() { return renderer; }
    soundengine::TSoundInterface* GetSound() { return sound; }
    BaseContainer& GetRoot() { return *root; }
    // Null before the window is built.
    Dialog* GetDialog() const { return dialog; }
    const TIniFile& GetSettings() const { return settings; }
    // The open page's per-frame hook: replaced and activated each time a page opens.
    void SetPageHook(std::function<void()> hook);
    void DeactivatePageHook() { active = false; }
    // Presses the tab button of the index as a click would; false before the window is built.
    bool PressTab(int32_t index);
    // The renderer's read-back of the current screen, for a savegame's thumbnail.
    void CaptureScreen();
    // Builds the window now (normally on the first shown frame).
    void BuildWindow();

    bool alwaysShowStatistics = false;
    std::vector<std::string> commandHistory;
    int32_t historyPosition = 0;

private:
    void UpdateStrip();
    // The toolkit draws into the whole window, alpha blended, in the window's pixels; finishing
    // puts the renderer's view back.
    void PrepareDrawing();
    void FinishDrawing();
    void DeliverToRoot(Event* event);
    bool RoutesToGame() const;

    TGameControl& control;
    GraphicsInterface* renderer;
    soundengine::TSoundInterface* sound;
    std::function<void()> pageHook;
    bool active = false;
    std::vector<std::pair<char, TabButton*>> shortcuts;
    std::vector<TabButton*> tabButtons;
    std::unique_ptr<BaseContainer> root;
    TIniFile settings;
    int32_t screenWidth = 0, screenHeight = 0;
    Container* menuBar = nullptr;
    Dialog* dialog = nullptr;
    Label* frameLabel = nullptr;
    Label* memoryLabel = nullptr;
    Label* cpuLabel = nullptr;
    bool visible = false;
    bool built = false;
    std::unique_ptr<GuiGraphics> graphics;
    std::unique_ptr<SkinManager> skins;
    InputTranslator translator;
    int32_t pointerX = 0, pointerY = 0;
};
