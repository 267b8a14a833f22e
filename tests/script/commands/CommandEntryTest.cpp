// The command entry and registry: missing records, failing runs, results or none, duplicate
// names, and the start and end of the command system.
#include <gtest/gtest.h>

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommand.h"
#include "tests/platform/LogRecorder.h"
#include "tests/script/commands/CommandTestGame.h"

namespace {

// Calls small commands from Lua and checks what comes back: results, error texts and log lines.
// One template makes commands that fail, return nothing or return 42, and its constructor and
// destructor keep this counter, which must be back at 0 once the calls are over. Three of the
// commands are bound with a syntax record and one is known to Lua alone. The last test uses no
// fixture, because it starts and ends the command system itself.
int liveCommands = 0;

template <bool kRuns, bool kResult> class CmdTest : public TCommand {
public:
    CmdTest() { ++liveCommands; }
    ~CmdTest() override { --liveCommands; }
    // With kRuns false the command reports failure without reaching Execute.
    bool Run() override { return kRuns && Execute(); }
    bool Execute() override {
        if (kResult) {
            // The value is stored and pushed separately: the shared record keeps it for C++
            // callers, and the push makes it the Lua call's return value.
            GetCommandResult().SetInt(42);
            GetCommandResult().PushToLua(GetLuaState());
        }
        return true;
    }
};

struct CmdFail : CmdTest<false, false> {
    static constexpr char kName[] = "fail";
};
struct CmdSilent : CmdTest<true, false> {
    static constexpr char kName[] = "silent";
};
struct CmdAnswer : CmdTest<true, true> {
    static constexpr char kName[] = "answer";
};
struct CmdGhost : CmdTest<true, true> {
    static constexpr char kName[] = "ghost";
};

// One optional argument of any kind: answer() and answer('x') parse, while answer(1, 2) has one
// too many and is refused.
void AnyArguments(TArgSyntax& syntax) {
    syntax.AddArgument(kArgVariant, false);
}

class CommandEntryTest : public CommandGameTest {
protected:
    void SetUp() override {
        CommandGameTest::SetUp();
        BindCommand(state, CmdFail::kName, CommandThunk<CmdFail>, AnyArguments);
        BindCommand(state, CmdSilent::kName, CommandThunk<CmdSilent>, AnyArguments);
        BindCommand(state, CmdAnswer::kName, CommandThunk<CmdAnswer>, AnyArguments);
        // Registering with Lua directly bypasses BindCommand, so this name can be called but has
        // no syntax record.
        lua_register(state, CmdGhost::kName, CommandThunk<CmdGhost>);
    }
};

TEST_F(CommandEntryTest, ResultsFailuresAndMissingRecords) {
    // select('#') counts the values returned, which tells no result apart from a nil.
    EXPECT_EQ(Eval("select('#', silent())"), "0");
    EXPECT_EQ(Eval("select('#', answer('x'))"), "1");
    EXPECT_EQ(Eval("answer()"), "42");
    // pcall returns false and then the message; select picks the message.
    EXPECT_EQ(Eval("select(2, pcall(fail))"), "Failed to execute command fail");
    EXPECT_EQ(Eval("select(2, pcall(answer, 1, 2))"), "Invalid syntax for command answer");
    LogRecorder log;
    // A missing record is logged and the call returns nothing, but no Lua error is raised.
    EXPECT_EQ(Eval("select('#', ghost(1))"), "0");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"No syntax defined for command ghost"});
    // This covers the failed and the refused call as well: their command objects must be gone
    // although the call ended in a Lua error.
    EXPECT_EQ(liveCommands, 0);
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(CommandEntryTest, ResultRecordKeepsTheLastResult) {
    EXPECT_EQ(Eval("answer()"), "42");
    EXPECT_EQ(GetCommandResult().GetInt(), 42);
    EXPECT_EQ(Eval("select('#', silent())"), "0");
    // A command without a result empties the record, so a caller does not mistake the earlier 42
    // for its answer.
    EXPECT_EQ(GetCommandResult().GetKind(), TScriptValue::kNone);
}

TEST_F(CommandEntryTest, DuplicateNameKeepsTheFirstRecord) {
    TArgSyntax* first = FindCommandSyntax("answer", 6);
    auto* second = new TArgSyntax;
    LogRecorder log;
    // A refused registration leaves the syntax with the caller, so the test deletes it at the end.
    // A null syntax is refused too, but without a log line.
    EXPECT_FALSE(RegisterCommand(u"answer", second));
    EXPECT_FALSE(RegisterCommand(u"other", nullptr));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Command \"answer\" already defined."});
    EXPECT_EQ(FindCommandSyntax("answer", 6), first);
    delete second;
}

TEST_F(CommandEntryTest, NamesWithHighBytesRegisterAndResolve) {
    const char name[] = "\xc3\xa4ndern";
    BindCommand(state, name, CommandThunk<CmdAnswer>, AnyArguments);
    // sizeof counts the closing zero byte, so 8 - 1 = 7 bytes are looked up; the first letter
    // takes two of them.
    EXPECT_NE(FindCommandSyntax(name, sizeof name - 1), nullptr);
    // Going through _G with a string key avoids the question of which bytes a Lua identifier may
    // contain.
    EXPECT_EQ(Eval("_G['\xc3\xa4ndern']()"), "42");
}

TEST(CommandSystemTest, ShutdownEmptiesEverythingAndMayRepeat) {
    TQuelvarineGame game;
    InitCommandSystem(&game, u"", u"");
    EXPECT_NE(GetCommandQueue(), nullptr);
    EXPECT_EQ(GetCommandProject(), &game);
    EXPECT_EQ(GetCommandCount(), 2u); // getObject and getTime
    ShutdownCommandSystem();
    EXPECT_EQ(GetCommandQueue(), nullptr);
    EXPECT_EQ(GetCommandCount(), 0u);
    EXPECT_EQ(GetLuaState(), nullptr);
    // The second call finds no queue, no commands and no Lua state, and has to cope with that.
    ShutdownCommandSystem();
    EXPECT_EQ(GetCommandCount(), 0u);
}

} // namespace
