// A block container compiled by its load: the unit stored in the container is what the game's
// scripts run, its compile messages are filed at the blocks they come from, and a stored unit
// that is corrupt or claims too much is refused without harm.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include <functional>

#include "tests/editor/blocks/fuzz/FuzzStoredBlockUnit.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/platform/LogRecorder.h"

#include "editor/blocks/BlockCompile.h"
#include "editor/blocks/StoredBlockUnit.h"
#include "data/model/TQuelvarineObject.h"
#include "files/Base64.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/ScriptBehaviour.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// The engine's attach call, which a state machine's owner makes in Awake, is a native that must
// be there before the library is first declared.
const bool attachInstalled = [] {
    GameNatives natives;
    natives.attachBehaviour = [](const void*, void*) {};
    return InstallGameNatives(natives);
}();

class BlockCompileTest : public BlockGraphTest {
protected:
    void TearDown() override {
        UnloadGameScripts();
        BlockGraphTest::TearDown();
    }
    std::string Code(const TQelObjRef& of) { return of.GetString(XmlId::BlockContainerCode).ToUtf8(); }
    std::vector<std::string> Errors(const TQelObjRef& block) {
        const auto found = BlockErrorTable().find(block.GetId().id);
        return found == BlockErrorTable().end() ? std::vector<std::string>() : found->second;
    }
    // Greeter : SceneBehaviour, its BeginScene overridden to call Debug.Print; answers the call.
    TQelObjRef GreeterPrinting() {
        const TQelObjRef greeter = Block(BlockClass, "Greeter", "SceneBehaviour", 1);
        const TQelObjRef begin = Block(BlockMethod, "MemFuncPtr<Greeter,void>", "BeginScene", 2, {"this"});
        const TQelObjRef print = Block(BlockCallStatement, "Debug", "Print(string,void)");
        StoreLink(greeter, 0, begin, 0);
        StoreLink(begin, 0, print, 0);
        return print;
    }
    // Counter.Run(): int r = 1; if (true) { r = 42; } return r;
    TQelObjRef Counter() {
        const TQelObjRef cls = Block(BlockClass, "Counter", "", 1);
        const TQelObjRef run = Block(BlockMethod, "FuncPtr<int>", "Run", 1);
        const TQelObjRef r = Block(BlockLocalVariable, "int", "r");
        const TQelObjRef branch = Block(BlockIf), set = Block(BlockAssign, "int"), give = Block(BlockReturn, "int");
        StoreLink(cls, 0, run, 0);
        StoreLink(run, 0, r, 0);
        StoreLink(r, 0, branch, 0);
        StoreLink(branch, 1, set, 0);
        StoreLink(branch, 0, give, 0);
        for (const auto& [to, pin] : {std::pair{set, 1}, std::pair{give, 1}}) {
            const TQelObjRef name = Block(BlockVariableRead, "int", "r");
            StoreLink(name, 0, to, pin);
        }
        Store(r, [](BlockInfo& record) { AddDefault(record, 1, 5, 1); });
        Store(branch, [](BlockInfo& record) { AddDefault(record, 1, 4, 1); });
        Store(set, [](BlockInfo& record) { AddDefault(record, 2, 5, 42); });
        return cls;
    }
};

TEST_F(BlockCompileTest, TheStoredUnitRunsAsTheGamesCode) {
    const TQelObjRef cls = Counter();
    Load();
    const std::string unit = Code(container);
    ASSERT_EQ(unit.substr(0, 1), "#");
    EXPECT_TRUE(BlockErrorTable().empty());
    for (const bool interpreted : {false, true}) {
        SetScriptInterpreterMode(interpreted);
        CompileGameScripts({container});
        ASSERT_EQ(CompiledGameUnits(), 1);
        CompiledUnit caller("class R { static int Run() { return Counter.Run(); } }", interpreted);
        ASSERT_TRUE(caller.compiled);
        EXPECT_EQ(caller.Run("R", "Run"), 42) << (interpreted ? "interpreted" : "machine code");
        UnloadGameScripts();
    }
    SetScriptInterpreterMode(false);
    // The compile that follows the stored unit's own change writes nothing new.
    FlushLinkNotifications();
    EXPECT_EQ(Code(container), unit);
    // The other containers know the class from the stored unit.
    const TQelObjRef other = NewContainer("other");
    canvas->LoadContainer(other, TQelObjRef());
    EXPECT_NE(BlockClassTable().Find(InternSymbol("Counter")), nullptr);
}

TEST_F(BlockCompileTest, MessagesAreFiledAtTheirBlocks) {
    const TQelObjRef cls = Block(BlockClass, "Twice", "", 1), again = Block(BlockClass, "Twice", "", 0);
    const TQelObjRef run = Block(BlockMethod, "FuncPtr<int>", "Run", 1), give = Block(BlockReturn, "int");
    const TQelObjRef missing = Block(BlockVariableRead, "int", "nowhere");
    StoreLink(cls, 0, run, 0);
    StoreLink(run, 0, give, 0);
    StoreLink(missing, 0, give, 1);
    // A class of another container's name collides too.
    Block(BlockClass, "Elsewhere", "", 0, {}, NewContainer("first"));
    const TQelObjRef copy = Block(BlockClass, "Elsewhere");
    Load();
    EXPECT_TRUE(Errors(cls).empty());
    EXPECT_EQ(Errors(again), std::vector<std::string>{"name collides"});
    EXPECT_EQ(Errors(copy), std::vector<std::string>{"name collides"});
    ASSERT_EQ(Errors(missing).size(), 1u);
    EXPECT_NE(Errors(missing)[0].find("nowhere"), std::string::npos) << Errors(missing)[0];
    EXPECT_EQ(Code(container).substr(0, 1), "#"); // stored all the same
}

TEST_F(BlockCompileTest, ASourceContainerIsNotCompiled) {
    Counter();
    container.SetString(XmlId::BlockContainerSource, wxString(u"class Counter {}"), 0);
    Load();
    EXPECT_EQ(Code(container), "");
}

TEST_F(BlockCompileTest, ACorruptOrOversizedStoredUnitIsRefused) {
    Counter();
    Load();
    CompileResult good;
    ASSERT_TRUE(ReadBlockUnitText(Code(container), good));
    EXPECT_EQ(good.classes.size(), 1u);
    DetachUnit(good);

    const auto packed = [](uint32_t length, const std::string& rest) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(length >> (8 * i));
        bytes += rest;
        return "#" + Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    };
    const std::string valid = Code(container);
    const std::string bytes = Base64Decode(valid.substr(1));
    ASSERT_GT(bytes.size(), 4u);
    const std::string stream = bytes.substr(4);
    uint32_t inflated = 0;
    for (int i = 0; i < 4; ++i) inflated |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[size_t(i)])) << (8 * i);
    for (const std::string& text : {valid.substr(1), std::string("#"), std::string("#AAAA"), packed(0xFFFFFFFFu, stream),
                                    packed(inflated + 1, stream), packed(inflated - 1, stream),
                                    packed(inflated, stream.substr(0, stream.size() / 2)), packed(16, "\xff\x06garbage")}) {
        CapturedLog log(LOG_ERROR);
        CompileResult result;
        EXPECT_FALSE(ReadBlockUnitText(text, result)) << text;
        EXPECT_TRUE(result.classes.empty());
        EXPECT_NE(log.Text().find("failed"), std::string::npos) << log.Text();
    }
    // A container holding such a unit is skipped by the symbols; the rest goes on.
    container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(packed(0xFFFFFFFFu, stream)), 0);
    CapturedLog log(LOG_ERROR);
    canvas->LoadContainer(NewContainer("reader"), TQelObjRef());
    EXPECT_NE(log.Text().find("decompressing code failed"), std::string::npos) << log.Text();
}

TEST_F(BlockCompileTest, TheOtherContainersSymbolsFollowTheirStoredBlocks) {
    const TQelObjRef others = NewContainer("others");
    const TQelObjRef named = Block(BlockClass, "Before", "", 0, {}, others);
    Load();
    EXPECT_NE(BlockClassTable().Find(InternSymbol("Before")), nullptr);
    // An edit of this container's own blocks reuses the tables; one of another's rebuilds them.
    const ClassDef* kept = *BlockClassTable().Find(InternSymbol("Before"));
    Block(BlockIf);
    Load();
    ASSERT_NE(BlockClassTable().Find(InternSymbol("Before")), nullptr);
    EXPECT_EQ(*BlockClassTable().Find(InternSymbol("Before")), kept);
    Store(named, [](BlockInfo& record) { record.classText = "After"; });
    Load();
    EXPECT_EQ(BlockClassTable().Find(InternSymbol("Before")), nullptr);
    EXPECT_NE(BlockClassTable().Find(InternSymbol("After")), nullptr);
}

// Whatever changes in another container, and however quietly, the next load sees it.
TEST_F(BlockCompileTest, EveryChangeOfAnotherContainerReachesTheSymbols) {
    const TQelObjRef others = NewContainer("others");
    TQelObjRef added;
    const auto known = [](const char* name) { return BlockClassTable().Find(InternSymbol(name)) != nullptr; };
    const struct {
        const char* what;
        std::function<void()> change;
        const char* appears;
        const char* goes;
    } cases[] = {
        {"block added", [&] { added = Block(BlockClass, "Added", "", 0, {}, others); }, "Added", nullptr},
        {"configuration written quietly",
         [&] {
             std::string text;
             std::vector<TObjectId> links;
             BlockInfo record;
             record.kind = BlockClass;
             record.classText = "Renamed";
             record.WriteConfig(text, links);
             added.SetString(XmlId::BlockConfig, Utf8ToWxString(text), TQuelvarineObject::kQuietIfDifferent);
         },
         "Renamed", "Added"},
        {"container added", [&] { Block(BlockClass, "Fresh", "", 0, {}, NewContainer("fresh")); }, "Fresh", nullptr},
        {"block deleted", [&] { game->DeleteObject(added.Get(), false, true); }, nullptr, "Renamed"},
    };
    Load();
    for (const auto& c : cases) {
        c.change();
        Load();
        if (c.appears) {
            EXPECT_TRUE(known(c.appears)) << c.what;
        }
        if (c.goes) {
            EXPECT_FALSE(known(c.goes)) << c.what;
        }
    }
}

// An event block declares a method of the class its signature starts with, with a raiser that
// takes the parameters after the receiver.
TEST_F(BlockCompileTest, AnEventBlockBecomesAMethodOfItsClassWithARaiser) {
    const TQelObjRef events = NewContainer("events");
    Block(BlockClass, "Lock", "ObjectBehaviour", 0, {}, events);
    Block(BlockFunctionDeclaration, "FuncPtr<Lock,int,void>", "Knock", 0, {"l", "times"}, events);
    Load();
    ASSERT_EQ(BlockEventFunctions().size(), 1u);
    ClassDef* const* lock = BlockClassTable().Find(InternSymbol("Lock"));
    ASSERT_TRUE(lock && *lock);
    std::string methods;
    for (const auto& method : (*lock)->methods) {
        methods += std::string(GetSymbolName(method->symbol)) + "(";
        for (const auto& param : method->params) methods += std::string(GetSymbolName(param->symbol)) + " ";
        methods += ") ";
    }
    EXPECT_EQ(methods, "KnockRaise(times ) Knock(l times ) ");

    // The events container's own unit holds the event for the game's code.
    canvas->LoadContainer(events, TQelObjRef());
    EXPECT_TRUE(BlockErrorTable().empty());
    CompileResult stored;
    ASSERT_TRUE(ReadBlockUnitText(Code(events), stored));
    EXPECT_EQ(stored.classes.size(), 1u);
    EXPECT_EQ(stored.functions.size(), 1u);
    DetachUnit(stored);
    CompileGameScripts({events});
    CompiledUnit caller("class R { static int Run() { Lock.RaiseKnock(2); return 1; } }", false);
    EXPECT_TRUE(caller.compiled);
}

// A scene behaviour as an author makes it: a class based on SceneBehaviour, its BeginScene
// overridden, a Debug.Print statement with a typed text. Its unit keeps the class on every load,
// and the behaviour a scene's component names prints the text when the scene begins.
TEST_F(BlockCompileTest, ABehaviourMadeOfBlocksKeepsItsClassAndRunsItsHook) {
    const TQelObjRef print = GreeterPrinting();
    Store(print, [](BlockInfo& record) {
        auto text = std::make_unique<BlockDefault>();
        text->pin = 1;
        text->value.kind = 11;
        text->value.text = "Hello from blocks";
        record.defaults.push_back(std::move(text));
    });
    for (int load = 0; load < 3; ++load) {
        Load();
        Settle();
        for (const auto& [block, messages] : BlockErrorTable())
            for (const std::string& message : messages) ADD_FAILURE() << block << ": " << message;
        CompileResult stored;
        ASSERT_TRUE(ReadBlockUnitText(Code(container), stored));
        EXPECT_EQ(stored.classes.size(), 1u) << "load " << load;
        DetachUnit(stored);
    }
    // The game's scripts make the behaviour a scene component names and run its hook.
    CompileGameScripts({container});
    const TQelObjRef hall = game->GetGameObject().GetLink(XmlId::GameFirstScene);
    std::unique_ptr<ScriptBehaviour> behaviour = ScriptBehaviour::Create("Greeter", hall, 0, "{\"step\":2}");
    ASSERT_NE(behaviour, nullptr);
    LogRecorder log;
    behaviour->Call(ScriptBehaviour::BeginScene);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Hello from blocks"});
    behaviour.reset();
}

// A call whose input has neither a link nor a typed value: the message is filed at the call's
// block, and the game's compile of the stored unit says why the class cannot run.
TEST_F(BlockCompileTest, AnInputWithoutAValueIsReportedAtItsBlock) {
    const TQelObjRef print = GreeterPrinting();
    Load();
    Settle();
    EXPECT_EQ(Errors(print), std::vector<std::string>{"argument 1 has no value"});
    LogRecorder log;
    CompileGameScripts({container});
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "graph: argument 1 has no value"), lines.end())
        << testing::PrintToString(lines);
}

// A container without blocks may hold a unit compiled from source (the unit tool writes such):
// showing it keeps that unit. A unit its blocks compiled to goes with the last block.
TEST_F(BlockCompileTest, AContainerWithoutBlocksKeepsAUnitCompiledFromSource) {
    CheckContext context;
    CompileResult source = ParseSource("class Kept { static int Run() { return 5; } }", context);
    std::string packed;
    ASSERT_TRUE(WriteScriptUnit(source, {1, 0, 5}, packed));
    DetachUnit(source);
    container.SetString(XmlId::BlockContainerCode, Utf8ToWxString("#" + packed), 0);
    Load();
    EXPECT_EQ(Code(container), "#" + packed);

    const TQelObjRef made = NewContainer("made");
    const TQelObjRef cls = Block(BlockClass, "Gone", "", 0, {}, made);
    FlushLinkNotifications();
    canvas->LoadContainer(made, TQelObjRef());
    const std::string withClass = Code(made);
    game->DeleteObject(cls.Get(), false, true);
    FlushLinkNotifications();
    canvas->LoadContainer(made, TQelObjRef());
    EXPECT_NE(Code(made), withClass);
    CompileResult emptied;
    EXPECT_FALSE(ReadBlockUnitText(Code(made), emptied) && !emptied.classes.empty());
    DetachUnit(emptied);
}

TEST(StoredBlockUnitCorpus, EveryInputReplaysCleanly) {
    DemoLibrary::Game();
    EXPECT_GE(ReplayCorpus("editor/block-unit-corpus", FuzzStoredBlockUnit), 4);
}

// A state machine of two states: each state's Step moves to the other, entering a state writes
// into a static of another container's class (A: the owner's entity, read through the owner,
// B: 2), and the engine's Update reaches B's own.
TEST_F(BlockCompileTest, AStateMachineRunsItsTransitionsAndHooks) {
    const TQelObjRef logs = NewContainer("logs");
    const TQelObjRef log = Block(BlockClass, "Log", "", 1, {}, logs),
                     value = Block(BlockVariable, "int", "value", 1, {}, logs);
    StoreLink(log, 0, value, 0);
    const TQelObjRef hero = Block(BlockClass, "Hero", "ObjectBehaviour", 1);
    const TQelObjRef a = Block(BlockState, "Hero", "A", 1), b = Block(BlockState, "Hero", "B", 2);
    StoreLink(hero, 0, a, 0);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        const TQelObjRef step = Block(BlockMethod, "MemFuncPtr<Hero,void>", "Step", 0, {"this"});
        StoreLink(from, 2, step, 0);
        StoreLink(step, 0, to, 1);
    }
    // B's Update, an engine hook, stores 7; A has none.
    const TQelObjRef update =
        Block(BlockMethod, "MemFuncPtr<Hero,float,void>", "Update", 0, {"this", "delta"});
    const TQelObjRef store = Block(BlockAssign, "int"), stored = Block(BlockStaticMemberRead, "Log", "value");
    StoreLink(b, 3, update, 0);
    StoreLink(update, 0, store, 0);
    StoreLink(stored, 0, store, 1);
    Store(store, [](BlockInfo& record) { AddDefault(record, 2, 5, 7); });
    for (const TQelObjRef& state : {a, b}) {
        const TQelObjRef set = Block(BlockAssign, "int"),
                         target = Block(BlockStaticMemberRead, "Log", "value");
        StoreLink(state, 0, set, 0);
        StoreLink(target, 0, set, 1);
        if (state == b) {
            Store(set, [](BlockInfo& record) { AddDefault(record, 2, 5, 2); });
            continue;
        }
        const TQelObjRef self = Block(BlockVariableRead, "Hero", "this"),
                         id = Block(BlockMemberRead, "ObjectBehaviour", "ID");
        StoreLink(self, 0, id, 0);
        StoreLink(id, 0, set, 2);
    }
    ASSERT_TRUE(attachInstalled);
    FlushLinkNotifications();
    canvas->LoadContainer(logs, TQelObjRef());
    Load();
    for (const auto& [block, messages] : BlockErrorTable())
        for (const std::string& message : messages)
            ADD_FAILURE() << block << ": " << message;
    for (const bool interpreted : {false, true}) {
        SetScriptInterpreterMode(interpreted);
        CompileGameScripts({logs, container});
        ASSERT_EQ(CompiledGameUnits(), 2);
        CompiledUnit caller(R"(class R { static int Run() {
            Object none = null;
            Hero h = new Hero(none, 5);
            oqObjectStateMachine_Hero_A m = new oqObjectStateMachine_Hero_A(h, 5, h);
            m.Step();
            int first = Log.value * 10 + m.state;
            m.Step();
            int second = Log.value * 10 + m.state;
            m.Update(0.5);
            int third = Log.value;
            m.Step();
            m.Update(0.5);
            return ((first * 100 + second) * 10 + third) * 10 + Log.value;
        } })",
                            interpreted);
        ASSERT_TRUE(caller.compiled);
        EXPECT_EQ(caller.Run("R", "Run"), 215057) << (interpreted ? "interpreted" : "machine code");
        UnloadGameScripts();
    }
    SetScriptInterpreterMode(false);
}

} // namespace
