// The "Add Block" chooser in the editor widgets' test window, driven by input alone: the filter
// typed into its focused box narrows the tree on screen, and a double click on the row of an
// entry hands that entry to the opener and closes the chooser.
#include <gtest/gtest.h>

#include "editor/blocks/BlockSelectOverlay.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "tests/gui/editorwidgets/EditorWidgetTestSupport.h"
#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

class BlockSelectOverlayWindowTest : public EditorWidgetTest {
protected:
    void SetUp() override {
        DemoLibrary::Game();
        EditorWidgetTest::SetUp();
    }
    static TreeItem* Find(TreeItem* item, const std::string& label) {
        for (TreeItem* child : item->children) {
            if (child->text == label) return child;
            if (TreeItem* found = Find(child, label)) return found;
        }
        return nullptr;
    }
};

TEST_F(BlockSelectOverlayWindowTest, TypingFiltersTheTreeAndADoubleClickPicksTheRow) {
    std::vector<int32_t> picked;
    auto* chooser = new BlockSelectOverlay;
    chooser->AddResultHandler([&](const BlockSelectResult& record) { picked.push_back(record.kind); });
    chooser->Show(root.get());
    chooser->GetFilterBox().SetFocus();
    Pump();
    PushText("whil");
    Pump();
    TreeView& tree = chooser->GetTree();
    EXPECT_EQ(chooser->GetFilterBox().GetText(), "whil");
    TreeItem* row = Find(tree.GetRootItem(), "While");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Find(tree.GetRootItem(), "Branch"), nullptr);
    // The row's folder opens for a filter, so the row is on screen.
    const int32_t top = tree.GetItemY(row);
    ASSERT_GE(top, 0);
    int32_t x = 40, y = top + tree.GetItemHeight() / 2;
    tree.LocalToGlobal(x, y);
    PushDoubleClick(x, y);
    Pump();
    EXPECT_EQ(picked, std::vector<int32_t>{BlockWhile});
    EXPECT_FALSE(root->HasLayer(chooser));
    // The closing animation ends, then the next routed event deletes the chooser.
    for (int32_t frame = 0; frame < 30; ++frame) Pump();
    PushMove(1, 1);
    Pump();
}

} // namespace
