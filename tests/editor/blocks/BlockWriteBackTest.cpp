// Block edits written back through the editor's command queue: write groups make one undo
// step of what they hold (nested groups close nothing), undo and redo restore the stored
// blocks, a paste keeps the group's shape at the paste point and is an undo step of its own.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include <SDL2/SDL.h>

#include "editor/blocks/BlockWriteGroup.h"
#include "editor/objects/LanguageTexts.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Runs editor commands through the command queue and compares three results: the group marks on
// the queued commands, the properties stored in the objects and the editors on the canvas. A test
// makes stored blocks with Block() and calls Load() so that At() finds an editor for them, then
// edits through WriteBackBlock or a command string. Store and canvas hold separate state, so a
// test that reads the canvas after a command first calls FlushLinkNotifications, and
// ReloadIfRequested too where blocks were added or restored. Group marks are final only after the
// outermost BlockWriteGroup has left its scope, which is why the groups sit in blocks of their
// own.
class BlockWriteBackTest : public BlockGraphTest {
protected:
    std::string Config(const TQelObjRef& block) { return block.GetString(XmlId::BlockConfig).ToUtf8(); }
    // The range includes the current index. With `from` taken as current index + 1 before the
    // commands, a group that queued nothing gives an empty list, because the loop starts past its
    // end.
    std::vector<int32_t> Marks(int32_t from) {
        std::vector<int32_t> marks;
        for (int32_t i = from; i <= Queue().GetCurrentIndex(); ++i) marks.push_back(Queue().GetCommand(i)->GetGroupMark());
        return marks;
    }
    // Changes the editor first and then writes it back, so the store gets the x value from the
    // canvas side; y stays as the editor had it.
    void Move(const TQelObjRef& block, int32_t x) {
        At(block).x = x;
        WriteBackBlock(At(block));
    }
};

// The expected marks depend on the number of commands alone: none or one leaves no mark, two are
// first and last, and with four the middle two stay unmarked.
TEST_F(BlockWriteBackTest, AGroupMarksItsFirstAndLastCommandOnlyWhenItHoldsSeveral) {
    const TQelObjRef a = Block(BlockIf);
    Load();
    const wxString object = GetObjectIdText(a);
    using M = TCommand::GroupMark;
    struct Case {
        int32_t commands;
        std::vector<int32_t> marks;
    } cases[] = {
        {0, {}},
        {1, {M::kNoMark}},
        {2, {M::kGroupFirst, M::kGroupLast}},
        {4, {M::kGroupFirst, M::kNoMark, M::kNoMark, M::kGroupLast}},
    };
    for (const Case& c : cases) {
        // Taken before the group opens, so Marks(from) later sees this case's commands and none of
        // an earlier case.
        const int32_t from = Queue().GetCurrentIndex() + 1;
        {
            BlockWriteGroup group;
            // Each command writes its own queue index as x. The last one run in the table
            // therefore leaves x equal to the current index, which the undo check at the end of
            // the test relies on.
            for (int32_t i = 0; i < c.commands; ++i)
                ASSERT_TRUE(ExecuteCommandString(
                    wxString::Format(u"setValue(VBlockPosition,{x=%d,y=0},'%s')", from + i, object), nullptr, 0,
                    wxString()));
            EXPECT_TRUE(BlockWriteGroup::IsOpen());
        }
        EXPECT_FALSE(BlockWriteGroup::IsOpen());
        EXPECT_EQ(Marks(from), c.marks) << c.commands << " commands";
    }
    // The last case closed a group of four, so the newest command is a group's last one and
    // carries the group's label as its description.
    EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetDescription(),
              GetLanguageText(wxString(u"BlockGroupLabel")));
    // One write-back is three commands: a step of its own inside a group.
    const int32_t from = Queue().GetCurrentIndex() + 1;
    {
        BlockWriteGroup group;
        Move(a, 3);
    }
    EXPECT_EQ(Marks(from), (std::vector<int32_t>{M::kGroupFirst, M::kNoMark, M::kGroupLast}));
    EXPECT_TRUE(canvas->reloadRequested);
    // One undo takes back all three commands of the group. The x of 3 returns to what the table's
    // last command stored, its own index, which is one below `from`.
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(a.GetPoint(XmlId::BlockPosition).x, from - 1);
}

// Both moves must fall into one undo step, although the first was made in an inner group that
// closed before the second began.
TEST_F(BlockWriteBackTest, ANestedGroupLeavesTheStepToTheOutermost) {
    const TQelObjRef a = Block(BlockIf, "", "", 0), b = Block(BlockIf);
    Load();
    const std::string before = Config(a) + Config(b);
    const int32_t from = Queue().GetCurrentIndex() + 1;
    {
        BlockWriteGroup outer;
        {
            BlockWriteGroup inner;
            // The added default changes the stored configuration text as well as the position, so
            // undo and redo can be checked on both.
            At(a).record.defaults.push_back(CreateBlockDefault(1, TypeKind::Bool));
            Move(a, 5);
        }
        EXPECT_TRUE(BlockWriteGroup::IsOpen());
        // The inner group has closed by now. A first mark already set here would split the step
        // and leave the move of b outside it.
        EXPECT_EQ(Marks(from).front(), TCommand::kNoMark);
        Move(b, 7);
    }
    EXPECT_EQ(Marks(from).front(), TCommand::kGroupFirst);
    EXPECT_EQ(Marks(from).back(), TCommand::kGroupLast);
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    const std::string after = Config(a) + Config(b);
    // Without a real difference between the two texts, the comparisons after undo and redo would
    // pass even if nothing had been restored.
    ASSERT_NE(after, before);
    EXPECT_EQ(At(a).x, 5);

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Config(a) + Config(b), before);
    EXPECT_EQ(a.GetPoint(XmlId::BlockPosition).x, 0);
    EXPECT_EQ(b.GetPoint(XmlId::BlockPosition).x, 0);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Config(a) + Config(b), after);
    EXPECT_EQ(b.GetPoint(XmlId::BlockPosition).x, 7);
}

// Changes of the container while a write group holds block records only ask for the reload;
// a block removed by a command is gone from the canvas at once.
TEST_F(BlockWriteBackTest, TheContainerReloadsOnlyWhenNoGroupHoldsItsBlocks) {
    const TQelObjRef a = Block(BlockIf), b = Block(BlockWhile);
    Load();
    // Selection is set on the editor alone, with no write-back, to show that the later reloads
    // carry it over.
    At(b).selected = true;
    // A raw pointer into the canvas, as code inside a write group would hold it. It must stay
    // valid until the group closes, since it is written back after the container has changed.
    BlockEditor* held = &At(a);
    {
        BlockWriteGroup group;
        ASSERT_TRUE(ExecuteCommandString(
            u"createObject(eBlocks,'" + GetObjectIdText(container) + u"',VBlockContainerBlocks)", nullptr, 0,
            wxString()));
        FlushLinkNotifications();
        // The notification about the new block has been delivered, yet the editor is still the
        // same object and the canvas still has two blocks; only the request is recorded.
        EXPECT_EQ(canvas->Find(a), held);
        EXPECT_EQ(canvas->blocks.size(), 2u);
        EXPECT_TRUE(canvas->reloadRequested);
        canvas->ReloadIfRequested(); // no frame reloads while the group is open
        EXPECT_EQ(canvas->blocks.size(), 2u);
        WriteBackBlock(*held);
    }
    // The request outlives the group, so the first call after it closes does the reload and the
    // third block appears.
    canvas->ReloadIfRequested();
    EXPECT_EQ(canvas->blocks.size(), 3u);
    EXPECT_TRUE(At(b).selected);
    EXPECT_FALSE(At(a).selected);

    // No ReloadIfRequested follows: delivering the notifications must be enough to drop the editor
    // of a deleted object.
    ASSERT_TRUE(ExecuteCommandString(u"deleteObject('" + GetObjectIdText(a) + u"')", nullptr, 0, wxString()));
    FlushLinkNotifications();
    EXPECT_EQ(canvas->Find(a), nullptr);
    EXPECT_EQ(canvas->blocks.size(), 2u);
    EXPECT_TRUE(At(b).selected);
}

// A reload keeps the editors of the blocks that stay, as freshly made ones: a block whose stored
// configuration changed, even quietly, is read again, and every pin names the declarations
// known at this load.
TEST_F(BlockWriteBackTest, AReloadReadsOnlyChangedBlocksAgainAndDerivesEveryPinAfresh) {
    const TQelObjRef others = NewContainer("others");
    const TQelObjRef lantern = Block(BlockVariableRead, "Lantern", "lit");
    const TQelObjRef changed = Block(BlockVariableRead, "int", "before");
    Load();
    BlockEditor* kept = &At(lantern);
    // No class named Lantern is declared yet, so the pin's type has no class to point at. The
    // block's own configuration does not change before the second load.
    EXPECT_EQ(kept->record.GetOutput(0).type.classDef, nullptr);
    // A passing state that the reload must reset, even though the editor object itself is kept.
    kept->hovered = true;
    // Declared in another container, so the loaded one gains no block and the pin can change only
    // by being derived again.
    Block(BlockClass, "Lantern", "", 0, {}, others);
    Store(changed, [](BlockInfo& record) { record.funcText = "after"; });
    Load();
    EXPECT_EQ(&At(lantern), kept);
    EXPECT_FALSE(kept->hovered);
    ASSERT_NE(kept->record.GetOutput(0).type.classDef, nullptr);
    EXPECT_EQ(GetSymbolName(kept->record.GetOutput(0).type.classDef->symbol), std::string("Lantern"));
    EXPECT_EQ(At(changed).record.funcText, "after");
    EXPECT_EQ(*At(changed).compactLabel, "after");
}

// A zero in either coordinate makes the stored position count as absent, and a zoom of zero or
// below is shown as 1. The scroll carries over from case to case, so the case that replaces 5,6
// has to come last.
TEST_F(BlockWriteBackTest, AStoredScrollPositionCountsOnlyWithBothCoordinates) {
    canvas->scroll = wxPoint(5, 6);
    const struct {
        wxPoint stored;
        wxPoint shown;
        float zoom, shownZoom;
    } cases[] = {{{0, 40}, {5, 6}, 0.0f, 1.0f}, {{30, 0}, {5, 6}, -2.0f, 1.0f}, {{30, 40}, {30, 40}, 1.5f, 1.5f}};
    for (const auto& c : cases) {
        container.SetPoint(XmlId::VBlockContainerPos, c.stored, 0);
        container.SetFloat(XmlId::VBlockContainerZoom, c.zoom, 0);
        Load();
        EXPECT_EQ(canvas->scroll, c.shown) << c.stored.x << "," << c.stored.y;
        EXPECT_EQ(canvas->zoom, c.shownZoom);
    }
}

// A constructor's stored name is the compiler's: its call and its declaration read in words.
TEST_F(BlockWriteBackTest, BlocksShowTheirTitleOrCompactLabel) {
    // The texts set below replace shared ones, so the copy is put back before the test ends.
    const LanguageTextTable texts = CopyLanguageTexts();
    SetLanguageText("BlockNewObject", "New %s");
    SetLanguageText("BlockConstructor", "Constructor");
    SetLanguageText("BlockStaticConstructor", "Static constructor");
    const struct {
        int32_t kind;
        const char* cls;
        const char* func;
        const char* title;
        const char* label; // null: not compact
    } cases[] = {
        {BlockCall, "int", "Add(int,int,int)", "", "+"},
        {BlockCallStatement, "Math", "Abs(int,int)", "Math.Abs", nullptr},
        {BlockCall, "float", ".ctor(float,float)", "New float", ""},
        {BlockCall, "Door", ".ctor(Door)", "New Door", nullptr},
        {BlockMethod, "FuncPtr<Door,Door>", ".ctor", "Constructor", nullptr},
        {BlockMethod, "FuncPtr<void>", ".sctor", "Static constructor", nullptr},
        {BlockMethod, "FuncPtr<Door,void>", "Open", "Open", nullptr},
        {BlockAssign, "int", "", "", "="},
        {BlockCast, "Door", "", "Cast To Door", nullptr},
        {BlockIf, "", "", "", "if"},
        {BlockStaticMemberRead, "Math", "E", "Math.E", "Math.E"},
        {BlockVariableRead, "int", "count", "", "count"},
    };
    std::vector<TQelObjRef> made;
    for (const auto& c : cases) made.push_back(Block(c.kind, c.cls, c.func));
    Load();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BlockEditor& block = At(made[i]);
        EXPECT_EQ(block.title, cases[i].title) << i;
        // An empty label and a null one differ: the float constructor is compact with no text,
        // while the Door constructor is not compact at all.
        EXPECT_EQ(block.compactLabel.has_value(), cases[i].label != nullptr) << i;
        if (cases[i].label && block.compactLabel) {
            EXPECT_EQ(*block.compactLabel, cases[i].label) << i;
        }
    }
    ReplaceLanguageTexts(texts);
    EXPECT_TRUE(At(made.back()).textLabel);
    // Works byte by byte: the leading 2 and the space become one underscore each, and the ö, two
    // bytes in UTF-8, becomes two. The 9 stays, as it is not at the start.
    EXPECT_EQ(MakeIdentifier("2 döors_x9"), "__d__ors_x9");
}

// From `second` the walk goes back to `first`, on to the method and ends at the class block,
// giving Door. The block without links has nothing to follow and gives an empty name.
TEST_F(BlockWriteBackTest, TheOwnerClassIsFoundBackThroughExecutionInputs) {
    const TQelObjRef cls = Block(BlockClass, "Door", "", 1), method = Block(BlockMethod, "FuncPtr<void>", "Open", 1);
    const TQelObjRef first = Block(BlockLocalVariable, "int", "a"), second = Block(BlockLocalVariable, "int", "b");
    const TQelObjRef loose = Block(BlockLocalVariable, "int", "c");
    StoreLink(cls, 0, method, 0);
    StoreLink(method, 0, first, 0);
    StoreLink(first, 0, second, 0);
    StoreLink(second, 0, first, 0); // a loop is walked once
    Load();
    EXPECT_EQ(FindOwnerClassName(*canvas, At(second)), "Door");
    EXPECT_EQ(FindOwnerClassName(*canvas, At(loose)), "");
}

// The clipboard of SDL's dummy video driver.
class BlockPasteTest : public BlockWriteBackTest {
protected:
    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the variable must be set
        // before that call.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        BlockWriteBackTest::SetUp();
    }
    void TearDown() override {
        // Torn down in reverse order of SetUp, so the fixture is gone before the video subsystem
        // it was built on is released.
        BlockWriteBackTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(BlockPasteTest, PastedBlocksKeepTheirShapeAtThePastePointAsOneStepOfTheirOwn) {
    const TQelObjRef blocks[] = {Block(BlockIf), Block(BlockWhile), Block(BlockBreak)};
    const wxPoint at[] = {{10, 20}, {50, 5}, {30, 90}};
    for (int i = 0; i < 3; ++i) blocks[i].SetPoint(XmlId::BlockPosition, at[i], 0);
    // Made after the three copied blocks, so its id is the highest before the paste; a larger id
    // below marks a pasted block.
    const TQelObjRef other = Block(BlockContinue);
    Load();
    for (const TQelObjRef& block : blocks) At(block).selected = true;
    CopySelectedBlocks(*canvas);
    const int32_t queued = Queue().Count();
    PasteBlocks(*canvas, 400, 300);
    ASSERT_EQ(canvas->blocks.size(), 7u);
    std::vector<std::pair<int32_t, int32_t>> pasted;
    for (const auto& block : canvas->blocks) {
        const bool isNew = block->object.GetId().id > other.GetId().id;
        EXPECT_EQ(block->selected, isNew);
        if (isNew) pasted.emplace_back(block->x, block->y);
    }
    // The copied blocks' bounds start at x 10 and y 5, and that corner lands on 400,300. So 10,20
    // becomes 400,315, then 50,5 becomes 440,300 and 30,90 becomes 420,385.
    EXPECT_EQ(pasted, (std::vector<std::pair<int32_t, int32_t>>{{400, 315}, {440, 300}, {420, 385}}));
    // Three blocks arrive by a single command, which is a whole undo step without any group mark.
    EXPECT_EQ(Queue().Count(), queued + 1);
    EXPECT_EQ(Marks(Queue().GetCurrentIndex()), std::vector<int32_t>{TCommand::kNoMark});

    // A later edit is its own step: undoing it leaves the pasted blocks, the next undo takes them.
    {
        BlockWriteGroup group;
        Move(other, 77);
    }
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(canvas->blocks.size(), 7u);
    EXPECT_EQ(other.GetPoint(XmlId::BlockPosition).x, 0);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    // The second undo removes the three pasted blocks together and leaves the four that were there
    // before.
    EXPECT_EQ(canvas->blocks.size(), 4u);
}

} // namespace
