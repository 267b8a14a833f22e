// The type dialog box's catalogue over the built-in library: the items offered with and
// without void, the filter, generic classes, and the template argument rows a chosen type gets.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockChooserCatalogue.h"
#include "editor/blocks/TypeChooserCatalogue.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

// Fills a tree with type entries, applies a chosen entry to a type and lays out one row of widgets
// for each of its template arguments. The type in `edited` links the three steps: FillTypeTree
// receives it, ApplyTypeSelection changes it and BuildTemplateArgumentRows reads it. Choosing does
// not rebuild the rows by itself, so Choose() does both in that order, and the filter test hooks
// the same pair to the tree's selection event. Rows() turns the grid back into text for
// comparison.
class TypeChooserCatalogueTest : public BlockGraphTest {
protected:
    void SetUp() override {
        BlockGraphTest::SetUp();
        InstallBlockFonts();
        // Removed rows are deleted by the root.
        root = std::make_unique<BaseContainer>();
        SetCurrentRoot(root.get());
        owner.SetSizer(grid = new GridSizer);
    }
    // Searches depth first and returns the first match, or null. The item passed in is not
    // compared itself, only what lies below it.
    static TreeItem* Find(TreeItem* item, const std::string& label) {
        for (TreeItem* child : item->children) {
            if (child->text == label) return child;
            if (TreeItem* found = Find(child, label)) return found;
        }
        return nullptr;
    }
    // Appends folders and entries alike and does not clear the list, so a caller that reuses a
    // vector must empty it first.
    static void Labels(const TreeItem* item, std::vector<std::string>& labels) {
        for (const TreeItem* child : item->children) {
            labels.push_back(child->text);
            Labels(child, labels);
        }
    }
    // The argument rows: "index:button" per row.
    std::vector<std::string> Rows() {
        // Each row takes two cells, a label and a button, hence half as many rows as cells.
        std::vector<std::string> rows(grid->cells.size() / 2);
        for (const GridSizer::Cell& cell : grid->cells) {
            std::string& row = rows[size_t(cell.row)];
            // The index is put in front and the button text behind, so the order of the two cells
            // does not matter: ":int" met first still ends as "0:int".
            if (auto* label = dynamic_cast<Label*>(cell.component)) row = label->GetText() + row;
            if (auto* button = dynamic_cast<Button*>(cell.component)) row += ":" + button->GetLabel();
        }
        return rows;
    }
    // Chooses the item as a click in the tree would, then rebuilds the rows.
    void Choose(const std::string& label) {
        TreeItem* item = Find(tree.GetRootItem(), label);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_NE(item, nullptr) << label;
        ASSERT_TRUE(ApplyTypeSelection(item, edited));
        BuildTemplateArgumentRows(*grid, edited, [](size_t) {});
    }

    RecordingGraphics graphics;
    // Declared before the tree and the owner, and so destroyed after them.
    std::unique_ptr<BaseContainer> root;
    TreeView tree;
    Container owner{"owner"};
    GridSizer* grid = nullptr;
    bpType edited;
};

TEST_F(TypeChooserCatalogueTest, AnIntFieldWithoutVoidHasNoVoidItemAndNoRows) {
    edited = bpType(TypeKind::Int);
    FillTypeTree(tree, edited, false, "");
    std::vector<std::string> labels;
    Labels(tree.GetRootItem(), labels);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "void"), 0);
    BuildTemplateArgumentRows(*grid, edited, [](size_t) {});
    EXPECT_TRUE(Rows().empty());
    FillTypeTree(tree, edited, true, "");
    EXPECT_NE(Find(tree.GetRootItem(), "void"), nullptr);
    // Generic and array classes are never listed.
    labels.clear();
    Labels(tree.GetRootItem(), labels);
    for (const std::string& label : labels) {
        EXPECT_EQ(label.find('['), std::string::npos) << label;
        // A label with an angle bracket must end in an empty pair: "Func<>" passes, while one with
        // its arguments filled in, such as "Func<int>", fails.
        if (label.find('<') != std::string::npos) {
            EXPECT_EQ(label.substr(label.size() - 2), "<>") << label;
        }
    }
}

TEST_F(TypeChooserCatalogueTest, GenericEntriesStartWithTheirDefaultArguments) {
    FillTypeTree(tree, edited, true, "");
    Choose("Func<>");
    EXPECT_EQ(edited.kind, TypeKind::Func);
    EXPECT_EQ(Rows(), std::vector<std::string>{"0:void"});
    Choose("Array<>");
    EXPECT_EQ(Rows(), std::vector<std::string>{"0:int"});
    // A library class with two template parameters.
    std::string twoParameters;
    LibraryClassMap().ForEach([&](int16_t, ClassDef* cls) {
        const std::string name = GetSymbolName(cls->symbol);
        // Keeps the first class that fits, as ForEach goes on after it. Names with an angle
        // bracket are skipped because the "<>" of the tree label is added to the name below.
        if (twoParameters.empty() && cls->templateParams.size() == 2 && name.find('<') == std::string::npos)
            twoParameters = name;
    });
    ASSERT_FALSE(twoParameters.empty());
    Choose(twoParameters + "<>");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0:int", "1:int"}));
    // Choosing the class of a primitive type gives that type.
    Choose("int");
    EXPECT_EQ(edited.kind, TypeKind::Int);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TypeChooserCatalogueTest, AFilterKeepsTheCategoriesAndReappliesTheSelectedItem) {
    FillTypeTree(tree, edited, true, "VEC");
    // Hides the fixture's `root` for the rest of this test; here it is the top item of the tree.
    TreeItem* root = tree.GetRootItem();
    ASSERT_EQ(root->children.size(), 3u);
    for (const TreeItem* category : root->children) {
        EXPECT_TRUE(category->expanded);
        for (const TreeItem* item : category->children) {
            std::string folded = item->text;
            // The cast is needed because tolower is undefined for a negative char, which a byte
            // above 127 can be.
            for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(folded.find("vec"), std::string::npos) << item->text;
        }
    }
    EXPECT_NE(Find(root, "vec2"), nullptr);
    // A delegate whose arguments were changed: a refill that still shows "Func<>" resets them.
    edited = bpType::InitWith2(TypeKind::Func, bpType(TypeKind::Int), bpType(TypeKind::Void));
    // Must be connected before the refill, which changes the selection and thereby runs this
    // handler; nothing else in the test applies the entry.
    tree.OnSelectionChanged.push_back([this] {
        ApplyTypeSelection(tree.GetSelection(), edited);
        BuildTemplateArgumentRows(*grid, edited, [](size_t) {});
    });
    FillTypeTree(tree, edited, true, "fun");
    EXPECT_EQ(Rows(), std::vector<std::string>{"0:void"});
}

TEST_F(TypeChooserCatalogueTest, ARowsButtonEditsItsArgument) {
    edited = bpType::InitWith2(TypeKind::Func, bpType(TypeKind::Int), bpType(TypeKind::Void));
    // 99 matches no row, so a callback that never ran would show in the final check.
    size_t edited_index = 99;
    BuildTemplateArgumentRows(*grid, edited, [&](size_t i) { edited_index = i; });
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0:int", "1:void"}));
    // Runs the click callbacks of the second row's button directly, without an event. The callback
    // must receive that row's argument index, 1.
    for (const GridSizer::Cell& cell : grid->cells)
        if (auto* button = dynamic_cast<Button*>(cell.component); button && cell.row == 1)
            for (const auto& click : button->clickCallbacks) click();
    EXPECT_EQ(edited_index, 1u);
}

} // namespace
