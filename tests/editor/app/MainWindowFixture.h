// MainWindowFixture: the editor's main window in a private X server, started as the editor
// starts it: settings and data in the test's folder (also the working folder, since a load
// makes the project's folder the working folder), SDL video with silent audio, the editor's
// set-up, the frame with skin 0 on its own graphics, and the Home workspace without the splash.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/SkinFolders.h"
#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/TMainFrame.h"
#include "editor/dialogs/DlgSplash.h"
#include "editor/objects/EditorEnvironment.h"
#include "gui/core/Container.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/SwitchableComponent.h"
#include "platform/PathFunctions.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/graphics/gl/GoldenPicture.h"
#include "tests/platform/TempFolder.h"

// Depth first below the current workspace views; the switcher shows only its current view.
inline Component* FindShown(Component* from, const std::function<bool(Component*)>& test) {
    if (!from || !from->IsVisible()) return nullptr;
    if (test(from)) return from;
    if (auto* container = dynamic_cast<Container*>(from))
        for (Component* child : container->GetChildren())
            if (Component* found = FindShown(child, test)) return found;
    if (auto* switcher = dynamic_cast<SwitchableComponent*>(from); switcher && switcher->GetCurrent())
        return FindShown(switcher->GetCurrent(), test);
    return nullptr;
}

class MainWindowFixture : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 1024, kHeight = 768;

    // beforeFrameSetUp runs once the graphics are up, just before the frame sets itself up.
    void StartMainWindow(const std::function<void()>& beforeFrameSetUp = {}) {
        std::string error;
        const std::string screen = std::to_string(windowWidth) + "x" + std::to_string(windowHeight) + "x24";
        ASSERT_TRUE(display.Start(error, screen.c_str(), false)) << error;
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        InitQelEditor(std::string(QEL_SOURCE_DIR) + "/");
        EditorGraphics::SetContextAttributes();
        SplashElapsedTime() = 3;
        CurrentWorkspaceId() = -2;
        frame = new TMainFrame(windowWidth, windowHeight);
        ASSERT_TRUE(frame->IsCreated());
        EditorWindowList::Add(frame);
        SetUiScale(1.0f);
        SetSkinRoot(Utf8ToWxString(std::string(QEL_SOURCE_DIR)));
        ASSERT_TRUE(graphics->Init(frame->GetSdlWindow(), std::string(QEL_SOURCE_DIR) + "/skins/0/"));
        // The driver stays loaded so that the leak check can name what it keeps.
        KeepDriversLoaded();
        if (beforeFrameSetUp) beforeFrameSetUp();
        frame->SetUp();
    }
    void StopMainWindow() {
        EditorWindowList::Clear();
        graphics.reset();
        ExitQelEditor();
        SDL_Quit();
    }

    // One mouse event on the window: a move, or a press or release of the button.
    void PushMouse(uint32_t type, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = frame->GetWindowId();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = frame->GetWindowId();
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
            event.button.timestamp = SDL_GetTicks();
        }
        SDL_PushEvent(&event);
    }
    // A move there, then the wheel turned by steps (negative ones scroll down).
    void PushWheel(int32_t x, int32_t y, int32_t steps) {
        PushMouse(SDL_MOUSEMOTION, x, y);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = frame->GetWindowId();
        event.wheel.y = steps;
        SDL_PushEvent(&event);
    }
    // A move there, then a press and a release of the button.
    void PushClick(int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        for (uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            PushMouse(type, x, y, button);
    }

    // A press and a release at the middle of the component.
    void PushClickOn(Component* component) {
        ASSERT_NE(component, nullptr);
        int32_t x = int32_t(component->GetRect().width / 2), y = int32_t(component->GetRect().height / 2);
        component->LocalToGlobal(x, y);
        PushClick(x, y);
    }
    // A key pressed and released while Control is held, as Ctrl+Z is typed.
    void PushControlKey(SDL_Keycode key) {
        const struct {
            SDL_Keycode code;
            uint32_t type;
            uint16_t mod;
        } strokes[] = {{SDLK_LCTRL, SDL_KEYDOWN, KMOD_LCTRL},
                       {key, SDL_KEYDOWN, KMOD_LCTRL},
                       {key, SDL_KEYUP, KMOD_LCTRL},
                       {SDLK_LCTRL, SDL_KEYUP, 0}};
        for (const auto& stroke : strokes) {
            SDL_Event event{};
            event.type = stroke.type;
            event.key.windowID = frame->GetWindowId();
            event.key.keysym.sym = stroke.code;
            event.key.keysym.mod = stroke.mod;
            SDL_PushEvent(&event);
        }
    }
    void Turns(int count) {
        for (int i = 0; i < count; ++i)
            EditorMainLoopTurn(*graphics, state);
    }
    // Turns until the condition holds, at most 30 s; an idle turn does not wait by itself.
    bool TurnsUntil(const std::function<bool()>& condition) {
        const uint32_t end = SDL_GetTicks() + 30000;
        while (!condition() && SDL_GetTicks() < end) {
            if (!EditorMainLoopTurn(*graphics, state)) return false;
            if (!state.painted) SDL_Delay(5);
        }
        return condition();
    }
    // The window's load of that project, turned until it has answered.
    bool Load(const std::string& path) {
        bool result = false, called = false;
        frame->LoadGameFile(FromOsPath(path), [&](bool loaded) {
            result = loaded;
            called = true;
        });
        EXPECT_TRUE(TurnsUntil([&] { return called; }));
        return result;
    }
    // The window as the loop paints it, RGB rows from the top.
    std::vector<uint8_t> Screenshot() {
        graphics->BeginPaint(frame->GetSdlWindow());
        frame->Paint();
        std::vector<uint8_t> rgb = ReadWindowRgb(windowWidth, windowHeight);
        graphics->EndPaint();
        return rgb;
    }
    // With QEL_SCREENSHOTS naming a folder, the window as painted now is kept there as name.png,
    // for a person to look at.
    void KeepScreenshot(const std::string& name) {
        const char* into = std::getenv("QEL_SCREENSHOTS");
        if (!into) return;
        const std::vector<uint8_t> rgb = Screenshot();
        const std::string command = "/usr/bin/convert -size " + std::to_string(windowWidth) + "x" +
                                    std::to_string(windowHeight) + " -depth 8 rgb:- '" + into + "/" + name + ".png'";
        if (FILE* pipe = popen(command.c_str(), "w")) {
            fwrite(rgb.data(), 1, rgb.size(), pipe);
            pclose(pipe);
        }
    }
    // The demo project generated into the test's folder; its project file.
    std::string MakeDemo() {
        const std::string command =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return folder.Os("demo/Demo.qed");
    }

    // The screen's and the window's size; a test may choose another before it starts the window.
    int32_t windowWidth = kWidth, windowHeight = kHeight;
    TestXServer display;
    TempFolder folder;
    std::unique_ptr<EditorGraphics> graphics = std::make_unique<EditorGraphics>();
    EditorLoopState state;
    TMainFrame* frame = nullptr;
};
