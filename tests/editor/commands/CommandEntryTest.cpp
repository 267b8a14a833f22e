// The command entry of the editor's commands: calls that do not fit their syntax records,
// records that are missing, and what reaches the undo history.
#include <gtest/gtest.h>

#include "data/game/TQuelvarineClipboard.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Matches whole lines, not parts of them, so the expected text must be the complete message.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class CommandEntryTest : public EditorCommandTest {};

TEST_F(CommandEntryTest, IndexFlagByLongOrShortName) {
    const std::string ref = Ref(animation);
    // Sets the whole list; the next two calls each replace one element, counted from zero. Index 2
    // turns {1,2,3} into {1,2,5}, and i=0 then gives {7,2,5}.
    ASSERT_TRUE(Run("setValue(VAnimationPauses,{1,2,3}," + ref + ")"));
    ASSERT_TRUE(Run("setValue(VAnimationPauses,5," + ref + ",{flags=1,index=2})"));
    ASSERT_TRUE(Run("setValue(VAnimationPauses,7," + ref + ",{flags=1,i=0})"));
    TIntList pauses;
    animation.GetIntList(XmlId::AnimationPauses, pauses);
    EXPECT_EQ(pauses, (TIntList{7, 2, 5}));
}

TEST_F(CommandEntryTest, CallsThatDoNotFitTheirRecordFail) {
    const std::string ref = Ref(animation);
    // Each case pairs a call with the command name that its error line must carry.
    const struct {
        std::string code;
        std::string command;
    } cases[] = {
        // A trailing table without "flags" is one more positional argument.
        {"setValue(VAnimationPauses,{1}," + ref + ",{index=0})", "setValue"},
        {"setValue(VAnimationPauses,{flags=1,index=0},{1}," + ref + ")", "setValue"},
        {"createObject(eActions,nil,VSceneActions)", "createObject"},
        {"setValue(VAnimationPauses)", "setValue"},
        {"deleteObject()", "deleteObject"},
        {"duplicateObject(" + ref + ")", "duplicateObject"},
        {"cfgInt()", "cfgInt"},
        {"cfgInt(12)", "cfgInt"},
        {"cfgBool('A/B','yes')", "cfgBool"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that lines[0] and lines[1] belong to this call alone.
        LogRecorder log(LOG_ERROR);
        const int32_t before = Queue().Count();
        EXPECT_FALSE(Run(c.code)) << c.code;
        const std::vector<std::string> lines = log.Lines();
        // Stops the test here on too few lines, since the checks below index into the list.
        ASSERT_GE(lines.size(), 3u) << c.code;
        // The parser's reason, then the Lua error and the command string.
        EXPECT_TRUE(lines[0].starts_with("Command has") || lines[0].starts_with("Wrong argument type") ||
                    lines[0] == "Flags must be last parameter.")
            << c.code << ": " << lines[0];
        EXPECT_EQ(lines[1], "Invalid syntax for command " + c.command) << c.code;
        EXPECT_EQ(Queue().Count(), before) << c.code;
    }
}

TEST_F(CommandEntryTest, ShortCallsWithoutOptionalArgumentsAreValid) {
    // The stored 9 must win in both calls below: the optional second argument, 12, does not
    // replace a value that exists.
    settings.WriteInt(u"Settings/FontSize", 9);
    EXPECT_EQ(Eval("cfgInt('Settings/FontSize')"), "9");
    EXPECT_EQ(Eval("cfgInt('Settings/FontSize',12)"), "9");
    EXPECT_TRUE(Run("createObject(eActions)"));
}

TEST_F(CommandEntryTest, MissingRecordIsLoggedAndTheChunkGoesOn) {
    // Removes the syntax records after set-up while the Lua functions stay callable, so the call
    // finds its command but no record.
    ClearCommandRegistry();
    LogRecorder log(LOG_ERROR);
    // A missing record, unlike arguments that do not fit, raises no Lua error. The assignment
    // after the call proves that the rest of the chunk still ran.
    EXPECT_TRUE(Run("setValue(VObjectDirection,3," + Ref(door) + ") marker = 1"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"No syntax defined for command setValue"});
    EXPECT_EQ(Eval("marker"), "1");
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(CommandEntryTest, OnlyUndoableCommandsThatRanReachTheQueue) {
    // Three commands that run but are not undoable, so the queue stays empty.
    EXPECT_TRUE(Run("cfgInt('A/B',3) cfgString('A/C','x') cfgRead('A/B')"));
    EXPECT_EQ(Queue().Count(), 0);
    const int32_t before = door.GetInt(XmlId::ObjectDirection);
    // The second call fails in its checks: the first stays done and queued.
    LogRecorder log(LOG_WARNING);
    // Both calls share one chunk. The failure of the second makes Run return false but does not
    // roll back the first, which keeps its value 3 and its place in the queue.
    EXPECT_FALSE(Run("setValue(VObjectDirection,3," + Ref(door) + ") setValue(VObjectDirection,'x'," +
                     Ref(door) + ")"));
    EXPECT_TRUE(HasLine(log.Lines(), "Wrong argument type (string) for field ObjectDirection"));
    EXPECT_TRUE(HasLine(log.Lines(), "Failed to execute command setValue"));
    EXPECT_EQ(door.GetInt(XmlId::ObjectDirection), 3);
    EXPECT_EQ(Queue().Count(), 1);
    // A queued command keeps no parsed arguments; undo and redo work from its own record.
    EXPECT_EQ(Queue().GetCommand(0)->GetParser().GetArgumentCount(), 0u);
    EXPECT_TRUE(EditorUndo());
    EXPECT_EQ(door.GetInt(XmlId::ObjectDirection), before);
    EXPECT_TRUE(EditorRedo());
    EXPECT_EQ(door.GetInt(XmlId::ObjectDirection), 3);
}

TEST_F(CommandEntryTest, MissingSelectionFailsCommandsWithoutObject) {
    LogRecorder log(LOG_WARNING);
    // Without an object argument setValue falls back to the selected object, and nothing is
    // selected yet.
    EXPECT_FALSE(Run("setValue(VObjectDirection,3)"));
    EXPECT_TRUE(HasLine(log.Lines(), "Can't execute 'setValue', there is no currently selected object."));
    // SelectedObjectId returns a reference, so the selection can be assigned directly, without a
    // command.
    SelectedObjectId() = door.GetId();
    EXPECT_TRUE(Run("setValue(VObjectDirection,4)"));
    EXPECT_EQ(door.GetInt(XmlId::ObjectDirection), 4);
}

TEST_F(CommandEntryTest, PushAfterUndosDropsTheUndoneCommandsAndTheirParkedObjects) {
    ASSERT_TRUE(Run("createObject(eActions)"));
    ASSERT_TRUE(Run("createObject(eActions)"));
    // Read after both creations, so despite its name this is the id that was selected last.
    const TObjectId first = SelectedObjectId();
    EXPECT_TRUE(EditorUndo());
    EXPECT_TRUE(EditorUndo());
    FlushLinkNotifications();
    // Undone creations are parked in a store so that redo can bring back the same objects; both
    // are there now.
    EXPECT_EQ(UndoneObjectsStore()->GetRemovedCount(), 2u);
    EXPECT_FALSE(Find(first).IsSet());
    ASSERT_TRUE(Run("setValue(VObjectDirection,3," + Ref(door) + ")"));
    // The new command takes the place of the two undone ones. They can no longer be redone, so
    // their parked objects are released too.
    EXPECT_EQ(Queue().Count(), 1);
    EXPECT_EQ(UndoneObjectsStore()->GetRemovedCount(), 0u);
    EXPECT_FALSE(Find(first).IsSet());
}

TEST_F(CommandEntryTest, RedoPushesNothingOntoTheLuaStack) {
    ASSERT_TRUE(Run("createObject(eActions)"));
    EXPECT_TRUE(EditorUndo());
    EXPECT_TRUE(EditorRedo());
    // Redo runs outside any Lua call that would take a result off the stack, so a pushed value
    // would stay there and pile up with each redo.
    EXPECT_EQ(lua_gettop(state), 0);
}

} // namespace
