// Block graphs turned into Orvex syntax trees, printed as Orvex source and compared with the
// text an author would write by hand: chains, bodies, literals, calls, classes and state
// machines; a graph that leads back into itself gives a message instead of recursing.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include <algorithm>
#include <memory>

#include "editor/blocks/BlockCodeGenerator.h"
#include "editor/blocks/BlockCompile.h"
#include "editor/objects/LanguageTexts.h"
#include "script/orvex/compiler/ClassDef.h"

namespace {

// Turns small graphs of blocks into printed source and compares the whole text with what is
// expected. A test first stores blocks and links in the project's containers, then calls Load so
// that the canvas holds them, and then prints the class block; blocks stored after Load would not
// be on the canvas that the generator reads. RunBody wraps a chain of statements in a class and a
// method, because generation starts from a class block. Messages are printed after the classes, so
// one comparison covers both. The long chain has a derived fixture with its own project.
class BlockCodeGeneratorTest : public BlockGraphTest {
protected:
    // The printed classes of the class blocks, generated into one class table, after the
    // classes the generator made besides them; then the generator's messages.
    std::string Printed(std::initializer_list<TQelObjRef> classBlocks) {
        // One generator and one class table serve the whole call, so that a class made for the
        // first block can be used again for a later one, as two state machines on one base do. A
        // new call starts with no made classes and no messages.
        BlockCodeGenerator generator(*canvas);
        SymbolMap<ClassDef*> classes;
        std::string made;
        // Generate may give no node for a block; such a block adds no text here, and what the
        // generator has to say about it appears among the messages.
        for (const TQelObjRef& block : classBlocks)
            if (std::unique_ptr<INode> node = generator.Generate(At(block), nullptr, nullptr, nullptr, &classes))
                made += node->Print(0);
        // The made classes are complete once the last block has been generated. That is why the
        // blocks' own text waits in a second string although it is printed after them.
        std::string text;
        for (const auto& cls : generator.madeClasses) text += cls->Print(0);
        text += made;
        // The "! " prefix keeps messages apart from source. A test whose expected text has no such
        // line also checks that the generator reported nothing.
        for (const auto& [block, message] : generator.messages) text += "! " + message + "\n";
        return text;
    }
    std::string Printed(const TQelObjRef& classBlock) { return Printed({classBlock}); }
    // A class "T" whose static int method "Run" has the block as its first statement.
    TQelObjRef RunBody(const TQelObjRef& first) {
        // The class has one member output, and output 0 leads to the method. The signature
        // FuncPtr<int> names no receiver, which makes Run print as static with no parameters; a
        // MemFuncPtr signature would name its receiver first.
        const TQelObjRef cls = Block(BlockClass, "T", "", 1);
        const TQelObjRef run = Block(BlockMethod, "FuncPtr<int>", "Run", 1);
        StoreLink(cls, 0, run, 0);
        // Output 0 of the method starts its body, and input 0 of a statement is where the chain
        // enters it.
        StoreLink(run, 0, first, 0);
        return cls;
    }
    // Input 1 of a local variable is its initial value. With no link there the stored default is
    // used, so IntVariable("a", 1) prints as "int a = 1;".
    TQelObjRef IntVariable(const char* name, int32_t value) {
        const TQelObjRef made = Block(BlockLocalVariable, "int", name);
        Store(made, [&](BlockInfo& record) { AddDefault(record, 1, 5, value); });
        return made;
    }
};

TEST_F(BlockCodeGeneratorTest, BothChainsOfAnExecutionOutputFollowInTheirOrder) {
    const TQelObjRef a = IntVariable("a", 1), b = IntVariable("b", 2), c = IntVariable("c", 3);
    // Two links leave the same output of a. Neither replaces the other: b comes out first and c
    // after it, as they are stored here, in one flat body.
    StoreLink(a, 0, b, 0);
    StoreLink(a, 0, c, 0);
    const TQelObjRef cls = RunBody(a);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    int a = 1;\n    int b = 2;\n    int c = 3;\n  }\n\n}\n");
}

TEST_F(BlockCodeGeneratorTest, ABranchWithoutElseHasOnlyItsThenPart) {
    const TQelObjRef branch = Block(BlockIf);
    // Input 1 is the condition; a default of kind 4 with value 1 prints as true, where kind 5
    // prints a number.
    Store(branch, [](BlockInfo& record) { AddDefault(record, 1, 4, 1); });
    const TQelObjRef inner = IntVariable("x", 1), after = IntVariable("y", 2);
    // Output 1 opens the then-part and output 0 goes on after the branch, so x lands inside the
    // braces and y behind them.
    StoreLink(branch, 1, inner, 0);
    StoreLink(branch, 0, after, 0);
    const TQelObjRef cls = RunBody(branch);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    if (true)\n    {\n      int x = 1;\n    }\n    int y = 2;\n  }\n\n}\n");
}

TEST_F(BlockCodeGeneratorTest, ASwitchHasACasePerInputAndNoDefaultWhenUnconnected) {
    // The count of 2 gives two cases. Input 1 is the value switched on, here 7, and the case
    // values follow from input 2: 1 for the first case and 2 for the second.
    const TQelObjRef choice = Block(BlockSwitch, "int", "", 2);
    Store(choice, [](BlockInfo& record) {
        AddDefault(record, 1, 5, 7);
        AddDefault(record, 2, 5, 1);
        AddDefault(record, 3, 5, 2);
    });
    const TQelObjRef first = IntVariable("a", 10);
    // Output 2 belongs to the first case. The second case has no link and still prints its label,
    // with nothing below it; no break is added between the two.
    StoreLink(choice, 2, first, 0);
    const TQelObjRef cls = RunBody(choice);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    switch (7)\n    {\n    case 1:\n      int a = 10;\n    case 2:\n    }\n  }\n\n}\n");
}

TEST_F(BlockCodeGeneratorTest, AForTakesOnlyTheFirstStatementOfItsStepChain) {
    const TQelObjRef loop = Block(BlockFor);
    Store(loop, [](BlockInfo& record) { AddDefault(record, 1, 4, 1); });
    const TQelObjRef start = IntVariable("i", 0), body = IntVariable("x", 5);
    const TQelObjRef step = Block(BlockAssign, "int"), second = Block(BlockAssign, "int");
    // Counts up over the two assignments: step gets i = 1 and second gets i = 2, so the printed
    // header shows which of them was taken.
    int32_t value = 1;
    for (const TQelObjRef& assign : {step, second}) {
        const TQelObjRef name = Block(BlockVariableRead, "int", "i");
        // An assignment takes its target at input 1 and its value at input 2. The name comes from
        // a block of its own, one for each assignment.
        StoreLink(name, 0, assign, 1);
        Store(assign, [&](BlockInfo& record) { AddDefault(record, 2, 5, value++); });
    }
    // Outputs 1, 2 and 3 of the loop lead to its start, its step and its body.
    StoreLink(loop, 1, start, 0);
    StoreLink(loop, 2, step, 0);
    // The header has room for one step. The second assignment is left out of the text, and no
    // message tells of it.
    StoreLink(step, 0, second, 0);
    StoreLink(loop, 3, body, 0);
    const TQelObjRef cls = RunBody(loop);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    for (int i = 0; true; i = 1)\n    {\n      int x = 5;\n\n    }\n  }\n\n}\n");
}

// A graph that nests past the limit is cut where it does, with a message at that block, before
// its depth can overflow the stack.
TEST_F(BlockCodeGeneratorTest, NestingPastTheLimitIsCutWithAMessageAtItsBlock) {
    // Branches each in the then-part of the one before.
    std::vector<TQelObjRef> nested;
    // The 100 extra branches carry the graph well past the limit, whatever number of levels the
    // class and the function take up.
    for (int32_t i = 0; i < kMaxBlockNesting + 100; ++i) {
        nested.push_back(Block(BlockIf));
        Store(nested.back(), [](BlockInfo& record) { AddDefault(record, 1, 4, 1); });
        // Output 1 is the then-part, so each branch lies one level deeper than the last. Linked
        // through output 0 they would be neighbours at one level and the limit would not be met.
        if (i > 0) StoreLink(nested[size_t(i) - 1], 1, nested.back(), 0);
    }
    const TQelObjRef cls = RunBody(nested.front());
    Load();
    BlockCodeGenerator generator(*canvas);
    SymbolMap<ClassDef*> classes;
    // The generator is used directly here because the test needs the block id of the message,
    // which Printed drops. A cut graph still gives a node for the class.
    EXPECT_NE(generator.Generate(At(cls), nullptr, nullptr, nullptr, &classes), nullptr);
    const std::string message = GetLanguageTextWith("BlocksNestTooDeep%s", std::to_string(kMaxBlockNesting));
    // The branches below the cut add no messages of their own, though 100 and more of them lie
    // past the limit.
    ASSERT_EQ(generator.messages.size(), 1u);
    EXPECT_EQ(generator.messages.front().second, message);
    // Turns the id in the message back into a position in the nest, which counts the branches
    // above the cut.
    const auto cut = std::find_if(nested.begin(), nested.end(), [&](const TQelObjRef& block) {
        return block.GetId().id == generator.messages.front().first;
    });
    // The class, the function and the branches above it make the levels.
    EXPECT_EQ(cut - nested.begin(), kMaxBlockNesting - 2);
    // Load compiled the container as well, and that compile filed its message in this table under
    // the same block.
    EXPECT_EQ(BlockErrorTable()[generator.messages.front().first], std::vector<std::string>{message})
        << "the opened container shows it at the block";
}

// A project of its own, which takes its 100,000 blocks with it when it closes.
class LongBlockChainTest : public BlockCodeGeneratorTest {
protected:
    // The base fixture is set up first and then moved to the new project. The command system is
    // shut down before the game is exchanged and started again on the new one; the container is
    // made last, so that it belongs to that project.
    void SetUp() override {
        BlockCodeGeneratorTest::SetUp();
        ShutdownEditorCommandSystem();
        own = std::make_unique<TQuelvarineGame>();
        game = own.get();
        SetEditorGame(game);
        InitEditorCommandSystem(game);
        container = NewContainer("chain");
    }
    // The list is emptied first, so that the base finds no containers in it to deal with one by
    // one. The project is destroyed last, since the base's TearDown may still use the game.
    void TearDown() override {
        containers.clear();
        BlockCodeGeneratorTest::TearDown();
        own.reset();
    }
    // The block's record written as the canvas writes it, its links found in this project.
    void Write(const TQelObjRef& block, const BlockInfo& record) {
        std::string text;
        std::vector<TObjectId> links;
        record.WriteConfig(text, links);
        block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
        std::vector<TQelObjRef> handles;
        // Each linked block is looked up by its id, so it has to exist already. The test creates
        // all its blocks before it writes the first record.
        for (const TObjectId& id : links) handles.emplace_back(game->GetObject(id));
        block.SetLinks(XmlId::BlockLinks, handles, false);
    }

    // Owns the project that game points to during the test; game itself owns nothing.
    std::unique_ptr<TQuelvarineGame> own;
};

// A container opened in the editor with a chain of 100,000 statements: the chain is walked
// without a stack frame per block.
TEST_F(LongBlockChainTest, AChainOf100000BlocksOpensInTheEditor) {
    constexpr int32_t kChain = 100000;
    // Made as a project file brings them, all at once: one by one, each new block would be
    // ordered among all before it. First a class "T" whose static method "Run" has the chain
    // as its body.
    std::vector<TQelObjRef> blocks;
    // Index 0 is the class and index 1 the method, so the branches run from index 2 to kChain + 1.
    for (int32_t i = 0; i < kChain + 2; ++i) {
        blocks.push_back(game->CreateObject(TableId::Blocks, TQelObjRef(), -1, false));
        blocks.back().SetParentId(container.GetId());
        blocks.back().SetInt(XmlId::BlockType, i == 0 ? BlockClass : i == 1 ? BlockMethod : BlockIf, 0);
    }
    container.SetLinks(XmlId::BlockContainerBlocks, blocks, false);
    BlockInfo cls;
    cls.kind = BlockClass;
    cls.classText = "T";
    cls.count = 1;
    // A link is recorded at both of its ends: here as an output of the class, and below as an
    // input of the method. Records written by hand must keep the two in agreement, which StoreLink
    // otherwise takes care of.
    cls.outputConnections.push_back(BlockConnection{0, blocks[1], 0, 0});
    Write(blocks[0], cls);
    BlockInfo run;
    run.kind = BlockMethod;
    run.classText = "FuncPtr<void>";
    run.funcText = "Run";
    run.count = 1;
    run.inputConnections.push_back(BlockConnection{0, blocks[0], 0, 0});
    run.outputConnections.push_back(BlockConnection{0, blocks[2], 0, 0});
    Write(blocks[1], run);
    // Each branch on true with an empty then-part. (Names of their own would fill the
    // compiler's table of names.)
    for (size_t i = 2; i < blocks.size(); ++i) {
        BlockInfo record;
        record.kind = BlockIf;
        AddDefault(record, 1, 4, 1);
        record.inputConnections.push_back(BlockConnection{0, blocks[i - 1], 0, 0});
        // The last branch, at index 100001, has no successor and ends the chain.
        if (i + 1 < blocks.size()) record.outputConnections.push_back(BlockConnection{0, blocks[i + 1], 0, 0});
        Write(blocks[i], record);
    }
    const TQelObjRef& type = blocks[0];
    Load();
    // The compile done by Load walks the same chain, so its messages are checked before the text
    // is printed again.
    for (const auto& [block, texts] : BlockErrorTable())
        for (const std::string& text : texts) ADD_FAILURE() << block << ": " << text;
    const std::string printed = Printed(type);
    // The indentation is part of the pattern. The branches follow one another through output 0 and
    // stay at one depth, so the nesting limit does not apply to them however long the chain is.
    const std::string branch = "    if (true)\n    {\n    }\n";
    size_t count = 0;
    for (size_t at = printed.find(branch); at != std::string::npos; at = printed.find(branch, at + branch.size()))
        ++count;
    // One branch prints as 26 characters, 2.6 million for the whole chain, so a failure shows just
    // the beginning.
    EXPECT_EQ(count, size_t(kChain)) << printed.substr(0, 300);
    EXPECT_EQ(printed.find("! "), std::string::npos) << "no message";
}

TEST_F(BlockCodeGeneratorTest, AnIntDefaultOnAnEnumPinNamesTheEntryItMatches) {
    // The entries are numbered from 0 in the order of the text: Red 0, Green 1, Blue 2. The enum
    // lies in another container, so its name must be found beyond the blocks being printed.
    Block(BlockEnum, "Shade", "Red,Green,Blue", 0, {}, NewContainer("colors"));
    const TQelObjRef blue = Block(BlockLocalVariable, "Shade", "c"), none = Block(BlockLocalVariable, "Shade", "d");
    Store(blue, [](BlockInfo& record) { AddDefault(record, 1, 5, 2); });
    // No entry has the value 5, so the number stays as it is instead of being dropped or replaced
    // by some entry.
    Store(none, [](BlockInfo& record) { AddDefault(record, 1, 5, 5); });
    StoreLink(blue, 0, none, 0);
    const TQelObjRef cls = RunBody(blue);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    Shade c = Shade.Blue;\n    Shade d = 5;\n  }\n\n}\n");
}

TEST_F(BlockCodeGeneratorTest, ABaseConstructorCallFirstInAConstructorBecomesItsInitialiser) {
    const TQelObjRef parents = NewContainer("parents");
    const TQelObjRef parent = Block(BlockClass, "Parent", "", 1, {}, parents);
    // The signature lists the receiver first and the result last, so the int between them is the
    // one real argument. The names follow the same order, starting with "this".
    const TQelObjRef parentCtor = Block(BlockMethod, "MemFuncPtr<Parent,int,void>", ".ctor", 0, {"this", "n"}, parents);
    StoreLink(parent, 0, parentCtor, 0);

    const TQelObjRef child = Block(BlockClass, "Child", "Parent", 3);
    const TQelObjRef ctor = Block(BlockMethod, "MemFuncPtr<Child,int,void>", ".ctor", 0, {"this", "n"});
    const TQelObjRef base = Block(BlockCallStatement, "Parent", ".ctor(Parent,int,Parent)");
    const TQelObjRef n = Block(BlockVariableRead, "int", "n");
    const TQelObjRef after = IntVariable("a", 1);
    // An ordinary method keeps its receiver in the printed parameter list, whereas the constructor
    // above loses it.
    const TQelObjRef self = Block(BlockMethod, "MemFuncPtr<Child,Child>", "Self", 0, {"this"});
    const TQelObjRef give = Block(BlockReturn, "Child");
    const TQelObjRef me = Block(BlockVariableRead, "Child", "this");
    StoreLink(child, 0, ctor, 0);
    StoreLink(ctor, 0, base, 0);
    StoreLink(n, 0, base, 1);
    // The base call moves up into the initialiser and leaves no statement behind, so the
    // constructor's body starts with this variable.
    StoreLink(base, 0, after, 0);
    StoreLink(child, 1, self, 0);
    StoreLink(self, 0, give, 0);
    StoreLink(me, 0, give, 1);
    // A destructor whose signature names no receiver has no parameter to drop.
    const TQelObjRef dtor = Block(BlockMethod, "FuncPtr<void>", ".dtor");
    StoreLink(child, 2, dtor, 0);
    Load();
    // Input 0 is the chain and input 1 the int. The receiver named in the function text gets no
    // input, which is why n is linked to 1.
    EXPECT_EQ(At(base).record.InputCount(), 2);
    EXPECT_EQ(Printed(child),
              "class Child : Parent\n{\n  void (int n) : Parent(n)\n  {\n    int a = 1;\n  }\n"
              "  void .dtor()\n  {\n  }\n"
              "  Child Self(Child this)\n  {\n    return this;\n  }\n\n}\n");
}

TEST_F(BlockCodeGeneratorTest, AChainThatLeadsBackIntoItselfIsCutWithAMessage) {
    const TQelObjRef a = IntVariable("a", 1), b = IntVariable("b", 2);
    StoreLink(a, 0, b, 0);
    // Closes the circle. Generation stops on meeting a for the second time, so both variables are
    // printed once and the message follows.
    StoreLink(b, 0, a, 0);
    const TQelObjRef cls = RunBody(a);
    Load();
    EXPECT_EQ(Printed(cls),
              "class T\n{\n  static int Run()\n  {\n    int a = 1;\n    int b = 2;\n  }\n\n}\n"
              "! the blocks lead back to this block in a cycle\n");
}

// A state machine of three states: A enters C, C leaves to B; A and B both answer OnEvent.
TEST_F(BlockCodeGeneratorTest, StatesAreNumberedInTheOrderTheMachineReachesThem) {
    const TQelObjRef hero = Block(BlockClass, "Hero", "ObjectBehaviour", 1);
    // B is created before C but numbered after it, so the numbers cannot come from the order of
    // creation. A state's count is the number of its methods, which start at output 2.
    const TQelObjRef a = Block(BlockState, "Hero", "A", 1), b = Block(BlockState, "Hero", "B", 1);
    const TQelObjRef c = Block(BlockState, "Hero", "C");
    const TQelObjRef onA = Block(BlockMethod, "MemFuncPtr<Hero,void>", "OnEvent", 0, {"this"});
    const TQelObjRef onB = Block(BlockMethod, "MemFuncPtr<Hero,void>", "OnEvent", 0, {"this"});
    StoreLink(hero, 0, a, 0);
    // Output 0 of a state is its entry chain, output 1 its exit chain, and input 1 of a state is
    // the target of a transition. A is 0, C is 1 and B is 2, so this link becomes UpdateState(1)
    // and the next one UpdateState(2).
    StoreLink(a, 0, c, 1);
    StoreLink(c, 1, b, 1);
    StoreLink(a, 2, onA, 0);
    StoreLink(b, 2, onB, 0);
    // In a state's code "this" means the hero, not the state object, so it is printed as the
    // stored __this.
    const TQelObjRef self = Block(BlockVariableRead, "Hero", "this"), keep = Block(BlockLocalVariable, "Hero", "me");
    StoreLink(self, 0, keep, 1);
    StoreLink(onB, 0, keep, 0);
    Load();
    // The made classes come first: the state base, the states in number order, then the machine.
    // OnEvent is an empty virtual in the base because A and B have it, so the machine can call it
    // on C too, which has none.
    EXPECT_EQ(Printed(hero), R"(class oqState_ObjectBehaviour : ObjectBehaviour
{
  void (Object __Owner, int __ID) : ObjectBehaviour(__Owner, __ID)
  {
  }
  virtual void OnEnter(oqState_ObjectBehaviour this)
  {
  }
  virtual void OnExit(oqState_ObjectBehaviour this)
  {
  }
  virtual void OnEvent(oqState_ObjectBehaviour this)
  {
  }

}
class oqState_Hero_A : oqState_ObjectBehaviour
{
  void (Hero __Owner, int __ID, Hero __this_, oqObjectStateMachine_Hero_A __stm_) : oqState_ObjectBehaviour(__stm_.Owner, __ID)
  {
    __this = __this_;
    __stm = __stm_;
  }
Hero __this;
// -1
oqObjectStateMachine_Hero_A __stm;
// -1
  override void OnEnter(oqState_Hero_A this)
  {
    __stm.UpdateState(1);
  }
  override void OnEvent(oqState_Hero_A this)
  {
  }

}
class oqState_Hero_C : oqState_ObjectBehaviour
{
  void (Hero __Owner, int __ID, Hero __this_, oqObjectStateMachine_Hero_A __stm_) : oqState_ObjectBehaviour(__stm_.Owner, __ID)
  {
    __this = __this_;
    __stm = __stm_;
  }
Hero __this;
// -1
oqObjectStateMachine_Hero_A __stm;
// -1
  override void OnExit(oqState_Hero_C this)
  {
    __stm.UpdateState(2);
  }

}
class oqState_Hero_B : oqState_ObjectBehaviour
{
  void (Hero __Owner, int __ID, Hero __this_, oqObjectStateMachine_Hero_A __stm_) : oqState_ObjectBehaviour(__stm_.Owner, __ID)
  {
    __this = __this_;
    __stm = __stm_;
  }
Hero __this;
// -1
oqObjectStateMachine_Hero_A __stm;
// -1
  override void OnEvent(oqState_Hero_B this)
  {
    Hero me = __this;
  }

}
class oqObjectStateMachine_Hero_A : ObjectBehaviour
{
  void (Hero __Owner, int __ID, Hero __this_) : ObjectBehaviour(__Owner.Owner, __ID)
  {
    __this = __this_;
    states = [new oqState_Hero_A(__this, ID, __this, this), new oqState_Hero_C(__this, ID, __this, this), new oqState_Hero_B(__this, ID, __this, this)];
  }
Hero __this;
// -1
oqState_ObjectBehaviour[] states = [new oqState_Hero_A(__this, ID, __this, this), new oqState_Hero_C(__this, ID, __this, this), new oqState_Hero_B(__this, ID, __this, this)];
// -1
int state;
// -1
  void OnEvent(oqObjectStateMachine_Hero_A this)
  {
    states[state].OnEvent();
  }
  void UpdateState(oqObjectStateMachine_Hero_A this, int i)
  {
    states[state].OnExit();
    state = i;
    states[state].OnEnter();
  }

}
class Hero : ObjectBehaviour
{
  override void Awake(Hero this)
  {
    Owner.AttachBehaviour(new oqObjectStateMachine_Hero_A(this, ID, this));
  }

}
)");
}

TEST_F(BlockCodeGeneratorTest, MachinesOfOneBaseShareTheirStateBase) {
    // Both classes have the same library base, so one oqState_GameBehaviour must serve both
    // machines; a second one would be a duplicate class.
    const TQelObjRef first = Block(BlockClass, "Hero", "GameBehaviour", 1), second = Block(BlockClass, "Foe", "GameBehaviour", 1);
    const TQelObjRef idle = Block(BlockState, "Hero", "Idle"), wait = Block(BlockState, "Foe", "Wait");
    StoreLink(first, 0, idle, 0);
    StoreLink(second, 0, wait, 0);
    // The base is unknown here, so no machine can be made. The class is still printed, without an
    // Awake, and the reason goes to the messages.
    const TQelObjRef orphan = Block(BlockClass, "Lost", "NoSuchBase", 1), lost = Block(BlockState, "Lost", "Gone");
    StoreLink(orphan, 0, lost, 0);
    Load();
    // The constructors follow the library base: GameBehaviour takes the game alone, so the __ID
    // parameter seen with ObjectBehaviour is absent. Without methods in the states, the machines
    // have nothing but UpdateState.
    EXPECT_EQ(Printed({first, second, orphan}), R"(class oqState_GameBehaviour : GameBehaviour
{
  void (Game __Owner) : GameBehaviour(__Owner)
  {
  }
  virtual void OnEnter(oqState_GameBehaviour this)
  {
  }
  virtual void OnExit(oqState_GameBehaviour this)
  {
  }

}
class oqState_Hero_Idle : oqState_GameBehaviour
{
  void (Hero __Owner, Hero __this_, oqObjectStateMachine_Hero_Idle __stm_) : oqState_GameBehaviour(__stm_.Owner)
  {
    __this = __this_;
    __stm = __stm_;
  }
Hero __this;
// -1
oqObjectStateMachine_Hero_Idle __stm;
// -1

}
class oqObjectStateMachine_Hero_Idle : GameBehaviour
{
  void (Hero __Owner, Hero __this_) : GameBehaviour(__Owner.Owner)
  {
    __this = __this_;
    states = [new oqState_Hero_Idle(__this, __this, this)];
  }
Hero __this;
// -1
oqState_GameBehaviour[] states = [new oqState_Hero_Idle(__this, __this, this)];
// -1
int state;
// -1
  void UpdateState(oqObjectStateMachine_Hero_Idle this, int i)
  {
    states[state].OnExit();
    state = i;
    states[state].OnEnter();
  }

}
class oqState_Foe_Wait : oqState_GameBehaviour
{
  void (Foe __Owner, Foe __this_, oqObjectStateMachine_Foe_Wait __stm_) : oqState_GameBehaviour(__stm_.Owner)
  {
    __this = __this_;
    __stm = __stm_;
  }
Foe __this;
// -1
oqObjectStateMachine_Foe_Wait __stm;
// -1

}
class oqObjectStateMachine_Foe_Wait : GameBehaviour
{
  void (Foe __Owner, Foe __this_) : GameBehaviour(__Owner.Owner)
  {
    __this = __this_;
    states = [new oqState_Foe_Wait(__this, __this, this)];
  }
Foe __this;
// -1
oqState_GameBehaviour[] states = [new oqState_Foe_Wait(__this, __this, this)];
// -1
int state;
// -1
  void UpdateState(oqObjectStateMachine_Foe_Wait this, int i)
  {
    states[state].OnExit();
    state = i;
    states[state].OnEnter();
  }

}
class Hero : GameBehaviour
{
  override void Awake(Hero this)
  {
    Owner.AttachBehaviour(new oqObjectStateMachine_Hero_Idle(this, this));
  }

}
class Foe : GameBehaviour
{
  override void Awake(Foe this)
  {
    Owner.AttachBehaviour(new oqObjectStateMachine_Foe_Wait(this, this));
  }

}
class Lost : NoSuchBase
{

}
! the state machine's base class NoSuchBase is not a class of the library
)");
}

// Value blocks feeding local variables: a call with its argument, a range without bounds, a
// ternary and a static member.
TEST_F(BlockCodeGeneratorTest, ValueBlocksBecomeTheirExpressions) {
    // In a function text the last type in the brackets is the result, so Sqrt(float,float) takes
    // one argument.
    const struct {
        int32_t kind;
        const char* cls;
        const char* func;
    } values[] = {
        {BlockCall, "Math", "Sqrt(float,float)"}, {BlockRange, "", ""}, {BlockTernary, "int", ""},
        {BlockStaticMemberRead, "Math", "E"},
    };
    TQelObjRef first, previous;
    for (const auto& value : values) {
        const TQelObjRef variable = Block(BlockLocalVariable, "any", "v");
        const TQelObjRef made = Block(value.kind, value.cls, value.func);
        StoreLink(made, 0, variable, 1);
        // A value block has no chain input, so its arguments start at input 0. In a call statement
        // they start at 1.
        if (value.kind == BlockCall) Store(made, [](BlockInfo& record) { AddDefault(record, 0, 5, 9); });
        if (value.kind == BlockTernary)
            Store(made, [](BlockInfo& record) {
                AddDefault(record, 0, 4, 1);
                AddDefault(record, 1, 5, 1);
                AddDefault(record, 2, 5, 2);
            });
        // Strings the variables together through output 0. The first one has no predecessor and is
        // kept as the start of the body.
        if (previous.IsSet())
            StoreLink(previous, 0, variable, 0);
        else
            first = variable;
        previous = variable;
    }
    const TQelObjRef cls = RunBody(first);
    Load();
    EXPECT_EQ(Printed(cls), "class T\n{\n  static int Run()\n  {\n    any v = Math.Sqrt(9);\n    any v = ...;\n"
                            "    any v = true ? 1 : 2;\n    any v = Math.E;\n  }\n\n}\n");
}

TEST(BlockFunctionTexts, CallNamesAndTemplateArgumentsComeFromTheFunctionText) {
    // Template arguments count where they belong to the name, not inside the parameter list:
    // Get(List<int>,int) has none. Text without brackets stays whole as the name, yet
    // Pair<int,string> still counts two.
    const struct {
        const char* text;
        const char* name;
        size_t templateArguments;
    } cases[] = {
        {"Max<int>(int,int,int)", "Max", 1}, {"Sqrt(float,float)", "Sqrt", 0}, {"Pair<int,string>", "Pair<int,string>", 2},
        {"Run", "Run", 0},                   {"Get(List<int>,int)", "Get", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CallNameOfFunctionText(c.text), c.name) << c.text;
        EXPECT_EQ(TemplateArgumentsOfText(c.text).size(), c.templateArguments) << c.text;
    }
}

} // namespace
