// The sprite class: construction, path and position, text form, and picture sizes through the
// picture seam (cached under either key, loaded for the call, or missing).
#include <gtest/gtest.h>

#include <map>

#include "files/TSprite.h"
#include "lua/graphics/TScriptPictures.h"
#include "tests/lua/graphics/LuaGraphicsTestState.h"

namespace {

std::map<std::string, TScriptPictureInfo> cached;
// Holds the cache keys asked for and, with "load " in front, the temporary loads, in call order,
// so a test can check which lookups ran.
std::vector<std::string> lookups;

bool FindCached(const wxString& key, TScriptPictureInfo& info) {
    lookups.push_back(key.ToUtf8());
    auto it = cached.find(key.ToUtf8());
    if (it == cached.end()) return false;
    info = it->second;
    return true;
}

bool LoadTemporary(const TSprite& sprite, TScriptPictureInfo& info) {
    lookups.push_back("load " + sprite.GetPath().ToUtf8());
    // Paths written with / in the scripts arrive here with a backslash. Only this one loads, as 7
    // by 9, and no part is set for it.
    if (sprite.GetPath() != u"pics\\loose.png") return false;
    info.width = 7;
    info.height = 9;
    return true;
}

class LuaSpriteClassTest : public LuaGraphicsTest {
protected:
    void SetUp() override {
        LuaGraphicsTest::SetUp();
        cached.clear();
        lookups.clear();
        TScriptPictures::Install({FindCached, LoadTemporary});
    }
    void TearDown() override {
        TScriptPictures::Install({});
        LuaGraphicsTest::TearDown();
    }
};

TEST_F(LuaSpriteClassTest, PathPositionAndText) {
    EXPECT_EQ(Eval("createSprite('pics/door.png'):getPath()"), "pics/door.png");
    EXPECT_EQ(Eval("createSprite('')"), "Sprite: Empty");
    // 3.9 is cut to 3 and the missing y becomes 0; setPath(5) raises no error and leaves hall.png
    // in place.
    Run("s = createSprite('pics/door.png') s:setPosition({x = 3.9}) s:setPath('pics/hall.png') s:setPath(5)");
    EXPECT_EQ(Eval("s:getPosition().x .. ',' .. s:getPosition().y"), "3,0");
    EXPECT_EQ(Eval("s"), "Sprite: path pics/hall.png, width 0, height 0, pos (3,0)");
    EXPECT_EQ(Eval("rawequal(getmetatable(s), getmetatable(createSprite('x')))"), "true");
    // Calling the metatable works like createSprite: the table itself is the first argument and
    // the path the second.
    EXPECT_EQ(Eval("getmetatable(s).__call(getmetatable(s), 'a.png'):getPath()"), "a.png");
    EXPECT_NE(Eval("createSprite()").find("bad argument #1"), std::string::npos);
    EXPECT_NE(Eval("s.getPath({})").find("Quelvarine.TSprite expected"), std::string::npos);
}

TEST_F(LuaSpriteClassTest, PushedSpriteOwnsACopy) {
    TSprite sprite(u"pics\\door.png");
    sprite.SetPosition(wxPoint(4, 5));
    PushLuaSprite(state, sprite);
    lua_setglobal(state, "pushed");
    // Moves the original after the push; the Lua side must still give 4 and 5.
    sprite.SetPosition(wxPoint(0, 0));
    EXPECT_EQ(Eval("pushed:getPosition().x"), "4");
    ASSERT_EQ(lua_getglobal(state, "pushed"), LUA_TUSERDATA);
    EXPECT_EQ(TestLuaSprite(state, -1)->GetPosition().y, 5);
    lua_settop(state, 0);
}

TEST_F(LuaSpriteClassTest, SizeAndInnerRectThroughThePictureLayer) {
    TScriptPictureInfo framed;
    framed.width = 64;
    framed.height = 32;
    framed.hasPart = true;
    framed.partLeft = 2;
    framed.partTop = 3;
    framed.partRight = 12;
    framed.partBottom = 23;
    cached["pics\\frame.png_0_1.00_1"] = framed;
    EXPECT_EQ(Eval("createSprite('pics/frame.png'):getSize().x"), "64");
    // The two keys differ only in the last digit and are tried in this order; with the second one
    // cached, no "load" entry follows.
    EXPECT_EQ(lookups, (std::vector<std::string>{"pics\\frame.png_0_1.00_0", "pics\\frame.png_0_1.00_1"}));
    // Bottom minus top of the part: 23 - 3 = 20.
    EXPECT_EQ(Eval("createSprite('pics/frame.png'):getInnerRect().height"), "20");
    EXPECT_EQ(Eval("createSprite('pics/loose.png'):getSize().y"), "9");
    // The loaded picture has no part, so no value at all is returned, whereas a picture that
    // cannot be found still gives a size, -1 by -1.
    EXPECT_EQ(Eval("select('#', createSprite('pics/loose.png'):getInnerRect())"), "0");
    EXPECT_EQ(Eval("createSprite('pics/none.png'):getSize().x"), "-1");
    EXPECT_EQ(Eval("createSprite('pics/none.png'):getSize().y"), "-1");
}

} // namespace
