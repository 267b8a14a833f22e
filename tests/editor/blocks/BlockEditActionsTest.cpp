// The direct edits of the block menu and the inline editors, each one undo step: disconnecting
// a pin, removing a switch's last case, deleting the selection, committing constants typed or
// chosen beside an input, and the end of a comment resize.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockEditActions.h"
#include "script/commands/TCommand.h"
#include "script/orvex/compiler/DeclarationNodes.h"

namespace {

// Runs each edit action on blocks that were stored, loaded and joined, then checks the records of
// the canvas after Settle has delivered the link notifications and done the requested reload. Undo
// grouping is read from the marks of the queued commands, and several tests undo once to see the
// former state return. Tests keep object handles and call At again after every action, since a
// reload comes in between.
class BlockEditActionsTest : public BlockGraphTest {
protected:
    // Follows the canvas list, so it shows which blocks are left and also whether an undo puts
    // them back in their old places.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& block : canvas->blocks) names.push_back(block->object.GetName().ToStdString());
        return names;
    }
    // Runs the action and checks that it made a single undo step.
    template <class Action> void OneStep(Action action) {
        const int32_t from = Queue().GetCurrentIndex() + 1;
        action();
        // Strictly greater asks for at least two commands, as the group's first and last marks are
        // expected on different ones. A failed ASSERT leaves only this helper, not the calling
        // test, and skips Settle.
        ASSERT_GT(Queue().GetCurrentIndex(), from);
        EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
        EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetGroupMark(), TCommand::kGroupLast);
        Settle();
    }
};

TEST_F(BlockEditActionsTest, DeletingTheSelectionRemovesItsConnectionsAndUndoesInOneStep) {
    const TQelObjRef a = Named("a", BlockLocalVariable, "int", "a"), b = Named("b", BlockLocalVariable, "int", "b");
    const TQelObjRef c = Named("c", BlockLocalVariable, "int", "c"), d = Named("d", BlockLocalVariable, "int", "d");
    Load();
    Join(a, 0, b, 0);
    Join(b, 0, c, 0);
    Join(d, 0, a, 0);
    // The chain is d to a to b to c, so deleting a and b covers a connection inside the selection
    // and one crossing its edge on either side.
    At(a).selected = At(b).selected = true;
    // currentBlock is a plain pointer to a block about to be deleted, so the action has to clear
    // it.
    canvas->currentBlock = &At(b);
    OneStep([&] { DeleteSelectedBlocks(*canvas); });
    EXPECT_EQ(Order(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(canvas->currentBlock, nullptr);
    EXPECT_EQ(Connections(c), "");
    EXPECT_EQ(Connections(d), "");
    std::vector<TQelObjRef> stored;
    container.GetLinksSorted(XmlId::BlockContainerBlocks, stored);
    EXPECT_EQ(stored.size(), 2u);
    ASSERT_TRUE(EditorUndo());
    Settle();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The undo made the deleted objects again.
    const auto named = [&](const char* name) {
        for (const auto& block : canvas->blocks)
            if (block->object.GetName().ToStdString() == name) return block->object;
        return TQelObjRef();
    };
    // Outputs come before inputs in this text: b leads to c and is reached from a.
    EXPECT_EQ(Connections(named("b")), "0>c:0 0<a:0 ");
    EXPECT_EQ(Connections(named("a")), "0>b:0 0<d:0 ");
    // Nothing selected: nothing changes.
    const int32_t queued = Queue().GetCurrentIndex();
    DeleteSelectedBlocks(*canvas);
    // An unmoved index means that not even an empty undo step was queued.
    EXPECT_EQ(Queue().GetCurrentIndex(), queued);
}

TEST_F(BlockEditActionsTest, RemovingTheLastCaseDropsItsConnection) {
    const TQelObjRef value = Named("v", BlockVariableRead, "int", "v");
    const TQelObjRef other = Named("w", BlockVariableRead, "int", "w");
    const TQelObjRef choice = Named("s", BlockSwitch, "int", "", 3);
    Load();
    // Taken before the removal, which lowers the count: the last case is input inputs - 1, and the
    // one before it must keep its connection and pin number.
    const int32_t inputs = At(choice).record.InputCount();
    Join(value, 0, choice, inputs - 1);
    Join(other, 0, choice, inputs - 2);
    OneStep([&] { RemoveLastInputAction(*canvas, At(choice)); });
    EXPECT_EQ(At(choice).record.count, 2);
    EXPECT_EQ(At(choice).record.InputCount(), inputs - 1);
    EXPECT_EQ(Connections(value), "");
    EXPECT_EQ(Connections(choice), std::to_string(inputs - 2) + "<w:0 ");
    ASSERT_TRUE(EditorUndo());
    Settle();
    EXPECT_EQ(At(choice).record.count, 3);
    EXPECT_EQ(Connections(value), "0>s:" + std::to_string(inputs - 1) + " ");
}

TEST_F(BlockEditActionsTest, DisconnectingAPinRemovesBothSides) {
    const TQelObjRef value = Named("v", BlockVariableRead, "int", "v");
    const TQelObjRef x = Named("x", BlockLocalVariable, "int", "x"), y = Named("y", BlockLocalVariable, "int", "y");
    Load();
    Join(value, 0, x, 1);
    Join(value, 0, y, 1);
    // 1000 is output 0, which feeds both x and y; one action has to clear the two peers as well as
    // the pin itself.
    OneStep([&] { DisconnectPinAction(*canvas, At(value), 1000); });
    EXPECT_EQ(Connections(value), "");
    EXPECT_EQ(Connections(x), "");
    EXPECT_EQ(Connections(y), "");
}

TEST_F(BlockEditActionsTest, TypedConstantsAreReadAsTheirInputsKind) {
    EXPECT_EQ(ParseBlockInt("-12"), -12);
    const struct {
        const char* text;
        // Reading stops at the first character that does not fit, so "7x3" gives 7 and "x7" gives
        // 0, and values beyond the range are held at its ends. The smallest int is written as a
        // difference because 2147483648 does not fit an int literal.
        int32_t value;
    } ints[] = {{"-12", -12}, {"", 0}, {"-", 0}, {"42", 42}, {"7x3", 7}, {"x7", 0}, {"99999999999", 2147483647},
                {"-99999999999", -2147483647 - 1}};
    const struct {
        const char* text;
        float value;
    } floats[] = {{"2.5", 2.5f}, {"-0.25kg", -0.25f}, {"abc", 0}, {"", 0}, {"inf", 0}, {"nan", 0}, {"1e3", 1000}};
    const TQelObjRef number = Named("n", BlockLocalVariable, "int", "n");
    const TQelObjRef real = Named("f", BlockLocalVariable, "float", "f");
    const TQelObjRef text = Named("t", BlockLocalVariable, "string", "t");
    Load();
    for (const auto& c : ints) {
        // The same pin is committed again and again, and even "-" after "", both 0, must queue a
        // step. The shown text is made from the parsed value: "7x3" displays as 7.
        OneStep([&] { CommitIntDefault(*canvas, At(number), 1, c.text); });
        EXPECT_EQ(number.GetString(XmlId::BlockConfig).IsEmpty(), false);
        ASSERT_NE(At(number).record.FindDefault(1), nullptr);
        EXPECT_EQ(At(number).record.FindDefault(1)->value.intValue, c.value) << c.text;
        EXPECT_EQ(At(number).record.FindDefault(1)->displayText, std::to_string(c.value)) << c.text;
    }
    for (const auto& c : floats) {
        CommitFloatDefault(*canvas, At(real), 1, c.text);
        Settle();
        EXPECT_EQ(At(real).record.FindDefault(1)->value.floatValue, c.value) << c.text;
    }
    // The comma and the quotes must come through the stored configuration text unchanged.
    OneStep([&] { CommitStringDefault(*canvas, At(text), 1, "Hello, \"you\""); });
    EXPECT_EQ(At(text).record.FindDefault(1)->value.text, "Hello, \"you\"");
    ASSERT_TRUE(EditorUndo());
    Settle();
    const BlockDefault* undone = At(text).record.FindDefault(1);
    // Undo may leave no default at all or one with empty text; both count as restored.
    EXPECT_TRUE(!undone || undone->value.text.empty());
}

TEST_F(BlockEditActionsTest, AChosenEnumItemStoresItsValue) {
    const TQelObjRef choice = Named("e", BlockLocalVariable, "Ease", "e");
    Load();
    ASSERT_EQ(At(choice).record.GetInput(1).type.kind, TypeKind::Enum);
    const EnumDef* ease = At(choice).record.GetInput(1).type.enumDef;
    ASSERT_TRUE(ease && ease->values.size() > 2);
    // Refers into the enum definition and is read again after the reload inside OneStep, so the
    // definition has to outlive the canvas's records.
    const EnumDef::Value& third = ease->values[2];
    OneStep([&] { CommitEnumDefault(*canvas, At(choice), 1, third.value); });
    EXPECT_EQ(At(choice).record.FindDefault(1)->value.intValue, third.value);
    EXPECT_EQ(At(choice).record.FindDefault(1)->displayText, third.name);
}

TEST_F(BlockEditActionsTest, AResizedCommentIsWrittenBackUnlessItIsGone) {
    const TQelObjRef note = Named("note", BlockComment);
    Load();
    // The size is changed only in the loaded record, as a drag leaves it; FinishCommentResize has
    // to store it for it to last through the reload.
    At(note).record.width = 320;
    At(note).record.height = 90;
    FinishCommentResize(*canvas, note);
    Settle();
    EXPECT_EQ(At(note).record.width, 320);
    EXPECT_EQ(At(note).record.height, 90);
    const int32_t queued = Queue().GetCurrentIndex();
    // A block made after the load has no editor on the canvas, so there is no size to write and
    // nothing may be queued.
    FinishCommentResize(*canvas, Block(BlockComment));
    EXPECT_EQ(Queue().GetCurrentIndex(), queued);
}

} // namespace
