/*
 * Runs startTween and startObjectTween as script text and checks what they leave behind: values in
 * Lua variables or object fields, and the tweens still held by the control. Where a value is
 * expected, Frame first moves time on, by half the duration for the linear tweens. Refused
 * commands must leave both tween lists empty.
 */
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "lua/LuaObjectClass.h"
#include "tests/player/script/PlayerTestGame.h"

TEST_F(PlayerGameTest, VariableTweenOfTheSameNameReplacesAndDottedNamesAreAssigned) {
    ASSERT_EQ(Run("q = 0; door = {}; startTween('q', 0, 100, 100, easeLinearInOut)"), "ok");
    ASSERT_EQ(Run("startTween('q', 10, 20, 100, easeLinearInOut, false, false, 'done')"), "ok");
    ASSERT_EQ(Run("startTween('door.alpha', 0, 1, 100, easeLinearInOut)"), "ok");
    EXPECT_EQ(control->GetTweens().VariableTweenCount(), 2u);
    Frame(50);
    // Halfway from 10 to 20 is 15; the replaced tween from 0 to 100 would have given 50.
    EXPECT_EQ(Eval("q"), "15.0");
    EXPECT_EQ(Eval("door.alpha"), "0.5");
}

TEST_F(PlayerGameTest, ZeroDurationWritesTheEndValueOnTheFirstFrame) {
    ASSERT_EQ(Run("startTween('z', 3, 9, 0, easeQuadOut)"), "ok");
    Frame(16);
    EXPECT_EQ(Eval("z"), "9.0");
    // The tween is gone after the frame that wrote its end value.
    EXPECT_EQ(control->GetTweens().VariableTweenCount(), 0u);
}

TEST_F(PlayerGameTest, TweenCommandsRefuseUnknownEasingAndBadArguments) {
    for (const char* easing : {"33", "-1"}) {
        SCOPED_TRACE(easing);
        // The arguments have the right kinds and only the easing number is refused, so the command
        // fails to execute; missing arguments give the syntax message instead.
        EXPECT_EQ(Run(std::string("startTween('q', 0, 1, 10, ") + easing + ")"),
                  "Failed to execute command startTween");
        EXPECT_EQ(Run(std::string("startObjectTween(game, 1, 0, 1, 10, ") + easing + ")"),
                  "Failed to execute command startObjectTween");
    }
    EXPECT_EQ(Run("startTween('q', 0, 1)"), "Invalid syntax for command startTween");
    EXPECT_EQ(control->GetTweens().VariableTweenCount(), 0u);
    EXPECT_TRUE(control->GetTweens().ObjectTweens().empty());
}

TEST_F(PlayerGameTest, ObjectTweensDriveScalarAndPointFields) {
    const TQelObjRef thing = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    PushLuaObject(state, thing.Get());
    lua_setglobal(state, "thing");
    // Scripts pass object fields as numbers, so the ids are handed over as globals.
    lua_pushinteger(state, XmlId::ObjectPosition);
    lua_setglobal(state, "positionField");
    lua_pushinteger(state, XmlId::ObjectScale);
    lua_setglobal(state, "scaleField");
    ASSERT_EQ(Run("startObjectTween(thing, positionField, {x=0,y=0}, {x=100,y=40}, 100, easeLinearInOut)"),
              "ok");
    ASSERT_EQ(Run("startObjectTween(thing, scaleField, 1, 3, 100, easeLinearInOut, false, false)"), "ok");
    ASSERT_EQ(control->GetTweens().ObjectTweens().size(), 2u);
    Frame(50);
    // Half of 100 ms: x is 50 of 100, y is 20 of 40, and the scale is 1 + 2 * 0.5 = 2.
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition).x, 50);
    EXPECT_EQ(thing.GetPoint(XmlId::ObjectPosition).y, 20);
    EXPECT_FLOAT_EQ(thing.GetFloat(XmlId::ObjectScale), 2.0f);
    // The same field again replaces its tween; a scalar tween's second half is idle.
    ASSERT_EQ(Run("startObjectTween(thing, scaleField, 0, 10.5, 100, easeLinearInOut)"), "ok");
    ASSERT_EQ(control->GetTweens().ObjectTweens().size(), 2u);
    // The replacement is found at index 1, so the position tween stays first.
    EXPECT_EQ(control->GetTweens().ObjectTweens()[1].a.to, 10.5);
    EXPECT_EQ(control->GetTweens().ObjectTweens()[1].b.duration, 1);
}
