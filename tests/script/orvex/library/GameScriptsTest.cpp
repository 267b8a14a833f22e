// The game's block containers compiled against the demo project: action-part bodies become
// "__ap<id>" functions (bool for condition parts), a suspending body waits as a delay, static
// constructors run once per load, a unit that fails blocks only itself, top-level functions become
// event methods with raisers, a reloaded game runs its own code, and behaviours of the
// game's classes are made from their JSON configuration and reached through their hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/ScriptBehaviour.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/unittool/UnitTool.h"
#include "tests/platform/TempFolder.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/platform/DeepJson.h"

namespace {

constexpr int32_t kSetValueCommand = 70;

// The unit the unit tool writes for the source (-b a body, -p classes).
std::string UnitOf(const char* mode, const std::string& source) {
    TempFolder folder;
    std::ofstream(folder.Os("unit.oq")) << source;
    const std::string out = folder.Os("unit.txt");
    const char* argv[] = {"orvexunit", mode, "-o", out.c_str(), nullptr};
    const std::string in = folder.Os("unit.oq");
    argv[4] = in.c_str();
    std::ostringstream output, errors;
    EXPECT_EQ(RunUnitTool(5, argv, output, errors), 0) << errors.str();
    std::ifstream file(out);
    std::string unit;
    std::getline(file, unit);
    return unit;
}

// Containers made in the demo project for one test and removed after it, with the game's code.
class GameScripts : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        game = &DemoLibrary::Game();
        action = game->CreateObject(TableId::Actions, game->GetGameObject(), XmlId::GameActions, false);
        // The one cached wrapper of an object lives as long as the project; those the tests use are
        // made before counting.
        ReleaseScriptObject(CreateQelObj(DemoLibrary::Named(u"Hall", TableId::Scenes)));
        ReleaseScriptObject(CreateQelObj(DemoLibrary::Named(u"Start", TableId::Objects)));
        live = LiveScriptObjects();
    }
    void TearDown() override {
        ClearScriptDelays();
        UnloadGameScripts();
        // The parts' containers go with the action.
        for (const TQelObjRef& container : containers)
            if (container.GetParent() == game->GetGameObject()) game->DeleteObject(container.Get(), false, true);
        game->DeleteObject(action.Get(), false, true);
        EXPECT_EQ(LiveScriptObjects(), live);
    }

    TQelObjRef Part(int32_t command) {
        const TQelObjRef part = game->CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        return part;
    }
    void Body(const TQelObjRef& part, const std::string& source) {
        Add(game->CreateObject(TableId::BlockContainers, part, XmlId::ActionPartLink, false), "part", UnitOf("-b", source));
    }
    void Classes(const char* name, const std::string& source) {
        Add(game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false),
            name, UnitOf("-p", source));
    }
    void Add(const TQelObjRef& container, const char* name, const std::string& unit) {
        container.SetName(TUtf8String(name));
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), 0);
        containers.push_back(container);
    }
    void Compile() {
        SetScriptInterpreterMode(GetParam());
        CompileGameScripts(containers);
    }
    int64_t RunPart(const TQelObjRef& part) {
        FunctionDef* function = FindActionPartFunction(part.GetId().id);
        EXPECT_NE(function, nullptr);
        return function ? function->Run() : -1;
    }
    void TearDownMode() { SetScriptInterpreterMode(false); }

    TQuelvarineGame* game = nullptr;
    TQelObjRef action;
    std::vector<TQelObjRef> containers;
    int64_t live = 0;
};

TEST_P(GameScripts, ActionPartBodiesBecomeFunctionsOfTheirParts) {
    const TQelObjRef condition = Part(ConditionPartCommand);
    const TQelObjRef function = Part(kSetValueCommand);
    Body(condition, "return Counter.n == 3;");
    Body(function, "Counter.n = Counter.n + 1;");
    Classes("classes", "class Counter { static int n; }");
    Compile();
    EXPECT_EQ(CompiledGameUnits(), 3);
    EXPECT_EQ(FindActionPartFunction(condition.GetId().id)->returnType.kind, TypeKind::Bool);
    EXPECT_EQ(FindActionPartFunction(function.GetId().id)->returnType.kind, TypeKind::Void);
    EXPECT_EQ(RunPart(condition), 0);
    for (int i = 0; i < 3; ++i) RunPart(function);
    EXPECT_EQ(RunPart(condition), 1);
    TearDownMode();
}

// The body returns its coroutine, not yet started.
TEST_P(GameScripts, ASuspendingBodyBecomesACoroutine) {
    const TQelObjRef task = Part(kSetValueCommand);
    Body(task, "Counter.n = 1; Delay(100); Counter.n = 2;");
    Classes("classes", "class Counter { static int n; }");
    Compile();
    FunctionDef* function = FindActionPartFunction(task.GetId().id);
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->stateMachine);
    EXPECT_STREQ(GetSymbolName(function->returnType.symbol), "CoroutineVoid");
    void* coroutine = reinterpret_cast<void*>(function->Run());
    ASSERT_NE(coroutine, nullptr);
    EXPECT_EQ(PendingScriptDelays(), 0);
    ReleaseScriptObject(coroutine);
    TearDownMode();
}

TEST_P(GameScripts, StaticConstructorsRunOncePerLoad) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return Started.count == 1;");
    Classes("classes", "class Started { static int count; static { count = count + 1; } }");
    Compile();
    EXPECT_EQ(RunPart(part), 1);
    EXPECT_EQ(RunPart(part), 1);
    UnloadGameScripts();
    Compile();
    EXPECT_EQ(RunPart(part), 1);
    TearDownMode();
}

TEST_P(GameScripts, AUnitThatFailsBlocksOnlyItself) {
    const TQelObjRef good = Part(ConditionPartCommand);
    const TQelObjRef bad = Part(kSetValueCommand);
    Body(good, "return Fine.Seven() == 7;");
    Body(bad, "Missing.n = 1;");
    Classes("broken", "class Broken { int Wrong() { return \"text\"; } }");
    Classes("fine", "class Fine { static int Seven() { return 7; } }");
    Add(game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false),
        "undecodable", "#AAAAAAAA");
    CapturedLog log(1);
    Compile();
    EXPECT_EQ(CompiledGameUnits(), 2);
    EXPECT_EQ(RunPart(good), 1);
    EXPECT_EQ(FindActionPartFunction(bad.GetId().id), nullptr);
    const std::string text = log.Text();
    EXPECT_NE(text.find("undecodable: decompressing code failed"), std::string::npos) << text;
    EXPECT_NE(text.find("broken: "), std::string::npos) << text;
    EXPECT_NE(text.find("part: "), std::string::npos) << text;
    TearDownMode();
}

// Units link class by class in order: a unit's code pulls in the function of a unit linked after
// it, which then keeps that code.
TEST_P(GameScripts, AClassCallsIntoAUnitLinkedAfterIt) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return First.Run() == 3 && Second.Divide(8, 2) == 4;");
    Classes("first", "class First { static int Run() { return Second.Divide(7, 2); } }");
    Classes("second", "class Second { static int Divide(int a, int b) { return a / b; } }");
    Compile();
    EXPECT_EQ(CompiledGameUnits(), 3);
    EXPECT_EQ(RunPart(part), 1);
    TearDownMode();
}

TEST_P(GameScripts, BehavioursAreMadeFromTheirConfigurationAndReachedThroughTheirHooks) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return Mover.updates == 2 && Mover.steps == 10 && Mover.begun == 1;");
    Classes("classes", R"(class Mover : SceneBehaviour {
        static int updates; static int steps; static int begun;
        int step;
        Mover(Scene owner, int id, int step, string label) : SceneBehaviour(owner, id) { this.step = step; }
        override void BeginScene() { begun = begun + 1; }
        override void Update(float delta) { updates = updates + 1; steps = steps + step * int(delta * 10.0); }
    }
    class Broken : SceneBehaviour {
        Broken(Scene owner, int id) : SceneBehaviour(owner, id) {}
        override void Update(float delta) { int[] none = null; none[0] = 1; }
    })");
    Compile();
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    {
        auto mover = ScriptBehaviour::Create("Mover", hall, 7, "{\"step\": 5, \"label\": \"x\"}");
        ASSERT_TRUE(mover);
        EXPECT_TRUE(mover->Overrides(ScriptBehaviour::Update));
        EXPECT_FALSE(mover->Overrides(ScriptBehaviour::Render));
        mover->Call(ScriptBehaviour::BeginScene);
        mover->Call(ScriptBehaviour::Render); // the base's empty hook
        mover->CallUpdate(0.1f);
        mover->CallUpdate(0.1f);
        EXPECT_EQ(RunPart(part), 1);
        // A failing hook ends only its call.
        CapturedLog log(1);
        auto broken = ScriptBehaviour::Create("Broken", hall, 8, "{}");
        ASSERT_TRUE(broken);
        broken->CallUpdate(0.1f);
        broken->CallUpdate(0.1f);
        EXPECT_NE(log.Text().find("fail"), std::string::npos) << log.Text();
        EXPECT_EQ(RunPart(part), 1);
    }
    EXPECT_EQ(ScriptBehaviour::Create("Nowhere", hall, 1, "{}"), nullptr);
    TearDownMode();
}

// Points come from a configuration's "x" and "y" (truncated), arrays of texts and points element
// by element; what the configuration lacks or holds in another form gives empty values.
TEST_P(GameScripts, BehaviourConfigurationsGivePointsAndArraysOfTextsAndPoints) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return Walker.made == 4;");
    Classes("classes", R"(class Walker : SceneBehaviour {
        static int made; static int summary;
        Walker(Scene owner, int id, point at, string[] names, point[] route) : SceneBehaviour(owner, id) {
            made = made + 1;
            int count = names == null ? 9 : names.Len;
            int n = 0; if (names != null) { for s in names { n = n * 10 + s.Len; } }
            int r = 0; if (route != null) { for p in route { r = r * 100 + p.x * 10 + p.y; } }
            summary = at.x * 1000000 + at.y * 100000 + count * 10000 + n * 100 + r;
        }
    })");
    Compile();
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const struct {
        std::string json;
        int64_t summary;
    } cases[] = {
        {R"({"at": {"x": 3.9, "y": -2.9}, "names": ["ab", "c"], "route": [{"x": 1, "y": 2}]})", 2820000 + 21 * 100 + 12},
        {R"({"at": 5, "names": "ab", "route": [{"x": 1}, 7]})", 91000},
        {R"({})", 90000},
        {R"({"at": {"x": 3, "y": 2}, "names": )" + NestedJsonArrays(1000000) + "}", 90000},
    };
    for (const auto& c : cases) {
        auto walker = ScriptBehaviour::Create("Walker", hall, 3, c.json);
        ASSERT_TRUE(walker) << c.json.substr(0, 80);
        CompiledUnit read("class R { static int Run() { return Walker.summary; } }", GetParam());
        ASSERT_TRUE(read.compiled);
        EXPECT_EQ(read.Run("R", "Run"), c.summary) << c.json.substr(0, 80);
    }
    EXPECT_EQ(RunPart(part), 1);
    TearDownMode();
}

// An engine object comes by its index into the component's links, when it is of the parameter's
// class; a path from its text.
TEST_P(GameScripts, BehaviourConfigurationsNameLinkedObjectsAndPaths) {
    Classes("classes", R"(class Linker : SceneBehaviour {
        static string seen;
        Linker(Scene owner, int id, Object lamp, Scene where, path file) : SceneBehaviour(owner, id) {
            seen = (lamp == null ? "-" : lamp.Name) + "|" + (where == null ? "-" : where.Name) + "|" +
                   file.ToString();
        }
    })");
    Compile();
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const std::vector<TQelObjRef> links{DemoLibrary::Named(u"Start", TableId::Objects), hall};
    const struct {
        const char* json;
        const char* seen;
    } cases[] = {
        {R"({"lamp": 0, "where": 1, "file": "pictures.png"})", "Start|Hall|pictures.png"},
        // Out of range, of another table, no integer, missing.
        {R"({"lamp": 2, "where": 0, "file": 5})", "-|-|"},
        {R"({"lamp": -1, "where": "1"})", "-|-|"},
        {R"({"lamp": 1})", "-|-|"},
    };
    for (const auto& c : cases) {
        const int64_t live = LiveScriptObjects();
        {
            auto linker = ScriptBehaviour::Create("Linker", hall, 3, c.json, links);
            ASSERT_TRUE(linker) << c.json;
            CompiledUnit read(std::string("class R { static int Run() { return Linker.seen == \"") + c.seen +
                                  "\" ? 1 : 0; } }",
                              GetParam());
            ASSERT_TRUE(read.compiled);
            EXPECT_EQ(read.Run("R", "Run"), 1) << c.json;
        }
        EXPECT_LE(LiveScriptObjects(), live + 2) << c.json; // the cached wrappers of the two links
    }
    TearDownMode();
}

// An array of paths comes from a JSON array of texts; its elements are freed with the array.
TEST_P(GameScripts, BehaviourConfigurationsGiveArraysOfPaths) {
    Classes("classes", R"(class Files : SceneBehaviour {
        static string seen;
        Files(Scene owner, int id, path[] files) : SceneBehaviour(owner, id) {
            seen = "-";
            if (files != null) {
                seen = files.Len.ToString();
                for f in files { seen += "|" + f.ToString(); }
            }
        }
    })");
    Compile();
    const TQelObjRef hall = DemoLibrary::Named(u"Hall", TableId::Scenes);
    const struct {
        const char* json;
        const char* seen;
    } cases[] = {
        {R"({"files": ["pictures/a.png", 3, "sounds/b.ogg", "été.txt"]})",
         "4|pictures/a.png||sounds/b.ogg|\xC3\xA9t\xC3\xA9.txt"},
        {R"({"files": []})", "0"},
        // No array, missing.
        {R"({"files": "a.png"})", "-"},
        {R"({})", "-"},
    };
    for (const auto& c : cases) {
        const int64_t live = LiveScriptObjects();
        {
            auto files = ScriptBehaviour::Create("Files", hall, 3, c.json, {});
            ASSERT_TRUE(files) << c.json;
            CompiledUnit read(std::string("class R { static int Run() { return Files.seen == \"") + c.seen +
                                  "\" ? 1 : 0; } }",
                              GetParam());
            ASSERT_TRUE(read.compiled);
            EXPECT_EQ(read.Run("R", "Run"), 1) << c.json;
        }
        EXPECT_LE(LiveScriptObjects(), live + 1) << c.json; // the hall's cached wrapper
    }
    TearDownMode();
}

// GetComponent finds the last behaviour of a type on the same object, or null; Body is null
// without a physics body; GetBehaviours walks every object behaviour or those of one entity.
TEST_P(GameScripts, ObjectBehavioursFindEachOtherOnTheirObject) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return Finder.found == 2 && Finder.missing == 1 && Finder.all == 5 && "
               "Finder.onFive == 3;");
    Classes("classes", R"(class Marker : ObjectBehaviour {
        int n;
        Marker(Object owner, int id, int n) : ObjectBehaviour(owner, id) { this.n = n; }
    }
    class Finder : ObjectBehaviour {
        static int found; static int missing; static int all; static int onFive;
        Finder(Object owner, int id) : ObjectBehaviour(owner, id) {}
        override void Awake() {
            Marker m = this.GetComponent<Marker>();
            if (m != null) { found = m.n; } else { missing = missing + 1; }
            all = 0; onFive = 0;
            ObjectBehaviour.GetBehaviours((ObjectBehaviour x) { Finder.all = Finder.all + 1; });
            ObjectBehaviour.GetBehaviours(5, (ObjectBehaviour x) { Finder.onFive = Finder.onFive + 1; });
        }
    })");
    Compile();
    const TQelObjRef object = DemoLibrary::Named(u"Start", TableId::Objects);
    std::vector<std::unique_ptr<ScriptBehaviour>> behaviours;
    for (const auto& [entity, n] : {std::pair{5u, 1}, {5u, 2}, {6u, 3}})
        behaviours.push_back(
            ScriptBehaviour::Create("Marker", object, entity, "{\"n\": " + std::to_string(n) + "}"));
    behaviours.push_back(ScriptBehaviour::Create("Finder", object, 9, "{}"));
    behaviours.push_back(ScriptBehaviour::Create("Finder", object, 5, "{}"));
    for (auto& behaviour : behaviours) ASSERT_TRUE(behaviour);
    behaviours[3]->Call(ScriptBehaviour::Awake);
    behaviours[4]->Call(ScriptBehaviour::Awake);
    EXPECT_EQ(RunPart(part), 1);
    // No entity of these has a physics body.
    for (auto& behaviour : behaviours) EXPECT_EQ(behaviour->Body(), nullptr);
    behaviours.clear();
    TearDownMode();
}

// Top-level functions of another unit become virtual methods of their first parameter's class,
// which a derived class overrides, raised on every live behaviour of that class; those without a
// game class are logged with their line and dropped, one named like a member of the class or a
// base is dropped silently, one of a class that is no object behaviour has no raiser, and the
// rest of the unit compiles.
TEST_P(GameScripts, TopLevelFunctionsBecomeEventMethodsWithRaisers) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "Door.RaiseOnHit(3); Door.RaiseOnOpen(); "
               "return Door.hits == 2 && Door.total == 27 && Door.opened == 3 && Door.strength == 0 && "
               "Door.iron == 3;");
    Classes("classes", R"(class Door : ObjectBehaviour {
        static int hits; static int total; static int opened; static int strength; static int iron;
        int power;
        Door(Object owner, int id, int power) : ObjectBehaviour(owner, id) { this.power = power; }
    }
    class IronDoor : Door {
        IronDoor(Object owner, int id) : Door(owner, id, 100) {}
        override void OnHit(int damage) { Door.iron = Door.iron + damage; }
    }
    class Lamp : ObjectBehaviour {
        Lamp(Object owner, int id) : ObjectBehaviour(owner, id) {}
    }
    class Gate : SceneBehaviour {
        Gate(Scene owner, int id) : SceneBehaviour(owner, id) {}
    })");
    Add(game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false),
        "events", TopLevelFunctionsUnit(R"(class Events {
        void OnHit(Door d, int damage) { Door.hits = Door.hits + 1; Door.total += d.power * damage; }
        void OnOpen(Door d) { Door.opened = Door.opened + 1; }
        void strength(Door d) { Door.strength = 99; }
        void Loose(int n) { }
        void Shut(Gate g) { }
        void Awake(Door d) { Door.strength = 98; }
    })"));
    CapturedLog log(1);
    Compile();
    EXPECT_EQ(CompiledGameUnits(), 3);
    const std::string text = log.Text();
    EXPECT_NE(text.find("events: line 5: Loose cannot become an event method"), std::string::npos) << text;
    EXPECT_NE(text.find("events: line 6: Shut has no raiser"), std::string::npos) << text;
    EXPECT_EQ(text.find("strength"), std::string::npos) << text;
    EXPECT_EQ(text.find("Awake"), std::string::npos) << text;
    EXPECT_EQ(text.find("OnHit"), std::string::npos) << text;
    const TQelObjRef object = DemoLibrary::Named(u"Start", TableId::Objects);
    std::vector<std::unique_ptr<ScriptBehaviour>> behaviours;
    behaviours.push_back(ScriptBehaviour::Create("Door", object, 5, "{\"power\": 4}"));
    behaviours.push_back(ScriptBehaviour::Create("Lamp", object, 5, "{}"));
    behaviours.push_back(ScriptBehaviour::Create("Door", object, 6, "{\"power\": 5}"));
    behaviours.push_back(ScriptBehaviour::Create("IronDoor", object, 7, "{}"));
    for (auto& behaviour : behaviours) ASSERT_TRUE(behaviour);
    behaviours[0]->Call(ScriptBehaviour::Awake); // the base's hook, not the dropped function
    EXPECT_EQ(RunPart(part), 1);
    behaviours.clear();
    TearDownMode();
}

// The second load's action part calls the second load's static function, whose closure is made
// from that load's classes.
TEST_P(GameScripts, AReloadedGameCallsItsOwnCode) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "Door.Count(2); return Door.n == 4;");
    Classes("classes", R"(class Door : ObjectBehaviour {
        static int n;
        Door(Object owner, int id) : ObjectBehaviour(owner, id) {}
        static void Count(int k) {
            Door.GetBehaviours([k] (ObjectBehaviour x) { if (x is Door d) { Door.n = Door.n + k; } });
        }
    })");
    const TQelObjRef object = DemoLibrary::Named(u"Start", TableId::Objects);
    for (int load = 0; load < 2; ++load) {
        Compile();
        std::vector<std::unique_ptr<ScriptBehaviour>> behaviours;
        behaviours.push_back(ScriptBehaviour::Create("Door", object, 5, "{}"));
        behaviours.push_back(ScriptBehaviour::Create("Door", object, 6, "{}"));
        EXPECT_EQ(RunPart(part), 1) << "load " << load;
        behaviours.clear();
        UnloadGameScripts();
    }
    TearDownMode();
}

// A unit of classes as the editor writes an edited script: with its token table.
std::string ScriptUnitOf(const std::string& source) {
    CheckContext context;
    CompileResult result = ParseSource(source, context);
    EXPECT_TRUE(context.diagnostics.empty());
    std::vector<int32_t> tokens;
    for (const SourceToken& token : *result.tokens)
        tokens.insert(tokens.end(), {token.line, token.column, static_cast<int32_t>(token.text.size()) - 1});
    std::string unit;
    EXPECT_TRUE(WriteScriptUnit(result, tokens, unit));
    return "#" + unit;
}

std::vector<uint16_t> g_reportedLines;

// For the script debugger: each function knows the container that defines it and its variables,
// and interpreted code reports the lines of the source the unit's token table gives.
TEST_P(GameScripts, FunctionsKnowTheirContainerVariablesAndSourceLines) {
    const TQelObjRef part = Part(ConditionPartCommand);
    Body(part, "return Lines.Sum() == 3;");
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    Add(container, "lines", ScriptUnitOf("class Lines {\n  static int Sum() {\n    int a = 1;\n    return a + 2;\n  }\n}\n"));
    Compile();
    ClassDef** lines = GameClassMap().Find(InternSymbol("Lines"));
    ASSERT_TRUE(lines && *lines);
    ASSERT_EQ((*lines)->methods.size(), 1u);
    const FunctionDef& sum = *(*lines)->methods[0];
    EXPECT_EQ(sum.scriptTable, TableId::BlockContainers);
    EXPECT_EQ(sum.scriptId, container.GetId().id);
    // Machine code is made at a class's first call, and its variables' records with it.
    if (!GetParam()) {
        EXPECT_EQ(RunPart(part), 1);
    }
    ASSERT_EQ(sum.debugVariables.size(), 1u);
    EXPECT_STREQ(GetSymbolName(sum.debugVariables[0].symbol), "a");
    EXPECT_EQ(sum.debugVariables[0].type.kind, TypeKind::Int);
    if (GetParam()) {
        g_reportedLines.clear();
        MIR_interp_set_line_hook(MirSession::Get().Context(),
                                 [](MIR_context_t, uint16_t line) { g_reportedLines.push_back(line); });
        EXPECT_EQ(RunPart(part), 1);
        MIR_interp_set_line_hook(MirSession::Get().Context(), nullptr);
        const uint16_t body[] = {3, 4};
        EXPECT_NE(std::search(g_reportedLines.begin(), g_reportedLines.end(), std::begin(body), std::end(body)),
                  g_reportedLines.end());
    }
    TearDownMode();
}

INSTANTIATE_TEST_SUITE_P(Modes, GameScripts, testing::Values(false, true), DemoScriptModeName);

} // namespace
