// The Lua object class: one userdata per object, field access by name, setValue and its
// errors, the table proxies, the link-list cache, duplicate, create and remove.
#include <gtest/gtest.h>

#include "data/model/TQuelvarineObject.h"
#include "lua/LuaObjectClass.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

using LuaObjectClassTest = LuaGameTest;

// rawequal skips the __eq metamethod, so these two checks prove that both expressions reach the
// very same userdata and not two equal wrappers.
TEST_F(LuaObjectClassTest, OneUserdataPerObject) {
    EXPECT_EQ(Eval("rawequal(Scenes.Hall, Scenes[1])"), "true");
    EXPECT_EQ(Eval("rawequal(game, Scenes.Hall.parent)"), "true");
    // getmetatable answers the class table; the metamethods stay out of reach.
    EXPECT_EQ(Eval("getmetatable(game).__index"), "nil");
    EXPECT_EQ(Eval("type(getmetatable(game).__call)"), "function");
    const std::string hallText = "Hall (4," + std::to_string(hall.GetId().id) + ")";
    EXPECT_EQ(Eval("Scenes.Hall"), hallText);
    EXPECT_EQ(Eval("emptyObject"), "---Empty---");
    EXPECT_EQ(Eval("Scenes.Hall == Scenes.Cellar"), "false");
    EXPECT_EQ(Eval("Scenes.Hall == Scenes[1]"), "true");
}

// The id and table id of the empty object both read as -1 and do not raise, while reading its name
// does. A scene name that is not found also gives an object whose empty field is true, so a script
// tests .empty and not nil.
TEST_F(LuaObjectClassTest, EmptyObjectAnswersOnlyItsIdentity) {
    EXPECT_EQ(Eval("emptyObject.empty"), "true");
    EXPECT_EQ(Eval("emptyObject.id"), "-1");
    EXPECT_EQ(Eval("emptyObject.tableId"), "-1");
    EXPECT_EQ(ErrorOf("return emptyObject.name"), "error: object is empty");
    EXPECT_EQ(Eval("Scenes.Attic.empty"), "true");
}

TEST_F(LuaObjectClassTest, FieldsByNameWithOrWithoutPrefixes) {
    hall.SetInt(XmlId::SceneMusicVolume, 70, 0);
    EXPECT_EQ(Eval("Scenes.Hall.MusicVolume"), "70");
    EXPECT_EQ(Eval("Scenes.Hall.SceneMusicVolume"), "70");
    EXPECT_EQ(Eval("Scenes.Hall.VSceneMusicVolume"), "70");
    // The global VSceneMusicVolume is a number naming the field, which is why it can be passed to
    // getInt as a plain argument.
    EXPECT_EQ(Eval("Scenes.Hall:getInt(VSceneMusicVolume)"), "70");
    // parentField is the link field that holds the object. The fixture creates Hall under
    // GameSceneLinks, so that number ends the text.
    EXPECT_EQ(Eval("Scenes.Hall.name .. Scenes.Hall.order .. Scenes.Hall.parentField"),
              "Hall" + std::to_string(hall->GetOrder()) + std::to_string(XmlId::GameSceneLinks));
    LogRecorder log;
    // Reading an unknown name gives nil and one log line. It does not raise, so a misspelt field
    // shows up in the log and not as a script error.
    EXPECT_EQ(Eval("Scenes.Hall.Colour"), "nil");
    const std::string expected = "Unknown data-field \"Colour\" for object (4," + std::to_string(hall.GetId().id) + ") Hall.";
    EXPECT_EQ(log.Matching(expected).size(), 1u);
    // Assignments take the same names.
    Run("Scenes.Hall.MusicVolume = 35.9 Scenes.Hall.Colour = 1");
    // 35.9 loses its fraction and is stored as 35. Run fails the test on a Lua error, so the
    // assignment to the unknown Colour in the same chunk must not raise either.
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), 35);
}

// A change of file version declares every field anew: names read and written before it keep
// working after it, and a name resolves per table.
TEST_F(LuaObjectClassTest, FieldNamesSurviveAChangeOfFileVersion) {
    hall.SetInt(XmlId::SceneMusicVolume, 70, 0);
    // This first read and write makes both uses of the name known before the version changes;
    // without it the later chunk would be a first lookup.
    Run("local hall = Scenes.Hall hall.MusicVolume = hall.MusicVolume + 1");
    const int32_t current = game.GetCurrentFileVersion();
    // Switching away and back ends at the starting version, yet goes through two changes.
    game.SelectFileVersion(current - 1);
    game.SelectFileVersion(current);
    Run("local hall = Scenes.Hall hall.MusicVolume = hall.MusicVolume + 1");
    // 70 plus one before the switches and one after gives 72, so the stored value has to survive
    // the changes as well as the name.
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), 72);
    EXPECT_EQ(Eval("Scenes.Hall.MusicVolume"), "72");
    LogRecorder log;
    EXPECT_EQ(Eval("Objects.Door.MusicVolume"), "nil"); // the scene's field is no object's
    EXPECT_EQ(log.Matching("Unknown data-field \"MusicVolume\"").size(), 1u);
}

// Names met before are remembered apart from the name table: a method added later under a
// name that was read as a field answers as the method, and the field's other names still read.
int ReturnsSeven(lua_State* state) {
    // A Lua C function pushes its results and returns how many there are. This one ignores the
    // object that a colon call passes as its first argument.
    lua_pushinteger(state, 7);
    return 1;
}

TEST_F(LuaObjectClassTest, MethodsAddedLaterReplaceRememberedFieldNames) {
    hall.SetInt(XmlId::SceneMusicVolume, 70, 0);
    // The name has to be read and then written as a field before the method is registered,
    // otherwise nothing remembered would need replacing.
    EXPECT_EQ(Eval("Scenes.Hall.MusicVolume"), "70");
    Run("Scenes.Hall.MusicVolume = 71");
    // AddLuaObjectMethods gets no length, so the pair of null pointers marks the end of the list,
    // as is usual for luaL_Reg arrays.
    const luaL_Reg methods[] = {{"MusicVolume", ReturnsSeven}, {nullptr, nullptr}};
    AddLuaObjectMethods(state, methods);
    EXPECT_EQ(Eval("Scenes.Hall:MusicVolume()"), "7");
    // 71 was written under the short name while that still meant the field. The longer name
    // reaches the same value after the method has taken the short one over.
    EXPECT_EQ(Eval("Scenes.Hall.SceneMusicVolume"), "71");
    Run("Scenes.Hall.SceneMusicVolume = 72");
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), 72);
}

// Integers beyond 32 bits saturate on assignment, as the same values as floats do.
TEST_F(LuaObjectClassTest, IntegerAssignmentsSaturate) {
    // The values are Lua source text, so Lua itself evaluates rows such as 1 << 40. Keeping just
    // the low 32 bits would store 0 for that row and INT32_MIN for 2147483648, where saturation
    // stores INT32_MAX for both. The row -2.5 shows truncation towards zero, since rounding down
    // would give -3.
    const struct {
        const char* value;
        int32_t stored;
    } cases[] = {
        {"41", 41},
        {"-41", -41},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"1 << 40", INT32_MAX},
        {"math.maxinteger", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"math.mininteger", INT32_MIN},
        {"-2.5", -2},
    };
    for (const auto& c : cases) {
        Run(std::string("Scenes.Hall.MusicVolume = ") + c.value);
        EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), c.stored) << c.value;
    }
}

TEST_F(LuaObjectClassTest, SetValueConvertsAndFails) {
    Run("Scenes.Hall:setValue(VSceneContinueMusic, 0)");
    // In Lua nil and false are the only false values, so the number 0 stores true in a bool field.
    EXPECT_TRUE(hall.GetBool(XmlId::SceneContinueMusic));
    Run("Scenes.Hall:setValue(VSceneMusicVolume, 2.7)");
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), 2);
    Run("Scenes.Hall:setValue(VSceneMusicVolume, -1e12)");
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), INT32_MIN);
    Run("Scenes.Hall:setValue(VSceneMusicVolume, nil)");
    // Setting nil neither raises nor clears the field: it still holds the INT32_MIN that the
    // saturated -1e12 left there.
    EXPECT_EQ(hall.GetInt(XmlId::SceneMusicVolume), INT32_MIN);
    // A link takes an object path; an unresolvable text raises with the script position.
    Run("game:setValue(VGameCurrentScene, 'Scenes[Cellar]')");
    EXPECT_EQ(Eval("game.CurrentScene.name"), "Cellar");
    Run("game:setValue(VGameCurrentScene, Scenes.Hall)");
    EXPECT_EQ(Eval("game.GameCurrentScene.name"), "Hall");
    // Attic names no scene, so this path cannot resolve, unlike Scenes[Cellar] above.
    const std::string linkError = ErrorOf("game:setValue(VGameCurrentScene, 'Scenes[Attic]')");
    // The message carries the script position.
    EXPECT_NE(linkError.find("\"]:1: call to setValue on object "), std::string::npos) << linkError;
    EXPECT_NE(linkError.find(" (eGame,"), std::string::npos);
    EXPECT_EQ(linkError.substr(linkError.size() - 9), ") failed\n");
    EXPECT_NE(ErrorOf("Scenes.Hall:setValue('x', 1)").find("call to setValue on object Hall (eScenes," +
                                                          std::to_string(hall.GetId().id) +
                                                          ") failed, first argument is not a number.\n"),
              std::string::npos);
    // A table has no integer form, so the conversion fails. The plain assignment of a text below
    // raises the same setValue message, so changing that wording affects both ways of writing a
    // field.
    EXPECT_NE(ErrorOf("Scenes.Hall:setValue(VSceneMusicVolume, {})").find("failed\n"), std::string::npos);
    EXPECT_NE(ErrorOf("Scenes.Hall.MusicVolume = 'loud'").find("call to setValue on object Hall"), std::string::npos);
    // The dot call passes 5 in place of the object, and the userdata type check raises before
    // isEmpty can use it.
    EXPECT_NE(ErrorOf("Scenes.Hall.isEmpty(5)").find("Quelvarine.TQuelvarineObject expected"), std::string::npos);
}

TEST_F(LuaObjectClassTest, RelativePathsAndTableProxies) {
    // A path with a leading dot starts at the object getObject is called on, here Hall, and not at
    // a table name.
    EXPECT_EQ(Eval("Scenes.Hall:getObject('.Objects[Door]').name"), "Door");
    LogRecorder log;
    EXPECT_EQ(Eval("Scenes.Hall:getObject('.Windows[x]').empty"), "true");
    EXPECT_EQ(log.Matching("Unknown data-field \"Windows\".").size(), 1u);
    // Indexes run from 1 to the count. With two scenes, 0 and 3 are both outside, and each gives
    // nil and a log line, whereas an unknown name such as Attic gives an empty object.
    EXPECT_EQ(Eval("Scenes[0]"), "nil");
    EXPECT_EQ(Eval("Scenes[3]"), "nil");
    EXPECT_EQ(log.Matching("Index out of bounds 0").size(), 1u);
    EXPECT_EQ(log.Matching("Index out of bounds 3").size(), 1u);
    EXPECT_EQ(Eval("#Scenes"), "2");
    EXPECT_EQ(Eval("Scenes.Cellar.name"), "Cellar");
    EXPECT_EQ(Eval("Scenes.Attic.empty"), "true");
}

TEST_F(LuaObjectClassTest, LinkListTableIsCachedUntilTheListIsWritten) {
    EXPECT_EQ(Eval("rawequal(Scenes.Hall.SceneObjects, Scenes.Hall:getLinks(VSceneObjects))"), "true");
    EXPECT_EQ(Eval("#Scenes.Hall.SceneObjects"), "1");
    EXPECT_EQ(Eval("Scenes.Hall.SceneObjects.Door.name"), "Door");
    EXPECT_EQ(Eval("getmetatable(Scenes.Hall.SceneObjects) ~= nil"), "true");
    // The global keeps hold of the old table, so it can be compared with the one handed out after
    // the list has changed.
    Run("first = Scenes.Hall.SceneObjects");
    // Creating a door under Hall writes its SceneObjects list, which must make the cached table
    // give way to a new one. Otherwise scripts would go on seeing one object.
    NewObject(hall, "Door");
    EXPECT_EQ(Eval("rawequal(first, Scenes.Hall.SceneObjects)"), "false");
    EXPECT_EQ(Eval("#Scenes.Hall.SceneObjects"), "2");
    // Of two objects of one name the first wins.
    EXPECT_EQ(Eval("rawequal(Scenes.Hall.SceneObjects.Door, Scenes.Hall.SceneObjects[1])"), "true");
}

TEST_F(LuaObjectClassTest, DuplicateRemapsInternalLinksAndRemoveTakesOnlyTemporaries) {
    // This gives Hall a link to an object inside its own tree, the case in which a copy has to be
    // pointed at its own door.
    ASSERT_TRUE(hall.AddLink(XmlId::SceneCursor, door, false));
    Run("copy = Scenes.Hall:duplicate('Hall 2')");
    EXPECT_EQ(Eval("copy.name"), "Hall 2");
    EXPECT_EQ(Eval("copy.SceneObjects[1].name"), "Door");
    EXPECT_EQ(Eval("rawequal(copy.SceneObjects[1], Scenes.Hall.SceneObjects[1])"), "false");
    // The copy's link points at the copied door, not at the original one.
    EXPECT_EQ(Eval("rawequal(copy.SceneCursor, copy.SceneObjects[1])"), "true");
    // Hall comes from the fixture and is not temporary, so a script may not remove it. The
    // duplicate made above is, which is why copy:remove() succeeds.
    EXPECT_EQ(ErrorOf("Scenes.Hall:remove()"), "can't remove an object which is not temporary");
    // The count is taken after duplicating, so it includes the copied door. Removing the copied
    // scene takes that door along and lowers the count by exactly one.
    const int32_t before = game.GetObjectCount(TableId::Objects);
    Run("copy:remove()");
    EXPECT_EQ(game.GetObjectCount(TableId::Objects), before - 1);
    EXPECT_EQ(Eval("Scenes['Hall 2'].empty"), "true");
    // The script still holds the userdata of the removed scene, which now answers as an empty
    // object.
    EXPECT_EQ(Eval("copy.empty"), "true");
}

TEST_F(LuaObjectClassTest, DuplicateCopiesTheWholeOwnedTreeAndItsRemovalLeavesTheOriginal) {
    // Key lies two levels below the scene, under its door, so copying the scene's direct children
    // alone would miss it.
    TQelObjRef key = game.CreateObject(TableId::Values, door, XmlId::ObjectValues, false);
    key.SetName(TUtf8String("Key"));
    const int32_t values = game.GetObjectCount(TableId::Values);
    Run("copy = Scenes.Hall:duplicate('Hall 2')");
    EXPECT_EQ(game.GetObjectCount(TableId::Values), values + 1);
    EXPECT_EQ(Eval("copy.SceneObjects[1].ObjectValues[1].name"), "Key");
    EXPECT_EQ(
        Eval("rawequal(copy.SceneObjects[1].ObjectValues[1], Scenes.Hall.SceneObjects[1].ObjectValues[1])"),
        "false");
    Run("copy:remove()");
    // The count returns to its value before duplicating: the copied Key is gone, and the check
    // below finds the original still in place.
    EXPECT_EQ(game.GetObjectCount(TableId::Values), values);
    EXPECT_EQ(Eval("Scenes.Hall.SceneObjects[1].ObjectValues[1].name"), "Key");
}

TEST_F(LuaObjectClassTest, CreateMakesATemporaryChild) {
    // The third argument is the object to insert before: the lamp gets a lower order than the
    // door, although it is created later.
    Run("lamp = Scenes.Hall:create(VSceneObjects, 'Lamp', Scenes.Hall.SceneObjects.Door)");
    EXPECT_EQ(Eval("lamp.name .. ' ' .. lamp.tableId"), "Lamp 6");
    EXPECT_EQ(Eval("lamp.order < Scenes.Hall.SceneObjects.Door.order"), "true");
    EXPECT_EQ(Eval("#Scenes.Hall.SceneObjects"), "2");
    // The table of a new child is derived from the link field. A number field such as
    // SceneMusicVolume leads to no table, so create raises.
    EXPECT_EQ(ErrorOf("Scenes.Hall:create(VSceneMusicVolume, 'x')"),
              "don't know which table the field " + std::to_string(XmlId::SceneMusicVolume) + " has");
    Run("lamp:remove()");
    EXPECT_EQ(Eval("#Scenes.Hall.SceneObjects"), "1");
}

TEST_F(LuaObjectClassTest, InfoDescribesTheObject) {
    EXPECT_EQ(Eval("game:info()._Type"), "Game");
    EXPECT_EQ(Eval("Scenes.Hall:info()._Name"), "Hall");
    EXPECT_EQ(Eval("Scenes.Hall:info().SceneMusicVolume"), std::to_string(hall.GetInt(XmlId::SceneMusicVolume)));
    EXPECT_EQ(Eval("game:info().GameContainers"), "nil");
}

TEST_F(LuaObjectClassTest, RemovedObjectKeepsItsUserdataButLeavesTheRegistry) {
    // The Lua global keeps the userdata alive after the object itself has been deleted.
    Run("door = Scenes.Hall.SceneObjects.Door");
    const int reference = door->GetLuaReference();
    // Without a registry reference at this point, the check after the deletion would prove
    // nothing.
    ASSERT_NE(reference, 0);
    door.DeleteObject();
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    // The test asks for no userdata rather than for nil, because a slot released with luaL_unref
    // can hold a number from Lua's list of free references.
    EXPECT_FALSE(lua_isuserdata(state, -1));
    lua_settop(state, 0);
    EXPECT_EQ(Eval("type(door)"), "userdata");
}

} // namespace

namespace {

using LuaTracebackTest = LuaGameTest;

// The lines of a traceback made at the bottom of a call chain of the given depth.
std::vector<std::string> TracebackLines(LuaGameTest& test, lua_State* state, int depth) {
    // Storing the result in r before returning keeps the recursion from being a tail call, which
    // would drop the stack frames. deep(depth - 2) makes depth - 1 nested calls, and the main
    // chunk is the last level: 18 gives 19 calls and 20 levels.
    const std::string code = "local function deep(n) if n == 0 then return game.debug('here') end "
                             "local r = deep(n - 1) return r end local text = deep(" +
                             std::to_string(depth - 2) + ") return text";
    EXPECT_EQ(luaL_dostring(state, code.c_str()), LUA_OK);
    // The text is copied before the stack is cleared, since Lua may free a string once it is
    // popped. The null check matters because a std::string must not be built from a null pointer.
    std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    lua_settop(state, 0);
    (void)test;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // The traceback does not end in a newline, so its last line is added here.
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(LuaTracebackTest, DeepStacksShowTheirEnds) {
    // Levels: the innermost deep, its callers, and the main chunk.
    std::vector<std::string> lines = TracebackLines(*this, state, 20);
    // The message, the heading and 20 levels make 22 lines, so nothing is left out at this depth.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "here");
    EXPECT_EQ(lines[1], "stack traceback:");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 18), "]:1: in main chunk");
    lines = TracebackLines(*this, state, 30);
    // At 30 levels the middle is cut: after the two leading lines come the 11 innermost levels,
    // one line of dots and the 10 outermost. The dots therefore stand at index 2 + 11 = 13.
    ASSERT_EQ(lines.size(), 2u + 11u + 1u + 10u);
    EXPECT_EQ(lines[13], "\t...");
    EXPECT_NE(lines[2].find(":1: in function '"), std::string::npos) << lines[2];
    EXPECT_NE(lines.back().find("in main chunk"), std::string::npos);
    // pcall returns false and then the message; select(2, ...) keeps the message.
    EXPECT_NE(Eval("select(2, pcall(game.debug, {}))").find("attempt to concatenate"), std::string::npos);
}

TEST_F(LuaTracebackTest, CurveMethodsNeedACurve) {
    EXPECT_EQ(ErrorOf("game:curveAt(0.5)"), "expected curve object");
    // The argument is checked before the object: game is no curve here either, yet the complaint
    // is about the number.
    EXPECT_NE(ErrorOf("game:curveAt('x')").find("number expected"), std::string::npos);
}

} // namespace

namespace {

TEST_F(LuaObjectClassTest, SpriteFieldsAreSpriteUserdata) {
    TQelObjRef glow = game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false);
    glow.SetName(TUtf8String("Glow"));
    TSprite sprite(u"pics\\glow.png");
    sprite.SetPosition(wxPoint(2, 3));
    glow.SetSprite(XmlId::SpriteSprite, sprite, 0);
    // The path is stored with a backslash and shown to scripts with a forward slash. The
    // assignment from a table further down goes the other way, turning pics/ring.png into the
    // stored form.
    EXPECT_EQ(Eval("Sprites.Glow.Sprite"), "Sprite: path pics/glow.png, width 0, height 0, pos (2,3)");
    EXPECT_EQ(Eval("Sprites.Glow:getSprite(VSpriteSprite):getPosition().y"), "3");
    Run("local s = createSprite('pics/halo.png') s:setPosition({x = 7, y = 8}) Sprites.Glow.Sprite = s");
    EXPECT_EQ(glow.GetSprite(XmlId::SpriteSprite).GetPosition().x, 7);
    Run("Sprites.Glow.Sprite = {path = 'pics/ring.png'}");
    EXPECT_EQ(glow.GetSprite(XmlId::SpriteSprite).GetPath(), u"pics\\ring.png");
}

} // namespace
