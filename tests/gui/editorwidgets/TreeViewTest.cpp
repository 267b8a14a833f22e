// The tree view on a three-level tree: keys, the expander and row clicks, the hit bands,
// renaming, dragging rows onto rows, dropped files, removing items it refers to and rows cut
// with an ellipsis. And on a tree taller than the view, scrolled into its middle: after each
// change to the items between two drawings, the rows drawn and hit are those of a fresh tree of
// the same items.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/PictureList.h"
#include "gui/widgets/ScrollPane.h"

namespace {

// Rows of 18 pixels (14 of text and 2 + 2 of padding) from the top of the window.
constexpr int32_t kRow = 18;

// A tree with six rows in the order A, A1, A1a, A2, B, C, so the row numbers in the tests are 0 to
// 5 as long as nothing is collapsed. The callbacks write into one log, which lets a test check
// which of them ran and in what order.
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
        // B is marked as having children although it has none, so it shows an expander and can be
        // filled when it is first expanded.
        tree->SetItemHasChildren(items["B"], true);
        tree->ExpandAll();
        tree->Fit();
        // The logging callbacks are added after ExpandAll, so building the tree leaves the log
        // empty.
        tree->OnSelectionChanged.push_back([this] { log.push_back("selection"); });
        tree->OnItemExpanding.push_back([this](TreeItem* item) { log.push_back("expanding " + item->text); });
        tree->OnItemCollapsing.push_back(
            [this](TreeItem* item) { log.push_back("collapsing " + item->text); });
        tree->OnItemRenamed.push_back([this] { log.push_back("renamed"); });
        DrawFrame();
    }
    std::string Selected() const {
        TreeItem* item = tree->GetSelection();
        // The root has no row and is named apart from a missing selection, since the Up key can
        // select it.
        return !item ? "none" : item == tree->GetRootItem() ? "root" : item->text;
    }
    void ClickRow(int32_t row, int32_t x = 150) {
        // Five pixels below the row's top is inside the 14 pixel font line, where children of the
        // root can be hit as well as deeper rows. The default x of 150 is to the right of the
        // expanders.
        PushClick(x, row * kRow + 5);
        Pump();
    }

    TreeView* tree = nullptr;
    // Plain pointers into the tree, kept by name. An entry is stale once its item has been
    // deleted, and must not be followed after that.
    std::map<std::string, TreeItem*> items;
    std::vector<std::string> log;
};

TEST_F(TreeViewTest, ArrowKeysWalkTheShownRows) {
    struct Case {
        const char* from;
        SDL_Keycode key;
        const char* to;
    };
    // A Left key on a leaf goes to its parent, a Right key on an expanded item to its first child,
    // and Home, End and Down on the last row leave the selection alone. None of these keys
    // collapses or expands anything here, so the row numbers below hold for all cases.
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
        // Every case starts with its own click, so it does not depend on where the case before it
        // left the selection.
        ClickRow(rowOf.at(c.from));
        ASSERT_EQ(Selected(), c.from);
        PushTap(c.key);
        Pump();
        EXPECT_EQ(Selected(), c.to);
    }
    // The root has no row; Down from it comes back to its first child.
    ClickRow(0);
    // The click selected A, whose parent is the root, so Up selects the root and Down returns to
    // A. Both keys are queued and handled in order by one Pump.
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
    // Collapsing A1 by key logs "selection" although A1 stays selected, and no "collapsing" entry.
    // The second "selection" is the move up to A.
    EXPECT_EQ(log, (std::vector<std::string>{"selection", "selection"}));

    // B shows an expander before it has children; its callback fills it in.
    tree->OnItemExpanding.push_back([this](TreeItem* item) {
        // The check for existing children keeps another expansion from adding a second B1. This
        // callback was added after the logging one, so "expanding B" is logged before B is filled.
        if (item == items["B"] && item->children.empty()) items["B1"] = tree->AddItem(item, "B1");
    });
    // With A1 collapsed, A1a has no row and B moves up from row 4 to row 3.
    ClickRow(3);
    ASSERT_EQ(Selected(), "B");
    log.clear();
    PushTap(SDLK_RIGHT);
    Pump();
    EXPECT_TRUE(items["B"]->expanded);
    EXPECT_EQ(Selected(), "B");
    // B is expanded and has a child by now, so the same key that opened it moves on to B1.
    PushTap(SDLK_RIGHT);
    Pump();
    EXPECT_EQ(Selected(), "B1");
    EXPECT_EQ(log, (std::vector<std::string>{"expanding B", "selection", "selection"}));
}

TEST_F(TreeViewTest, TheExpanderZoneOnlyTogglesAndARowClickSelects) {
    log.clear();
    // An x of 12 falls on the expander of a top-level row. The click toggles A and moves the
    // selection to it, but the log gets only the collapsing.
    ClickRow(0, 12);
    EXPECT_EQ(log, std::vector<std::string>{"collapsing A"});
    EXPECT_FALSE(items["A"]->expanded);
    EXPECT_EQ(Selected(), "A") << "the selection moves without being announced";
    ClickRow(0, 12);
    EXPECT_TRUE(items["A"]->expanded);
    log.clear();
    ClickRow(1, 35);
    EXPECT_EQ(log, std::vector<std::string>{"selection"}) << "level 2 has its expander left of 30";
    // The log is not cleared in between: its first entry is from the click at x 35, and the click
    // at x 25 adds only the collapsing.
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
        // A's font line covers y 0 to 13, so 13 hits and 15 does not. A1 is a level deeper, and 18
        // + 16 = 34 still hits it, while the same 16 pixels into B's row, 72 + 16 = 88, hit
        // nothing.
        SCOPED_TRACE(c.y);
        TreeItem* hit = tree->GetItemAt(c.y);
        EXPECT_EQ(hit ? hit->text : "none", c.hit);
    }
    // A is selected first, so that the click at y 15 has a selection to clear.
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
    // Cancelling reports nothing, neither a rename nor a change of selection.
    EXPECT_TRUE(log.empty());

    PushTap(SDLK_F2);
    // The text goes in at the end of the old one, so typing "b" after "A2" gives "A2b". The key,
    // the text and Return are queued together and handled in order.
    PushText("b");
    PushTap(SDLK_RETURN);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
    EXPECT_EQ(items["A2"]->text, "A2b");
    EXPECT_EQ(log, std::vector<std::string>{"renamed"});

    // Without a handler F2 started renaming above; a handler that returns false stops it before
    // the edit begins.
    tree->CanRenameHandler = [](TreeItem*) { return false; };
    PushTap(SDLK_F2);
    Pump();
    EXPECT_FALSE(tree->IsRenaming());
}

TEST_F(TreeViewTest, DraggingARowAsksWhetherTheDropIsAllowedAndDropsOnRelease) {
    std::vector<std::string> drops;
    // The target can be null, when the pointer is not over an item, so it is checked before its
    // text is read. The handler only records the drop and moves nothing, so the rows keep their
    // numbers for the second drag.
    tree->DropHandler = [&](TreeItem* target, TreeItem* dragged, bool below) {
        drops.push_back(dragged->text + " on " + (target ? target->text : "none") +
                        (below ? " below" : " above"));
    };
    // Without a can-drop handler the drag shows "not allowed", and the drop still happens.
    PushMove(150, 3 * kRow + 5);
    PushButton(true, 150, 3 * kRow + 5);
    // Three pixels into C's 18 pixel row is in its upper half, so the drop is reported as above;
    // the 12 pixels used for B further down are in the lower half and give below.
    PushMove(150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(Cursor(), 11u);
    PushButton(false, 150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(drops, std::vector<std::string>{"A2 on C above"});

    // With a can-drop handler the cursor follows its answer on every move: 12 over B, 11 over C,
    // and 1 again after the release.
    tree->CanDropHandler = [](TreeItem* target, TreeItem*, bool) { return target && target->text == "B"; };
    PushMove(150, 1 * kRow + 5);
    PushButton(true, 150, 1 * kRow + 5);
    PushMove(150, 4 * kRow + 12);
    Pump();
    EXPECT_EQ(Cursor(), 12u);
    PushMove(150, 5 * kRow + 3);
    Pump();
    EXPECT_EQ(Cursor(), 11u);
    // The pointer goes back to B before the release, so the drop lands on a row the handler
    // accepts.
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
    // A y of 15 is under A's font line, where no item is hit, so the callback gets null and
    // records "none".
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
        // Widening byte by byte is enough because the item names here are plain ASCII.
        const std::u16string name = item ? std::u16string(item->text.begin(), item->text.end()) : u"none";
        dropped.push_back(name + u" " + path);
    });
    // The drop event carries no position, so the row is the one under the last pointer position,
    // which this move puts on C.
    PushMove(150, 5 * kRow + 3);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // SDL hands over a dropped file's name as memory that the receiver frees with SDL_free, so the
    // name is allocated here and not given as a literal.
    drop.drop.file = SDL_strdup("/tmp/picture.png");
    Push(drop);
    Pump();
    // The path arrives with backslashes in place of the slashes it was pushed with.
    EXPECT_EQ(dropped, std::vector<std::u16string>{u"C \\tmp\\picture.png"});
}

// A row whose text is wider than the room its indent and icon leave it ends in an ellipsis where
// the tree ends, and the pointer resting on it gives the tooltip the whole text; a row that fits
// shows whole.
TEST_F(TreeViewTest, ARowNarrowerThanItsTextEndsInAnEllipsisWhereTheTreeEnds) {
    PictureList icons;
    AppendPicture(icons, std::string(QEL_SKINS_DIR) + "/0/Home.png");
    tree->SetImageList(&icons);
    auto& drawn = InstallBlockFonts();
    const std::string text = "Walk to the door";
    struct Case {
        const char* item;
        bool icon;
        float width;
        const char* shown;
    };
    // The skin's 4 pixels of padding, 10 a level, 2 before the text or 20 with an icon: the texts
    // of A (level 1) and A1a (level 3) start 16 and 36 pixels in, 34 and 54 with an icon. Each
    // byte is 7 pixels wide, the ellipsis 21.
    const Case cases[] = {
        {"A", false, 300, "Walk to the door"},     {"A", false, 100, "Walk to t\xE2\x80\xA6"},
        {"A1a", false, 100, "Walk t\xE2\x80\xA6"}, {"A1a", true, 100, "Wal\xE2\x80\xA6"},
        {"A1a", true, 166, "Walk to the door"},    {"A1a", true, 165, "Walk to the\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.icon ? " with its icon in " : " in ") +
                     std::to_string(c.width));
        TreeItem* item = items[c.item];
        item->imageIndex = c.icon ? 0 : -1;
        tree->SetItemText(item, text);
        tree->SetRect({0, 0, c.width, 400});
        // The pointer rests 5 pixels inside the right edge, in the item's own row, so that the
        // same Pump draws the row and sets the tooltip.
        PushMove(int32_t(c.width) - 5, tree->GetItemY(item) + 5);
        drawn.clear();
        Pump();
        const auto row = std::find_if(drawn.begin(), drawn.end(), [](const std::string& line) {
            // Three letters are as much as the narrowest case shows. The blank before them is the
            // one that separates the position from the text in the font's log.
            return line.find(" Wal") != std::string::npos;
        });
        ASSERT_NE(row, drawn.end());
        DrawnText shown;
        ASSERT_TRUE(ReadDrawnText(*row, shown)) << *row;
        // For A in 100 pixels, 84 remain after the start at 16: nine letters take 63 and the
        // ellipsis 21. For A1a with its icon, 54 + 16 * 7 = 166 just fits. One pixel less cuts the
        // text after "the", and the blank that follows it is not shown.
        EXPECT_EQ(shown.text, c.shown);
        // The size counts bytes, and the ellipsis has three of them in UTF-8, so 3 * 7 gives its
        // 21 pixels without a special case.
        EXPECT_LE(shown.x + kAdvance * int32_t(shown.text.size()), int32_t(c.width))
            << "the row is wider than the tree";
        EXPECT_EQ(tree->GetTooltip(), shown.text == text ? "" : text);
        // The item gets its own name back, so that in the next case only one row matches the
        // search for " Wal".
        tree->SetItemText(item, c.item);
    }
    // The picture list is local to this test and the tree is not, so the tree has to let go of it
    // before the list is destroyed.
    tree->SetImageList(nullptr);
}

TEST_F(TreeViewTest, KeysScrollTheSelectionIntoViewInItsScrollPane) {
    // The tree is taken out of the window first, so that it ends up only inside the scroll pane.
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
        // The pane shows three rows. Selecting A2, row 3, needs an offset of -18, which shows rows
        // 1 to 3. Going up to A1a, row 2, changes nothing, but A1 is then the top visible row, so
        // the offset returns to 0.
        PushTap(step.key);
        Pump();
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(offset(), step.offset) << step.selected;
    }
}

TEST_F(TreeViewTest, RemovingTheSelectedOrRenamedItemLeavesNoReferenceToIt) {
    ClickRow(2);
    // The pointer is put on the row being renamed, so that selection, hover and rename all refer
    // to A1a when its ancestor goes.
    PushMove(150, 2 * kRow + 5);
    PushTap(SDLK_F2);
    Pump();
    ASSERT_TRUE(tree->IsRenaming());
    ASSERT_EQ(tree->GetHoveredItem(), items["A1a"]);
    TreeItem* removed = items["A"];
    // Removing A must also drop references to items below it, not just to A itself. RemoveItem
    // only takes the item out of the tree; from here on the caller owns it and frees it below.
    tree->RemoveItem(removed);
    EXPECT_EQ(tree->GetSelection(), nullptr);
    EXPECT_EQ(tree->GetHoveredItem(), nullptr);
    EXPECT_FALSE(tree->IsRenaming());
    delete removed;
    // Keys, clicks and drawing after the caller freed the items.
    PushTap(SDLK_RETURN);
    PushTap(SDLK_DOWN);
    ClickRow(0);
    // With A and everything under it gone, B has become row 0.
    EXPECT_EQ(Selected(), "B");

    PushMove(150, 5);
    tree->EditItem(items["B"]);
    ASSERT_TRUE(tree->IsRenaming());
    // Unlike RemoveItem, this frees the items itself and keeps the root, so nothing is left for
    // the test to delete.
    tree->DeleteChildren(tree->GetRootItem());
    EXPECT_EQ(tree->GetSelection(), nullptr);
    EXPECT_FALSE(tree->IsRenaming());
    // The text, Return and the click arrive when the tree has no rows and no edit, and must not
    // reach the freed item.
    PushText("z");
    PushTap(SDLK_RETURN);
    PushClick(150, 5);
    Pump();
    tree->DeleteRoot();
    EXPECT_EQ(tree->GetRootItem(), nullptr);
    // Drawing once more shows that the view copes with having no root at all.
    DrawFrame();
}

// Twelve folders "F0".."F11" of three items, the middle one with two leaves: six rows a folder.
// F3 starts collapsed and F5 hidden (25 rows above F6); the view, eleven rows tall, is scrolled
// to 7 pixels into the 40th row.
class TreeViewShapeTest : public EditorWidgetTest {
protected:
    // The offset is -39 * 18 - 7 = -709 pixels: 39 whole rows and 7 pixels of the next are above
    // the view. A height of 200 is a little more than eleven rows of 18.
    static constexpr int32_t kOffset = -39 * kRow - 7, kHeight = 200;

    void SetUp() override {
        EditorWidgetTest::SetUp();
        BuildTree();
    }
    void BuildTree() {
        // The first call comes from SetUp and finds no tree. Later calls replace the old one,
        // which is taken out of the window before it is deleted, so the window keeps no pointer to
        // it.
        if (tree) {
            root->RemoveChild(tree);
            delete tree;
        }
        items.clear();
        tree = Place(new TreeView, {0, 0, 300, kHeight});
        TreeItem* top = tree->ResetRoot();
        for (int folder = 0; folder < 12; ++folder) {
            const std::string name = "F" + std::to_string(folder);
            TreeItem* item = items[name] = tree->AddItem(top, name);
            for (int child = 0; child < 3; ++child) {
                const std::string childName = name + "." + std::to_string(child);
                TreeItem* inner = items[childName] = tree->AddItem(item, childName);
                // Only the middle child gets leaves, which makes 1 + 3 + 2 = 6 rows a folder.
                if (child == 1)
                    for (const char* leaf : {".a", ".b"})
                        items[childName + leaf] = tree->AddItem(inner, childName + leaf);
            }
        }
        tree->ExpandAll();
        // F3 is collapsed after ExpandAll, which would open it again. That leaves 72 - 5 - 6 = 61
        // rows: F3 loses its five inner rows and the hidden F5 all six.
        items["F3"]->expanded = false;
        items["F5"]->shown = false;
        tree->SetScrollOffset(0, kOffset);
        tree->Fit();
    }

    // Draws the view alone in the window; its rows as the font logs them ("text x y text").
    std::vector<std::string> DrawnRows(TreeView* view) {
        // The window's children are replaced by this one view for the drawing and put back
        // afterwards. Otherwise the tree under test and its fresh copy would both write into the
        // font's log.
        std::vector<Component*>& placed = root->GetChildren();
        const std::vector<Component*> all = placed;
        placed = {view};
        std::vector<std::string>& log = InstallBlockFonts();
        log.clear();
        DrawFrame();
        placed = all;
        std::vector<std::string> rows;
        // The log may hold other entries, so only lines that begin with "text " are taken.
        std::copy_if(log.begin(), log.end(), std::back_inserter(rows),
                     [](const std::string& line) { return line.rfind("text ", 0) == 0; });
        return rows;
    }
    static std::string Hit(const TreeView* view, int32_t y) {
        bool below = false;
        // The half of the row is part of the answer, so a hit that is off by a few pixels within
        // the right row is noticed too.
        const TreeItem* hit = view->GetItemAt(y, &below);
        return hit ? hit->text + (below ? " below" : " above") : "none";
    }
    // The row top of every item, by name; -1 for those without a row.
    static void ItemTops(const TreeView* view, const TreeItem* item, std::map<std::string, int32_t>& tops) {
        for (TreeItem* child : item->children) {
            // The key is the item's current text, so a renamed item is found under its new name in
            // both trees. This relies on the names being unique, as a second item of the same name
            // would overwrite the first.
            tops[child->text] = view->GetItemY(child);
            ItemTops(view, child, tops);
        }
    }
    static void Copy(TreeView& into, TreeItem* parent, const TreeItem* from) {
        for (const TreeItem* child : from->children) {
            TreeItem* copy = into.AddItem(parent, child->text);
            copy->hasChildren = child->hasChildren;
            Copy(into, copy, child);
            // The two flags are written after the children have been added, so whatever adding
            // them does to the parent's flags is overwritten by the values of the original.
            copy->expanded = bool(child->expanded);
            copy->shown = bool(child->shown);
        }
    }

    // What the view draws and hits is what a fresh copy of its items gives, drawn whole from
    // its first row in a view tall enough for all of them, moved by the view's offset. The view
    // is looked at first: making the copy changes the shape of trees.
    void ExpectLikeAFreshTree(int32_t offset) {
        const std::vector<std::string> drawn = DrawnRows(tree);
        std::vector<std::string> hits;
        // The scan begins two rows above the view and ends two rows below it, from -36 to 235, so
        // y is stored at index y + 36.
        for (int32_t y = -2 * kRow; y < kHeight + 2 * kRow; ++y)
            hits.push_back(Hit(tree, y));
        std::map<std::string, int32_t> tops;
        // A tree can have no root here, as in the case that deletes it; the map of row tops then
        // stays empty on both sides.
        if (tree->GetRootItem()) ItemTops(tree, tree->GetRootItem(), tops);
        tree->Fit();

        // A height of 3000 pixels has room for 166 rows, more than twice what any case makes, so
        // the copy needs no scrolling.
        auto* fresh = Place(new TreeView, {0, 0, 300, 3000});
        if (tree->GetRootItem()) Copy(*fresh, fresh->ResetRoot(), tree->GetRootItem());
        fresh->Fit();
        std::vector<std::string> expected;
        for (const std::string& line : DrawnRows(fresh)) {
            DrawnText text;
            ASSERT_TRUE(ReadDrawnText(line, text)) << line;
            text.y += offset;
            // Lines outside the view are dropped after the shift. With an offset of -709, a line
            // logged at y 704 moves to -5 and stays, and one at 686 moves to -23 and goes.
            if (-10 < text.y && text.y < kHeight)
                expected.push_back("text " + std::to_string(text.x) + " " + std::to_string(text.y) + " " +
                                   text.text);
        }
        EXPECT_EQ(drawn, expected);
        // A point y in the scrolled view is y - offset in the copy: 50 with an offset of -709 is
        // 759 there, in row 42. The assertion stops at the first difference, which keeps one shift
        // from being reported at every pixel.
        for (int32_t y = -2 * kRow; y < kHeight + 2 * kRow; ++y)
            ASSERT_EQ(hits[size_t(y + 2 * kRow)], Hit(fresh, y - offset)) << "at " << y;
        std::map<std::string, int32_t> freshTops;
        if (fresh->GetRootItem()) ItemTops(fresh, fresh->GetRootItem(), freshTops);
        // The value -1 stands for no row and is not a position, so it must not be moved by the
        // offset.
        for (auto& [name, top] : freshTops)
            if (top != -1) top += offset;
        EXPECT_EQ(tops, freshTops);
        if (tree->GetRootItem()) {
            EXPECT_EQ(tree->GetPreferredSize().second, fresh->GetPreferredSize().second);
        }
        root->RemoveChild(fresh);
        delete fresh;
    }

    TreeView* tree = nullptr;
    std::map<std::string, TreeItem*> items;
};

TEST_F(TreeViewShapeTest, AfterAChangeBetweenDrawingsTheRowsAreThoseOfAFreshTree) {
    using Items = std::map<std::string, TreeItem*>;
    // Each change gets the tree and the named items. Some go through the tree's methods, others
    // write flags, texts or child lists directly, and the view has to notice both kinds.
    struct Case {
        const char* change;
        std::function<void(TreeView&, Items&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](TreeView&, Items&) {}},
        {"a folder above the view collapsed", [](TreeView&, Items& i) { i["F1"]->expanded = false; }},
        {"a collapsed folder expanded", [](TreeView&, Items& i) { i["F3"]->expanded = true; }},
        {"an inner item above collapsed", [](TreeView&, Items& i) { i["F0.1"]->expanded = false; }},
        {"a folder in the view collapsed", [](TreeView&, Items& i) { i["F7"]->expanded = false; }},
        {"an item above hidden", [](TreeView&, Items& i) { i["F2.0"]->shown = false; }},
        {"a hidden folder shown", [](TreeView&, Items& i) { i["F5"]->shown = true; }},
        {"a leaf of a hidden folder hidden", [](TreeView&, Items& i) { i["F5.1.a"]->shown = false; }},
        {"an item added above", [](TreeView& t, Items& i) { t.AddItem(i["F0"], "F0.3"); }},
        {"a folder inserted first", [](TreeView& t, Items&) { t.InsertItem(t.GetRootItem(), 0, "Fx"); }},
        {"an item inserted after one", [](TreeView& t, Items& i) { t.InsertItemAfter(i["F4"], i["F4.1"], "F4.1x"); }},
        {"an item added to a collapsed folder", [](TreeView& t, Items& i) { t.AddItem(i["F3"], "F3.3"); }},
        {"an item added to a leaf, which then opens",
         [](TreeView& t, Items& i) {
             t.AddItem(i["F1.1.a"], "F1.1.a.x");
             t.ExpandItem(i["F1.1.a"], false);
         }},
        {"an item above removed",
         [](TreeView& t, Items& i) {
             // The item is taken out of the tree before it is deleted, since RemoveItem leaves
             // freeing it to the caller.
             t.RemoveItem(i["F2.1"]);
             delete i["F2.1"];
         }},
        {"a folder's children deleted", [](TreeView& t, Items& i) { t.DeleteChildren(i["F4"]); }},
        {"the root's children deleted", [](TreeView& t, Items&) { t.DeleteChildren(t.GetRootItem()); }},
        {"an item renamed in the view", [](TreeView& t, Items& i) { t.SetItemText(i["F7.0"], "renamed"); }},
        {"an item renamed by hand", [](TreeView&, Items& i) { i["F6.2"]->text = "by hand"; }},
        {"every item expanded", [](TreeView& t, Items&) { t.ExpandAll(); }},
        {"a folder's items turned in place",
         [](TreeView&, Items& i) {
             std::vector<TreeItem*>& order = i["F2"]->children.Edit();
             // The first child goes to the end without a change in the number of rows: F2.0, F2.1,
             // F2.2 become F2.1, F2.2, F2.0.
             std::rotate(order.begin(), order.begin() + 1, order.end());
         }},
        {"folders swapped above the view",
         [](TreeView&, Items& i) {
             std::vector<TreeItem*>& order = i["F0"]->parent->children.Edit();
             std::swap(order[0], order[4]);
         }},
        {"a search's flags: hidden, then opened by a copy of the shown flag",
         [](TreeView&, Items& i) {
             for (const char* name : {"F0", "F1", "F2", "F4", "F6"})
                 i[name]->shown = false;
             // F3 is still shown, so copying its flag opens it. F6 has just been hidden, so the
             // same copy collapses it. Assigning one flag to the other has to count as a change,
             // just like assigning a plain bool.
             i["F3"]->expanded = i["F3"]->shown;
             i["F6"]->expanded = i["F6"]->shown;
         }},
        {"a new root", [](TreeView& t, Items&) { t.AddItem(t.ResetRoot(), "alone"); }},
        {"no root", [](TreeView& t, Items&) { t.DeleteRoot(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new tree for every case keeps the changes from adding up, and makes the pointers in
        // the map valid again after cases that deleted items.
        BuildTree();
        ASSERT_EQ(DrawnRows(tree).size(), 12u) << "the view's rows and the one above it";
        // The result is not needed. Drawing and asking for a hit before the change makes sure that
        // the view has already worked with the old shape when it is compared afterwards.
        Hit(tree, 50);
        c.apply(*tree, items);
        ExpectLikeAFreshTree(kOffset);
    }
}

TEST_F(TreeViewShapeTest, ScrolledByWholeAndPartRowsTheViewDrawsAndHitsTheRowsUnderIt) {
    // The tree has 61 rows, so -59 rows leaves the last two in view, while -70 and -90 rows scroll
    // past its end. The positive offset moves the first row 54 pixels down, and kOffset + 11 cuts
    // the top row at another pixel.
    for (int32_t offset : {0, -1, -kRow, kOffset, kOffset + 11, -59 * kRow, -70 * kRow, -90 * kRow, 3 * kRow}) {
        SCOPED_TRACE(offset);
        // The tree is not rebuilt between the steps, so each position is reached from the one
        // before, with jumps in both directions.
        tree->SetScrollOffset(0, offset);
        ExpectLikeAFreshTree(offset);
    }
}

} // namespace
