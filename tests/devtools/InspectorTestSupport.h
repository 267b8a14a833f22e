// The inspector's tests: a small game made with the data API, its game control, the toolkit's
// recording graphics and fake fonts, and per-user folders in a temporary home.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/SwitchableComponent.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "tests/gui/core/ComponentSearch.h"
#include "tests/gui/core/GuiTestSupport.h"
#include "tests/platform/TempFolder.h"

// Runs a debug inspector over a small game, with a temporary home folder and a clock that stands
// still at 1000 ticks. Tests add objects with Linked, build the window with Shown, then call Frame
// for each update and search the dialog with InPage or AllInPage. Those last three use the
// inspector pointer unchecked, so Shown must come first, unless a derived fixture sets inspector
// itself.
class InspectorClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return 1000; }
};

// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name(name) {
        // Copied before setenv, which may invalidate the pointer from getenv; had tells a variable
        // set to "" from an unset one.
        if (const char* old = std::getenv(name)) saved = old, had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (had)
            setenv(name, saved.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the fixture passes literals.
    const char* name;
    std::string saved;
    bool had = false;
};

class InspectorTest : public ::testing::Test {
protected:
    InspectorTest() { InstallFakeFonts(); }
    void SetUp() override { DestroyAllActions(); }
    void TearDown() override { DestroyAllActions(); }

    TQelObjRef Linked(int32_t table, const char* name, const TQelObjRef& owner, int32_t field) {
        TQelObjRef object = game.CreateObject(table, owner, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    TQelObjRef GameObject() { return game.GetGameObject(); }
    // The inspector, built and shown.
    TDebugInspector& Shown() {
        // An inspector that already exists is kept, so a second call shows and builds the same
        // one.
        if (!inspector) inspector = std::make_unique<TDebugInspector>(control, nullptr, nullptr);
        inspector->SetVisible(true);
        inspector->BuildWindow();
        return *inspector;
    }
    template <class T> static T* Find(Component* component) { return FindComponent<T>(component); }
    template <class T> T* InPage() { return Find<T>(inspector->GetDialog()); }
    template <class T> std::vector<T*> AllInPage() {
        std::vector<T*> found;
        FindAllComponents<T>(inspector->GetDialog(), found);
        return found;
    }
    void Frame() { inspector->Update(); }

    // Declared first: the variables below take their paths from it, and are restored before it is
    // destroyed.
    TempFolder home;
    ScopedEnvironment homeVariable{"HOME", home.Os()};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", home.Os("data")};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", home.Os("config")};
    RecordingGraphics graphics;
    InspectorClock clock;
    TQuelvarineGame game;
    TGameControl control{game, clock, nullptr, nullptr};
    // Declared last, so it is destroyed before the control and game it works on.
    std::unique_ptr<TDebugInspector> inspector;
};
