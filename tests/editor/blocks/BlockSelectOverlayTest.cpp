// The "Add Block" chooser as a layer of a root: its size, the filter typed into its box, a
// double click that hands the entry to the opener and closes it, the delegate and pointer forms
// of a call offered by its menu (the chooser stays until the menu is gone, and the menu's
// entries keep their own records), a rebuild of the block symbols that closes it, and the
// chooser of a pin whose pick is connected to that pin.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/BlockConnectionGestures.h"
#include "editor/blocks/BlockSelectOverlay.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/gui/widgets/EditTestSupport.h"

namespace {

class BlockSelectOverlayTest : public BlockGraphInRootTest {
protected:
    BlockSelectOverlay* Open() {
        auto* chooser = new BlockSelectOverlay;
        chooser->AddResultHandler([this](const BlockSelectResult& record) { picked.push_back(record); });
        chooser->Show(root.get());
        return chooser;
    }
    // Routes an event, which runs the root's deferred deletions first.
    void Route() {
        Event move(kEventMouseMove);
        root->HandleEvent(&move);
    }
    static TreeItem* Find(TreeItem* item, const std::string& label) {
        for (TreeItem* child : item->children) {
            if (child->text == label) return child;
            if (TreeItem* found = Find(child, label)) return found;
        }
        return nullptr;
    }

    RecordingGraphics graphics;
    std::vector<BlockSelectResult> picked;
};

TEST_F(BlockSelectOverlayTest, ADoubleClickHandsTheFilteredEntryToTheOpenerAndCloses) {
    BlockSelectOverlay* chooser = Open();
    EXPECT_EQ(chooser->GetTitle(), GetLanguageText("BlockChooserTitle"));
    EXPECT_EQ(chooser->GetRect().width, 800.0f);
    EXPECT_EQ(chooser->GetRect().height, 0.9f * 700.0f);
    TypeText(chooser->GetFilterBox(), "assign");
    TreeItem* control = chooser->GetTree().GetRootItem()->children[0];
    ASSERT_EQ(control->children.size(), 1u);
    EXPECT_EQ(control->children[0]->text, "= Assign");
    // A folder carries no record: nothing happens.
    chooser->GetTree().SelectItem(control);
    chooser->PickEntry();
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(root->HasLayer(chooser));
    chooser->GetTree().SelectItem(control->children[0]);
    Event click(kEventDoubleClick);
    chooser->GetTree().HandleEvent(&click);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].kind, BlockAssign);
    EXPECT_FALSE(root->HasLayer(chooser));
}

TEST_F(BlockSelectOverlayTest, EnterPicksTheSelectedEntryOrTheFirstTheFilterLeft) {
    BlockSelectOverlay* chooser = Open();
    TypeText(chooser->GetFilterBox(), "assign");
    SendKey(*chooser, kKeyReturn);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].kind, BlockAssign);
    EXPECT_FALSE(root->HasLayer(chooser));

    chooser = Open();
    TreeItem* control = chooser->GetTree().GetRootItem()->children[0];
    ASSERT_GE(control->children.size(), 2u);
    TreeItem* second = control->children[1];
    chooser->GetTree().SelectItem(second);
    const int32_t kind = static_cast<BlockSelectResult*>(second->userData)->kind;
    SendKey(*chooser, kKeyPadEnter);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1].kind, kind);
}

TEST_F(BlockSelectOverlayTest, TheMenuOfACallDeliversACopyAndTheChooserWaitsForTheMenu) {
    BlockSelectOverlay* chooser = Open();
    TypeText(chooser->GetFilterBox(), "Add");
    TreeItem* add = Find(chooser->GetTree().GetRootItem(), "int + int -> int");
    ASSERT_NE(add, nullptr);
    const FunctionDef* function = static_cast<BlockSelectResult*>(add->userData)->function;
    ASSERT_NE(function, nullptr);
    // Only calls have the menu.
    chooser->ShowEntryMenu(chooser->GetTree().GetRootItem()->children[0]);
    EXPECT_FALSE(chooser->IsMenuOpen());
    chooser->ShowEntryMenu(add);
    ASSERT_TRUE(chooser->IsMenuOpen());
    Menu* menu = chooser->GetOpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItems().size(), 2u);
    EXPECT_EQ(menu->GetItems()[1].entry->GetLabel(), GetLanguageText("BlockGetPointer"));
    // The focus leaving for the menu, and a refill that frees the tree's records, keep it open.
    Event lost(kEventFocusLost);
    chooser->DispatchEvent(&lost);
    TypeText(chooser->GetFilterBox(), "x");
    EXPECT_TRUE(root->HasLayer(chooser));
    menu->InvokeItemCallbacks(menu->GetItems()[1].entry);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].kind, BlockStaticMemberRead);
    EXPECT_EQ(picked[0].function, function);
    EXPECT_TRUE(root->HasLayer(chooser));
    root->CloseAllMenus();
    Route();
    EXPECT_FALSE(root->HasLayer(chooser));
    Route();
}

TEST_F(BlockSelectOverlayTest, ARebuildOfTheBlockSymbolsClosesTheChooserUnpicked) {
    BlockSelectOverlay* chooser = Open();
    TreeItem* control = chooser->GetTree().GetRootItem()->children[0];
    chooser->GetTree().SelectItem(control->children[0]);
    ReleaseBlockSymbols();
    chooser->PickEntry();
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(root->HasLayer(chooser));
}

// A class of the container being edited is not known to the compiler yet: its base tells what it
// may override, so an engine hook can be overridden right after the class is made.
TEST_F(BlockSelectOverlayTest, AClassOfTheOpenContainerOffersTheHooksOfItsBase) {
    const TQelObjRef greeter = Block(BlockClass, "Greeter", "SceneBehaviour", 1);
    Load();
    BlockSelectOverlay* chooser = OpenPinChooser(*root, *canvas, At(greeter), 1000, 400, 120);
    ASSERT_NE(chooser, nullptr);
    TreeItem* hook = Find(chooser->GetTree().GetRootItem(), "Override BeginScene");
    ASSERT_NE(hook, nullptr);
    chooser->GetTree().SelectItem(hook);
    chooser->PickEntry();
    Settle();
    const BlockEditor& made = *canvas->blocks.back();
    EXPECT_EQ(made.record.funcText, "BeginScene");
    EXPECT_EQ(made.record.classText, "MemFuncPtr<Greeter,void>");
    EXPECT_EQ(made.record.count & 2, 2);
    for (const auto& [block, messages] : BlockErrorTable())
        for (const std::string& message : messages) ADD_FAILURE() << block << ": " << message;
}

TEST_F(BlockSelectOverlayTest, ADropOnEmptyCanvasOpensThePinsChooserWhosePickIsConnected) {
    const TQelObjRef function = Block(BlockMethod, "FuncPtr<int>", "Run", 1);
    const TQelObjRef step = Block(BlockLocalVariable, "int", "x");
    Load();
    Join(function, 0, step, 0);
    ASSERT_TRUE(DropConnectionOnEmptyCanvas(*canvas, At(step), 1000, 400, 120));
    BlockSelectOverlay* chooser = OpenPinChooser(*root, *canvas, At(step), 1000, 400, 120);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(root->HasLayer(chooser));
    // The execution output's eleven control rows.
    const auto& results = chooser->GetResults();
    EXPECT_EQ(std::count_if(results.begin(), results.end(), [](const auto& record) { return !record->classDef; }), 11);
    TreeItem* back = Find(chooser->GetTree().GetRootItem(), "Return");
    ASSERT_NE(back, nullptr);
    chooser->GetTree().SelectItem(back);
    chooser->PickEntry();
    EXPECT_FALSE(root->HasLayer(chooser));
    BlockEditor& made = *canvas->blocks.back();
    EXPECT_EQ(made.record.kind, BlockReturn);
    EXPECT_EQ(made.record.classText, "int");
    EXPECT_EQ(made.object.GetPoint(XmlId::BlockPosition), wxPoint(400, 120));
    ASSERT_EQ(made.record.inputConnections.size(), 1u);
    EXPECT_EQ(made.record.inputConnections[0].other, step);
}

} // namespace
