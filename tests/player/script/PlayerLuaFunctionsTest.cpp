/*
 * Runs Lua snippets against the digest functions, the graphics table, delays, callback tweens and
 * os.exit, and reads the effects back through Eval or the game control. Time moves only when a
 * test calls Frame, which advances the hand clock and runs the main loop once, so expected call
 * counts and tween values are exact.
 */
#include "tests/player/script/PlayerTestGame.h"

#include "platform/ProgramEnd.h"

TEST_F(PlayerGameTest, DigestsCoverEveryByteOfTheString) {
    // References from md5sum and sha1sum of printf 'ab\0cd'.
    EXPECT_EQ(Eval("md5('ab\\0cd')"), "5d622b3d4d8cc07754fd386e7f29326e");
    EXPECT_EQ(Eval("sha1('ab\\0cd')"), "cf76bf81edbf067731a98c6b7d2eb28824d38027");
    EXPECT_EQ(Eval("sha1('')"), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_NE(Run("md5({})"), "ok");
}

TEST_F(PlayerGameTest, GraphicsTableIsAnEmptyShellAnsweredByItsMetatable) {
    EXPECT_EQ(Eval("next(graphics)"), "nil");
    EXPECT_EQ(Eval("getmetatable(graphics) == debug.getregistry()['Quelvarine.TGraphics']"), "true");
    Run("debug.getregistry()['Quelvarine.TGraphics'].probe = function() return 7 end");
    EXPECT_EQ(Eval("graphics.probe()"), "7");
    // Whatever the metatable does with this write, rawget bypasses it, so nil proves the value was
    // not stored in the table itself.
    Run("graphics.other = 1");
    EXPECT_EQ(Eval("rawget(graphics, 'other')"), "nil");
}

TEST_F(PlayerGameTest, SetDelayRunsChunksAndFunctionsOnceTheirTimeIsUsedUp) {
    // Even a delay of 0 waits for a frame, hence calls is still 0 right after this. The 30 ms
    // chunk has 14 ms left after the first 16 ms frame and runs in the second, at 32 ms.
    ASSERT_EQ(Run("calls = 0; setDelay(0, function() calls = calls + 1 end); setDelay(30, 'late = true')"),
              "ok");
    EXPECT_EQ(Eval("calls"), "0");
    Frame(16);
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(Eval("late"), "nil");
    Frame(16);
    EXPECT_EQ(Eval("late"), "true");
    Frame(16);
    EXPECT_EQ(Eval("calls"), "1");
    EXPECT_EQ(control->GetTweens().DelayCount(), 0u);
    EXPECT_NE(Run("setDelay(10, 5)").find("param 2 should be string or function"), std::string::npos);
    EXPECT_NE(Run("setDelay(1.5, 'x = 1')"), "ok");
}

TEST_F(PlayerGameTest, CallbackTweenRisesLinearlyToOneAndStopsOnFalse) {
    // Four 25 ms frames over 100 ms give quarters, which binary floats hold exactly, so comparing
    // them as text is reliable.
    ASSERT_EQ(Run("seen = {}; startCallbackTween(100, function(v) seen[#seen + 1] = v end)"), "ok");
    for (int i = 0; i < 4; ++i)
        Frame(25);
    EXPECT_EQ(Eval("table.concat(seen, ' ')"), "0.25 0.5 0.75 1.0");
    EXPECT_EQ(control->GetTweens().CallbackTweenCount(), 0u);

    // One 20 ms pass is over after two 10 ms frames, so a third call shows the tween running on.
    // There n < 3 turns false and ends it, and the three frames left add no call.
    ASSERT_EQ(Run("n = 0; startCallbackTween(20, function(v) n = n + 1; return n < 3 end, easeLinearIn, "
                  "true, true)"),
              "ok");
    for (int i = 0; i < 6; ++i)
        Frame(10);
    EXPECT_EQ(Eval("n"), "3");
    EXPECT_EQ(control->GetTweens().CallbackTweenCount(), 0u);
    EXPECT_NE(Run("startCallbackTween(10, 'f')").find("function expected at #2"), std::string::npos);
}

// The player's os.exit asks for the normal shutdown with the code and stops its script; Lua's
// own would end this test program.
TEST_F(PlayerGameTest, OsExitAsksThePlayerToEndWithItsCodeAndStopsTheScript) {
    const struct {
        const char* call;
        int status;
    } cases[] = {{"os.exit()", 0},
                 {"os.exit(true)", 0},
                 {"os.exit(false)", 1},
                 {"os.exit(3)", 3},
                 {"os.exit(7, true)", 7}};
    for (const auto& c : cases) {
        // The cases share one Lua state, so after is cleared before each call.
        const std::string result = Run(std::string("after = nil; ") + c.call + "; after = true");
        EXPECT_NE(result.find("os.exit(" + std::to_string(c.status) + "): the player ends"),
                  std::string::npos)
            << c.call << ": " << result;
        EXPECT_EQ(Eval("after"), "nil") << c.call;
        // No case expects -1, so a request that left status untouched would fail the comparison.
        int status = -1;
        ASSERT_TRUE(TakeProgramEndRequest(status)) << c.call;
        EXPECT_EQ(status, c.status) << c.call;
    }
}
