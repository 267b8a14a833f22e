// The tree view on a three-level tree: keys, the expander and row clicks, the hit bands,
// renaming, dragging rows onto rows, dropped files and removing items it refers to.
#include <map>
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ScrollPane.h"

namespace {

// Rows of 18 pixels (14 of text and 2 + 2 of padding) from the top of the window.
constexpr int32_t kRow = 18;

class TreeViewTest : public EditorWidgetTest {
protected:
    void SetUp() override {
        EditorWidgetTest::SetUp();
        tree = Place(new TreeView, {0, 0, 300, 400});
        TreeItem* top = tree->ResetRoot();
        items["A"] = tree->AddItem(top, "A");
        items["A1"] = tree->AddItem(items["A"], "A1");
        items["A1a"] = tree->AddItem(items["A1"], "A1a");
        items["A2"] = tree->AddItem(items["A"], "A2");
        items["B"] = tree->AddItem(top, "B");
        items["C"] = tree->AddItem(top, "C");
        tree->SetItemHasChildren(items["B"], true);
        tree->ExpandAll();
        tree->Fit();
        tree->OnSelectionChanged.push_back([this] { log.push_back("selection"); });
        tree->OnItemExpanding.push_back([this](TreeItem* item) { log.push_back("expanding " + item->text); });
        tree->OnItemCollapsing.push_back(
            [this](TreeItem* item) { log.push_back("collapsing " + item->text); });
        tree->OnItemRenamed.push_back([this] { log.push_back("renamed"); });
        DrawFrame();
    }
    std::string Selected() const {
        TreeItem* item = tree->GetSelection();
        return !item ? "none" : item == tree->GetRootItem() ? "root" : item->text;
    }
    void ClickRow(int32_t row, int32_t x = 150) {
        PushClick(x, row * kRow + 5);
        Pump();
    }

    TreeView* tree = nullptr;
    std::map<std::string, TreeItem*> items;
    std::vector<std::string> log;
};

TEST_F(TreeViewTest, ArrowKeysWalkTheShownRows) {
    struct Case {
        const char* from;
        SDL_Keycode key;
        const char* to;
    };
    const Case cases[] = {
        {"A1a", SDLK_UP, "A1"},   {"A1", SDLK_UP, "A"},     {"A", SDLK_UP, "root"}, {"A2", SDLK_UP, "A1a"},
        {"A", SDLK_DOWN, "A1"},   {"A1a", SDLK_DOWN, "A2"}, {"A2", SDLK_DOWN, "B"}, {"C", SDLK_DOWN, "C"},
        {"A1a", SDLK_LEFT, "A1"}, {"A", SDLK_RIGHT, "A1"},  {"C", SDLK_RIGHT, "C"}, {"B", SDLK_HOME, "B"},
        {"A2", SDLK_END, "A2"},
    };
    const std::map<std::string, int32_t> rowOf = {{"A", 0},  {"A1", 1}, {"A1a", 2},
                                                  {"A2", 3}, {"B", 4},  {"C", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + SDL_GetKeyName(c.key));
        ClickRow(rowOf.at(c.from));
        ASSERT_EQ(Selected(), c.from);
        PushTap(c.key);
        Pump();
        EXPECT_EQ(Selected(), c.to);
    }
    // The root has no row; Down from it comes back to its first child.
    ClickRow(0);
    PushTap(SDLK_UP);
    PushTap(SDLK_DOWN);
    Pump();
    EXPECT_EQ(Selected(), "A");
}

TEST_F(TreeViewTest, LeftCollapsesBeforeItClimbsAndRightAsksForLazyChildren) {
    ClickRow(1);
    log.clear();
    PushTap(SDLK_LEFT);
    Pump();
    EXPECT_EQ(Selected(), "A1");
    EXPECT_FALSE(items["A1"]->expanded);
    PushTap(SDLK_LEFT);
    Pump();
    EXPECT_EQ(Selected(), "A");
    EXPECT_EQ(log, (std::vector<std::string>{"selection", "selection"}));

    // B shows an expander before it has children; its callback fills it in.
    tree->OnItemExpanding.push_back([this](TreeItem* item) {
        if (item == items["B"] && item->children.empty()) items["B1"] = tree->AddItem(item, "B1");
    });
    ClickRow(3);
    ASSERT_EQ(Selected(), "B");
    log.clear();
    PushTap(SDLK_RIGHT);
    Pump();
    EXPECT_TRUE(items["B"]->expanded);
    EXPECT_EQ(Selected(), "B");
    PushTap(SDLK_RIGHT);
    Pump();
    EXPECT_EQ(Selected(), "B1");
    EXPECT_EQ(log, (std::vector<std::string>{"expanding B", "selection", "selection"}));
}

TEST_F(TreeViewTest, TheExpanderZoneOnlyTogglesAndARowClickSelects) {
    log.clear();
    ClickRow(0, 12);
    EXPECT_EQ(log, std::vector<std::string>{"collapsing A"});
    EXPECT_FALSE(items["A"]->expanded);
    EXPECT_EQ(Selected(), "A") << "the selection moves without being announced";
    ClickRow(0, 12);
    EXPECT_TRUE(items["A"]->expanded);
    log.clear();
    ClickRow(1, 35);
    EXPECT_EQ(log, std::vector<std::string>{"selection"}) << "level 2 has its expander left of 30";
    ClickRow(1, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"selection", "collapsing A1"}));
}

TEST_F(TreeViewTest, RootChildrenAreHitOnlyWithinTheFontLineAndDeeperRowsOverTheirWholeHeight) {
    struct Case {
        int32_t y;
        const char* hit;
    };
    for (const Case& c : {Case{0, "A"}, Case{13, "A"}, Case{15, "none"}, Case{kRow + 16, "A1"},
                          Case{4 * kRow + 16, "none"}, Case{4 * kRow + 2, "B"}}) {
        SCOPED_TRACE(c.y);
        TreeItem* hit = tree->GetItemAt(c.y);
        EXPECT_EQ(hit ? hit->text : "none", c.hit);
    }
    ClickRow(0);
    PushClick(150, 15);
    Pump();
    EXPECT_EQ(Selected(), "none") << "a click in the lower band clears the selection";
}

TEST_F(TreeViewTest, F2RenamesEnterStoresAndEscapeKeepsTheText) {
    ClickRow(3);
    log.clear();
    PushTap(SDLK_F2);
    Pump();
    ASSERT_TRUE(tree->IsRenaming());
    PushTap(SDLK_BACKSPACE);
    PushText("x");
    PushTap(SDLK_ESCAPE);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
    EXPECT_EQ(items["A2"]->text, "A2");
    EXPECT_TRUE(log.empty());

    PushTap(SDLK_F2);
    PushText("b");
    PushTap(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
    EXPECT_EQ(items["A2"]->text, "A2b");
    EXPECT_EQ(log, std::vector<std::string>{"renamed"});

    tree->CanRenameHandler = [](TreeItem*) { return false; };
    PushTap(SDLK_F2);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
}

TEST_F(TreeViewTest, DraggingARowAsksWhetherTheDropIsAllowedAndDropsOnRelease) {
    std::vector<std::string> drops;
    tree->DropHandler = [&](TreeItem* target, TreeItem* dragged, bool below) {
        drops.push_back(dragged->text + " on " + (target ? target->text : "none") +
                        (below ? " below" : " above"));
    };
    // Without a can-drop handler the drag shows "not allowed", and the drop still happens.
    PushMove(150, 3 * kRow + 5);
    PushButton(true, 150, 3 * kRow + 5);
    PushMove(150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(Cursor(), 11u);
    PushButton(false, 150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(drops, std::vector<std::string>{"A2 on C above"});

    tree->CanDropHandler = [](TreeItem* target, TreeItem*, bool) { return target && target->text == "B"; };
    PushMove(150, 1 * kRow + 5);
    PushButton(true, 150, 1 * kRow + 5);
    PushMove(150, 4 * kRow + 12);
    Pump();
    EXPECT_EQ(Cursor(), 12u);
    PushMove(150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(Cursor(), 11u);
    PushMove(150, 4 * kRow + 12);
    PushButton(false, 150, 4 * kRow + 12);
    Pump();
    EXPECT_EQ(drops, (std::vector<std::string>{"A2 on C above", "A1 on B below"}));
    EXPECT_EQ(Cursor(), 1u);
}

TEST_F(TreeViewTest, ARightClickAsksForTheRowsContextMenuAndADoubleClickRenames) {
    std::vector<std::string> asked;
    tree->OnContextMenu.push_back([&](TreeItem* item) { asked.push_back(item ? item->text : "none"); });
    ClickRow(3);
    PushClick(150, 5 * kRow + 5, SDL_BUTTON_RIGHT);
    PushClick(150, 15, SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_EQ(asked, (std::vector<std::string>{"C", "none"}));
    EXPECT_EQ(Selected(), "A2") << "the selection stays";
    // Over the expander zone a double click does not rename; over the text it does.
    PushDoubleClick(25, 3 * kRow + 5);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
    PushDoubleClick(60, 3 * kRow + 5);
    Pump();
    EXPECT_TRUE(tree->IsRenaming());
}

TEST_F(TreeViewTest, ADroppedFileIsReportedWithTheRowUnderThePointer) {
    std::vector<std::u16string> dropped;
    tree->OnFileDropped.push_back([&](TreeItem* item, const std::u16string& path) {
        const std::u16string name = item ? std::u16string(item->text.begin(), item->text.end()) : u"none";
        dropped.push_back(name + u" " + path);
    });
    PushMove(150, 5 * kRow + 3);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/tmp/picture.png");
    Push(drop);
    Pump();
    EXPECT_EQ(dropped, std::vector<std::u16string>{u"C \\tmp\\picture.png"});
}

TEST_F(TreeViewTest, KeysScrollTheSelectionIntoViewInItsScrollPane) {
    root->RemoveChild(tree);
    auto* pane = Place(new ScrollPane(tree), {0, 0, 300, 3 * kRow});
    pane->Layout();
    DrawFrame();
    ClickRow(0);
    const auto offset = [this] { return tree->GetScrollOffset().second; };
    struct Step {
        SDL_Keycode key;
        const char* selected;
        int32_t offset;
    };
    // The last row to be shown ends at the bottom edge; the top visible row, once selected,
    // moves one row down.
    for (const Step& step :
         {Step{SDLK_DOWN, "A1", 0}, Step{SDLK_DOWN, "A1a", 0}, Step{SDLK_DOWN, "A2", -kRow},
          Step{SDLK_UP, "A1a", -kRow}, Step{SDLK_UP, "A1", 0}}) {
        PushTap(step.key);
        Pump();
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(offset(), step.offset) << step.selected;
    }
}

TEST_F(TreeViewTest, RemovingTheSelectedOrRenamedItemLeavesNoReferenceToIt) {
    ClickRow(2);
    PushMove(150, 2 * kRow + 5);
    PushTap(SDLK_F2);
    Pump();
    ASSERT_TRUE(tree->IsRenaming());
    ASSERT_EQ(tree->GetHoveredItem(), items["A1a"]);
    TreeItem* removed = items["A"];
    tree->RemoveItem(removed);
    EXPECT_EQ(tree->GetSelection(), nullptr);
    EXPECT_EQ(tree->GetHoveredItem(), nullptr);
    EXPECT_FALSE(tree->IsRenaming());
    delete removed;
    // Keys, clicks and drawing after the caller freed the items.
    PushTap(SDLK_RETURN);
    PushTap(SDLK_DOWN);
    ClickRow(0);
    EXPECT_EQ(Selected(), "B");

    PushMove(150, 5);
    tree->EditItem(items["B"]);
    ASSERT_TRUE(tree->IsRenaming());
    tree->DeleteChildren(tree->GetRootItem());
    EXPECT_EQ(tree->GetSelection(), nullptr);
    EXPECT_FALSE(tree->IsRenaming());
    PushText("z");
    PushTap(SDLK_RETURN);
    PushClick(150, 5);
    Pump();
    tree->DeleteRoot();
    EXPECT_EQ(tree->GetRootItem(), nullptr);
    DrawFrame();
}

} // namespace
