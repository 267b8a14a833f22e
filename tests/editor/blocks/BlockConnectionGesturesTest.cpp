// Released connection drags and clicks on the canvas: direct connections and the pin rules,
// the conversion block between unrelated pins, the statement form of a call that an execution
// connection is dropped on (one undo step, pins moved up), the getter and setter made from a
// field's member links, the variable read made from a signature row, and the inline editors
// beside unconnected inputs.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockConnectionGestures.h"
#include "script/commands/TCommand.h"

namespace {

// Drives the canvas gestures with plain arithmetic in place of a real block layout, so expected
// positions and rows can be worked out by hand. The tests share one pin numbering: inputs count
// from 0, outputs from 1000, and -2 stands for a point on the block that is on no input row. A
// test creates and fills its block records first, calls Load so that At can find their editors,
// then makes the gesture. Settle comes between a gesture and the checks of the resulting
// connections. Where undo matters, the command queue's index is read before the gesture and
// compared or used to look up commands afterwards.
class BlockConnectionGesturesTest : public BlockGraphTest {
protected:
    BlockConnectionGesturesTest() {
        // Inputs on the left, outputs on the right, one row of 30 each below a header of 32.
        geometry.pinAnchor = [](const BlockEditor&, int32_t pin) {
            // Anchors sit in the middle of a row, 15 below its top: input 1 is at (10, 77), output
            // 1000 at (140, 47) and output 1001 at (140, 77).
            return pin >= 1000 ? wxPoint(140, 47 + 30 * (pin - 1000)) : wxPoint(10, 47 + 30 * pin);
        };
        geometry.hitTest = [](const BlockEditor& block, int32_t, int32_t py) {
            const int32_t row = (py - 32) / 30;
            // The test on py is needed because integer division rounds towards zero: a py of 10 in
            // the header gives -22 / 30 = 0 and would pass for row 0. A py of 70 gives 38 / 30 =
            // 1.
            return py >= 32 && row < block.record.InputCount() ? row : -2;
        };
        geometry.height = [](const BlockEditor& block) { return 32 + 30 * block.record.InputCount(); };
    }
    // Needs at least one block on the canvas. The tests read a new block through this reference
    // before Settle and keep only its object for use afterwards.
    BlockEditor& Last() { return *canvas->blocks.back(); }

    BlockCanvasGeometry geometry;
};

TEST_F(BlockConnectionGesturesTest, PinsConnectDirectlyByTypeClassOrAny) {
    // The pins have no name, so the rule can depend only on their types.
    const auto pin = [](TypeKind kind) { return BlockPin{"", bpType(kind)}; };
    const struct {
        TypeKind output, input;
        ConnectionRule rule;
    } cases[] = {
        {TypeKind::Int, TypeKind::Int, ConnectionRule::Direct},   {TypeKind::Bool, TypeKind::Any, ConnectionRule::Direct},
        {TypeKind::Any, TypeKind::String, ConnectionRule::Direct}, {PinFlow, TypeKind::Any, ConnectionRule::None},
        {PinLink, TypeKind::Any, ConnectionRule::None},            {TypeKind::Void, TypeKind::Any, ConnectionRule::None},
        {TypeKind::Bool, TypeKind::Int, ConnectionRule::None},
    };
    // The kinds are streamed as numbers because the loop would otherwise not show which pair
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(ConnectionRuleFor(pin(c.output), pin(c.input)), c.rule) << int(c.output) << " " << int(c.input);
}

TEST_F(BlockConnectionGesturesTest, AnUnrelatedPinGetsAConversionBlockLeftOfTheMidpoint) {
    const TQelObjRef number = Named("n", BlockVariableRead, "int", "n");
    const TQelObjRef text = Named("s", BlockLocalVariable, "string", "s");
    text.SetPoint(XmlId::BlockPosition, wxPoint(300, 100), 0);
    Load();
    ASSERT_EQ(ConnectionRuleFor(At(number).record.GetOutput(0), At(text).record.GetInput(1)), ConnectionRule::Conversion);
    // This is the index the next queued command will get, so it must be read before the drop; the
    // group marks are then checked from here to the end of the queue.
    const int32_t from = Queue().GetCurrentIndex() + 1;
    DropConnectionOnBlock(*canvas, geometry, At(number), 1000, At(text), 1);
    BlockEditor& made = Last();
    const TQelObjRef conversion = made.object;
    // ((0 + 140) + (300 + 10)) / 2 - 50 and ((0 + 47) + (100 + 77)) / 2.
    EXPECT_EQ(conversion.GetPoint(XmlId::BlockPosition), wxPoint(175, 112));
    EXPECT_EQ(made.record.kind, BlockCall);
    EXPECT_EQ(made.record.classText, "int");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that leaves the parameter list open.
    EXPECT_EQ(made.record.funcText.rfind("ToString(", 0), 0u) << made.record.funcText;
    Settle();
    // In this text ">" leads from an output and "<" into an input, and the number after the colon
    // is the other block's pin: output 0 goes to input 0 of the new block.
    EXPECT_EQ(Connections(number), "0>new:0 ");
    EXPECT_EQ(Connections(text), "1<new:0 ");
    EXPECT_EQ(Connections(conversion), "0>s:1 0<n:0 ");
    EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetGroupMark(), TCommand::kGroupLast);
    // Pins of one side, and pins without a conversion, connect nothing.
    const int32_t queued = Queue().GetCurrentIndex();
    // Both pins are outputs, 1000 on each side.
    DropConnectionOnBlock(*canvas, geometry, At(number), 1000, At(text), 1000);
    const TQelObjRef flag = Named("b", BlockVariableRead, "bool", "b");
    Load();
    DropConnectionOnBlock(*canvas, geometry, At(flag), 1000, At(number), 0);
    // The index was read before the bool block was created and loaded, so the equality covers
    // those two calls as well as both drops.
    EXPECT_EQ(Queue().GetCurrentIndex(), queued);
}

TEST_F(BlockConnectionGesturesTest, AnExecutionDropOnACallMakesItsStatementFormAsOneUndoStep) {
    const TQelObjRef a = Named("a", BlockVariableRead, "int", "a");
    const TQelObjRef call = Named("call", BlockCall, "int", "Add(int,int,int)");
    const TQelObjRef keep = Named("keep", BlockLocalVariable, "int", "k");
    const TQelObjRef step = Named("step", BlockLocalVariable, "int", "x");
    // The value 7 is stored for input 1, which input 0's connection leaves free, so that the test
    // can follow a constant as well as a connection through the renumbering.
    Store(call, [](BlockInfo& record) { AddDefault(record, 1, 5, 7); });
    Load();
    const int32_t inputs = At(call).record.InputCount();
    Join(a, 0, call, 0);
    Join(call, 0, keep, 1);
    // Taken after the joins, since this is the state that a single undo has to bring back.
    const std::string before = call.GetString(XmlId::BlockConfig).ToUtf8() + keep.GetString(XmlId::BlockConfig).ToUtf8();
    const int32_t from = Queue().GetCurrentIndex() + 1;
    // Pin -2 means the drop hit the block but none of its input rows; 1000 is the execution output
    // of the source block.
    DropConnectionOnBlock(*canvas, geometry, At(step), 1000, At(call), -2);
    Settle();
    BlockEditor& statement = At(call);
    EXPECT_EQ(statement.record.kind, BlockCallStatement);
    EXPECT_EQ(call.GetInt(XmlId::BlockType), BlockCallStatement);
    EXPECT_EQ(statement.record.InputCount(), inputs + 1);
    EXPECT_EQ(statement.record.GetInput(0).type.kind, PinFlow);
    // The execution input takes index 0 and pushes each data input up by one, so the constant of
    // input 1 is now found at 2.
    ASSERT_NE(statement.record.FindDefault(2), nullptr);
    EXPECT_EQ(statement.record.FindDefault(2)->value.intValue, 7);
    // The data connection moved from input 0 to input 1 with its source unchanged, and the
    // execution connection took input 0.
    EXPECT_EQ(Connections(call), "1<a:0 0<step:0 ");
    EXPECT_EQ(Connections(a), "0>call:1 ");
    // The connection from the call's former output 0 is gone on the receiving side too, which is
    // why the undo check compares both blocks' records.
    EXPECT_EQ(Connections(keep), "");
    // The kind change is the first command of the step.
    EXPECT_EQ(Queue().GetCommand(from)->GetCommandText().ToUtf8().rfind("setValue(VBlockType,15,", 0), 0u);
    EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
    ASSERT_TRUE(EditorUndo());
    Settle();
    EXPECT_EQ(call.GetInt(XmlId::BlockType), BlockCall);
    EXPECT_EQ(call.GetString(XmlId::BlockConfig).ToUtf8() + keep.GetString(XmlId::BlockConfig).ToUtf8(), before);
    EXPECT_EQ(Connections(call), "0>keep:1 0<a:0 ");
    // Dropped on a block of another kind nothing changes.
    const int32_t queued = Queue().GetCurrentIndex();
    DropConnectionOnBlock(*canvas, geometry, At(step), 1000, At(keep), -2);
    EXPECT_EQ(Queue().GetCurrentIndex(), queued);
}

TEST_F(BlockConnectionGesturesTest, AFieldsMemberLinksMakeItsGetterAndSetter) {
    const struct {
        int32_t count;
        std::vector<std::string> fieldNames;
        int32_t pin;
        std::string cls, func;
        std::vector<std::string> names;
    } cases[] = {
        {1, {}, 1000, "FuncPtr<int>", "get", {}},
        {0, {}, 1000, "MemFuncPtr<object,int>", "get", {"this"}},
        {0, {}, 1001, "MemFuncPtr<object,int,void>", "set", {"this", "newValue"}},
        {1, {}, 1001, "FuncPtr<int,void>", "set", {"newValue"}},
    };
    // Output 1000 yields the getter and 1001 the setter. A count of 0 gives a MemFuncPtr whose
    // first name is "this"; a count of 1 gives a FuncPtr without it. Fields from earlier passes
    // stay in place, so Last is needed to pick out the newest block.
    for (const auto& c : cases) {
        const TQelObjRef field = Named("f", BlockField, "int", "count", c.count, c.fieldNames);
        Load();
        // False means the drop was dealt with here; true, as for the execution pin at the end,
        // means the caller still has to offer a choice.
        EXPECT_FALSE(DropConnectionOnEmptyCanvas(*canvas, At(field), c.pin, 50, 60));
        BlockEditor& made = Last();
        EXPECT_EQ(made.record.kind, BlockMethod);
        EXPECT_EQ(made.record.classText, c.cls);
        EXPECT_EQ(made.record.funcText, c.func);
        EXPECT_EQ(made.record.names, c.names);
        EXPECT_EQ(made.object.GetPoint(XmlId::BlockPosition), wxPoint(50, 60));
        Settle();
        // Subtracting 1000 turns the pin number into the output index that Connections prints, so
        // 1001 gives "1>new:0 ".
        EXPECT_EQ(Connections(field), std::to_string(c.pin - 1000) + ">new:0 ");
    }
    // Another pin leaves it to the chooser.
    const TQelObjRef step = Named("step", BlockLocalVariable, "int", "x");
    Load();
    EXPECT_TRUE(DropConnectionOnEmptyCanvas(*canvas, At(step), 1000, 0, 0));
}

TEST_F(BlockConnectionGesturesTest, ASignatureRowOnEmptyCanvasMakesAVariableRead) {
    Load();
    DropSignatureRow(*canvas, "int", "count", 30, 40);
    ASSERT_EQ(canvas->blocks.size(), 1u);
    EXPECT_EQ(Last().record.kind, BlockVariableRead);
    EXPECT_EQ(Last().record.classText, "int");
    EXPECT_EQ(Last().record.funcText, "count");
    const size_t made = canvas->blocks.size();
    // A row lacking either its type or its name adds no block.
    DropSignatureRow(*canvas, "", "count", 30, 40);
    DropSignatureRow(*canvas, "int", "", 30, 40);
    EXPECT_EQ(canvas->blocks.size(), made);
}

TEST_F(BlockConnectionGesturesTest, AClickBesideAnInputOpensItsEditorOrFlipsABool) {
    const TQelObjRef number = Named("n", BlockLocalVariable, "int", "n");
    const TQelObjRef flag = Named("b", BlockLocalVariable, "bool", "b");
    number.SetPoint(XmlId::BlockPosition, wxPoint(100, 100), 0);
    flag.SetPoint(XmlId::BlockPosition, wxPoint(400, 100), 0);
    Store(number, [](BlockInfo& record) { AddDefault(record, 1, 5, 3); });
    Store(flag, [](BlockInfo& record) { AddDefault(record, 1, 4, 0); });
    Load();
    // Clicks are given in canvas units, while the returned editor position has zoom and scroll
    // applied. The two differ only because neither setting is left neutral here.
    canvas->zoom = 2;
    canvas->scroll = wxPoint(10, 20);
    // Row 1 lies at 32 + 30 .. 32 + 60 below the top; 20 units left of the block misses its box.
    const std::optional<InlineEditorRequest> editor = ClickBesideInput(*canvas, geometry, 80, 170, 1.5f);
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->block, &At(number));
    EXPECT_EQ(editor->pin, 1);
    EXPECT_EQ(editor->kind, TypeKind::Int);
    EXPECT_EQ(editor->width, 70.0f);
    // The editor ends at the block's left edge in view coordinates: 100 * 2 - 10 = 190.
    EXPECT_EQ(editor->right, 100 * 2.0f - 10);
    EXPECT_EQ(editor->top, (100 + 60) * 2.0f - 20);
    // Same row, but 60 units left of the block instead of 20, which is out of reach.
    EXPECT_FALSE(ClickBesideInput(*canvas, geometry, 40, 170, 1.5f).has_value());
    const int32_t from = Queue().GetCurrentIndex() + 1;
    // A bool input returns no request because the click itself changes the constant, here from 0
    // to true, through the command queue.
    EXPECT_FALSE(ClickBesideInput(*canvas, geometry, 390, 170, 1.5f).has_value());
    Settle();
    EXPECT_TRUE(At(flag).record.FindDefault(1)->value.boolValue);
    EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
    ClickBesideInput(*canvas, geometry, 390, 170, 1.5f);
    Settle();
    EXPECT_FALSE(At(flag).record.FindDefault(1)->value.boolValue);
    // An input whose constant was never set opens its editor too.
    const TQelObjRef fresh = Named("f", BlockLocalVariable, "int", "f");
    fresh.SetPoint(XmlId::BlockPosition, wxPoint(100, 300), 0);
    Load();
    // The block's top is at 300, so 370 is again 70 below it and lands on row 1.
    const std::optional<InlineEditorRequest> unset = ClickBesideInput(*canvas, geometry, 80, 370, 1.5f);
    ASSERT_TRUE(unset.has_value());
    EXPECT_EQ(unset->block, &At(fresh));
    EXPECT_EQ(unset->pin, 1);
    // A connected input opens nothing.
    const TQelObjRef source = Named("v", BlockVariableRead, "int", "v");
    Load();
    Join(source, 0, number, 1);
    // The same click opened an editor earlier in this test; only the connection to input 1 makes
    // the difference.
    EXPECT_FALSE(ClickBesideInput(*canvas, geometry, 80, 170, 1.5f).has_value());
}

} // namespace
