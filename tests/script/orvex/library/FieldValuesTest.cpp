// Every value kind of the schema through its field property: an Orvex unit writes one field of
// each kind on the demo and prints what it reads back, and a Lua script prints what it reads of
// the same fields; the two agree, on machine code and interpreted.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TTable.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaState.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Written and read back, one line per kind. The engine keeps paths with backslashes, which Lua
// shows with slashes: the texts are compared with slashes.
constexpr const char* kOrvexFields = R"orvex(
Scene s = Scenes.Index("Hall");
Animation a = Animations.Index(0);
s.ScrollOnEdges = true; Debug.Print("bool " + s.ScrollOnEdges.ToString());
s.MusicVolume = 42; Debug.Print("int " + s.MusicVolume.ToString());
game.GameName = "Field Demo"; Debug.Print("string " + game.GameName);
s.BackgroundMusic = path("music/theme.ogg"); Debug.Print("path " + s.BackgroundMusic.ToString());
Font f = Fonts.Index(0); f.Size = 1.5; Debug.Print("float " + f.Size.ToString());
s.SaveTextOffset = point(7, -3); point o = s.SaveTextOffset;
Debug.Print("point " + o.x.ToString() + "," + o.y.ToString());
s.ScrollableArea = rect(1, 2, 300, 200); Debug.Print("rect " + s.ScrollableArea.ToString());
sprite picture = s.Sprite; picture.SetPath("gfx/hall2.png"); s.Sprite = picture;
Debug.Print("sprite " + s.Sprite.GetPath());
game.FirstScene = s; Debug.Print("link " + game.FirstScene.Name);
s.SavegameAreas = [rect(1, 2, 3, 4), rect(5, 6, 7, 8)]; rect[] areas = s.SavegameAreas;
Debug.Print("rects " + areas.Len.ToString() + " " + areas[0].ToString() + areas[1].ToString());
a.Sprites = [picture, picture]; sprite[] pictures = a.Sprites;
Debug.Print("sprites " + pictures.Len.ToString() + " " + pictures[1].GetPath());
Object first = Objects.Index(0);
first.Polygon = [point(1, 2), point(3, 4)]; point[] corners = first.Polygon;
Debug.Print("points " + corners.Len.ToString() + " " + corners[1].x.ToString() + "," + corners[1].y.ToString());
a.Pauses = [3, 4, 5]; int[] pauses = a.Pauses;
Debug.Print("ints " + pauses[0].ToString() + "," + pauses[1].ToString() + "," + pauses[2].ToString());
game.AdditionalFolders = ["extra/one", "two"]; string[] folders = game.AdditionalFolders;
Debug.Print("paths " + folders[0] + "," + folders[1]);
a.WalkSteps = [0.5, 1.25]; float[] steps = a.WalkSteps;
Debug.Print("floats " + steps[0].ToString() + "," + steps[1].ToString());
Text t = Texts.Index(0); t.TextLanguages = t.TextLanguages; text[] languages = t.TextLanguages;
Debug.Print("texts " + languages.Len.ToString() + " " + languages[0].ToString());
Condition c = Conditions.Index(0);
c.ConditionsNegate = [true, false, true]; bool[] negated = c.ConditionsNegate;
Debug.Print("bools " + negated[0].ToString() + "," + negated[1].ToString() + "," + negated[2].ToString());
game.Containers = ["one", "two"]; string[] containers = game.Containers;
Debug.Print("strings " + containers[0] + "," + containers[1]);
return 1;
)orvex";

// The same fields as a Lua script reads them, in the same forms.
constexpr const char* kLuaFields = R"lua(
local s, a = Scenes.Hall, Animations[1]
local r, o = s.ScrollableArea, s.SaveTextOffset
local function rect(v) return string.format("(%d,%d,%d,%d)", v.x, v.y, v.width, v.height) end
local areas, pictures, corners = s.SavegameAreas, a.Sprites, Objects[1].Polygon
local steps, languages, negated = a.WalkSteps, Texts[1].TextLanguages, Conditions[1].ConditionsNegate
local first = languages[1]
local lines = {
  "bool " .. tostring(s.ScrollOnEdges), "int " .. s.MusicVolume, "string " .. game.GameName,
  "path " .. s.BackgroundMusic, "float " .. string.format("%g", Fonts[1].Size), "point " .. o.x .. "," .. o.y,
  "rect " .. rect(r), "sprite " .. s.Sprite:getPath(), "link " .. game.FirstScene.name,
  "rects " .. #areas .. " " .. rect(areas[1]) .. rect(areas[2]),
  "sprites " .. #pictures .. " " .. pictures[2].path,
  "points " .. #corners .. " " .. corners[2].x .. "," .. corners[2].y,
  "ints " .. table.concat(a.Pauses, ","), "paths " .. table.concat(game.AdditionalFolders, ","),
  "floats " .. string.format("%g,%g", steps[1], steps[2]),
  "texts " .. #languages .. " " .. string.format("{text='%s',sound='%s',language=%d}", first.text,
                                                  first.sound, first.language),
  "bools " .. tostring(negated[1]) .. "," .. tostring(negated[2]) .. "," .. tostring(negated[3]),
}
return table.concat(lines, "\n") .. "\n"
)lua";

// Takes its text by value, so the caller's string keeps its backslashes and only the returned copy
// changes: "gfx\hall2.png" comes back as "gfx/hall2.png".
std::string Slashed(std::string text) {
    // The loop variable must be a reference, or the replacement would be made in a copy of the
    // character and lost.
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// Runs the Lua chunk on the same demo game the Orvex unit wrote to, so it has to be called after
// that unit. A chunk that fails to load or run gives "error: " and Lua's message as the result,
// which then shows up in the caller's comparison.
std::string LuaReads() {
    SetupLuaEnvironment(&DemoLibrary::Game(), u"", u"");
    lua_State* state = GetLuaState();
    std::string text = luaL_dostring(state, kLuaFields) == LUA_OK ? "" : "error: ";
    // lua_tostring gives null for a value that is neither a string nor a number, and appending
    // null to a std::string is undefined. The characters belong to the Lua state, so they are
    // copied into text before the environment closes.
    text += lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    CloseLuaEnvironment();
    return text;
}

using FieldValues = DemoScriptTest;

// The printed text is checked in three ways: its last line against the data model, the remainder
// against Lua, and the lines with known values against literals. Without the literals, a wrong
// value that both languages read alike would pass.
TEST_P(FieldValues, EveryKindReadsAndWritesWhatLuaSees) {
    // The demo has no condition of its own; the bool list needs one.
    TQuelvarineGame& game = DemoLibrary::Game();
    // Created only while the table is empty, so that Conditions.Index(0) in the unit and
    // Conditions[1] in Lua, which counts from one, both find the first condition.
    if (game.GetTable(TableId::Conditions)->GetObjectCount() == 0)
        game.CreateObject(TableId::Conditions, DemoLibrary::Named(u"Hall", TableId::Scenes), XmlId::SceneConditions,
                          false);
    // Both scripts take the first text without looking whether there is one, so the test stops
    // here when the demo has none.
    ASSERT_GT(game.GetTable(TableId::Texts)->GetObjectCount(), 0);
    std::string printed;
    {
        // The log lives only in this block; its text is copied into printed before the block ends
        // and the Lua environment is set up.
        CapturedLog log;
        // The 1 comes from the unit's last statement, so any other result means that it did not
        // run to its end and its lines are not worth comparing.
        ASSERT_EQ(Run(kOrvexFields), 1);
        printed = Slashed(PrintedLines(log.Text()));
    }
    // Lua does not read string lists: that line is checked against the data model.
    const std::string strings = "strings one,two\n";
    // The sizes are unsigned: with fewer than the 16 characters of the strings line, the
    // subtraction below would wrap round and substr would throw.
    ASSERT_GE(printed.size(), strings.size());
    // This works as a suffix check because the unit prints its strings line last; a kind added
    // after it would have to move this check too.
    EXPECT_EQ(printed.substr(printed.size() - strings.size()), strings);
    TStringList containers;
    game.GetGameObject().GetStringList(XmlId::GameContainers, containers);
    // Reading the field from the data model shows that the script's assignment reached the game,
    // with both entries in their order.
    EXPECT_EQ(containers, (TStringList{"one", "two"}));
    // What remains ends with the bools line and its newline, just as the Lua chunk ends its joined
    // lines with one.
    printed.resize(printed.size() - strings.size());

    EXPECT_EQ(printed, Slashed(LuaReads()));
    // The literal stops before the texts line because its content is the demo's own, while the
    // values before it are those the unit wrote, apart from the scene's name Hall.
    EXPECT_EQ(printed.substr(0, printed.find("texts ")),
              "bool true\nint 42\nstring Field Demo\npath music/theme.ogg\nfloat 1.5\npoint 7,-3\n"
              "rect (1,2,300,200)\nsprite gfx/hall2.png\nlink Hall\nrects 2 (1,2,3,4)(5,6,7,8)\n"
              "sprites 2 gfx/hall2.png\npoints 2 3,4\nints 3,4,5\npaths extra/one,two\nfloats 0.5,1.25\n");
    // The bools line follows the texts line and so lies outside the literal above. With false
    // between two trues, a list that came back with one repeated value would not match.
    EXPECT_NE(printed.find("bools true,false,true\n"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(Modes, FieldValues, testing::Values(false, true), DemoScriptModeName);

} // namespace
