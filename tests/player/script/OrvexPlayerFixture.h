// Test fixture: a small game with a game control on a hand-driven clock installed for the
// player's natives, the built-in library registered with them, and Orvex units compiled against
// it on machine code or interpreted (the parameter).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/PlayerCommands.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TLuaGameScripts.h"
#include "script/commands/CommandSystem.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

class OrvexHandClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return ticks; }
    uint32_t ticks = 1000;
};

class OrvexPlayerFixture : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        RegisterPlayerCommands(&game, u"", u"");
        control = std::make_unique<TGameControl>(game, clock, &scripts, nullptr);
        SetPlayerGameControl(control.get());
        InstallOrvexPlayerNatives();
        ASSERT_EQ(RegisterBuiltinLibrary(game), 0);
        crate = Named(TableId::Objects, "Crate");
        crate.SetPoint(XmlId::ObjectPosition, wxPoint(100, 50), 0);
        score = Named(TableId::Values, "Score");
        score.SetFloat(XmlId::ValueFloat, 2.0f, 0);
        Named(TableId::Characters, "Hero");
        Named(TableId::Dialogs, "Talk");
    }
    void TearDown() override {
        ReleaseOrvexPlayerNatives();
        unit.reset();
        SetPlayerGameControl(nullptr);
        control.reset();
        ReleaseBuiltinLibraryProject();
        ShutdownCommandSystem();
    }

    TQelObjRef Named(int32_t table, const char* name) {
        const TQelObjRef made = game.CreateObject(table, TQelObjRef(), -1, false);
        made.SetName(TUtf8String(name));
        return made;
    }
    // Compiles the members into class T; false when they do not compile.
    bool Compile(const std::string& members) {
        unit = std::make_unique<CompiledUnit>("class T { " + members + " }", GetParam());
        return unit->compiled;
    }
    int64_t Call(const char* function) { return unit->Run("T", function); }
    // The body run as a static int function of its own unit.
    int64_t Run(const std::string& body) {
        if (!Compile("static int Run() { " + body + " }")) return -1000;
        return Call("Run");
    }
    void Frame(uint32_t ms) {
        clock.ticks += ms;
        control->MainLoop();
    }

    TQuelvarineGame game;
    OrvexHandClock clock;
    TLuaGameScripts scripts;
    std::unique_ptr<TGameControl> control;
    std::unique_ptr<CompiledUnit> unit;
    TQelObjRef crate, score;
};

std::string OrvexModeName(const testing::TestParamInfo<bool>& info);
