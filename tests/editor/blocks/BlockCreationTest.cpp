// Blocks made from chooser entries: the commands of one creation and its single undo step, the
// configuration taken from the entry, the dialog each kind opens, and what a pin implies when
// the chooser was opened from one: the return type, the function node's signature, the override
// signature and the connection to the pin.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include "editor/blocks/BlockChooserCatalogue.h"
#include "editor/blocks/BlockCreation.h"
#include "editor/blocks/BlockSelectResult.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/TreeView.h"
#include "lua/ObjectPaths.h"
#include "script/commands/TCommand.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Runs the creation entry points CreateBlockAt and CreateBlockFromPin on a loaded canvas and reads
// the outcome from the newest block editor, the container's stored links and the command queue.
// The record passed in is either filled by hand or taken from the tree that FillBlockTree builds.
// Dialogs are replaced by lambdas in the table InstalledBlockCreationDialogs returns, which is
// shared state and is emptied again after each test. Blocks a test starts from must be made before
// Load, because only loaded blocks have an editor that At can find.
class BlockCreationTest : public BlockGraphTest {
protected:
    void TearDown() override {
        // The installed lambdas capture locals of the test body by reference, and those are gone
        // by now, while the table lives on into the next test.
        InstalledBlockCreationDialogs() = BlockCreationDialogs();
        BlockGraphTest::TearDown();
    }
    // Includes both ends: with from set to the index before an action plus one, this gives just
    // the commands of that action, and an empty list when it queued nothing.
    std::vector<std::string> Commands(int32_t from) {
        std::vector<std::string> texts;
        for (int32_t i = from; i <= Queue().GetCurrentIndex(); ++i)
            texts.push_back(Queue().GetCommand(i)->GetCommandText().ToUtf8());
        return texts;
    }
    // Asks the container and not the canvas, so it shows what is really stored, even before a
    // reload.
    std::vector<TQelObjRef> Stored() {
        std::vector<TQelObjRef> blocks;
        container.GetLinksSorted(XmlId::BlockContainerBlocks, blocks);
        return blocks;
    }
    // Relies on creation appending the new block to the canvas list, and on the list not being
    // empty.
    BlockEditor& Last() { return *canvas->blocks.back(); }
    // The record of a catalogue entry of the class by its label.
    BlockSelectResult Entry(const char* cls, const std::string& label) {
        // Tree and results die with this call while the tree items carry raw pointers to records,
        // so the record found is handed out as a copy.
        TreeView tree;
        std::vector<std::unique_ptr<BlockSelectResult>> results;
        FillBlockTree(tree, BlockChooserContext(), "", results);
        for (TreeItem* category : tree.GetRootItem()->children)
            if (const BlockSelectResult* found = Find(category, cls, label, false)) return *found;
        // An ASSERT macro cannot be used in a function that returns a value, so the test goes on
        // with an empty record; callers check the field they need.
        ADD_FAILURE() << label;
        return BlockSelectResult();
    }
    // Depth-first search. inClass turns true below an item that has the class as its text and no
    // record of its own, and stays true for the whole subtree, so an equal label under another
    // class is not taken. The item passed in is not compared itself, only what lies below it.
    static const BlockSelectResult* Find(TreeItem* item, const char* cls, const std::string& label, bool inClass) {
        for (TreeItem* child : item->children) {
            if (inClass && child->text == label && child->userData) return static_cast<BlockSelectResult*>(child->userData);
            if (const BlockSelectResult* found = Find(child, cls, label, inClass || (child->text == cls && !child->userData)))
                return found;
        }
        return nullptr;
    }
};

TEST_F(BlockCreationTest, ANewClassOnEmptyCanvasIsOneUndoStepAndOpensTheClassDialog) {
    TQelObjRef shown;
    InstalledBlockCreationDialogs().showClass = [&](BlocksEditor&, const TQelObjRef& block) { shown = block; };
    Load();
    const int32_t from = Queue().GetCurrentIndex() + 1;
    BlockSelectResult record;
    record.kind = BlockClass;
    CreateBlockAt(*canvas, 120, 80, record);
    ASSERT_EQ(Stored().size(), 1u);
    const TQelObjRef made = Stored()[0];
    EXPECT_EQ(made.GetInt(XmlId::BlockType), BlockClass);
    EXPECT_EQ(made.GetPoint(XmlId::BlockPosition), wxPoint(120, 80));
    const std::string object = GetObjectIdText(made).ToUtf8();
    const std::vector<std::string> commands = Commands(from);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0], "createObject(eBlocks,'" + GetObjectIdText(container).ToUtf8() + "',VBlockContainerBlocks)");
    // Only the start is compared, since the configuration text itself is not what this test is
    // about.
    EXPECT_EQ(commands[1].rfind("setValue(VBlockConfig,", 0), 0u);
    EXPECT_EQ(commands[2], "setValue(VBlockPosition,{x=120,y=80},'" + object + "')");
    EXPECT_EQ(commands[3], "setValue(VBlockLinks,{},'" + object + "')");
    // One undo takes back everything from the first mark to the last, so the marks must sit on the
    // outer two of the four commands. The label is read from the last one.
    EXPECT_EQ(Queue().GetCommand(from)->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetGroupMark(), TCommand::kGroupLast);
    EXPECT_EQ(Queue().GetCommand(Queue().GetCurrentIndex())->GetDescription(),
              GetLanguageText(wxString(u"BlockGroupLabel")));
    EXPECT_EQ(shown, made);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Stored().empty());
}

TEST_F(BlockCreationTest, EntriesGiveTheBlockItsClassAndFunctionTexts) {
    // Type arguments run object, parameters, result. The signature text lists them all in that
    // order, without spaces, so the result stands last: void here.
    const bpType signature = [] {
        bpType type(TypeKind::MemFuncPtr);
        type.typeArgs = {bpType(TypeKind::Class, false, InternSymbol("QelObj")),
                         bpType(TypeKind::Enum, false, InternSymbol("QelField")), bpType(TypeKind::Int),
                         bpType(TypeKind::Float), bpType(TypeKind::Enum, false, InternSymbol("Ease")),
                         bpType(TypeKind::Void)};
        return type;
    }();
    EXPECT_EQ(BlockSignatureText(signature), "(QelObj,QelField,int,float,Ease,void)");
    Load();
    BlockSelectResult add = Entry("int", "int + int -> int");
    ASSERT_NE(add.function, nullptr);
    const std::string addSignature = BlockSignatureText(add.function->signature);
    // Same function, other kind: a member read stores the bare name "Add", while the call stores
    // "Add(int,int,int)".
    BlockSelectResult delegate = add;
    delegate.kind = BlockMemberRead;
    BlockSelectResult character;
    character.kind = BlockVariableRead;
    ClassDef** found = LibraryClassMap().Find(InternSymbol("Character"));
    // Find gives a pointer to the map's slot, so both the slot and the pointer in it are checked.
    ASSERT_TRUE(found && *found);
    character.classDef = *found;
    const struct {
        BlockSelectResult record;
        std::string cls, func;
    } cases[] = {
        {add, "int", "Add" + addSignature},
        {delegate, "int", "Add"},
        {character, "Class<Character>", "Character"},
        {BlockSelectResult(), "", ""},
    };
    for (const auto& c : cases) {
        CreateBlockAt(*canvas, 0, 0, c.record);
        EXPECT_EQ(Last().record.classText, c.cls);
        EXPECT_EQ(Last().record.funcText, c.func);
    }
    // The table above compares with a text made by BlockSignatureText itself; this pins that text
    // to a literal, two int parameters and an int result.
    EXPECT_EQ(addSignature, "(int,int,int)");
}

TEST_F(BlockCreationTest, EachKindOpensItsDialog) {
    std::vector<std::string> opened;
    BlockCreationDialogs& dialogs = InstalledBlockCreationDialogs();
    dialogs.showClass = [&](BlocksEditor&, const TQelObjRef&) { opened.push_back("class"); };
    dialogs.showEnum = [&](BlocksEditor&, const TQelObjRef&) { opened.push_back("enum"); };
    dialogs.showFunction = [&](BlocksEditor&, const TQelObjRef&, const std::string& cls) {
        opened.push_back("function " + cls);
    };
    dialogs.showVarField = [&](BlocksEditor&, const TQelObjRef&) { opened.push_back("member"); };
    dialogs.showEdit = [&](BlocksEditor&, const TQelObjRef&, const std::string&, auto) { opened.push_back("edit"); };
    Load();
    // Eight kinds but six dialogs: a state placed directly on the canvas and an if open none. The
    // edit callback is installed so that an unexpected name box would show up in the list. A
    // function declaration passes ObjectBehaviour as its class, a method passes object.
    for (int32_t kind : {BlockClass, BlockEnum, BlockFunctionDeclaration, BlockMethod, BlockField, BlockVariable,
                         BlockState, BlockIf}) {
        BlockSelectResult record;
        record.kind = kind;
        CreateBlockAt(*canvas, 0, 0, record);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"class", "enum", "function ObjectBehaviour", "function object",
                                                "member", "member"}));
}

TEST_F(BlockCreationTest, AReturnFromAnExecutionOutputTakesTheFunctionsResultType) {
    const TQelObjRef function = Block(BlockMethod, "FuncPtr<int>", "Run", 1);
    const TQelObjRef step = Block(BlockLocalVariable, "int", "x");
    Load();
    // The return type is found through the execution chain, so the step must hang on the method
    // before the return is made. The method's FuncPtr<int> then gives int.
    Join(function, 0, step, 0);
    BlockSelectResult record;
    record.kind = BlockReturn;
    // Output pins are numbered from 1000, so 1000 is output 0 of the step; 300 and 40 are the
    // position.
    CreateBlockFromPin(*canvas, step, 1000, 300, 40, record);
    BlockEditor& made = Last();
    EXPECT_EQ(made.record.classText, "int");
    ASSERT_EQ(made.record.inputConnections.size(), 1u);
    EXPECT_EQ(made.record.inputConnections[0].other, step);
    EXPECT_EQ(made.record.inputConnections[0].pin, 0);
    EXPECT_EQ(made.object.GetPoint(XmlId::BlockPosition), wxPoint(300, 40));
}

TEST_F(BlockCreationTest, AFunctionNodeFromADelegateInputNamesItsParameters) {
    const TQelObjRef call = Block(BlockCallValue, "", "Func<int,string,bool>");
    Load();
    ASSERT_GT(At(call).record.InputCount(), 0);
    ASSERT_EQ(At(call).record.GetInput(0).type.kind, TypeKind::Func);
    BlockSelectResult record;
    record.kind = BlockFunctionLiteral;
    // Pin 0 is below 1000 and so an input, which turns the connection round: the new node's output
    // 0 feeds the call. Func<int,string,bool> has two parameters and a bool result, hence arg0 and
    // arg1 and no third name.
    CreateBlockFromPin(*canvas, call, 0, 10, 10, record);
    BlockEditor& made = Last();
    EXPECT_EQ(made.record.names, (std::vector<std::string>{"arg0", "arg1"}));
    EXPECT_EQ(made.record.classText, At(call).record.GetInput(0).type.DisplayName(false));
    ASSERT_EQ(made.record.outputConnections.size(), 1u);
    EXPECT_EQ(made.record.outputConnections[0].pin, 0);
    EXPECT_EQ(made.record.outputConnections[0].other, call);
}

TEST_F(BlockCreationTest, AStateNameIsStoredOnlyWhenConfirmed) {
    std::function<void(bool, const std::string&)> close;
    InstalledBlockCreationDialogs().showEdit = [&](BlocksEditor&, const TQelObjRef&, const std::string&,
                                                   std::function<void(bool, const std::string&)> handler) {
        // Keeps the handler so that the test can close the name box later, once cancelled and once
        // confirmed, after creation has returned.
        close = std::move(handler);
    };
    const TQelObjRef step = Block(BlockLocalVariable, "int", "x");
    Load();
    BlockSelectResult record;
    record.kind = BlockState;
    CreateBlockFromPin(*canvas, step, 1000, 10, 10, record);
    ASSERT_TRUE(close);
    // Holds the object and not the BlockEditor, because the canvas may reload between the two
    // closings; At looks the editor up afresh.
    const TQelObjRef state = Last().object;
    close(false, "Idle");
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(At(state).record.funcText, "");
    close(true, "Idle");
    FlushLinkNotifications();
    canvas->ReloadIfRequested();
    EXPECT_EQ(At(state).record.funcText, "Idle");
    // A block deleted meanwhile takes nothing.
    FinishStateName(*canvas, Block(BlockState), true, "Gone");
}

} // namespace

namespace {

TEST_F(BlockCreationTest, AnOverrideFromAClassMemberLinkTakesTheSignatureAndNames) {
    const TQelObjRef cls = Block(BlockClass, "Walker", "", 1);
    Load();
    TreeView tree;
    // Owns the records that chosen points into, so it must live to the end of the test.
    std::vector<std::unique_ptr<BlockSelectResult>> results;
    BlockChooserContext context;
    context.contextClassName = "ObjectBehaviour";
    context.pinType = bpType(PinLink);
    context.fromOutput = true;
    context.hasPinContext = true;
    FillBlockTree(tree, context, "", results);
    const BlockSelectResult* chosen = nullptr;
    // Three type arguments mean an object, at least one parameter and a result, so there are names
    // to check beyond the first. The last matching record wins.
    for (const auto& record : results)
        if (!record->name.empty() && record->function && record->functionType.typeArgs.size() >= 3) chosen = record.get();
    ASSERT_NE(chosen, nullptr);
    const std::vector<std::string> labels = [&] {
        std::vector<std::string> texts;
        for (const TreeItem* item : tree.GetRootItem()->children[0]->children) texts.push_back(item->text);
        return texts;
    }();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Override " + chosen->name), labels.end());
    ASSERT_GT(At(cls).record.OutputCount(), 0);
    CreateBlockFromPin(*canvas, cls, 1000, 0, 0, *chosen);
    BlockEditor& made = Last();
    EXPECT_EQ(made.record.funcText, chosen->name);
    EXPECT_EQ(made.record.count & 2, 2);
    std::vector<std::string> names;
    for (const auto& param : chosen->function->params) names.push_back(GetSymbolName(param->symbol));
    // Expected names are the declared ones, filled up to one fewer than the type arguments, as the
    // result has no name. With four type arguments and no declared parameters this gives this,
    // arg1, arg2; with one declared name a it gives a, arg1, arg2.
    while (names.size() + 1 < chosen->functionType.typeArgs.size())
        names.push_back(names.empty() ? "this" : "arg" + std::to_string(names.size()));
    EXPECT_EQ(made.record.names, names);
    // The object type is the class whose pin was used, Walker, although the chooser context named
    // ObjectBehaviour.
    EXPECT_EQ(made.record.classText.rfind("MemFuncPtr<Walker,", 0), 0u) << made.record.classText;
}

} // namespace
