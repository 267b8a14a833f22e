// The undo queue with a recording command: dropping the redo tail, groups, removal, and
// command strings that push undoable commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/CommandString.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"
#include "tests/platform/LogRecorder.h"
#include "tests/script/commands/CommandTestGame.h"

namespace {

// Pushes commands that write down each call made on them and compares this list with the order the
// queue should keep. Two queues are used: the fixture's own, filled through Push, and the shared
// one, which mark calls from Lua fill. The callback counts the notifications of both in changes.
// As the list and the counter are globals, SetUp resets them for each test, and many tests clear
// the list again just before the step they look at.
std::vector<std::string> events;

class Recording : public TCommand {
public:
    // The default name serves commands made for a Lua call, which get their name in Run.
    explicit Recording(std::string name = "") : name(std::move(name)) {}
    ~Recording() override { events.push_back("delete " + name); }
    bool IsUndoable() const override { return true; }
    bool Run() override {
        TScriptValue value;
        parser.GetArgument(0, &value);
        name = value.GetString().ToUtf8();
        return Execute();
    }
    bool Execute() override {
        events.push_back("execute " + name);
        Write();
        // The name bad makes the command fail after it has recorded the call, so a test sees both
        // that it ran and that it reported failure. Undo does the same.
        return name != "bad";
    }
    bool Undo() override {
        events.push_back("undo " + name);
        Write();
        return name != "bad";
    }
    void Discard() override { events.push_back("discard " + name); }

private:
    // What a data command writes marks the project modified.
    static void Write() {
        // There may be no current project, in which case there is nothing to mark.
        if (TQuelvarine* project = GetCommandProject()) project->SetModified(true);
    }

    std::string name;
};

struct CmdMark : Recording {
    static constexpr char kName[] = "mark";
};

void NameArgument(TArgSyntax& syntax) {
    syntax.AddArgument(TScriptValue::kString, true);
}

int changes = 0;
void CountChange() {
    ++changes;
}

class CommandQueueTest : public CommandGameTest {
protected:
    void SetUp() override {
        CommandGameTest::SetUp();
        BindCommand(state, CmdMark::kName, CommandThunk<CmdMark>, NameArgument);
        events.clear();
        changes = 0;
        SetCommandQueueChangeCallback(CountChange);
    }
    void TearDown() override {
        // The callback is taken away first, so clearing the queue cannot reach the counter any
        // more.
        SetCommandQueueChangeCallback(nullptr);
        queue.Clear();
        CommandGameTest::TearDown();
    }
    void Push(const char* name, int32_t mark = TCommand::kNoMark) {
        auto* command = new Recording(name);
        command->SetGroupMark(mark);
        // The queue owns the command from here on and deletes it when it is dropped. Pushing does
        // not execute it, so the list stays empty.
        queue.Push(command);
    }

    TCommandQueue queue;
};

// The current index goes from 2 to 0 with the two undos. Pushing d then removes c and b from the
// end, and d takes index 1, which leaves two commands. The two changes are the undos; pushing does
// not notify.
TEST_F(CommandQueueTest, PushAfterTwoUndosDropsTheUndoneNewestFirst) {
    Push("a");
    Push("b");
    Push("c");
    EXPECT_TRUE(queue.Undo());
    EXPECT_TRUE(queue.Undo());
    events.clear();
    Push("d");
    EXPECT_EQ(events, (std::vector<std::string>{"discard c", "delete c", "discard b", "delete b"}));
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    EXPECT_EQ(changes, 2);
}

// After b opens the group, c and d join it without a mark of their own, and EndGroup closes it at
// d. One Undo then goes from index 3 to 0 in reverse order and one Redo goes back to 3 in forward
// order. Each step notifies once, not once per command.
TEST_F(CommandQueueTest, GroupUndoneAndRedoneInOneStep) {
    Push("a");
    Push("b", TCommand::kGroupFirst);
    Push("c");
    Push("d");
    EXPECT_EQ(queue.GetOpenGroup(), queue.GetCommand(1));
    EXPECT_EQ(queue.EndGroup(), 1);
    EXPECT_EQ(queue.GetOpenGroup(), nullptr);
    events.clear();
    EXPECT_TRUE(queue.Undo());
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
    EXPECT_TRUE(queue.Redo());
    EXPECT_EQ(queue.GetCurrentIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"undo d", "undo c", "undo b", "execute b", "execute c",
                                                "execute d"}));
    EXPECT_EQ(changes, 2);
}

// A failure inside a group does not stop the step: the remaining commands still run, and the
// result is false at the end.
TEST_F(CommandQueueTest, GroupStepsRunEveryCommandAndReportAFailure) {
    Push("a", TCommand::kGroupFirst);
    Push("bad");
    Push("c", TCommand::kGroupLast);
    events.clear();
    EXPECT_FALSE(queue.Undo());
    EXPECT_FALSE(queue.Redo());
    EXPECT_EQ(events, (std::vector<std::string>{"undo c", "undo bad", "undo a", "execute a", "execute bad",
                                                "execute c"}));
}

// EndGroup tells its cases apart by its result: 1 for a closed group, 2 for a group of one
// command, whose mark is removed, 0 for an empty queue and -1 if no group is open.
TEST_F(CommandQueueTest, EndGroupOnItsFirstCommandMakesItSingle) {
    Push("a");
    Push("b", TCommand::kGroupFirst);
    EXPECT_EQ(queue.EndGroup(), 2);
    EXPECT_EQ(queue.GetCommand(1)->GetGroupMark(), TCommand::kNoMark);
    events.clear();
    queue.Undo();
    EXPECT_EQ(events, std::vector<std::string>{"undo b"});
    TCommandQueue empty;
    EXPECT_EQ(empty.EndGroup(), 0);
    Push("c");
    EXPECT_EQ(queue.EndGroup(), -1);
}

TEST_F(CommandQueueTest, NothingToUndoOrRedo) {
    LogRecorder log(LOG_INFO);
    EXPECT_FALSE(queue.Undo());
    EXPECT_FALSE(queue.Redo());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"No command to undo in queue.", "No command to redo in queue."}));
    // A step that does nothing must not notify.
    EXPECT_EQ(changes, 0);
    LogRecorder warnings(LOG_WARNING);
    EXPECT_EQ(queue.GetText(0), u"NA");
    EXPECT_EQ(warnings.Lines(), std::vector<std::string>{"Command-queue index out of bounds"});
}

TEST_F(CommandQueueTest, RemoveAtAdjustsTheCurrentIndex) {
    Push("a");
    Push("b");
    Push("c");
    queue.Undo(); // c is undone, current 1
    events.clear();
    // Removing above the current index leaves it at 1. Removing a at index 0 afterwards moves b
    // down, so the index follows to 0. Then b is alone, and index 1 is refused.
    EXPECT_TRUE(queue.RemoveAt(2));
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    EXPECT_TRUE(queue.RemoveAt(0));
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
    EXPECT_FALSE(queue.RemoveAt(1));
    EXPECT_EQ(events, (std::vector<std::string>{"discard c", "delete c", "discard a", "delete a"}));
    EXPECT_EQ(queue.TruncateRedo(), 0);
}

// Two commands come from one string, but the text, description and group mark go to the newest,
// and x keeps an empty text.
TEST_F(CommandQueueTest, CommandStringLabelsTheNewestCommandItPushed) {
    TCommandQueue& shared = *GetCommandQueue();
    TScriptValue* result = nullptr;
    EXPECT_TRUE(ExecuteCommandString(u"mark('x') mark('y')", &result, TCommand::kGroupFirst, u"two marks"));
    EXPECT_EQ(result, &GetCommandResult());
    ASSERT_EQ(shared.Count(), 2);
    EXPECT_EQ(shared.GetText(0), u"");
    EXPECT_EQ(shared.GetText(1), u"mark('x') mark('y')");
    EXPECT_EQ(shared.GetCommand(1)->GetDescription(), u"two marks");
    EXPECT_EQ(shared.GetCommand(1)->GetGroupMark(), TCommand::kGroupFirst);
    // This string pushes nothing, so the mark of the older command y must stay as it was.
    EXPECT_TRUE(ExecuteCommandString(u"local n = 1", nullptr, TCommand::kGroupLast, u""));
    EXPECT_EQ(shared.GetCommand(1)->GetGroupMark(), TCommand::kGroupFirst);
    // One notification for each string, however many commands it pushed.
    EXPECT_EQ(changes, 2);
    shared.Clear();
}

TEST_F(CommandQueueTest, FailingCommandStringLogsAndStillNotifies) {
    LogRecorder log;
    TScriptValue* result = nullptr;
    // This string fails to compile and the next one fails while running. Both log the Lua error
    // followed by the command string, and the result pointer stays null.
    EXPECT_FALSE(ExecuteCommandString(u"mark(", &result, 0, u""));
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(ExecuteCommandString(u"error('stop', 0)", nullptr, 0, u""));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Lua names the chunk after its source text, so the message itself quotes the command.
    EXPECT_NE(lines[0].find("[string \"mark(\"]:1:"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Command string: mark(");
    EXPECT_EQ(lines[2], "stop");
    EXPECT_EQ(lines[3], "Command string: error('stop', 0)");
    EXPECT_EQ(changes, 2);
}

// The project counts as unmodified when undo or redo brings the queue back to where it was saved.
// A change outside commands cannot be undone by the queue, so after the rename even the saved
// position counts as modified until the next save.
TEST_F(CommandQueueTest, ModifiedFollowsTheSavedPointUntilAWriteOutsideCommands) {
    TCommandQueue& shared = *GetCommandQueue();
    const auto save = [&] { game.SetModified(false); };
    // The returned function keeps just the pointer, which is enough because the texts are
    // literals.
    const auto mark = [](const char16_t* code) { return [code] { ExecuteCommandString(code, nullptr, 0, u""); }; };
    const auto undo = [&] { shared.Undo(); };
    const auto redo = [&] { shared.Redo(); };
    // The steps build on each other, so their order is part of the test. An equal index is not
    // enough for unmodified: with a saved at index 0, undoing a and pushing c puts c at index 0,
    // yet the saved state can no longer be reached. The same holds when d is removed and e slides
    // into its place.
    const struct {
        const char* step;
        std::function<void()> act;
        bool modified;
    } steps[] = {
        {"loaded", save, false},
        {"a", mark(u"mark('a')"), true},
        {"undo a", undo, false},
        {"redo a", redo, true},
        {"saved with a", save, false},
        {"undo past the saved point", undo, true},
        {"redo back to it", redo, false},
        {"a command string that queues nothing", mark(u"local n = 1"), false},
        {"b", mark(u"mark('b')"), true},
        {"undo b", undo, false},
        {"a rename outside commands", [&] { hall.SetName(TUtf8String("Lobby")); }, true},
        {"redo b", redo, true},
        {"undo b again", undo, true},
        {"saved again", save, false},
        {"redo b after the save", redo, true},
        {"undo b to the save", undo, false},
        {"undo a, then c drops the saved point", [&] { undo(); mark(u"mark('c')")(); }, true},
        {"undo c", undo, true},
        {"d", mark(u"mark('d')"), true},
        {"saved with d", save, false},
        {"e, with d folded into it as typing does", [&] { mark(u"mark('e')")(); shared.RemoveAt(0); }, true},
        {"a step at the saved position", mark(u"local n = 1"), true},
        {"undo e", undo, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(game.IsModified(), s.modified) << s.step;
    }
    // The shared queue is not the fixture's own, so the test empties it itself.
    shared.Clear();
}

} // namespace
