// The command queue dialog's rows (single commands, groups, an unterminated group, debug
// children) and its buttons following the queue; the command execution dialog running a
// typed command through the command set, undone again, and refusing a syntax error.
#include <gtest/gtest.h>

#include "editor/dialogs/CommandQueueRows.h"
#include "editor/dialogs/DlgCommandQueue.h"
#include "editor/dialogs/DlgExecuteCommand.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/TextBox.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Checks the rows built from a command queue and the two dialogs that work on commands. The row
// tests fill a local queue with stub commands, which carry only a text, a description and a group
// mark, and compare the rows built from it. The dialog tests run real commands on the test game
// through the fixture's queue, then read the tree, buttons and object names back. The command
// history outlives a single dialog, and loaded language texts are cleared by the test that loads
// them.
class RecordedCommand : public TCommand {
public:
    // The mark places a command in a group: 0 stands alone, 1 opens a group and 2 closes it. A
    // command with mark 0 between a 1 and a 2 belongs to that group.
    RecordedCommand(const char* text, const char* description, int32_t mark) {
        SetCommandText(Utf8ToWxString(text));
        SetDescription(Utf8ToWxString(description));
        SetGroupMark(mark);
    }
    // The overrides report success and change nothing, so the row tests need no game data.
    bool IsUndoable() const override { return true; }
    bool Run() override { return true; }
    bool Execute() override { return true; }
    bool Undo() override { return true; }
};

// Takes the texts of one level only; children are compared by passing their own vector.
std::vector<std::string> CommandQueueDialogTexts(const std::vector<CommandQueueRow>& rows) {
    std::vector<std::string> texts;
    for (const CommandQueueRow& row : rows)
        texts.push_back(row.text);
    return texts;
}

TEST(CommandQueueRows, GroupsBecomeOneRowNewestFirst) {
    TCommandQueue queue;
    queue.Push(new RecordedCommand("setName('a')", "Rename a", 0));
    // The commands get indices 0 to 4, so the group opened here runs from index 1 to 3 and takes
    // in the unmarked command between its ends.
    queue.Push(new RecordedCommand("create()", "Make scene", 1));
    queue.Push(new RecordedCommand("setValue(1)", "Set value", 0));
    // The empty description shows that a group's row is labelled by its opening command, not by
    // its closing one.
    queue.Push(new RecordedCommand("setValue(2)", "", 2));
    queue.Push(new RecordedCommand("delete()", "Delete", 0));

    // With both flags false a row shows descriptions and a group has no children. The first flag
    // adds the children, the second switches single commands to their command strings.
    const std::vector<CommandQueueRow> rows = BuildCommandQueueRows(queue, false, false);
    EXPECT_EQ(CommandQueueDialogTexts(rows), (std::vector<std::string>{"Delete", "Make scene", "Rename a"}));
    EXPECT_EQ(rows[1].first, 1);
    EXPECT_EQ(rows[1].count, 3);
    EXPECT_TRUE(rows[1].children.empty());
    // The command string is filled in even when the row's text is the description.
    EXPECT_EQ(rows[2].commandString, u"setName('a')");

    const std::vector<CommandQueueRow> debug = BuildCommandQueueRows(queue, true, true);
    // The group row keeps its description here, because no single command string stands for all
    // three members.
    EXPECT_EQ(CommandQueueDialogTexts(debug),
              (std::vector<std::string>{"delete()", "Make scene", "setName('a')"}));
    ASSERT_EQ(debug[1].children.size(), 3u);
    // Children run oldest first, the reverse of the top-level rows.
    EXPECT_EQ(CommandQueueDialogTexts(debug[1].children),
              (std::vector<std::string>{"create()", "setValue(1)", "setValue(2)"}));
    EXPECT_EQ(debug[1].children[2].kind, 1);
    // A child holds its index in the queue, 3, not its position 2 within the group.
    EXPECT_EQ(debug[1].children[2].first, 3);

    // Undone rows are those past the current index.
    EXPECT_FALSE(IsCommandQueueRowUndone(rows[1], 3));
    // The row covers 1 to 3: with the current index at 3 it is wholly done, with 0 it begins past
    // it.
    EXPECT_TRUE(IsCommandQueueRowUndone(rows[1], 0));
}

TEST(CommandQueueRows, AnEndWithoutItsStartIsAnInvalidGroupFromTheFirstCommand) {
    TCommandQueue queue;
    queue.Push(new RecordedCommand("a()", "A", 0));
    // Closes a group that nothing opened, so the unmarked command before it is drawn into the
    // invalid group as well.
    queue.Push(new RecordedCommand("b()", "B", 2));
    const std::vector<CommandQueueRow> rows = BuildCommandQueueRows(queue, true, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "<invalid command group>");
    // The first index is -1, not a position in the queue, and the count stays 1 although two
    // children are listed. Neither value can be used to walk this group's commands.
    EXPECT_EQ(rows[0].first, -1);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(CommandQueueDialogTexts(rows[0].children), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(BuildCommandQueueRows(TCommandQueue(), true, true).empty());
}

class CommandDialogs : public EditorCommandTest {};

TEST_F(CommandDialogs, UndoAndRedoButtonsFollowTheQueue) {
    {
        // Lives in its own scope, so it is gone before the first command is run.
        DlgCommandQueue empty;
        EXPECT_FALSE(empty.GetUndoButton()->IsEnabled());
        EXPECT_FALSE(empty.GetRedoButton()->IsEnabled());
        EXPECT_TRUE(empty.GetTree()->GetRootItem()->children.empty());
    }
    ASSERT_TRUE(Run("setName(" + Ref(hall) + ",'Parlour')"));
    ASSERT_TRUE(Run("setName(" + Ref(door) + ",'Gate')"));
    // Built after both commands, so its rows come from the queue as it stood at construction.
    DlgCommandQueue dialog;
    ASSERT_EQ(dialog.GetTree()->GetRootItem()->children.size(), 2u);
    // Run without a label, each row says what its command did.
    EXPECT_NE(dialog.GetTree()->GetRootItem()->children[0]->text.find("Gate"), std::string::npos);
    EXPECT_NE(dialog.GetTree()->GetRootItem()->children[1]->text.find("Parlour"), std::string::npos);
    EXPECT_TRUE(dialog.GetUndoButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetRedoButton()->IsEnabled());
    dialog.Undo();
    EXPECT_EQ(door.GetName(), "Door");
    EXPECT_TRUE(dialog.GetRedoButton()->IsEnabled());
    // The undone row turns grey, the other keeps the skin's colour.
    EXPECT_EQ(dialog.GetTree()->GetRootItem()->children[0]->textColor, 0x808080);
    // -1 means the row sets no colour of its own.
    EXPECT_EQ(dialog.GetTree()->GetRootItem()->children[1]->textColor, -1);
    dialog.Undo();
    EXPECT_EQ(hall.GetName(), "Hall");
    EXPECT_FALSE(dialog.GetUndoButton()->IsEnabled());
    // Two redos replay the renames in their first order, Parlour and then Gate, which leaves
    // nothing more to redo.
    dialog.Redo();
    dialog.Redo();
    EXPECT_EQ(door.GetName(), "Gate");
    EXPECT_TRUE(dialog.GetUndoButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetRedoButton()->IsEnabled());
}

TEST_F(CommandDialogs, ATypedCommandRunsThroughTheCommandSetAndIsUndoable) {
    DlgExecuteCommand dialog;
    std::vector<std::string> failures;
    // The hook collects the failure texts, so the test can assert on them; the title is ignored
    // here.
    dialog.reportFailure = [&](const std::string& text, const std::string&) { failures.push_back(text); };
    EXPECT_FALSE(dialog.HasCommand());
    dialog.GetCommandBox()->SetText("setName(" + Ref(door) + ",'Gate')");
    ASSERT_TRUE(dialog.HasCommand());
    dialog.RunAndClose();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(door.GetName(), "Gate");
    ASSERT_EQ(dialog.GetHistory()->GetCount(), 1);
    EXPECT_EQ(dialog.GetHistory()->GetItem(0).text, "setName(" + Ref(door) + ",'Gate')");
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(door.GetName(), "Door");

    // The history fills the entry again.
    dialog.GetCommandBox()->SetText("");
    // The box was emptied first, so the text can come only from selecting the history entry.
    dialog.GetHistory()->Select(0);
    EXPECT_EQ(dialog.GetCommandBox()->GetText(), "setName(" + Ref(door) + ",'Gate')");

    // State and queue length are taken just before the faulty command, so that any partial effect
    // of it would show.
    const std::string before = Snapshot();
    const int32_t count = Queue().Count();
    dialog.GetCommandBox()->SetText("setName(" + Ref(door) + ", ");
    EXPECT_FALSE(dialog.Run());
    EXPECT_EQ(failures, std::vector<std::string>{GetLanguageText("ExecuteCommandFailed")});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Queue().Count(), count);
    // A command that failed to run is not added to the history.
    EXPECT_EQ(dialog.GetHistory()->GetCount(), 1);
    // A later dialog starts with the history.
    EXPECT_EQ(DlgExecuteCommand().GetHistory()->GetCount(), 1);
}

// The dialog's texts come from the language file, worded as the dialog has them.
TEST_F(CommandDialogs, TheCommandDialogTakesItsTextsFromTheLanguageFile) {
    // The texts are loaded before the dialog is built, because its tooltip is compared with the
    // loaded wording.
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    DlgExecuteCommand dialog;
    std::string failure;
    dialog.reportFailure = [&](const std::string& text, const std::string& title) {
        failure = title + ": " + text;
    };
    EXPECT_EQ(dialog.GetCommandBox()->GetTooltip(),
              "Kommandostring: command [arguments] [flags [arguments]]");
    dialog.GetCommandBox()->SetText("setName(");
    EXPECT_FALSE(dialog.Run());
    EXPECT_EQ(failure, "Can't execute: Can't execute command string, please check syntax.");
    ClearLanguageTexts();
}

// The details button lays the result and log areas out (they had no place while hidden) and hides
// them again.
TEST_F(CommandDialogs, TheDetailsButtonShowsTheResultAndLogAreas) {
    DlgExecuteCommand dialog;
    // Laid out while the log is still hidden. No further Layout call follows, so the toggle itself
    // has to give the log its width.
    dialog.Layout();
    TextBox* log = dialog.GetLogBox();
    EXPECT_FALSE(log->IsVisible());
    dialog.ToggleDetails();
    ASSERT_TRUE(log->IsVisible());
    EXPECT_GT(log->GetRect().width, 0);
    dialog.ToggleDetails();
    EXPECT_FALSE(log->IsVisible());
}

} // namespace
