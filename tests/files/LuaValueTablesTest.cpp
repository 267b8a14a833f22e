// Lua table forms of composite values: truncation, required keys, lists up to the first
// nil, and readers that fail instead of raising when a metamethod errors.
#include "files/LuaValueTables.h"
#include "platform/NumberConversion.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

// Each test starts with an empty Lua stack of its own. The pushed values are not popped, so
// lua_gettop at the end of a test equals the number of pushes if the readers left the stack
// balanced.
class LuaValueTablesTest : public ::testing::Test {
protected:
    void SetUp() override { state = luaL_newstate(); luaL_openlibs(state); }
    void TearDown() override { lua_close(state); }
    // Pushes the value of a Lua expression.
    void Push(const char* expression) {
        // The added return leaves the value on top of the stack, where the readers find it at
        // index -1. On a failure the error message lies there instead.
        const std::string code = std::string("return ") + expression;
        ASSERT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
    }
    lua_State* state = nullptr;
};

TEST_F(LuaValueTablesTest, PointsTruncateTowardZero) {
    Push("{x = 3.9, y = -3.9}");
    wxPoint point;
    EXPECT_TRUE(ReadPointTable(state, -1, point));
    EXPECT_EQ(point, wxPoint(3, -3));
    // Both coordinates are required: a table without y fails, just as a value that is no table
    // does.
    Push("{x = 1}");
    EXPECT_FALSE(ReadPointTable(state, -1, point));
    Push("5");
    EXPECT_FALSE(ReadPointTable(state, -1, point));
    // Three values were pushed, so three must remain: failed reads have to clean up the stack as
    // well.
    EXPECT_EQ(lua_gettop(state), 3);
    // Converting a double outside the range of int32_t is undefined in C++, so such values end at
    // the nearest limit instead.
    EXPECT_EQ(ClampToInt32(1e300), INT32_MAX);
    EXPECT_EQ(ClampToInt32(-1e300), INT32_MIN);
}

TEST_F(LuaValueTablesTest, TextNeedsTextAndSound) {
    TextValue text;
    Push("{text = 'a'}");
    EXPECT_FALSE(ReadTextTable(state, -1, text));
    Push("{text = 'a', sound = 'b.ogg', language = 2.7}");
    EXPECT_TRUE(ReadTextTable(state, -1, text));
    EXPECT_EQ(text.language, 2);
    EXPECT_STREQ(text.sound.CStr(), "b.ogg");
}

TEST_F(LuaValueTablesTest, ListsStopAtNilAndKeepWhatWasRead) {
    std::vector<int32_t> ints;
    // The wrong type at the third entry fails the list, and the 4 after it is not read.
    Push("{1, 2, 'x', 4}");
    EXPECT_FALSE(ReadIntListTable(state, -1, ints));
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2}));
    ints.clear();
    // A nil ends the list without an error, so the result is 1 and 2, and the 4 behind the gap is
    // ignored.
    Push("{1, 2, nil, 4}");
    EXPECT_TRUE(ReadIntListTable(state, -1, ints));
    EXPECT_EQ(ints.size(), 2u);
    std::vector<bool> flags;
    Push("{true, false, 1}");
    EXPECT_FALSE(ReadBoolListTable(state, -1, flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    std::vector<TSprite> sprites;
    Push("{{path = 'a.png', position = {x = 1, y = 2}}, {path = 'b.png', pause = 9}}");
    EXPECT_TRUE(ReadSpriteListTable(state, -1, sprites));
    ASSERT_EQ(sprites.size(), 2u);
    // A missing pause reads as -1, which keeps it apart from a pause given as 0.
    EXPECT_EQ(sprites[0].GetPause(), -1);
    EXPECT_EQ(sprites[1].GetPause(), 9);
    EXPECT_EQ(sprites[0].GetPosition(), wxPoint(1, 2));
}

TEST_F(LuaValueTablesTest, RaisingMetamethodFailsTheRead) {
    // The table is empty, so each key lookup calls the raising function. Outside a protected call
    // such an error would reach Lua's panic handler and abort the process.
    Push("setmetatable({}, {__index = function() error('no') end})");
    wxPoint point;
    EXPECT_FALSE(ReadPointTable(state, -1, point));
    std::vector<TextValue> texts;
    EXPECT_FALSE(ReadTextListTable(state, -1, texts));
    EXPECT_EQ(lua_gettop(state), 1);
    // Metamethods that answer are honoured.
    Push("setmetatable({}, {__index = function(_, k) return k == 'x' and 4 or 5 end})");
    // The table has no keys of its own; x gets 4 and any other key 5, so the point can come only
    // from the metamethod.
    EXPECT_TRUE(ReadPointTable(state, -1, point));
    EXPECT_EQ(point, wxPoint(4, 5));
}

TEST_F(LuaValueTablesTest, FailedReadsKeepWhatWasStored) {
    wxPoint point(7, 7);
    Push("{x = 4}");
    EXPECT_FALSE(ReadPointTable(state, -1, point));
    // x is stored before the missing y is noticed, so (7, 7) becomes (4, 7). After a false result
    // the target may be partly changed.
    EXPECT_EQ(point, wxPoint(4, 7));
    TextValue text;
    Push("{sound = 'a.ogg'}");
    EXPECT_FALSE(ReadTextTable(state, -1, text));
    EXPECT_STREQ(text.sound.CStr(), "a.ogg");
    Push("{sound = '', text = 'hi'}");
    ASSERT_TRUE(ReadTextTable(state, -1, text));
    EXPECT_EQ(text.language, -1);
    // Inside a sprite a position that does not read is kept as far as it was read.
    TSprite sprite;
    Push("{path = 'p.png', position = {x = 3}}");
    ASSERT_TRUE(ReadSpriteTable(state, -1, sprite));
    EXPECT_EQ(sprite.GetPosition(), wxPoint(3, 0));
    Push("{path = 'p.png', position = 5}");
    ASSERT_TRUE(ReadSpriteTable(state, -1, sprite));
    // The same sprite held (3, 0) from the read before. The position starts again from (0, 0), so
    // nothing of the old value remains.
    EXPECT_EQ(sprite.GetPosition(), wxPoint(0, 0));
    // ... inside a point list it fails the list.
    std::vector<wxPoint> points;
    Push("{{x = 1, y = 2}, {x = 3}}");
    EXPECT_FALSE(ReadPointListTable(state, -1, points));
    // The second point is incomplete and is not added, while the first stays in the list.
    EXPECT_EQ(points.size(), 1u);
}

TEST_F(LuaValueTablesTest, EntriesOfTheWrongTypeFailWithoutRaising) {
    // Numeric strings are not numbers; numbers and booleans are not keyed tables.
    std::vector<float> floats;
    Push("{1.5, '2'}");
    EXPECT_FALSE(ReadFloatListTable(state, -1, floats));
    EXPECT_EQ(floats, (std::vector<float>{1.5f}));
    std::vector<int32_t> ints;
    Push("{'3'}");
    EXPECT_FALSE(ReadIntListTable(state, -1, ints));
    std::vector<wxPoint> points;
    Push("{{x = 1, y = 1}, 5}");
    EXPECT_FALSE(ReadPointListTable(state, -1, points));
    std::vector<TRect> rects;
    Push("{true}");
    EXPECT_FALSE(ReadRectListTable(state, -1, rects));
    // An entry whose metamethod raises half way is not kept.
    std::vector<TSprite> sprites;
    // The second sprite has its own path, but looking up a key it lacks calls the raising
    // function. The whole entry is then dropped and only the first is kept.
    Push("{{path = 'a'}, setmetatable({path = 'b'}, {__index = function() error('no') end})}");
    EXPECT_FALSE(ReadSpriteListTable(state, -1, sprites));
    EXPECT_EQ(sprites.size(), 1u);
    std::vector<TextValue> texts;
    Push("{setmetatable({sound = 's'}, {__index = function() error('no') end})}");
    EXPECT_FALSE(ReadTextListTable(state, -1, texts));
    EXPECT_TRUE(texts.empty());
    // The float list reads raw: an __index on the list is not consulted.
    floats.clear();
    Push("setmetatable({1, 2}, {__index = function() error('no') end})");
    // The end of the list is found at index 3, which is absent. A lookup that respected __index
    // would raise there; a raw one sees nil and stops.
    EXPECT_TRUE(ReadFloatListTable(state, -1, floats));
    EXPECT_EQ(floats.size(), 2u);
    // Seven tables were pushed in this test, and none of the failed reads may leave anything above
    // them.
    EXPECT_EQ(lua_gettop(state), 7);
}

TEST_F(LuaValueTablesTest, PushedTablesReadBack) {
    TSprite sprite(u"dir\\pic.png");
    sprite.SetPosition(wxPoint(-1, 2));
    PushSpriteListTable(state, {sprite});
    std::vector<TSprite> sprites;
    ASSERT_TRUE(ReadSpriteListTable(state, -1, sprites));
    // Backslashes in a sprite path come back as forward slashes, so the text is not the same as
    // the one put in.
    EXPECT_STREQ(sprites[0].GetPathRef().CStr(), "dir/pic.png");
    PushRectListTable(state, {TRect(1, 2, 3, 4)});
    std::vector<TRect> rects;
    ASSERT_TRUE(ReadRectListTable(state, -1, rects));
    EXPECT_EQ(rects[0].height, 4);
    PushTextListTable(state, {TextValue{}});
    std::vector<TextValue> texts;
    ASSERT_TRUE(ReadTextListTable(state, -1, texts));
    // A language that was never set must survive the round trip as -1.
    EXPECT_EQ(texts[0].language, -1);
}

} // namespace
