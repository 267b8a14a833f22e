// Joining block pins: an execution output and a data input keep one connection each, pins of
// type any take the type of what they are joined to, and a load drops every connection that
// breaks the rules, writing the blocks back as one undo step (and nothing behind an undo).
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

using BlockConnectionsTest = BlockGraphTest;

TEST_F(BlockConnectionsTest, AnExecutionOutputMovesToItsNewTargetOnly) {
    const TQelObjRef a = Named("a", BlockLocalVariable, "int", "a"), b = Named("b", BlockLocalVariable, "int", "b");
    const TQelObjRef x = Named("x", BlockLocalVariable, "int", "x"), y = Named("y", BlockLocalVariable, "int", "y");
    Load();
    Join(a, 0, x, 0);
    Join(b, 0, x, 0);
    EXPECT_EQ(Connections(x), "0<a:0 0<b:0 ");
    Join(a, 0, y, 0);
    EXPECT_EQ(Connections(a), "0>y:0 ");
    EXPECT_EQ(Connections(x), "0<b:0 ");
    EXPECT_EQ(Connections(y), "0<a:0 ");
    // Execution inputs and data outputs take many.
    EXPECT_TRUE(ConnectPins(At(y), 0, At(b), 1000));
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Connections(y), "0<a:0 0<b:0 ");
    EXPECT_EQ(Connections(b), "0>y:0 ");
    // Two inputs, or a pin the block lacks, join nothing.
    EXPECT_FALSE(ConnectPins(At(a), 0, At(b), 0));
    EXPECT_FALSE(ConnectPins(At(a), 1005, At(b), 0));
}

TEST_F(BlockConnectionsTest, ANewSourceReplacesTheOldOneOfADataInput) {
    const TQelObjRef one = Named("one", BlockVariableRead, "int", "one"), two = Named("two", BlockVariableRead, "int", "two");
    const TQelObjRef set = Named("set", BlockAssign, "int"), keep = Named("keep", BlockLocalVariable, "int", "k");
    Load();
    Join(one, 0, set, 2);
    Join(one, 0, keep, 1);
    Join(two, 0, set, 2);
    EXPECT_EQ(Connections(set), "2<two:0 ");
    EXPECT_EQ(Connections(one), "0>keep:1 ");
    EXPECT_EQ(Connections(keep), "1<one:0 ");
}

TEST_F(BlockConnectionsTest, AMapTakesItsKeyAndValueTypesFromWhatJoinsIt) {
    const TQelObjRef key = Block(BlockVariableRead, "int", "k"), value = Block(BlockVariableRead, "string", "v");
    const TQelObjRef map = Block(BlockMakeMap, "", "", 1);
    Load();
    Join(key, 0, map, 0);
    EXPECT_EQ(At(map).record.classText, "Map<int,any>");
    Join(value, 0, map, 1);
    EXPECT_EQ(At(map).record.classText, "Map<int,string>");
    EXPECT_EQ(At(map).record.GetInput(1).type.kind, TypeKind::String);
}

TEST_F(BlockConnectionsTest, ALoadDropsBrokenConnectionsAsOneUndoStep) {
    const TQelObjRef elsewhere = Block(BlockIf, "", "", 0, {}, NewContainer("other"));
    const TQelObjRef a = Named("a", BlockLocalVariable, "int", "a"), b = Named("b", BlockLocalVariable, "int", "b");
    StoreLink(a, 0, b, 0); // the one that stays
    StoreLink(a, 0, elsewhere, 0);
    StoreLink(a, 0, a, 0);
    StoreLink(a, 5, b, 0);
    StoreLink(a, 0, b, 7);
    const TQelObjRef c = Named("c", BlockVariableRead, "int", "c");
    Store(b, [&](BlockInfo& record) { record.inputConnections.push_back(BlockConnection{1, c, 0, 0}); });
    StoreLink(a, 0, b, 0);
    const auto stored = [&] {
        std::string text;
        for (const TQelObjRef& block : {a, b, c}) text += block.GetString(XmlId::BlockConfig).ToUtf8();
        return text;
    };
    const std::string before = stored();
    const int32_t from = Queue().GetCurrentIndex() + 1;
    Load();
    EXPECT_EQ(Connections(a), "0>b:0 ");
    EXPECT_EQ(Connections(b), "0<a:0 ");
    EXPECT_EQ(Connections(c), "");
    ASSERT_EQ(Queue().GetCurrentIndex() - from, 8); // every block written back
    EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(Queue().GetCommand(from + 8)->GetGroupMark(), TCommand::kGroupLast);
    // The reload that follows finds nothing to drop.
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Queue().GetCurrentIndex(), from + 8);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(stored(), before);
}

// A block deleted through a command leaves its peer's connection behind; the next load drops it
// as a step of its own. Undoing that step brings the broken record back, and the load after the
// undo cleans the graph it shows without writing: both steps stay ready for Redo, and undoing the
// deletion too gives the joined pair again.
TEST_F(BlockConnectionsTest, ALoadBehindAnUndoCleansWhatItShowsAndWritesNothing) {
    const TQelObjRef a = Named("a", BlockLocalVariable, "int", "a"), b = Named("b", BlockLocalVariable, "int", "b");
    StoreLink(a, 0, b, 0);
    Load();
    const int32_t start = Queue().GetCurrentIndex();
    ASSERT_TRUE(ExecuteCommandString(u"deleteObject('" + GetObjectIdText(b) + u"')", nullptr, 0, wxString()));
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Connections(a), "");
    const int32_t cleaned = Queue().GetCurrentIndex();
    ASSERT_GT(cleaned, start + 1);

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Connections(a), "");
    EXPECT_EQ(Queue().GetCurrentIndex(), start + 1);
    EXPECT_EQ(Queue().Count(), cleaned + 1);

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Connections(a), "0>b:0 ");
    ASSERT_TRUE(EditorRedo());
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(Queue().GetCurrentIndex(), cleaned);
    EXPECT_EQ(Connections(a), "");
}

// Pins of different types are joined through a conversion: ToString for a string target, else
// a constructor of the target's class taking the source's type.
TEST_F(BlockConnectionsTest, AConversionIsToStringOrAOneParameterConstructor) {
    const TQelObjRef units = NewContainer("units");
    const TQelObjRef celsius = Block(BlockClass, "Celsius", "", 2, {}, units);
    const TQelObjRef show = Block(BlockMethod, "MemFuncPtr<Celsius,string>", "ToString", 0, {"this"}, units);
    const TQelObjRef make = Block(BlockMethod, "MemFuncPtr<Celsius,int,void>", ".ctor", 0, {"this", "degrees"}, units);
    StoreLink(celsius, 0, show, 0);
    StoreLink(celsius, 1, make, 0);
    const TQelObjRef value = Block(BlockVariableRead, "Celsius", "c"), number = Block(BlockVariableRead, "int", "n");
    const TQelObjRef fraction = Block(BlockVariableRead, "float", "f");
    const TQelObjRef text = Block(BlockLocalVariable, "string", "s"), temperature = Block(BlockLocalVariable, "Celsius", "t");
    const TQelObjRef reference = Block(BlockLocalVariable, "ref string", "r");
    Load();
    const auto out = [&](const TQelObjRef& block) { return At(block).record.GetOutput(0); };
    const auto in = [&](const TQelObjRef& block) { return At(block).record.GetInput(1); };
    const FunctionDef* toString = FindConversionFunction(out(value), in(text));
    ASSERT_NE(toString, nullptr);
    EXPECT_EQ(std::string(GetSymbolName(toString->symbol)), "ToString");
    const FunctionDef* constructor = FindConversionFunction(out(number), in(temperature));
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(constructor->role, RoleConstructor);
    EXPECT_EQ(FindConversionFunction(out(fraction), in(temperature)), nullptr);
    EXPECT_EQ(FindConversionFunction(out(value), in(reference)), nullptr);
}

} // namespace
