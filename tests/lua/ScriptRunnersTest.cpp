// The runners: outcome, log lines and stack height of every runner for load errors, run
// errors, plain chunks and chunks that return values, in player and editor mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "lua/ScriptRunners.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// The values index kChunkTexts, so both lists must keep the same order.
enum Chunk { kLoadError, kRunError, kPlain, kReturnsTwo };

// The first text fails to compile, the second compiles and raises when run, the third leaves no
// results and the last leaves two.
const char* const kChunkTexts[] = {"x = = 1", "error('boom')", "x = 1", "return 1, 2"};

class ScriptRunnersTest : public LuaGameTest {
protected:
    // The process id keeps test processes running side by side apart. Within one process every
    // call reuses the same path, so a new script overwrites the one before.
    std::string WriteScript(const char* text) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("qel_runner_" + std::to_string(::getpid()) + ".lua");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a runner opens the file.
        std::ofstream(path) << text;
        files.push_back(path);
        return path.string();
    }
    void TearDown() override {
        // The same path can be listed many times; remove answers false for a file that is already
        // gone and does not throw.
        for (const auto& path : files) std::filesystem::remove(path);
        LuaGameTest::TearDown();
    }
    std::vector<std::filesystem::path> files;
};

struct RunnerCase {
    const char* runner;
    bool player;
    Chunk chunk;
    bool result;
    // Values left above the caller's own, counted from the height before the run.
    int stackGrowth;
    const char* logText; // a text every failure line holds, or null when nothing is logged
    size_t logLines;
};

// Runners differ in what they leave behind. For two returned values in player mode RunLuaString
// keeps both while RunLuaChunk keeps none, and RunLuaChunkForResult leaves exactly one value even
// for a chunk that returns nothing.
const RunnerCase kRunnerCases[] = {
    // The file runner balances the stack on every path, in both modes, and answers false on errors.
    {"RunLuaFile", true, kLoadError, false, 0, "Failed to load and run file '", 1},
    {"RunLuaFile", true, kRunError, false, 0, "Failed to load and run file '", 1},
    {"RunLuaFile", true, kPlain, true, 0, nullptr, 0},
    {"RunLuaFile", true, kReturnsTwo, true, 0, nullptr, 0},
    {"RunLuaFile", false, kLoadError, false, 0, "Failed to load and run file '", 1},
    {"RunLuaFile", false, kRunError, false, 0, "Failed to load and run file '", 1},
    {"RunLuaFile", false, kPlain, true, 0, nullptr, 0},
    {"RunLuaFile", false, kReturnsTwo, true, 0, nullptr, 0},
    {"RunLuaFileUtf8", false, kLoadError, false, 0, "Failed to load and run file '", 1},
    {"RunLuaFileUtf8", false, kRunError, false, 0, "boom", 1},
    {"RunLuaFileUtf8", false, kPlain, true, 0, nullptr, 0},
    {"RunLuaFileUtf8", false, kReturnsTwo, true, 2, nullptr, 0},
    // Chunks: the player form runs for no results under the handler, which swallows the text.
    {"RunLuaChunk", true, kLoadError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaChunk", true, kRunError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaChunk", true, kPlain, true, 0, nullptr, 0},
    {"RunLuaChunk", true, kReturnsTwo, true, 0, nullptr, 0},
    {"RunLuaChunk", false, kLoadError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaChunk", false, kRunError, false, 0, "boom", 1},
    {"RunLuaChunk", false, kPlain, true, 0, nullptr, 0},
    {"RunLuaChunk", false, kReturnsTwo, true, 2, nullptr, 0},
    {"RunLuaString", true, kLoadError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaString", true, kRunError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaString", true, kPlain, true, 0, nullptr, 0},
    {"RunLuaString", true, kReturnsTwo, true, 2, nullptr, 0},
    {"RunLuaString", false, kRunError, false, 0, "boom", 1},
    {"RunLuaString", false, kReturnsTwo, true, 2, nullptr, 0},
    {"RunLuaChunkForResult", false, kLoadError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaChunkForResult", false, kRunError, false, 0, "Failed to run string in Lua: ", 2},
    {"RunLuaChunkForResult", false, kPlain, true, 1, nullptr, 0},
    {"RunLuaChunkForResult", false, kReturnsTwo, true, 1, nullptr, 0},
};

TEST_F(ScriptRunnersTest, EveryRunnerOnEveryOutcome) {
    for (const RunnerCase& c : kRunnerCases) {
        // All rows share one test, so the trace names the runner, mode and chunk of a failing row.
        SCOPED_TRACE(std::string(c.runner) + (c.player ? " player " : " editor ") + kChunkTexts[c.chunk]);
        TQuelvarine::SetPlayerDataMode(c.player);
        lua_pushinteger(state, 7); // a caller's value that must stay where it is
        // Measured after the push, so stackGrowth leaves the caller's 7 out.
        const int height = lua_gettop(state);
        const std::string text = kChunkTexts[c.chunk];
        // A new recorder per row keeps the lines of earlier rows out of the checks below.
        LogRecorder log;
        const std::string runner = c.runner;
        bool result = true;
        if (runner == "RunLuaFile") {
            result = RunLuaFile(Utf8ToWxString(WriteScript(text.c_str())));
        } else if (runner == "RunLuaFileUtf8") {
            result = RunLuaFileUtf8(WriteScript(text.c_str()).c_str());
        } else if (runner == "RunLuaChunk") {
            result = RunLuaChunk(text, "console");
        } else if (runner == "RunLuaString") {
            result = RunLuaString(text);
        } else {
            // This runner's outcome is read from the stack: one extra value means success, an
            // unchanged height means failure.
            RunLuaChunkForResult(text, "condition");
            result = lua_gettop(state) == height + 1;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(lua_gettop(state), height + c.stackGrowth);
        // For "return 1, 2" the slot right above the caller's value must hold 1, whether both
        // results stayed or only the first.
        if (c.stackGrowth > 0 && c.chunk == kReturnsTwo) {
            EXPECT_EQ(lua_tointeger(state, height + 1), 1);
        }
        // Cutting back to the old height puts the caller's value on top, so a runner that popped
        // or replaced it is caught here. The stack is then emptied for the next row.
        lua_settop(state, height);
        EXPECT_EQ(lua_tointeger(state, height), 7);
        lua_settop(state, 0);
        const std::vector<std::string> lines = log.Lines();
        if (!c.logText) {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        // Each failure gives a single "Failed" line, also in the rows whose logText is the error's
        // own text.
        EXPECT_EQ(log.Matching("Failed").size(), 1u);
        EXPECT_FALSE(log.Matching(c.logText).empty());
        // The string runners add a second line with the chunk's source, which leads from the log
        // to the script at fault.
        if (c.logLines == 2) {
            EXPECT_EQ(log.Matching("String content: " + text).size(), 1u);
        }
    }
}

TEST_F(ScriptRunnersTest, HandlerSwallowsTheMessageInPlayerMode) {
    TQuelvarine::SetPlayerDataMode(true);
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(RunLuaString("error('boom')"));
    // An assert, because the next line indexes the list. That first line ends right after its
    // colon: the text 'boom' is gone, while the editor rows above do show it.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Failed to run string in Lua: ");
}

TEST_F(ScriptRunnersTest, ReferenceAnswersItsLastResult) {
    TQuelvarine::SetPlayerDataMode(true);
    // One function each for a false result, no result and two results.
    Run("function never(x) return false end function quiet(x) end function pair(x) return 'kept', x end");
    // luaL_ref pops the function it stores, so the stack is as before afterwards. That allows the
    // argument to be pushed first and still be on top when the runner takes it.
    const auto reference = [&](const char* name) {
        lua_getglobal(state, name);
        return luaL_ref(state, LUA_REGISTRYINDEX);
    };
    lua_pushinteger(state, 1);
    EXPECT_FALSE(RunLuaReference(reference("never"), 1));
    EXPECT_EQ(lua_gettop(state), 0);
    lua_pushinteger(state, 1);
    // No result counts as true; only a result that is false in Lua's sense can make the answer
    // false.
    EXPECT_TRUE(RunLuaReference(reference("quiet"), 1));
    EXPECT_EQ(lua_gettop(state), 0);
    // The last result decides and is popped; the others stay.
    lua_pushinteger(state, 5);
    // pair(5) returns 'kept' and 5. The 5 is popped and read as true, which leaves 'kept' as the
    // single value.
    EXPECT_TRUE(RunLuaReference(reference("pair"), 1));
    ASSERT_EQ(lua_gettop(state), 1);
    EXPECT_STREQ(lua_tostring(state, 1), "kept");
    lua_settop(state, 0);
    LogRecorder log;
    lua_pushinteger(state, 1);
    Run("function broken() error('x') end");
    lua_pushinteger(state, 1);
    // A raised error also answers true, so the return value alone does not tell a failed call from
    // a passed one; the log line does.
    EXPECT_TRUE(RunLuaReference(reference("broken"), 1));
    EXPECT_EQ(log.Matching("Failed to run reference in Lua: ").size(), 1u);
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptRunnersTest, PrintJoinsWithTabsAtInfoLevel) {
    LogRecorder log(LOG_INFO);
    // nil among the arguments is printed as text, and a print without arguments still logs one
    // empty line.
    Run("print(1, nil, 'a') print() print(2.5)");
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1\tnil\ta");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "2.5");
    // print goes through the global tostring, so a replacement that returns a table makes it
    // raise.
    EXPECT_NE(ErrorOf("tostring = function() return {} end print(1)").find("'tostring' must return a string to 'print'"),
              std::string::npos);
}

TEST(ShortenForLogTest, CutsAndBlanksNewlineEscapes) {
    // The input holds a backslash and the letter n, not a line break; the pair becomes one blank,
    // so four characters turn into three.
    EXPECT_EQ(ShortenForLog(u"a\\nb"), wxString(u"a b"));
    EXPECT_EQ(ShortenForLog(wxString(130, u'x')).size(), 120u);
    // A backslash at the very end has no letter after it to form an escape and must stay.
    EXPECT_EQ(ShortenForLog(u"a\\"), wxString(u"a\\"));
}

} // namespace
