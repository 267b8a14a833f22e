// The game control calling into the engine's Lua state.
#include "ControlTestFixture.h"

#include "data/model/TQuelvarine.h"
#include "lua/ScriptHookNames.h"
#include "platform/MessageLog.h"
#include "runtime/actionparts/ActionParts.h"
#include "runtime/control/SavegameExtras.h"
#include "runtime/control/ScriptFunctionNames.h"
#include "runtime/control/TLuaGameScripts.h"
#include "runtime/control/TSavegameStore.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/DeepJson.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Runs the game control against the Lua state of LuaGameTest, so the tests read Lua globals
// instead of a call log.
class LuaControlTest : public LuaGameTest {
protected:
    void Frame(uint32_t ms = 16) {
        // The clock moves before the loop runs, so this frame sees `ms` as its elapsed time.
        clock.ticks += ms;
        control.MainLoop();
    }
    // Turns a Lua expression into a registry reference: the value is stored in a global, pushed,
    // and luaL_ref pops it and returns the number that callback tweens and delays take.
    int Ref(const std::string& expression) {
        Run("__ref = " + expression);
        lua_getglobal(state, "__ref");
        return luaL_ref(state, LUA_REGISTRYINDEX);
    }

    ManualClock clock;
    TLuaGameScripts scripts;
    // Declared after the clock and the scripts it is given, so it is built after them and
    // destroyed before them.
    TGameControl control{game, clock, &scripts, nullptr};
};

} // namespace

TEST_F(LuaControlTest, HandlersAreCalledWithTheirArguments) {
    Run("frames = 0; function tick() frames = frames + 1; table.insert({}, 1) end\n"
        "function onMouse(code, p) mouse = code .. ':' .. p.x .. ',' .. p.y end\n"
        "function onEvent(name, data) event = name .. ' ' .. data end\n"
        "function onArea(what, area, who) areaSeen = what end\n"
        "function onKey(kind, text, key, mods, rep) keys = (keys or '') .. kind .. text .. key .. mods .. "
        "tostring(rep) .. ';' return key == 27 end");
    control.AddMainLoopHandler(u"tick");
    control.AddMouseHandler(u"onMouse", {eEvtMouseMove});
    control.AddEngineEventHandler(u"onEvent");
    control.AddActionAreaHandler(u"onArea");
    control.AddKeyHandler(u"onKey");
    control.SetCursorPosition({12, 34});
    control.AudioEventListener(5, 6);
    lua_pushinteger(state, 99); // left over by someone: main-loop handlers start on an empty stack
    Frame();
    Frame();
    EXPECT_EQ(Eval("frames"), "2");
    EXPECT_EQ(Eval("mouse"), "1:12,34");
    EXPECT_EQ(Eval("event"), "AudioEvent (5,6)");
    control.NotifyActionArea(false, TQelObjRef(), TQelObjRef());
    EXPECT_EQ(Eval("areaSeen"), "LEAVE");
    // `keys` collects kind, text, key, modifiers and repeat. The modifiers 0x10003 arrive as 3, so
    // this call adds 1a973false; and it is not consumed, because onKey answers true for key 27
    // alone.
    EXPECT_FALSE(control.HandleKey({1, u"a", 97, 0x10003, false}));
    EXPECT_TRUE(control.HandleKey({1, u"Escape", 27, 0, true}));
    EXPECT_EQ(Eval("keys"), "1a973false;1Escape270true;");
    // A handler that does not exist or fails is logged and the frame goes on.
    control.AddMainLoopHandler(u"missing");
    Frame();
    EXPECT_EQ(Eval("frames"), "3");
}

TEST_F(LuaControlTest, TweensAndDelaysReachLua) {
    Run("hero = {}");
    control.GetTweens().AddVariableTween(Linear(0, 100, 100), u"speed");
    // A dotted name writes a field of a table, so hero has to exist before the first frame.
    control.GetTweens().AddVariableTween(Linear(0, 1, 100), u"hero.alpha");
    Run("seen = {} function follow(v) table.insert(seen, v) return v < 50 end");
    // A callback tween hands over its value each frame and ends when the function answers false.
    control.GetTweens().AddCallbackTween(Linear(0, 100, 100), Ref("follow"));
    // A delay runs either a chunk given as text or a function given by reference; the text one
    // passes -1 as its reference.
    control.SetDelay(0, -1, u"chunkRan = true");
    control.SetDelay(30, Ref("function() refRan = (refRan or 0) + 1 end"), u"");
    Frame(25);
    EXPECT_EQ(Eval("speed"), "25.0");
    EXPECT_EQ(Eval("hero.alpha"), "0.25");
    EXPECT_EQ(Eval("chunkRan"), "true");
    // 25 ms have passed of the 30, so this delay comes due in the second frame, at 50 ms.
    EXPECT_EQ(Eval("refRan"), "nil");
    Frame(25);
    Frame(25);
    EXPECT_EQ(Eval("#seen"), "2"); // 25, then 50 answers false: nothing at 75
    EXPECT_EQ(Eval("refRan"), "1");
    EXPECT_EQ(control.GetTweens().CallbackTweenCount(), 0u);
    EXPECT_EQ(control.GetTweens().DelayCount(), 0u);
    // Calls into Lua have to leave the stack as they found it; leftovers would pile up frame after
    // frame.
    EXPECT_EQ(lua_gettop(state), 0);
}

// Script parts run with "currentAction" set to the run and cleared after; a failing chunk is
// logged and the action goes on to its quit. The parts are installed as the player installs them.
TEST_F(LuaControlTest, ScriptPartsRunInTheActionAndQuitEndsTheGame) {
    InstallActionParts(&control);
    TQelObjRef script = game.CreateObject(TableId::Scripts, TQelObjRef(), -1, false);
    script.SetString(XmlId::ScriptScript, wxString(u"called = currentAction.empty"), 2);
    TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
    const auto part = [&](int32_t command) {
        TQelObjRef made = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        made.SetInt(XmlId::ActionPartCommand, command, 2);
        return made;
    };
    // The break tag in the stored text separates two Lua statements; `lines` being 2 shows that
    // the second one ran.
    part(138).SetString(XmlId::ActionPartString,
                        wxString(u"seen = tostring(currentAction.empty)<br/>lines = 2"), 2);
    part(137).StoreLink(XmlId::ActionPartLink, script, false, false);
    part(138).SetString(XmlId::ActionPartString, wxString(u"error('broken')"), 2);
    part(55);

    LogRecorder log(LOG_WARNING);
    TQuelvarine::SetPlayerDataMode(true); // the runners' player-mode path: named chunks
    StartAction(action);
    // StartAction alone does not reach the quit part; the next frame does.
    EXPECT_FALSE(control.IsQuitRequested());
    Frame();
    EXPECT_TRUE(control.IsQuitRequested());
    EXPECT_EQ(Eval("seen"), "false");
    EXPECT_EQ(Eval("lines"), "2");
    EXPECT_EQ(Eval("called"), "false");
    EXPECT_EQ(Eval("currentAction.empty"), "true");
    EXPECT_EQ(log.Matching("Failed to run string in Lua").size(), 1u)
        << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Matching("error('broken')").size(), 1u);
    // Running actions and the installed pointer live outside the fixture, so both are cleared
    // before `control` is destroyed.
    DestroyAllActions();
    InstallActionParts(nullptr);
}

// A savegame's handler record may name only the game's own functions: under the name of a
// library or engine function, the event's text would reach dofile, require or load.
TEST_F(LuaControlTest, ASavegameRegistersNoEngineFunctionAsHandler) {
    Run("function tick() end");
    LogRecorder recorder(LOG_WARNING);
    const std::string record =
        R"({"version":1,"mainLoop":[{"name":"tick","codes":[]},{"name":"collectgarbage","codes":[]}],)"
        R"("mouse":[{"name":"print","codes":[1]}],"key":[{"name":"load","codes":[]}],)"
        R"("engineEvent":[{"name":"dofile","codes":[]},{"name":"require","codes":[]}],)"
        R"("actionArea":[{"name":"createSprite","codes":[]}],"events":["tick","loadfile","",""],"objectTweens":[]})";
    // Refused names are dropped one by one and the record as a whole still loads, unlike the
    // nesting and text cases below.
    ASSERT_TRUE(ReadSavegameExtras(record, control));
    ASSERT_EQ(control.MainLoopHandlers().Entries().size(), 1u);
    EXPECT_EQ(control.MainLoopHandlers().Entries()[0].name, u"tick");
    EXPECT_TRUE(control.MouseHandlers().Entries().empty());
    EXPECT_TRUE(control.KeyHandlers().Entries().empty());
    EXPECT_TRUE(control.EngineEventHandlers().Entries().empty());
    EXPECT_TRUE(control.ActionAreaHandlers().Entries().empty());
    EXPECT_EQ(GetScriptEventFunction(0), u"tick");
    EXPECT_EQ(GetScriptEventFunction(1), u"");
    // One warning for each refused name: collectgarbage, print, load, dofile, require,
    // createSprite and loadfile. The two empty event slots give none.
    EXPECT_EQ(recorder.Matching("was not registered: it is no function of the game's scripts").size(), 7u);
    // The event functions are kept outside the control, so slot 0 is emptied by hand for later
    // tests.
    ApplyScriptEventFunction(0, u"");
}

// A savegame's record nested deeper than any the player writes is refused whole.
TEST_F(LuaControlTest, ASavegameRecordNestedAMillionDeepIsRefused) {
    Run("function tick() end");
    LogRecorder recorder(LOG_WARNING);
    // The second record names a function that exists, so its depth is what gets it refused: 300
    // nested arrays against a limit of 256. No handler may remain from either record.
    for (const std::string& record :
         {MillionOpenBrackets(), R"({"version":1,"mainLoop":[{"name":"tick","codes":)" + NestedJsonArrays(300) + "}]}"}) {
        EXPECT_FALSE(ReadSavegameExtras(record, control));
        EXPECT_TRUE(control.MainLoopHandlers().Entries().empty());
    }
    EXPECT_EQ(recorder.Matching("A JSON text (savegame's script state) nests deeper than 256 levels").size(), 2u);
}

// A running text's markup names the functions its hover and click call: a savegame whose texts
// name an engine or library global does not load, and the game stays as it was.
TEST_F(LuaControlTest, ASavegameWhoseTextsCallNoGameFunctionDoesNotLoad) {
    // The same tag loads with onClick and is refused with dofile, so the function it names
    // decides, not the tag.
    Run("function onClick() end");
    TempFolder folder;
    TSavegameStore store{control, folder.Engine("saves"), u"", nullptr, nullptr};
    struct Case {
        const char16_t* markup;
        bool loads;
    } cases[] = {
        {u"<hc onClick>Open</h> the <hl onClick>door</h>", true},
        {u"<#ff0000>plain</#> <b>bold</b>", true},
        {u"<hc dofile>Open</h>", false},
        {u"a <hl require>door</h>", false},
        {u"<hhc load>inner</h>", false},
    };
    for (const Case& c : cases) {
        // Both text fields are tried, since markup still waiting to be shown can name functions
        // just as the current part does.
        for (const int32_t field : {XmlId::TextCurrentText, XmlId::TextRemainingText}) {
            const wxString markup(c.markup);
            // Leaves one text per savegame, so the count of 1 below holds in every round.
            game.ClearTable(TableId::ActiveTexts);
            const TQelObjRef text = game.CreateObject(TableId::ActiveTexts, TQelObjRef(), -1, false);
            text.SetString(field, markup, 2);
            // Saving takes any of these markups; the check comes at loading.
            ASSERT_TRUE(store.SaveGame(1));
            // Changed after saving, so a refused load is seen to leave `kept` in place, where a
            // real load would bring back the markup.
            text.SetString(field, wxString(u"kept"), 2);
            LogRecorder recorder(LOG_ERROR);
            EXPECT_EQ(store.LoadSavegame(1), c.loads) << markup.ToUtf8();
            EXPECT_EQ(recorder.Matching("which is no function of the game's scripts").size(),
                      c.loads ? 0u : 1u);
            std::vector<TQelObjRef> texts;
            game.GetObjects(TableId::ActiveTexts, texts, false);
            ASSERT_EQ(texts.size(), 1u);
            if (!c.loads) {
                EXPECT_EQ(texts[0].GetString(field), u"kept");
            }
        }
    }
}
