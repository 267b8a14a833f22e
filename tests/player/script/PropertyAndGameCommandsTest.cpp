// getProperty, isPointInsidePolygon against shapely's answers, replaceGame with missing and
// foreign files, and the default browser started through a recording xdg-open.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "files/TComposedFile.h"
#include "files/TMemoryBuffer.h"
#include "lua/LuaEnvironment.h"
#include "player/script/TScriptSystemHost.h"
#include "script/commands/CommandRegistry.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Supplies the display rectangle for getProperty without a real window. Its four values all
// differ, so swapped fields would show up in the joined string.
class DisplayHost final : public TScriptSystemHost {
public:
    int32_t GetWindowMode() override { return 0; }
    void SetWindowMode(int32_t) override {}
    void SetPauseOnFocusLost(bool) override {}
    TRect GetDisplayRectangle() override { return TRect(40, 0, 1200, 720); }
};

TEST_F(PlayerGameTest, NewCommandsAreGlobalsWithSyntaxRecords) {
    for (const char* name : {"initGameClient", "getGameClientStat", "setGameClientStat",
                             "resetGameClientStats", "getGameClientAchievement", "setGameClientAchievement",
                             "startDefaultBrowser", "getProperty", "replaceGame", "isPointInsidePolygon"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsBuiltinGlobal(Utf8CStringToWxString(name)));
        EXPECT_EQ(Eval(std::string("type(") + name + ")"), "function");
        EXPECT_NE(FindCommandSyntax(name, strlen(name)), nullptr);
    }
}

TEST_F(PlayerGameTest, GetPropertyAnswersByExactName) {
    DisplayHost host;
    // The host lives on this test's stack, so the pointer has to be cleared before the test ends.
    // The checks in between are EXPECTs, which do not return early and skip that.
    SetScriptSystemHost(&host);
    EXPECT_EQ(Eval("getProperty('platform')"), "linux");
    EXPECT_EQ(Eval("(function() local r = getProperty('display_resolution') "
                   "return r.x .. ',' .. r.y .. ',' .. r.width .. ',' .. r.height end)()"),
              "40,0,1200,720");
    SetScriptSystemHost(nullptr);
    // Names are case sensitive. An unknown name passes the syntax check and fails in execution,
    // while a missing argument is already refused as bad syntax, hence the two messages.
    EXPECT_EQ(Run("getProperty('Platform')"), "Failed to execute command getProperty");
    EXPECT_EQ(Run("getProperty()"), "Invalid syntax for command getProperty");

    // The text is copied because setenv may invalidate what getenv returned; afterwards saved only
    // tells whether the variable existed.
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    // LC_ALL outranks LANG and the other LC_ variables, so the answer does not depend on the
    // locale of the machine running the test.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Eval("getProperty('system_language_code')"), "de_DE");
    EXPECT_EQ(Eval("getProperty('system_language')"), "German");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Eval("getProperty('system_language') .. ' ' .. getProperty('system_language_code')"),
              "unknown unknown");
    // An unset variable is removed again rather than left as an empty one, since later tests share
    // this process environment.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Polygons and probes labelled by shapely; its contains() puts boundary points outside.
TEST_F(PlayerGameTest, PointInsidePolygonAgreesWithShapely) {
    std::ifstream file(QEL_TEST_DATA "/lua/single_polygon_cases.txt");
    ASSERT_TRUE(file.is_open());
    std::string polygon;
    int probes = 0;
    for (std::string line; std::getline(file, line);) {
        std::istringstream in(line);
        // On a blank line the extraction fails and tag stays 0, so the line is skipped.
        char tag = 0;
        in >> tag;
        if (tag == 'P') {
            // Each P line replaces the polygon that the following Q lines probe. "P 0 0 10 0 10
            // 10" becomes {{x=0,y=0},{x=10,y=0},{x=10,y=10},}; Lua accepts the trailing comma.
            polygon = "{";
            for (int32_t x, y; in >> x >> y;)
                polygon += "{x=" + std::to_string(x) + ",y=" + std::to_string(y) + "},";
            polygon += "}";
        } else if (tag == 'Q') {
            int32_t x, y, inside;
            in >> x >> y >> inside;
            const std::string call = "isPointInsidePolygon({x=" + std::to_string(x) +
                                     ",y=" + std::to_string(y) + "}, " + polygon + ")";
            // ASSERT stops at the first mismatch, so one wrong rule does not print a failure for
            // every later probe.
            ASSERT_EQ(Eval(call), inside ? "true" : "false") << call;
            ++probes;
        }
    }
    // Guards against a data file that opens but holds few or no probes, with which the loop would
    // pass without testing much.
    EXPECT_GT(probes, 1000);
    // Two points enclose no area: the answer is false, not an error. Leaving the polygon out
    // altogether is a syntax failure.
    EXPECT_EQ(Eval("isPointInsidePolygon({x=1,y=1}, {{x=0,y=0},{x=10,y=10}})"), "false");
    EXPECT_EQ(Run("isPointInsidePolygon({x=1,y=1})"), "Invalid syntax for command isPointInsidePolygon");
}

TEST_F(PlayerGameTest, ReplaceGameRefusesMissingAndForeignFilesAndTheGameGoesOn) {
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // replaceGame looks at it.
    std::ofstream(folder.Os("notagame.qel")) << "just text";
    // Builds a real composed file with one small member, the counterpart to the plain text above:
    // replaceGame takes this one without an error.
    TComposedFile writer;
    writer.InitWriterKind(-1, TComposedFile::KindHashed, true);
    TMemoryBuffer member;
    member.Append("x", 1);
    wxString memberPath;
    writer.AddData(&member, u"a.txt", memberPath, 0);
    ASSERT_TRUE(writer.Write(true, folder.Engine("chapter2.qel"), u"", nullptr, nullptr, nullptr));
    // The calls below pass bare file names; the game's own path places it in the temporary folder
    // where those files lie.
    game.SetFileName(folder.Engine("game.qel"));
    const uint64_t generation = control->GetGeneration();

    EXPECT_EQ(Run("replaceGame('missing.qel')"), "Failed to execute command replaceGame");
    EXPECT_EQ(Run("replaceGame('notagame.qel')"), "Failed to execute command replaceGame");
    EXPECT_EQ(Run("replaceGame()"), "Invalid syntax for command replaceGame");
    EXPECT_EQ(Eval("select('#', replaceGame('chapter2.qel'))"), "0"); // taken at the next frame start
    // No Frame runs in this test, so even the accepted request must leave the control's generation
    // as it was.
    EXPECT_EQ(control->GetGeneration(), generation);
}

// A recording xdg-open first on PATH: each call appends its arguments, one per line.
class BrowserCommandTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        const std::string script = folder.Os("xdg-open");
        // "$@" in quotes keeps an argument with spaces whole, on one line. The closing "--" line
        // marks the end of a call, which lets Calls count finished calls and shows how many
        // arguments each had.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                              << folder.Os("calls") << "'; done\nprintf -- '--\\n' >> '" << folder.Os("calls")
                              << "'\n";
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        // The folder goes in front of the old PATH instead of replacing it, so other programs are
        // still found.
        setenv("PATH", (folder.Os() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        PlayerGameTest::TearDown();
    }
    // The recorded calls once n of them arrived (the browser starts detached), or what came.
    std::string Calls(int n) {
        // Polls up to 100 times with 50 ms pauses, about five seconds, rereading the whole file
        // each time. On a timeout the partial text is returned, so the caller's comparison shows
        // what was recorded.
        std::string text;
        for (int i = 0; i < 100; ++i) {
            std::ifstream in(folder.Os("calls"));
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            size_t ends = 0;
            for (size_t at = 0; (at = text.find("--\n", at)) != std::string::npos; at += 3)
                ++ends;
            if (int(ends) >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }
    TempFolder folder;
    std::string savedPath;
};

TEST_F(BrowserCommandTest, OnlyWebAndMailAddressesReachTheBrowserAsOneArgument) {
    EXPECT_EQ(Eval("startDefaultBrowser('https://example.com/a b;$(touch x)')"), "false"); // space
    EXPECT_EQ(Eval("startDefaultBrowser('https://example.com/?q=$(id)&x=`id`;y')"), "true");
    // $(id) and the backticks arrive literally and on a single line, which shows that no shell
    // expanded or split the address on its way.
    EXPECT_EQ(Calls(1), "https://example.com/?q=$(id)&x=`id`;y\n--\n");
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "https://",
                                "smb://host/share", "http://a\nb"}) {
        // The address is handed over as a global instead of being pasted into the code: the line
        // break in the last one would end a quoted Lua string and give a syntax error instead of
        // false.
        lua_pushstring(state, refused);
        lua_setglobal(state, "address");
        EXPECT_EQ(Eval("startDefaultBrowser(address)"), "false") << refused;
    }
    EXPECT_EQ(Eval("startDefaultBrowser('MAILTO:someone@example.com')"), "true");
    // The whole record is compared, so a refused address that had been launched and recorded by
    // now would appear here. The scheme is matched regardless of case and passed on as written.
    EXPECT_EQ(Calls(2), "https://example.com/?q=$(id)&x=`id`;y\n--\nMAILTO:someone@example.com\n--\n");
}

} // namespace
