// obj:to through a recording game control: the tween records per field kind, the easing and
// option arguments, and the messages and errors of bad targets.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/tweens/EaseFunctions.h"
#include "lua/TScriptGameControl.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// RecordTween is a free function that cannot reach the fixture, so the records pass through this
// shared list, which SetUp empties for each test.
std::vector<TObjectTween> queued;

void RecordTween(const TObjectTween& tween) {
    queued.push_back(tween);
}

class LuaObjectTweenTest : public LuaGameTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it creates the door and the Lua state used
        // here.
        LuaGameTest::SetUp();
        queued.clear();
        // With this control installed, obj:to hands its records to the test and nothing plays
        // them, so the door's values stay put and serve as known starting points.
        TScriptGameControl::Install({RecordTween});
        door.SetPoint(XmlId::ObjectPosition, wxPoint(1, 2), 0);
        door.SetFloat(XmlId::ObjectScale, 0.5f, 0);
        door.SetInt(XmlId::ObjectDirection, 90, 0);
    }
    void TearDown() override {
        // The recorder is taken out before the game and the Lua environment are torn down.
        TScriptGameControl::Install({});
        LuaGameTest::TearDown();
    }
};

TEST_F(LuaObjectTweenTest, OneRecordPerFieldByKind) {
    Run("Objects.Door:to(1000, {VObjectPosition = {x = 10, y = 20}}, easeQuadOut, true, true)");
    ASSERT_EQ(queued.size(), 1u);
    const TObjectTween& point = queued[0];
    EXPECT_EQ(point.object.Get(), door.Get());
    EXPECT_EQ(point.field, XmlId::ObjectPosition);
    // A point field uses both tweens of its record: the first takes x from 1 to 10, the second y
    // from 2 to 20.
    EXPECT_EQ(point.first.from, 1);
    EXPECT_EQ(point.first.to, 10);
    EXPECT_EQ(point.second.from, 2);
    EXPECT_EQ(point.second.to, 20);
    EXPECT_EQ(point.first.duration, 1000);
    EXPECT_EQ(point.first.ease, GetEaseFunction(kEaseQuadOut));
    EXPECT_TRUE(point.second.repeat && point.second.reverse);

    queued.clear();
    Run("Objects.Door:to(0, {Scale = 2, Direction = 180.7})");
    ASSERT_EQ(queued.size(), 2u);
    // Lua does not define the order in which the keys of a table are visited, so the records are
    // told apart by field and not by position.
    for (const TObjectTween& tween : queued) {
        EXPECT_EQ(tween.first.duration, 1); // a duration of 0 finishes on the first step
        EXPECT_EQ(tween.first.ease, GetEaseFunction(kEaseLinearInOut));
        EXPECT_FALSE(tween.first.repeat);
        // The second tween of a number field idles.
        EXPECT_EQ(tween.second.to, 0);
        EXPECT_EQ(tween.second.ease, GetEaseFunction(kEaseNoneIn));
        if (tween.field == XmlId::ObjectScale) {
            EXPECT_EQ(tween.first.from, 0.5);
        } else {
            EXPECT_EQ(tween.field, XmlId::ObjectDirection);
            EXPECT_EQ(tween.first.from, 90);
            // The target keeps its fraction although Direction was set as an integer field.
            EXPECT_EQ(tween.first.to, 180.7);
        }
    }
}

TEST_F(LuaObjectTweenTest, EasingOutsideTheTableIsLinear) {
    // Both 40 and -3 fall outside the easing table and fall back to linear without raising.
    Run("Objects.Door:to(10, {Scale = 1}, 40) Objects.Door:to(10, {Scale = 1}, -3)");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].first.ease, GetEaseFunction(kEaseLinearInOut));
    EXPECT_EQ(queued[1].first.ease, GetEaseFunction(kEaseLinearInOut));
}

TEST_F(LuaObjectTweenTest, SecondTweenOfAFieldGoesToGameControlForTheSameField) {
    // Game control replaces a queued record of the same object and field.
    Run("Objects.Door:to(100, {Scale = 1}) Objects.Door:to(100, {ObjectScale = 3})");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].field, queued[1].field);
    EXPECT_EQ(queued[0].object.Get(), queued[1].object.Get());
    EXPECT_EQ(queued[1].first.to, 3);
}

TEST_F(LuaObjectTweenTest, MalformedTargetsAreLoggedAndSkipped) {
    LogRecorder log;
    Run("Objects.Door:to(100, {Position = {x = 5}, Scale = 2, Direction = 'fast', Name = 3}"
        ")");
    // The two messages come from Position, which lacks y, and Direction, which is a text. Scale in
    // the same call is still queued, so one bad target does not stop the others.
    EXPECT_EQ(log.Matching("QelObjTo: An option has not the format string=integer/string=point").size(), 2u);
    // Name is a string field: skipped silently.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].field, XmlId::ObjectScale);
}

TEST_F(LuaObjectTweenTest, Errors) {
    EXPECT_EQ(ErrorOf("Objects.Door:to(100, {Colour = 1})"), "QelObjTo: field Colour not found");
    EXPECT_EQ(ErrorOf("emptyObject:to(100, {Scale = 1})"), "QelObjTo: object is empty");
    EXPECT_NE(ErrorOf("Objects.Door:to('soon', {})").find("number expected"), std::string::npos);
    EXPECT_NE(ErrorOf("Objects.Door:to(100, {}, 'quad')").find("number expected"), std::string::npos);
    // The dot call puts a plain table where the object belongs, so the type check raises.
    EXPECT_NE(ErrorOf("Objects.Door.to({}, 100, {})").find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos);
    // None of the failing calls may leave a record behind.
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(lua_gettop(state), 0);
}

} // namespace
