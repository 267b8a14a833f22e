// The block chooser's catalogue over the built-in library: the control-block rows and their
// folders, the rows a pin offers, the labels of operator methods and the namespace groups of
// the library's classes.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockChooserCatalogue.h"
#include "gui/editorwidgets/TreeView.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Fills a tree from the built-in library with FillBlockTree and checks its rows, their order,
// which folders stand open and how labels are coloured. A test describes the chooser by a context,
// plain or for a pin, and an optional filter; Fill passes both on and returns the tree's root,
// which the static helpers then search or flatten into labels. The tree and the result records are
// shared by all fills of one test, so items and records taken from one fill must not be used after
// the next.
class BlockChooserCatalogueTest : public BlockGraphTest {
protected:
    TreeItem* Fill(const BlockChooserContext& context, const std::string& filter = "") {
        FillBlockTree(tree, context, filter, results);
        return tree.GetRootItem();
    }
    // Looks at direct children only and takes the first exact match; null when there is none.
    static TreeItem* Child(TreeItem* parent, const std::string& label) {
        for (TreeItem* child : parent->children)
            if (child->text == label) return child;
        return nullptr;
    }
    // The labels of the picked entries under the item, depth first.
    static void Entries(const TreeItem* item, std::vector<std::string>& labels) {
        for (const TreeItem* child : item->children) {
            // An item without a record adds no label, but the walk still goes below it, so rows
            // inside folders are found.
            if (child->userData) labels.push_back(child->text);
            Entries(child, labels);
        }
    }
    // Unlike Entries, this stays on one level and includes folders.
    static std::vector<std::string> Labels(const TreeItem* item) {
        std::vector<std::string> labels;
        for (const TreeItem* child : item->children) labels.push_back(child->text);
        return labels;
    }
    static BlockChooserContext Pin(TypeKind kind, bool fromOutput) {
        BlockChooserContext context;
        context.pinType = bpType(kind);
        context.fromOutput = fromOutput;
        // Without this flag the context would count as a plain chooser, whatever its pin type.
        context.hasPinContext = true;
        return context;
    }

    TreeView tree;
    // Held beside the tree because the items carry their records as untyped userData pointers,
    // which the tests cast back.
    std::vector<std::unique_ptr<BlockSelectResult>> results;
};

TEST_F(BlockChooserCatalogueTest, APlainChooserOffersEveryControlRowInItsFolders) {
    TreeItem* root = Fill(BlockChooserContext());
    // The order matters beyond this check: other tests take the control blocks as children[0] and
    // the basic types as children[1].
    EXPECT_EQ(Labels(root), (std::vector<std::string>{"Control Blocks", "Basic Types", "Internal Classes", "Blocks"}));
    for (const TreeItem* category : root->children) EXPECT_TRUE(category->expanded) << category->text;
    TreeItem* control = root->children[0];
    EXPECT_EQ(Labels(control), (std::vector<std::string>{"New Class", "New Field", "New Variable", "New Function",
                                                         "New Enum", "New State", "New Event", "New Comment",
                                                         "Helpers", "Control Flow", "= Assign", "Create Var"}));
    TreeItem* helpers = Child(control, "Helpers");
    TreeItem* flow = Child(control, "Control Flow");
    ASSERT_TRUE(helpers && flow);
    EXPECT_FALSE(helpers->expanded);
    EXPECT_FALSE(flow->expanded);
    EXPECT_EQ(Labels(helpers), (std::vector<std::string>{"String", "Is", "As", "[] Array", "[] Map", "? Select",
                                                         "?? Opt", "... Range", "FuncNode", "Call On Func Exec",
                                                         "Call On Func"}));
    EXPECT_EQ(Labels(flow), (std::vector<std::string>{"Branch", "Switch", "Foreach", "For", "While", "Return", "Break",
                                                      "Continue"}));
    std::vector<std::string> rows;
    Entries(control, rows);
    // Ten rows directly under the category, eleven helpers and eight control flow rows make 29;
    // the two folders have no record and don't count. A new control row changes this number as
    // well as the lists above.
    EXPECT_EQ(rows.size(), 29u);
    // Entries carry their kind; the control rows are tagged apart from the members.
    EXPECT_EQ(static_cast<BlockSelectResult*>(control->children[0]->userData)->kind, BlockClass);
    EXPECT_EQ(control->children[0]->imageIndex, ChooserControlItem);
    EXPECT_EQ(helpers->imageIndex, ChooserFolder);
    // Every library class with members sits under its category, collapsed.
    TreeItem* internal = Child(root, "Internal Classes");
    // Keeps the loop below from passing over an empty category.
    ASSERT_FALSE(internal->children.empty());
    for (const TreeItem* child : internal->children) EXPECT_FALSE(child->expanded) << child->text;
    EXPECT_FALSE(Child(root, "Basic Types")->children.empty());
}

TEST_F(BlockChooserCatalogueTest, APinOffersTheControlRowsThatFitIt) {
    // The rows may be listed in any order, since both sides are sorted before they are compared.
    // An empty list means that the category is still there but offers nothing.
    const struct {
        TypeKind kind;
        bool fromOutput;
        std::vector<std::string> rows;
    } cases[] = {
        {TypeKind::Flow, true,
         {"= Assign", "Create Var", "Branch", "Switch", "Foreach", "For", "While", "Return", "Break", "Continue",
          "Call On Func Exec"}},
        {TypeKind::Flow, false,
         {"New Field", "New Function", "= Assign", "Create Var", "Branch", "Switch", "Foreach", "For", "While",
          "FuncNode", "Call On Func Exec"}},
        {TypeKind::Int, true, {"= Assign", "Create Var", "[] Array", "[] Map", "? Select", "... Range", "Switch"}},
        {TypeKind::Int, false, {"? Select", "Return"}},
        {TypeKind::Any, true, {"String", "... Range"}},
        {TypeKind::Void, true, {}},
        {PinTransition, true, {}},
        {PinLink, false, {}},
    };
    for (const auto& c : cases) {
        TreeItem* control = Fill(Pin(c.kind, c.fromOutput))->children[0];
        // The expected rows are copied because the table is const and sorting works in place.
        std::vector<std::string> rows, expected = c.rows;
        Entries(control, rows);
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << int(c.kind) << " " << c.fromOutput;
        for (const TreeItem* child : control->children)
            if (!child->children.empty()) {
                // With a pin the remaining folders stand open, while the plain chooser keeps them
                // closed.
                EXPECT_TRUE(child->expanded) << child->text;
            }
    }
}

TEST_F(BlockChooserCatalogueTest, OperatorMethodsAreLabelledInOperatorForm) {
    TreeItem* basic = Child(Fill(BlockChooserContext()), "Basic Types");
    TreeItem* ints = Child(basic, "int");
    ASSERT_NE(ints, nullptr);
    const std::vector<std::string> labels = Labels(ints);
    const auto has = [&](const std::string& label) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    };
    // One label each for the binary, the prefix and the conversion form.
    EXPECT_TRUE(has("int + int -> int"));
    EXPECT_TRUE(has("-int -> int"));
    EXPECT_TRUE(has("int -> Class<int>"));
    for (const std::string& label : labels)
        if (label.rfind("ToString", 0) == 0) {
            // "ToString" has eight characters, so a bracket at index 8 means the parameters follow
            // the name directly.
            EXPECT_EQ(label.find('('), 8u) << label;
        }
    // The type names are coloured in their pin colours: int is #1CE2AD, packed 0xADE21C.
    for (const TreeItem* item : ints->children)
        if (item->text == "int + int -> int") {
            // One range for each of the three type names; the operator and the arrow get none. The
            // end is exclusive, so 0 to 3 covers the first "int".
            ASSERT_EQ(item->colorRanges.size(), 3u);
            EXPECT_EQ(item->colorRanges[0].start, 0u);
            EXPECT_EQ(item->colorRanges[0].end, 3u);
            EXPECT_EQ(item->colorRanges[0].color, 0xADE21Cu);
        }
}

TEST_F(BlockChooserCatalogueTest, LibraryClassesAreGroupedAndSortedGroupsFirst) {
    TreeItem* internal = Child(Fill(BlockChooserContext()), "Internal Classes");
    // Only the first element has to name std::pair; the braces after it take its type.
    for (const auto& [group, cls] : {std::pair{"Math", "vec2"}, {"Graphics", "Picture"}, {"Box2D", "b2Body"}}) {
        TreeItem* folder = Child(internal, group);
        ASSERT_NE(folder, nullptr) << group;
        EXPECT_NE(Child(folder, cls), nullptr) << cls;
    }
    bool inClasses = false;
    std::string previous;
    for (const TreeItem* child : internal->children) {
        // A group holds classes, which hold members, so its first child has children of its own. A
        // class's first child is a member entry and has none.
        const bool group = !child->children.empty() && !child->children.front()->children.empty();
        // Names are sorted anew within the classes: after a last group "Math", a first class
        // beginning with "A" is still in order.
        if (!group && !inClasses) previous.clear();
        EXPECT_FALSE(group && inClasses) << child->text;
        // Once a class has been seen this stays true, so a group further down fails the check
        // above.
        inClasses = inClasses || !group;
        // Compares by character code, so capitals come before small letters; equal labels pass.
        EXPECT_LE(previous, child->text);
        previous = child->text;
    }
}

TEST_F(BlockChooserCatalogueTest, AFilterKeepsMatchingEntriesAndOpensTheirFolders) {
    // The mixed case shows that the filter ignores it.
    TreeItem* root = Fill(BlockChooserContext(), "aSSign");
    // The Helpers and Control Flow folders are gone too, as nothing in them matches.
    EXPECT_EQ(Labels(root->children[0]), (std::vector<std::string>{"= Assign"}));
    // Each member entry matches by its own name or by its class's.
    size_t members = 0;
    for (const auto& record : results) {
        // Control rows have no class and are skipped here.
        if (!record->classDef) continue;
        ++members;
        // The name comes from whichever member the record holds. With none of the four it stays
        // empty, and then only the class's name can match.
        std::string name = record->function ? GetSymbolName(record->function->symbol)
                           : record->field  ? GetSymbolName(record->field->symbol)
                           : record->variable ? GetSymbolName(record->variable->symbol)
                           : record->declaredFunction ? GetSymbolName(record->declaredFunction->symbol)
                                                      : "";
        EXPECT_TRUE(MatchesChooserFilter(name, "assign") || MatchesChooserFilter(GetSymbolName(record->classDef->symbol), "assign"))
            << name;
    }
    // Without a single member record the loop above would have checked nothing.
    EXPECT_GT(members, 0u);
    // Starts at 1 because the control blocks, at 0, now hold a plain row and no folder.
    for (size_t category = 1; category < root->children.size(); ++category)
        for (const TreeItem* folder : root->children[category]->children) EXPECT_TRUE(folder->expanded) << folder->text;
    // A match in the member's name is marked in red.
    TreeItem* ints = nullptr;
    // This fill replaces the one above, so root and the earlier records are no longer used from
    // here on.
    for (TreeItem* folder : Fill(BlockChooserContext(), "tostr")->children[1]->children)
        if (folder->text == "int") ints = folder;
    ASSERT_TRUE(ints && !ints->children.empty());
    const TreeItem* entry = ints->children.front();
    ASSERT_EQ(entry->text.rfind("ToString(", 0), 0u);
    // Colours are packed with red in the lowest byte, so 255 is pure red.
    const auto red = std::find_if(entry->colorRanges.begin(), entry->colorRanges.end(),
                                  [](const HighlightSpan& run) { return run.color == 255; });
    ASSERT_NE(red, entry->colorRanges.end());
    EXPECT_EQ(red->start, 0u);
    // The five letters of "tostr" cover characters 0 to 4 of "ToString(", and the end is
    // exclusive.
    EXPECT_EQ(red->end, 5u);
    // The filter may match anywhere in the name, and an empty one matches everything.
    EXPECT_TRUE(MatchesChooserFilter("AddAssign", "ASSIGN"));
    EXPECT_FALSE(MatchesChooserFilter("Add", "assign"));
    EXPECT_TRUE(MatchesChooserFilter("anything", ""));
}

} // namespace
