// Script values: setters and kinds, the getters' defaults, conversions, the value pushed to
// Lua per kind, and number text checked against the lua5.4 interpreter.
#include <gtest/gtest.h>

#include <cstdio>

#include "data/model/TQuelvarineObject.h"
#include "lua/TScriptValue.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

class TScriptValueTest : public LuaGameTest {
protected:
    // The pushed value as Lua shows it: type and a rendering of tables.
    std::string Pushed(const TScriptValue& value) {
        // Comparing heights tells a value that pushes nothing from one that pushes nil, which
        // would show as "nil:nil".
        const int height = lua_gettop(state);
        value.PushToLua(state);
        const int count = lua_gettop(state) - height;
        if (count == 0) return "nothing";
        lua_setglobal(state, "pushed");
        lua_settop(state, height);
        return Eval("show(pushed)");
    }
    void SetUp() override {
        LuaGameTest::SetUp();
        // math.type tells integer from float, which type alone does not. Keys are sorted as text
        // because pairs has no fixed order. They were turned into strings for that, so an entry
        // not found under the string is looked up by number; the test is for nil, not for
        // falsehood, so that a stored false is kept.
        Run("function show(v) "
            "  if type(v) ~= 'table' then return (math.type(v) or type(v)) .. ':' .. tostring(v) end "
            "  local keys = {} for k in pairs(v) do keys[#keys + 1] = tostring(k) end table.sort(keys) "
            "  local parts = {} for _, k in ipairs(keys) do "
            "    local item = v[k] if item == nil then item = v[tonumber(k)] end "
            "    parts[#parts + 1] = k .. '=' .. show(item) end "
            "  return '{' .. table.concat(parts, ' ') .. '}' end");
    }
};

TEST_F(TScriptValueTest, PushedValuePerKind) {
    // One value goes through all kinds, so each setter must also replace what the kind before it
    // left.
    TScriptValue v;
    EXPECT_EQ(Pushed(v), "nothing");
    v.SetBool(true);
    EXPECT_EQ(Pushed(v), "boolean:true");
    v.SetInt(-3);
    EXPECT_EQ(Pushed(v), "integer:-3");
    // A whole float must stay a float in Lua: 2.0, not 2.
    v.SetFloat(2.0);
    EXPECT_EQ(Pushed(v), "float:2.0");
    v.SetPoint(wxPoint(1, 2));
    EXPECT_EQ(Pushed(v), "{x=integer:1 y=integer:2}");
    v.SetRect(TRect(1, 2, 3, 4));
    EXPECT_EQ(Pushed(v), "{height=integer:4 width=integer:3 x=integer:1 y=integer:2}");
    // Setting the kind alone gives that kind's empty value, with nothing left of the rectangle.
    v.SetKind(TScriptValue::kString);
    EXPECT_EQ(Pushed(v), "string:");
    // The path prefix is dropped on the way to Lua, though GetPath still returns it.
    v.SetPath(u"qelpath:dir/file.png");
    EXPECT_EQ(Pushed(v), "string:dir/file.png");
    // Backslashes in the sprite's path reach Lua as forward slashes.
    TSprite sprite(u"pics\\door.png");
    sprite.SetPosition(wxPoint(3, 4));
    v.SetSprite(sprite);
    EXPECT_EQ(Pushed(v), "{path=string:pics/door.png pause=integer:-1 position={x=integer:3 y=integer:4}}");
    v.SetObject(hall);
    EXPECT_EQ(Pushed(v), "userdata:Hall (4," + std::to_string(hall.GetId().id) + ")");
    // An empty reference is still pushed as an object, not as nil, so scripts can call its
    // methods.
    v.SetObject(TQelObjRef());
    EXPECT_EQ(Pushed(v), "userdata:---Empty---");
    TextValue text;
    text.text = TUtf8String("Hi");
    text.language = 2;
    v.SetText(text);
    EXPECT_EQ(Pushed(v), "{language=integer:2 sound=string: text=string:Hi}");
    // 0.5 is exact in single precision, so the printed text shows no rounding.
    v.SetFloatList({0.5f});
    EXPECT_EQ(Pushed(v), "{1=float:0.5}");
    v.SetBoolList({true, false});
    EXPECT_EQ(Pushed(v), "{1=boolean:true 2=boolean:false}");
    // Sprite lists push nothing at all, and so does an int list set by kind alone; neither gives
    // an empty table.
    v.SetSpriteList({sprite});
    EXPECT_EQ(Pushed(v), "nothing");
    v.SetKind(TScriptValue::kIntList);
    EXPECT_EQ(Pushed(v), "nothing");
    v.SetLinks({hall, door});
    EXPECT_EQ(Pushed(v), "{1=userdata:Hall (4," + std::to_string(hall.GetId().id) + ") 2=userdata:Door (6," +
                             std::to_string(door.GetId().id) + ")}");
    v.PushToLua(state);
    lua_setglobal(state, "list");
    // show listed only the keys 1 and 2, so the name is answered by a lookup on the table and is
    // not a stored key that pairs would visit.
    EXPECT_EQ(Eval("list.Door.name"), "Door");
}

TEST_F(TScriptValueTest, GettersAnswerDefaultsForOtherKinds) {
    TScriptValue v;
    v.SetBool(true);
    // Getters do not convert: a true bool reads as 0, not 1.
    EXPECT_EQ(v.GetInt(), 0);
    EXPECT_EQ(v.GetNumber(), 0.0f);
    EXPECT_EQ(v.GetPoint().x, -1);
    EXPECT_EQ(v.GetPoint().y, -1);
    EXPECT_EQ(v.GetRect().width, 0);
    EXPECT_TRUE(v.GetString().empty());
    EXPECT_FALSE(v.GetObject().IsSet());
    EXPECT_EQ(v.GetText().language, -1);
    EXPECT_TRUE(v.GetLinks().empty());
    // A new point is (0, 0), while asking another kind for a point gives (-1, -1), so the two
    // cases can be told apart.
    v.SetKind(TScriptValue::kPoint);
    EXPECT_EQ(v.GetPoint().x, 0);
    // A number that is no known kind falls back to kNone.
    v.SetKind(99);
    EXPECT_EQ(v.GetKind(), TScriptValue::kNone);
    // GetNumber narrows to float, so 0.1 comes back as 0.1f, which differs from the double 0.1.
    v.SetFloat(0.1);
    EXPECT_EQ(v.GetNumber(), 0.1f);
    EXPECT_NE(static_cast<double>(v.GetNumber()), 0.1);
}

TEST_F(TScriptValueTest, PathsConversionsAndCopies) {
    TScriptValue v, copy;
    v.SetPath(u"QELPATH:x");
    EXPECT_EQ(v.GetPath(), wxString(u"QELPATH:x"));
    v.CopyTo(copy);
    EXPECT_EQ(copy.GetKind(), TScriptValue::kPath);
    // Conversion cuts toward zero: -2.7 becomes -2, where rounding down would give -3.
    v.SetFloat(-2.7);
    EXPECT_TRUE(v.ConvertToInt());
    EXPECT_EQ(v.GetInt(), -2);
    // The value is an int by now, and with nothing left to convert the answer is false.
    EXPECT_FALSE(v.ConvertToInt());
    v.SetFloatList({1.9f, -1.9f});
    EXPECT_TRUE(v.ConvertToIntList());
    EXPECT_EQ(v.GetIntList(), (TIntList{1, -1}));
    // The pair for "any object" is recognised with or without blanks inside the brackets.
    for (const char16_t* anyObject : {u"(-2,-2)", u"( -2, -2)"}) {
        v.SetString(anyObject);
        EXPECT_TRUE(v.ConvertToObject());
        EXPECT_TRUE(v.GetObject().IsAnyObject());
    }
    // This text names the empty reference: the conversion succeeds although no object is set.
    v.SetString(u"(-1,-1)");
    EXPECT_TRUE(v.ConvertToObject());
    EXPECT_FALSE(v.GetObject().IsSet());
    v.SetString(u"Scenes[Hall].Objects[Door]");
    EXPECT_TRUE(v.ConvertToObject());
    EXPECT_TRUE(v.GetObject() == door);
    // The first entry names a scene of the test project, the second does not resolve. One bad
    // entry fails the whole conversion, and the value must stay a string list, not end up half
    // converted.
    v.SetStringList({TUtf8String("Scenes[Hall]"), TUtf8String("Scenes[Attic]")});
    {
        LogRecorder log;
        EXPECT_FALSE(v.ConvertToObjectList());
    }
    EXPECT_EQ(v.GetKind(), TScriptValue::kStringList);
    v.SetKind(TScriptValue::kObjectList);
    // An empty reference is not stored, but appending one still turns an int value into an object
    // list, as the last lines show.
    v.AppendObject(TQelObjRef());
    EXPECT_TRUE(v.GetLinks().empty());
    v.SetInt(3);
    v.AppendObject(TQelObjRef());
    EXPECT_EQ(v.GetKind(), TScriptValue::kObjectList);
}

TEST_F(TScriptValueTest, ObjectListsReadFromLua) {
    // Entries may be objects, path texts or id texts. The nil in the third place is skipped
    // without ending the list, so four places give three objects and the door is objects[2].
    Run("list = {Scenes.Hall, 'Scenes[Cellar]', nil, '(6," + std::to_string(door.GetId().id) + ")'}");
    lua_getglobal(state, "list");
    std::vector<TQelObjRef> objects;
    EXPECT_TRUE(ReadObjectListFromLua(state, objects, -1));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[2] == door);
    lua_settop(state, 0);
    // The number 5 stops the reading: Hall, read before it, stays in the output and Cellar is not
    // reached. The list itself must still be the only value on the stack.
    Run("bad = {Scenes.Hall, 5, Scenes.Cellar}");
    lua_getglobal(state, "bad");
    objects.clear();
    EXPECT_FALSE(ReadObjectListFromLua(state, objects, -1));
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(lua_gettop(state), 1);
    lua_settop(state, 0);
    // Entries are read as Lua reads them (metamethods included); another class's userdata raises.
    Run("proxied = setmetatable({Scenes.Hall, nil, Scenes.Hall}, {__index = function() return Scenes.Cellar "
        "end})");
    lua_getglobal(state, "proxied");
    objects.clear();
    EXPECT_TRUE(ReadObjectListFromLua(state, objects, -1));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[1]->GetName().ToStdString(), "Cellar");
    EXPECT_EQ(lua_gettop(state), 1);
    lua_settop(state, 0);
    Run("foreign = {Scenes.Hall, io.stdout}");
    // A foreign userdata raises a Lua error where a number only answered false, so the read runs
    // inside a C function under lua_pcall.
    lua_pushcfunction(state, [](lua_State* L) {
        std::vector<TQelObjRef> read;
        ReadObjectListFromLua(L, read, 1);
        return 0;
    });
    lua_getglobal(state, "foreign");
    ASSERT_NE(lua_pcall(state, 1, 0, 0), LUA_OK);
    EXPECT_NE(std::string(lua_tostring(state, -1)).find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos)
        << lua_tostring(state, -1);
    lua_settop(state, 0);
}

// The interpreter's own text of a number expression.
std::string InterpreterText(const std::string& expression) {
    // The expression sits inside single quotes for the shell, so it must not hold one itself.
    // Error output is merged in, so a missing interpreter shows up as the compared text.
    const std::string command = "lua5.4 -e 'print(" + expression + ")' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "no interpreter";
    char buffer[256] = {};
    // Only the first line is read, which is enough for one printed number.
    std::string text = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    pclose(pipe);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

TEST_F(TScriptValueTest, NumberTextMatchesTheInterpreter) {
    // The cases cover cut digits, exponents and whole floats. The power operator gives a float in
    // Lua, so 2^53 is compared with a float, not with an integer's digits.
    const struct {
        double value;
        const char* expression;
    } cases[] = {{0.1, "0.1"}, {1.0 / 3.0, "1/3"}, {1e100, "1e100"}, {100.0, "100.0"}, {-0.5, "-0.5"},
                 {9007199254740992.0, "2^53"}, {1e15, "1e15"}, {123.456, "123.456"}};
    for (const auto& c : cases) {
        TScriptValue v;
        v.SetFloat(c.value);
        v.PushToLua(state);
        lua_setglobal(state, "number");
        EXPECT_EQ(Eval("number"), InterpreterText(c.expression)) << c.expression;
    }
    TScriptValue v;
    // An int must print without the ".0" that a whole float gets.
    v.SetInt(-7);
    v.PushToLua(state);
    lua_setglobal(state, "number");
    EXPECT_EQ(Eval("number"), InterpreterText("-7"));
}

} // namespace
