// The graphics table without a renderer: its lookups, frame hooks and their walk, nine-slice
// layout and argument errors, sprite properties and transforms, tweens and noise.
#include <array>
#include <cmath>

#include "graphics/Matrix3.h"
#include "player/script/LuaFrameHooks.h"
#include "player/script/LuaSpriteHandle.h"
#include "player/script/NineSliceLayout.h"
#include "runtime/objects/LightmapFunction.h"
#include "tests/player/script/PlayerTestGame.h"

using GraphicsFunctionsTest = PlayerGameTest;

namespace {

// The third component is 1 so that the translation part of the matrix applies. Rounding to the
// nearest integer absorbs float errors, for example from a quarter turn that is not exactly pi /
// 2.
wxPoint MapPoint(const Matrix3& transform, int32_t x, int32_t y) {
    const Vector3 v = transform.TransformVector(Vector3(float(x), float(y), 1.0f));
    return wxPoint(int32_t(std::lround(v.x)), int32_t(std::lround(v.y)));
}

// An array lets one EXPECT_EQ compare the four fields and print them on failure.
std::array<int32_t, 4> Fields(const TRect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

TEST_F(GraphicsFunctionsTest, OnlyFunctionsAreReadableAndWritesNeverStick) {
    EXPECT_EQ(Eval("type(graphics.drawBox)"), "function");
    EXPECT_EQ(Eval("graphics.width"), "nil");
    EXPECT_EQ(Eval("graphics.__name"), "nil");
    EXPECT_EQ(Eval("graphics[1]"), "nil");
    // Writes raise no error but are dropped. The raw read below goes past the metatable and shows
    // that nothing was stored in the table itself.
    EXPECT_EQ(Run("graphics.matrix2 = {1, 2, 3}; graphics.anything = 5"), "ok");
    EXPECT_EQ(Eval("graphics.matrix2"), "nil");
    EXPECT_EQ(Eval("rawget(graphics, 'anything')"), "nil");
}

TEST_F(GraphicsFunctionsTest, TheLightmapCallbackNameIsStoredAndMustBeAString) {
    EXPECT_EQ(Run("graphics.lightmapCallback('relight')"), "ok");
    EXPECT_EQ(GetLightmapFunction(), u"relight");
    EXPECT_NE(Run("graphics.lightmapCallback()").find("string expected, got no value"), std::string::npos);
    // An empty name is accepted as a string and clears the stored callback.
    EXPECT_EQ(Run("graphics.lightmapCallback('')"), "ok");
    EXPECT_TRUE(GetLightmapFunction().empty());
}

TEST_F(GraphicsFunctionsTest, DrawFuncsKeepOneCopyPerLayerAndLeaveEveryLayerOnRemoval) {
    // Layers outside -1 to 1 are ignored without an error, and they are not moved to the nearest
    // layer either.
    EXPECT_EQ(Run("graphics.addDrawFunc('f()', 2); graphics.addDrawFunc('f()', -2)"), "ok");
    for (int32_t layer : {-1, 0, 1})
        EXPECT_TRUE(GetFrameHooks(layer).empty());
    // Without a layer the hook goes to layer 0, so the second call names the same layer and adds
    // no copy.
    EXPECT_EQ(Run("graphics.addDrawFunc('f()'); graphics.addDrawFunc('f()', 0)"), "ok");
    EXPECT_EQ(GetFrameHooks(0), std::vector<std::string>{"f()"});
    EXPECT_EQ(Run("graphics.addDrawFunc('f()', -1); graphics.addDrawFunc('f()', 1); "
                  "graphics.addDrawFunc('g()', 1)"),
              "ok");
    // Removal takes no layer: it finds the hook by its code text in all three lists and leaves g()
    // alone.
    EXPECT_EQ(Run("graphics.removeDrawFunc('f()')"), "ok");
    EXPECT_TRUE(GetFrameHooks(-1).empty());
    EXPECT_TRUE(GetFrameHooks(0).empty());
    EXPECT_EQ(GetFrameHooks(1), std::vector<std::string>{"g()"});
    EXPECT_EQ(Run("graphics.addDrawFunc(nil)"), "[string \"graphics.addDrawFunc(nil)\"]:1: bad argument #1 "
                                                "to 'addDrawFunc' (string expected, got nil)");
}

// Hooks that remove themselves or others and add new ones while their layer runs: every hook
// still in the list runs once, removed ones do not run, added ones wait for the next frame.
TEST_F(GraphicsFunctionsTest, HooksEditingTheListsDuringTheWalkSkipAndRepeatNothing) {
    // The names are globals because each hook is compiled as a chunk of its own and could not see
    // locals of this one.
    const std::string hooks =
        "calls = {}\n"
        "a = \"calls[#calls + 1] = 'a'; graphics.removeDrawFunc(a); graphics.addDrawFunc(d)\"\n"
        "b = \"calls[#calls + 1] = 'b'; graphics.removeDrawFunc(c)\"\n"
        "c = \"calls[#calls + 1] = 'c'\"\n"
        "d = \"calls[#calls + 1] = 'd'\"\n"
        "e = \"calls[#calls + 1] = 'e'\"\n"
        "for _, code in ipairs({a, b, c, e}) do graphics.addDrawFunc(code) end\n";
    ASSERT_EQ(Run(hooks), "ok");
    RunFrameHooks(0);
    // Hook a removes itself and adds d, b removes c before its turn, and e still runs. The list is
    // then b, e, d, which the second walk appends.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a,b,e");
    RunFrameHooks(0);
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a,b,e,b,e,d");
    // Layer 1 holds no hooks, so the six calls stay six.
    RunFrameHooks(1);
    EXPECT_EQ(Eval("#calls"), "6");
}

TEST_F(GraphicsFunctionsTest, AHookIsCompiledOnceAndAFailureEndsOnlyThatHook) {
    // The first hook counts and then fails on nil + 1, the second adds 10 and the third does not
    // compile.
    ASSERT_EQ(
        Run("n = 0; graphics.addDrawFunc('n = n + 1 local x = nil + 1'); graphics.addDrawFunc('n = n + 10')"
            "graphics.addDrawFunc('not Lua at all')"),
        "ok");
    RunFrameHooks(0);
    RunFrameHooks(0);
    // Two walks of 1 + 10 each: the failing hook stops neither the hook after it nor its own run
    // in the next walk.
    EXPECT_EQ(Eval("n"), "22");
    // A failing hook must not leave its error message on the Lua stack, or the stack would grow
    // with each frame.
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST(NineSliceLayout, CornersKeepTheirSizeAndANarrowDestinationGivesTheRightColumnTheRest) {
    // In the order left, top, right, bottom, as the source rectangles checked at the end show.
    const NineSliceBorders borders{4, 3, 6, 5};
    struct Case {
        TRect destination;
        std::array<TRect, 3> columns; // x and width of the top row's destination pieces
        std::array<TRect, 3> rows;    // y and height of the left column's
    };
    // In the first case the middle gets what the borders leave: 50 - 4 - 6 = 40 wide and 40 - 3 -
    // 5 = 32 high. The zeros in the unused fields are not compared.
    const Case cases[] = {
        {{10, 20, 50, 40},
         {{{10, 0, 4, 0}, {14, 0, 40, 0}, {54, 0, 6, 0}}},
         {{{0, 20, 0, 3}, {0, 23, 0, 32}, {0, 55, 0, 5}}}},
        // Narrower than left + right: no middle, the right column gets what remains.
        {{10, 20, 7, 6},
         {{{10, 0, 4, 0}, {14, 0, 0, 0}, {14, 0, 3, 0}}},
         {{{0, 20, 0, 3}, {0, 23, 0, 0}, {0, 23, 0, 3}}}},
        // Narrower than the left border alone: nothing is left for the right.
        {{10, 20, 2, 1},
         {{{10, 0, 4, 0}, {14, 0, 0, 0}, {14, 0, 0, 0}}},
         {{{0, 20, 0, 3}, {0, 23, 0, 0}, {0, 23, 0, 0}}}},
    };
    for (const Case& c : cases) {
        const auto slices = LayoutNineSlices(16, 12, borders, c.destination);
        // The nine slices are stored row by row, so i walks along the top row and i * 3 down the
        // left column.
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slices[i].destination.x, c.columns[i].x);
            EXPECT_EQ(slices[i].destination.width, c.columns[i].width);
            EXPECT_EQ(slices[i * 3].destination.y, c.rows[i].y);
            EXPECT_EQ(slices[i * 3].destination.height, c.rows[i].height);
        }
        // The picture's spans do not depend on the destination.
        EXPECT_EQ(Fields(slices[0].source), Fields(TRect(0, 0, 4, 3)));
        // The picture is 16 by 12, so its middle starts at (4, 3) and measures 16 - 4 - 6 = 6 by
        // 12 - 3 - 5 = 4.
        EXPECT_EQ(Fields(slices[4].source), Fields(TRect(4, 3, 6, 4)));
        EXPECT_EQ(Fields(slices[8].source), Fields(TRect(10, 7, 6, 5)));
    }
}

TEST_F(GraphicsFunctionsTest, NineRectTablesWithAMissingFieldRaiseTheirOwnMessage) {
    // Gets the sprite constructor from the type's table in the Lua registry, so no picture has to
    // be loaded.
    ASSERT_EQ(Run("s = debug.getregistry()['Quelvarine.Sprite'].new()"), "ok");
    struct Case {
        const char* call;
        const char* message;
    };
    // The destination is checked first: in the third row both arguments are wrong, yet the message
    // is about destRect. Complete tables pass even with an empty sprite and no renderer.
    const Case cases[] = {
        {"graphics.drawSpriteWithNineRect(s, {x = 0, y = 0, width = 5}, {x = 1, y = 1, width = 1, height = "
         "1})",
         "destRect invalid"},
        {"graphics.drawSpriteWithNineRect(s, {x = 0, y = 0, width = 5, height = 5}, {x = 1, y = 1, width = "
         "1})",
         "ninerect invalid"},
        {"graphics.drawSpriteWithNineRect(s, 5, {})", "destRect invalid"},
        {"graphics.drawSpriteWithNineRect(s, {x = 0, y = 0, width = 5, height = 5}, {x = 1, y = 1, width = "
         "1, height = 1})",
         "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.call), c.message) << c.call;
    EXPECT_NE(Run("graphics.drawSpriteWithNineRect({}, {}, {})").find("Quelvarine.Sprite expected"),
              std::string::npos);
}

TEST_F(GraphicsFunctionsTest, SpritePropertiesReadBackAndTablesFillMissingCoordinates) {
    ASSERT_EQ(Run("s = debug.getregistry()['Quelvarine.Sprite'].new()"), "ok");
    // Scale and rotation are floats and print with ".0", while shaderSet is an integer. The centre
    // starts at -1, which means unset.
    EXPECT_EQ(Eval("s.scale .. ',' .. s.rotation .. ',' .. s.shaderSet .. ',' .. s.rotationCenter.x"),
              "1.0,0.0,0,-1");
    EXPECT_EQ(
        Run("s.position = {x = 7}; s.rotationCenter = {y = 9}; s.scaleY = 3; s.shaderSet = 2; s.width = 50"),
        "ok");
    EXPECT_EQ(Eval("s.position.x .. ',' .. s.position.y"), "7,0");
    // The missing x becomes 0 and does not keep the earlier -1, so setting one coordinate sets
    // both.
    EXPECT_EQ(Eval("s.rotationCenter.x .. ',' .. s.rotationCenter.y"), "0,0");
    // scaleY changes without scaleX, and the write to width is accepted but has no effect.
    EXPECT_EQ(Eval("s.scaleX .. ',' .. s.scaleY .. ',' .. s.shaderSet .. ',' .. s.width"), "1.0,3.0,2,0");
    EXPECT_EQ(Eval("type(s.clear) .. ',' .. tostring(s.nothing)"), "function,nil");
}

TEST(SpriteTransform, RotatesAndScalesAboutTheCentreAndAboutTheOriginWhenUnset) {
    SpritePose sprite;
    sprite.scaleX = sprite.scaleY = 2.0f;
    // With no centre set, the scale works from the origin: (5, 5) doubles to (10, 10).
    EXPECT_EQ(MapPoint(SpriteTransform(sprite), 5, 5), wxPoint(10, 10));
    sprite.rotationCenterX = sprite.rotationCenterY = 10;
    EXPECT_EQ(MapPoint(SpriteTransform(sprite), 10, 10), wxPoint(10, 10));
    // The point lies 2 to the right of the centre; doubled to 4, it lands at 10 + 4 = 14.
    EXPECT_EQ(MapPoint(SpriteTransform(sprite), 12, 10), wxPoint(14, 10));
    sprite.scaleX = sprite.scaleY = 1.0f;
    sprite.rotation = 3.14159265f / 2;
    // A quarter turn takes the offset (2, 0) to (0, 2), which is clockwise on a screen whose y
    // axis points down.
    EXPECT_EQ(MapPoint(SpriteTransform(sprite), 12, 10), wxPoint(10, 12));
}

TEST_F(GraphicsFunctionsTest, TweensClampTheirTimeAndNoiseTakesItsArgumentCounts) {
    // Times are clamped to the range 0 to 1, so 2 counts as 1 here and -1 as 0 in the next line.
    EXPECT_EQ(Eval("graphics.evalTween(0, 10, 2, 0) == graphics.evalTween(0, 10, 1, 0)"), "true");
    EXPECT_EQ(Eval("graphics.evalTween(0, 10, -1, 0)"), "0.0");
    // An easing number above the range is clamped as well: 99 acts as 17, which is at the midpoint
    // at half time.
    EXPECT_EQ(Eval("graphics.evalTween(0, 10, 0.5, 99) == graphics.evalTween(0, 10, 0.5, 17)"), "true");
    EXPECT_EQ(Eval("graphics.evalTween(0, 10, 0.5, 17)"), "5.0");
    // An argument count that does not fit returns no value instead of raising an error; only a
    // call without arguments raises one.
    EXPECT_EQ(Eval("select('#', graphics.noise(1, 2, 3))"), "0");
    EXPECT_EQ(Eval("select('#', graphics.noise2(1, 2, 3, 4, 5))"), "0");
    EXPECT_EQ(Eval("type(graphics.noise(1)) .. type(graphics.noise2(1, 2, 3, 4))"), "numbernumber");
    EXPECT_NE(Run("graphics.noise()").find("bad argument #1 to 'noise'"), std::string::npos);
}

TEST_F(GraphicsFunctionsTest, WithoutAFontTheTextFunctionsAnswerEmpty) {
    EXPECT_EQ(Eval("#graphics.performLinebreaks('a b c')"), "0");
    EXPECT_EQ(Eval("graphics.fontDimension('abc').x"), "0");
    EXPECT_EQ(Eval("graphics.fontLineHeight()"), "0");
    // The colour falls back to white as three separate floats, so a script can use the result
    // without checking for a font.
    EXPECT_EQ(Eval("table.concat({graphics.fontColor()}, ',')"), "1.0,1.0,1.0");
    EXPECT_EQ(Run("graphics.drawFont('text', 1, 2)"), "ok");
}
