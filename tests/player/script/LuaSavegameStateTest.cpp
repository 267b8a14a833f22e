#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "files/Base64.h"
#include "lua/LuaObjectClass.h"
#include "player/script/LuaSavegameState.h"
#include "tests/platform/LogRecorder.h"
#include "tests/player/script/PlayerTestGame.h"

// Stores the globals, wipes the state's script globals with the wipe chunk, restores.
class SavegameStateTest : public PlayerGameTest {
protected:
    void RoundTrip(const std::string& wipe) {
        StoreLuaState(game);
        ASSERT_EQ(lua_gettop(state), 0);
        ASSERT_EQ(Run(wipe), "ok");
        RestoreLuaState(game);
        ASSERT_EQ(lua_gettop(state), 0);
    }
    int SavedCount() { return game.GetObjectCount(TableId::ScriptVariables); }
};

TEST_F(SavegameStateTest, ValuesComeBackInTheirOwnTypes) {
    const TQelObjRef thing = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    PushLuaObject(state, thing.Get());
    lua_setglobal(state, "thing");
    ASSERT_EQ(
        Run("n = 42; f = 2.5; big = 1e100; s = '42'; b = false; t = {1, 'x', {deep = true}, [1.5] = 'half'}"),
        "ok");
    RoundTrip("n, f, big, s, b, t, thing = nil");
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"math.type(n) .. ' ' .. n", "integer 42"},
        {"math.type(f) .. ' ' .. f", "float 2.5"},
        {"big", "1e+100"},
        {"type(s) .. ' ' .. s", "string 42"},
        {"b", "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Eval(c.expression), c.expected);
    }
    // Key 1.5 was saved under the name 1 and came back as the integer key 1, after the 1 entry.
    EXPECT_EQ(Eval("t[2] .. ' ' .. tostring(t[3].deep) .. ' ' .. tostring(t[1.5])"), "x true nil");
    EXPECT_TRUE(Eval("t[1]") == "1" || Eval("t[1]") == "half");
    EXPECT_EQ(Eval("thing == nil"), "false");
    lua_getglobal(state, "thing");
    EXPECT_EQ(TestLuaObject(state, -1), thing.Get());
    lua_settop(state, 0);
}

TEST_F(SavegameStateTest, MarkersBuiltinsAndUnsavableValuesStayOut) {
    ASSERT_EQ(RunGameScript("tmp = {_temporary_ = true, x = 1}; fn = function() return 1 end;"
                            "kept = {_savefunctions_ = true, twice = function(v) return v * 2 end};"
                            "plain = {f = function() end, [true] = 1, [{}] = 2, co = coroutine.create(print)}"),
              "ok");
    StoreLuaState(game);
    std::vector<TQelObjRef> saved;
    game.GetObjects(TableId::ScriptVariables, saved, false);
    std::vector<std::string> globals;
    for (const TQelObjRef& object : saved)
        if (object.GetBool(XmlId::ScriptVariableIsGlobalVar))
            globals.push_back(object.GetName().ToStdString());
    std::sort(globals.begin(), globals.end());
    // No engine global (md5, graphics, startTween, math ...) and no global function.
    EXPECT_EQ(globals, (std::vector<std::string>{"kept", "plain"}));
    // The game made its marked table again at its start, without the function.
    ASSERT_EQ(Run("tmp = {x = 2}; kept.twice = nil; plain = {extra = 1}"), "ok");
    RestoreLuaState(game);
    EXPECT_EQ(Eval("tmp.x"), "2");
    EXPECT_EQ(Eval("kept.twice(21)"), "42");
    EXPECT_EQ(Eval("plain.extra"), "1"); // restored in place
    EXPECT_EQ(Eval("plain.f"), "nil");
}

TEST_F(SavegameStateTest, TenNestedLevelsAreCutWithAWarning) {
    ASSERT_EQ(Run("root = {}; local t = root; for i = 1, 12 do t.next = {v = i}; t = t.next end"), "ok");
    RoundTrip("root = nil");
    EXPECT_EQ(Eval("root.next.next.next.next.next.next.next.next.v"), "8");
    EXPECT_EQ(Eval("root.next.next.next.next.next.next.next.next.next.v"), "nil");
    EXPECT_EQ(Eval("type(root.next.next.next.next.next.next.next.next.next)"), "table");
    // A cycle ends the same way instead of looping.
    ASSERT_EQ(Run("loop = {}; loop.self = loop"), "ok");
    StoreLuaState(game);
    EXPECT_GT(SavedCount(), 0);
}

TEST_F(SavegameStateTest, RestoreWithoutSavedGlobalsChangesNothing) {
    ASSERT_EQ(Run("x = 1"), "ok");
    RestoreLuaState(game);
    EXPECT_EQ(Eval("x"), "1");
    EXPECT_EQ(SavedCount(), 0);
}

// Functions travel as source text; a savegame holding bytecode (or any text that is not Lua)
// restores nothing for it.
TEST_F(SavegameStateTest, FunctionsAreSavedAsTextAndBytecodeIsRefused) {
    ASSERT_EQ(RunGameScript("kept = {_savefunctions_ = true,\n"
                  "  add = function(a, b)\n    return a + b\n  end,\n"
                  "  greet = function() return 'hi' .. ' there' end}\n"
                  "function kept:twice(v) return v * 2 end\n"
                  "function kept.rest(...) return select('#', ...) end\n"
                  "calls = 0; bump = function() calls = calls + 1 end\n"
                  "kept.pair = {_savefunctions_ = true,\n"
                  "  function() return 1 end, bump(), function() return 2 end}\n"),
              "ok");
    StoreLuaState(game);
    std::vector<TQelObjRef> saved;
    game.GetObjects(TableId::ScriptVariables, saved, false);
    int functions = 0;
    for (const TQelObjRef& entry : saved) {
        if (entry.GetInt(XmlId::ScriptVariableValueType) != LUA_TFUNCTION) continue;
        ++functions;
        const std::string text = Base64Decode(entry.GetString(XmlId::ScriptVariableValue).ToUtf8());
        EXPECT_EQ(text.find("\x1bLua"), std::string::npos);
    }
    EXPECT_EQ(functions, 6); // rest, a vararg function, is saved empty
    // Finding the text of the functions in pair ran nothing of the line between them.
    EXPECT_EQ(Eval("calls"), "1");
    // As the game's start leaves its marked tables.
    const std::string restart = "kept = {_savefunctions_ = true, pair = {_savefunctions_ = true}}";
    ASSERT_EQ(Run(restart), "ok");
    RestoreLuaState(game);
    EXPECT_EQ(Eval("kept.add(2, 3)"), "5");
    EXPECT_EQ(Eval("kept.greet()"), "hi there");
    EXPECT_EQ(Eval("kept:twice(4)"), "8");
    EXPECT_EQ(Eval("kept.rest"), "nil");
    EXPECT_EQ(Eval("kept.pair[1]() + kept.pair[3]()"), "3");

    // A shared savegame carrying bytecode in place of text.
    for (const TQelObjRef& entry : saved)
        if (entry.GetInt(XmlId::ScriptVariableValueType) == LUA_TFUNCTION)
            entry.SetString(XmlId::ScriptVariableValue,
                            Utf8ToWxString(Base64Encode("\x1bLuaT\x00\x19\x93\r\n\x1a\n", 12)), 2);
    ASSERT_EQ(Run(restart), "ok");
    LogRecorder log;
    RestoreLuaState(game);
    // No text of the game's: the entry is left out, with one line each.
    EXPECT_EQ(Eval("type(kept.add)"), "nil");
    EXPECT_EQ(Eval("type(kept)"), "table");
    EXPECT_EQ(log.Matching("was not restored").size(), 6u);
    EXPECT_EQ(lua_gettop(state), 0);
}

// Two functions on one line: the text of the first ran on to the end of the second, which
// compiled as "return <both>" and was saved as a chunk that does not load.
TEST_F(SavegameStateTest, FunctionsSharingALineComeBackEach) {
    ASSERT_EQ(RunGameScript("both = {_savefunctions_ = true, function(a) return a + 1 end, function() return 2 end}"),
              "ok");
    RoundTrip("both[1], both[2] = nil, nil");
    EXPECT_EQ(Eval("type(both[1]) .. ' ' .. type(both[2])"), "function function");
    EXPECT_EQ(Eval("both[1](1) + both[2]()"), "4");
}

// Run as chunks named after their script object ("(30,1)"), the game's functions are found in
// the object's text.
TEST_F(SavegameStateTest, FunctionsOfAChunkNamedAfterItsScriptAreFound) {
    const bool dataMode = TQuelvarine::IsPlayerDataMode();
    TQuelvarine::SetPlayerDataMode(true);
    const std::string ran = RunGameScript("named = {_savefunctions_ = true,<br/>  half = function(v) return v / 2 end}");
    TQuelvarine::SetPlayerDataMode(dataMode);
    ASSERT_EQ(ran, "ok");
    ASSERT_EQ(Eval("debug.getinfo(named.half, 'S').source:sub(1, 4)"), "(30,");
    RoundTrip("named.half = nil");
    EXPECT_EQ(Eval("named.half(9)"), "4.5");
}

// A crafted savegame: entries under engine names or of kinds a store never writes are skipped
// with a warning, and the engine's globals stay.
TEST_F(SavegameStateTest, RestoreTakesOnlyWhatAStoreWrites) {
    ASSERT_EQ(Run("mine = 1"), "ok");
    StoreLuaState(game);
    const auto add = [&](const char* name, int32_t keyType, int32_t valueType, const char* value) {
        const TQelObjRef entry = game.CreateObject(TableId::ScriptVariables, TQelObjRef(), -1, false);
        entry.SetName(TUtf8String(name));
        entry.SetInt(XmlId::ScriptVariableKeyType, keyType, 2);
        entry.SetInt(XmlId::ScriptVariableValueType, valueType, 2);
        entry.SetBool(XmlId::ScriptVariableIsGlobalVar, true, 2);
        entry.SetString(XmlId::ScriptVariableValue, Utf8ToWxString(value), 2);
    };
    const std::string code = "return 'replaced'";
    add("print", LUA_TSTRING, LUA_TFUNCTION,
        Base64Encode(code.data(), static_cast<int32_t>(code.size())).c_str());
    add("string", LUA_TSTRING, LUA_TSTRING, "gone");
    add("math", LUA_TSTRING, LUA_TTABLE, "");
    add("hook", LUA_TSTRING, LUA_TFUNCTION,
        Base64Encode(code.data(), static_cast<int32_t>(code.size())).c_str());
    add("thread", LUA_TSTRING, LUA_TTHREAD, "");
    add("odd", LUA_TBOOLEAN, LUA_TNUMBER, "1");
    ASSERT_EQ(Run("mine = nil"), "ok");
    LogRecorder log;
    RestoreLuaState(game);
    EXPECT_EQ(Eval("mine"), "1");
    EXPECT_EQ(Eval("type(print)"), "function");
    EXPECT_EQ(Eval("type(string)"), "table");
    EXPECT_EQ(Eval("hook"), "nil");
    EXPECT_EQ(Eval("thread"), "nil");
    EXPECT_EQ(Eval("odd"), "nil");
    EXPECT_EQ(log.Matching("was not restored").size(), 6u);
    EXPECT_EQ(lua_gettop(state), 0);
}

// A savegame nests its tables as deep as it has objects; the restore fills no table below the
// level that a store leaves empty.
TEST_F(SavegameStateTest, RestoreFillsNoTableDeeperThanAStoreWrites) {
    TQelObjRef parent;
    for (int level = 1; level <= 40; ++level) {
        const TQelObjRef entry = game.CreateObject(TableId::ScriptVariables, parent,
                                                   parent.IsSet() ? XmlId::ScriptVariableItems : -1, false);
        entry.SetName(TUtf8String(parent.IsSet() ? "next" : "deep"));
        entry.SetInt(XmlId::ScriptVariableKeyType, LUA_TSTRING, 2);
        entry.SetInt(XmlId::ScriptVariableValueType, LUA_TTABLE, 2);
        entry.SetBool(XmlId::ScriptVariableIsGlobalVar, !parent.IsSet(), 2);
        parent = entry;
    }
    RestoreLuaState(game);
    EXPECT_EQ(Eval("type(deep.next.next.next.next.next.next.next.next.next)"), "table");
    EXPECT_EQ(Eval("deep.next.next.next.next.next.next.next.next.next.next"), "nil");
    EXPECT_EQ(lua_gettop(state), 0);
}

// A game may guard its globals with metamethods that raise for unknown names; the restore
// reaches its tables raw, so a savegame naming tables the game never declared raises nothing.
TEST_F(SavegameStateTest, RestorePassesBesideTheGamesGlobalMetamethods) {
    ASSERT_EQ(Run("declared = {kept = 1}"), "ok");
    const auto add = [&](const TQelObjRef& parent, const char* name, int32_t valueType, const char* value) {
        const TQelObjRef entry = game.CreateObject(TableId::ScriptVariables, parent,
                                                   parent.IsSet() ? XmlId::ScriptVariableItems : -1, false);
        entry.SetName(TUtf8String(name));
        entry.SetInt(XmlId::ScriptVariableKeyType, LUA_TSTRING, 2);
        entry.SetInt(XmlId::ScriptVariableValueType, valueType, 2);
        entry.SetBool(XmlId::ScriptVariableIsGlobalVar, !parent.IsSet(), 2);
        entry.SetString(XmlId::ScriptVariableValue, Utf8ToWxString(value), 2);
        return entry;
    };
    add(add(TQelObjRef(), "undeclared", LUA_TTABLE, ""), "x", LUA_TNUMBER, "2");
    add(add(TQelObjRef(), "declared", LUA_TTABLE, ""), "y", LUA_TNUMBER, "3");
    ASSERT_EQ(Run("setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k) end, "
                  "__newindex = function(_, k) error('undeclared ' .. k) end})"),
              "ok");
    RestoreLuaState(game);
    EXPECT_EQ(lua_gettop(state), 0);
    EXPECT_EQ(Eval("rawget(_G, 'undeclared').x"), "2");
    EXPECT_EQ(Eval("declared.kept + declared.y"), "4");
    ASSERT_EQ(Run("setmetatable(_G, nil)"), "ok");
}
