// The window, cursor and screenshot commands without a window: their globals, argument errors
// and the checks they make before anything is touched.
#include "lua/LuaEnvironment.h"
#include "tests/player/script/PlayerTestGame.h"

using WindowCommandCallsTest = PlayerGameTest;

// Checks for every command that it is a builtin global and that wrong arguments give the syntax
// message. Calls with proper arguments are run afterwards from a separate list.
TEST_F(WindowCommandCallsTest, EachCommandTakesItsArgumentsAndRefusesOthers) {
    struct Case {
        const char* name;
        const char* good;
        const char* tooFew; // null: the command takes no argument
        // For a command without arguments this is simply one argument too many.
        const char* wrongKind;
    };
    const Case cases[] = {
        {"getCursorPos", "getCursorPos()", nullptr, "getCursorPos(1)"},
        {"setCursorPos", "setCursorPos({x = 1, y = 2})", "setCursorPos()", "setCursorPos('here')"},
        {"createScreenshot", "createScreenshot()", nullptr, "createScreenshot({})"},
        {"setWindowTitle", "setWindowTitle('t')", "setWindowTitle()", "setWindowTitle({})"},
        {"getWindowBrightness", "getWindowBrightness()", nullptr, "getWindowBrightness(1)"},
        {"setWindowBrightness", "setWindowBrightness(150)", "setWindowBrightness()",
         "setWindowBrightness('x')"},
        {"toggleWindowMode", "toggleWindowMode()", nullptr, "toggleWindowMode(1)"},
        {"getWindowMode", "getWindowMode()", nullptr, "getWindowMode(1)"},
        {"setWindowSize", "setWindowSize({x = 800, y = 600})", "setWindowSize()", "setWindowSize(800)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsBuiltinGlobal(Utf8CStringToWxString(c.name)));
        const std::string invalid = std::string("Invalid syntax for command ") + c.name;
        if (c.tooFew) { EXPECT_EQ(Run(c.tooFew), invalid); }
        EXPECT_EQ(Run(c.wrongKind), invalid);
    }
    // setWindowSize is left out because it fails without a window even when its arguments are
    // right; the next test covers that.
    for (const char* good :
         {"getCursorPos()", "setCursorPos({x = 1, y = 2})", "createScreenshot()", "setWindowTitle('t')",
          "getWindowBrightness()", "setWindowBrightness(150)", "toggleWindowMode()", "getWindowMode()"})
        EXPECT_EQ(Run(good), "ok") << good;
}

TEST_F(WindowCommandCallsTest, ResultsAndRangeChecks) {
    control->SetCursorPosition({12, 34});
    // The position set on the control is what scripts read, as a table with x and y.
    EXPECT_EQ(Eval("getCursorPos().x .. ',' .. getCursorPos().y"), "12,34");
    EXPECT_EQ(Eval("getWindowBrightness()"), "100");
    EXPECT_EQ(Eval("getWindowMode()"), "false");
    // 200 is the highest accepted value, and the command returns nothing; 201 and -1 lie just
    // outside the range.
    EXPECT_EQ(Eval("select('#', setWindowBrightness(200))"), "0");
    for (const char* bad : {"setWindowBrightness(201)", "setWindowBrightness(-1)"})
        EXPECT_EQ(Run(bad), "Failed to execute command setWindowBrightness") << bad;
    // Still 100, although 200 was accepted above: without a window the brightness that scripts
    // read does not follow the command.
    EXPECT_EQ(Eval("getWindowBrightness()"), "100");
    // No window to resize.
    EXPECT_EQ(Run("setWindowSize({x = 800, y = 600})"), "Failed to execute command setWindowSize");
}

// The extension is compared without regard to case, and a folder in the path is allowed. An empty
// path is refused rather than treated as absent. The clear flag clashes with a path by being
// present, whatever its value: clear = false beside a path fails, while clear = true without a
// path passes.
TEST_F(WindowCommandCallsTest, ScreenshotPathsMustBePngAndExcludeTheClearFlag) {
    struct Case {
        const char* call;
        bool ok;
    };
    const Case cases[] = {
        {"createScreenshot('shot.PNG')", true},
        {"createScreenshot('dir/shot.png')", true},
        {"createScreenshot('shot.jpg')", false},
        {"createScreenshot('shot')", false},
        {"createScreenshot('')", false},
        {"createScreenshot('shot.png', {flags = 1, clear = false})", false},
        {"createScreenshot({flags = 1, clear = true})", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.call), c.ok ? "ok" : "Failed to execute command createScreenshot") << c.call;
}
