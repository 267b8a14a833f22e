// The editor's answers to the blocks canvas's gestures, in a root: a click on empty canvas opens
// the "Add Block" chooser, whose pick creates the block at the point; a chooser closed by a
// click elsewhere lets that click open nothing, one closed by Escape does not; a double click
// opens the block's dialog; a click beside an unconnected int input opens its one-line editor,
// whose Enter stores the typed constant as one undo step and whose Escape stores nothing.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockPinCodes.h"
#include "editor/blocks/BlockSelectOverlay.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/blocks/dialogs/ClassDialogBox.h"
#include "editor/blocks/view/EditorBlockCanvasActions.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/TextBox.h"
#include "tests/gui/core/GuiTestSupport.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/gui/widgets/EditTestSupport.h"

namespace {

class EditorBlockCanvasActionsTest : public BlockGraphInRootTest {
protected:
    void SetUp() override {
        BlockGraphInRootTest::SetUp();
        blocks = new BlocksCanvas;
        Adopt(*root, blocks);
        blocks->SetRect({0, 0, 1000, 700});
        actions = std::make_unique<EditorBlockCanvasActions>(*blocks);
    }
    void TearDown() override {
        blocks->SetActions(nullptr);
        actions.reset();
        root->CloseAllMenus();
        root->GetChildren().clear();
        delete blocks;
        BlockGraphInRootTest::TearDown();
    }
    BlocksEditor& Graph() { return blocks->Graph(); }
    void LoadGraph() {
        FlushLinkNotifications();
        Graph().LoadContainer(container, TQelObjRef());
    }
    void SettleGraph() {
        FlushLinkNotifications();
        Graph().ReloadIfRequested();
    }
    BlockEditor& OnCanvas(const TQelObjRef& block) {
        BlockEditor* found = Graph().Find(block);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    template <class T> T* Top() { return dynamic_cast<T*>(root->GetTopLayer()); }

    RecordingGraphics graphics;
    BlocksCanvas* blocks = nullptr;
    std::unique_ptr<EditorBlockCanvasActions> actions;
};

TEST_F(EditorBlockCanvasActionsTest, TheChooserCreatesItsPickAtTheClickAndItsFocusLossSwallowsTheClick) {
    LoadGraph();
    actions->OpenBlockChooser(Graph(), wxPoint(120, 80));
    auto* chooser = Top<BlockSelectOverlay>();
    ASSERT_NE(chooser, nullptr);
    TypeText(chooser->GetFilterBox(), "assign");
    TreeItem* control = chooser->GetTree().GetRootItem()->children[0];
    ASSERT_EQ(control->children.size(), 1u);
    chooser->GetTree().SelectItem(control->children[0]);
    chooser->PickEntry();
    SettleGraph();
    ASSERT_EQ(Graph().blocks.size(), 1u);
    EXPECT_EQ(Graph().blocks[0]->record.kind, BlockAssign);
    EXPECT_EQ(wxPoint(Graph().blocks[0]->x, Graph().blocks[0]->y), wxPoint(120, 80));

    BlockChooserJustClosed() = false;
    actions->OpenBlockChooser(Graph(), wxPoint(300, 300));
    chooser = Top<BlockSelectOverlay>();
    ASSERT_NE(chooser, nullptr);
    Event lost(kEventFocusLost);
    chooser->HandleEvent(&lost);
    EXPECT_TRUE(BlockChooserJustClosed()) << "the click that closed it opens nothing";
    BlockChooserJustClosed() = false;

    // Closed by Escape, it loses the focus afterwards: the next click opens the chooser again.
    actions->OpenBlockChooser(Graph(), wxPoint(300, 300));
    chooser = Top<BlockSelectOverlay>();
    ASSERT_NE(chooser, nullptr);
    SendKey(*chooser, kKeyEscape, {}, kEventKeyUp);
    EXPECT_FALSE(root->HasLayer(chooser));
    chooser->HandleEvent(&lost);
    EXPECT_FALSE(BlockChooserJustClosed());
}

TEST_F(EditorBlockCanvasActionsTest, ADoubleClickOnAClassOpensItsDialog) {
    const TQelObjRef hall = Block(BlockClass, "Hall", "object");
    LoadGraph();
    actions->EditBlock(Graph(), OnCanvas(hall), kHitBody);
    EXPECT_NE(Top<ClassDialogBox>(), nullptr);
}

TEST_F(EditorBlockCanvasActionsTest, TheInlineEditorStoresTheTypedConstantOnEnterAndNothingOnEscape) {
    const TQelObjRef number = Named("n", BlockLocalVariable, "int", "n");
    number.SetPoint(XmlId::BlockPosition, wxPoint(100, 100), 0);
    Store(number, [](BlockInfo& record) { AddDefault(record, 1, 5, 3); });
    LoadGraph();
    const auto stored = [&] {
        BlockEditor* block = Graph().Find(number);
        return block ? block->record.FindDefault(1)->value.intValue : -999;
    };
    // Input 1's row, 20 units left of the block.
    const wxPoint besideInput(-20, GetPinAnchor(OnCanvas(number), 1).y);
    actions->ClickBlock(Graph(), OnCanvas(number), besideInput);
    auto* box = Top<TextBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "3");
    // The box covers the input's row, however little text it holds.
    EXPECT_GE(box->GetRect().height, 30.0f * Graph().zoom) << box->GetRect().height; // a row is 30 units
    const int32_t before = Queue().GetCurrentIndex();
    TypeText(*box, "-12");
    SendKey(*box, kKeyReturn);
    SettleGraph();
    EXPECT_EQ(Top<TextBox>(), nullptr);
    EXPECT_EQ(stored(), -12);
    EXPECT_GT(Queue().GetCurrentIndex(), before);

    actions->ClickBlock(Graph(), OnCanvas(number), besideInput);
    box = Top<TextBox>();
    ASSERT_NE(box, nullptr);
    TypeText(*box, "7");
    SendKey(*box, kKeyEscape);
    SettleGraph();
    EXPECT_EQ(Top<TextBox>(), nullptr);
    EXPECT_EQ(stored(), -12);
}

} // namespace
