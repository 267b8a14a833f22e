// The registration with the demo project: the global game, one class per table entered for the
// wrappers, the generated properties with their types and renames, the enumerations, and a
// second registration that declares nothing again and follows the new project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarine.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/LibraryUnits.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/ScriptEvents.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Find returns a pointer to the stored class pointer, or null when the name is not in the map, so
// the entry is only dereferenced after that check. The tests take a null result to mean that no
// library class of this name is declared.
ClassDef* LibraryClass(const char* name) {
    ClassDef** cls = LibraryClassMap().Find(InternSymbol(name));
    return cls ? *cls : nullptr;
}

// Walks the class's own fields and compares their symbol names as text, so case matters and a
// property of the base class is not found here. The returned pointer still belongs to the class,
// and null means no field has that name.
const FieldDef* Property(const ClassDef& cls, const char* name) {
    for (const auto& field : cls.fields)
        if (std::string(GetSymbolName(field->symbol)) == name) return field.get();
    return nullptr;
}

// Null stands for two cases, an unknown enumeration and an unknown member. A test that expects
// null must therefore know from elsewhere that the enumeration exists. The pointer refers into the
// enumeration's own list of values.
const EnumDef::Value* EnumValue(const char* enumName, const char* member) {
    EnumDef** found = BuiltinEnums().Find(InternSymbol(enumName));
    if (!found) return nullptr;
    for (const EnumDef::Value& value : (*found)->values)
        if (value.name == member) return &value;
    return nullptr;
}

// The slot just before a method table's first entry holds the type locator, and its cls is the
// class that objects using this table report. The argument must therefore point at slot 0 of the
// table, not at the start of its storage.
const ClassDef* WrapperClass(void* const* table) {
    return static_cast<const TypeLocator*>(table[-1])->cls;
}

// Walks the game's tables by number, looks up the class named by each table's singular name, and
// checks it against both its base class and the class reached through the wrappers' method table.
TEST(BuiltinLibrary, EveryTableHasAClassDerivedFromQelObjThatItsWrappersCarry) {
    TQuelvarineGame& game = DemoLibrary::Game();
    const ClassDef* qelObj = LibraryClass("QelObj");
    ASSERT_NE(qelObj, nullptr);
    // Index -1 stands for the game itself, which has a wrapper class but is no table, so the loop
    // covers it along with tables 0 to kGameTableCount - 1.
    for (int32_t table = -1; table < TableId::kGameTableCount; ++table) {
        const std::string name = game.GetTableSingularName(table, false).CStr();
        const ClassDef* cls = LibraryClass(name.c_str());
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->baseClass, qelObj) << name;
        // Compares addresses, not names: a wrapper has to carry the very ClassDef that scripts
        // find by name, as a second class of the same name would be a different type.
        EXPECT_EQ(WrapperClass(TableObjectClass(table)), cls) << name;
        // The game has no collection and no list of its own.
        if (table >= 0) {
            EXPECT_NE(LibraryClass(game.GetTablePluralName(table, false).CStr()), nullptr) << name;
        }
        // Compares two truth values, so it checks both directions: a table from 0 up must have its
        // list class, and for -1 the list class must be absent.
        EXPECT_EQ(LibraryClass((name + "List").c_str()) != nullptr, table >= 0) << name;
    }
    EXPECT_NE(LibraryClass("QelObjList"), nullptr);
    EXPECT_NE(GlobalSymbolMap().Find(InternSymbol("game")), nullptr);
}

TEST(BuiltinLibrary, FieldsBecomePropertiesTypedByTheirValueAndTarget) {
    // The returned game is not needed here; the call is made so that the demo project exists
    // before the lookups below.
    DemoLibrary::Game();
    struct Case {
        const char* cls;
        const char* property;
        TypeKind kind;
        const char* typeName; // the class or enumeration, else null
    } cases[] = {
        {"Game", "FirstScene", TypeKind::Class, "Scene"},
        {"Game", "GameName", TypeKind::String, nullptr},
        {"Game", "SceneLinks", TypeKind::Class, "SceneList"},
        {"Scene", "NameLink", TypeKind::Class, "Text"},
        {"Scene", "ScrollOnEdges", TypeKind::Bool, nullptr},
        {"Scene", "Objects", TypeKind::Class, "ObjectList"},
        {"ActionPart", "Command", TypeKind::Enum, "ActionCommand"},
        {"DialogPart", "PartRemoved", TypeKind::Bool, nullptr},
        {"Scene", "BackgroundMusic", TypeKind::Struct, "path"},
        {"Scene", "ScrollableArea", TypeKind::Struct, "rect"},
        {"Scene", "Sprite", TypeKind::Struct, "sprite"},
        {"Scene", "SavegameAreas", TypeKind::Array, nullptr},
        {"Animation", "Sprites", TypeKind::Array, nullptr},
        {"Object", "Polygon", TypeKind::Array, nullptr},
        {"Game", "Containers", TypeKind::Array, nullptr},
        {"Animation", "Pauses", TypeKind::Array, nullptr},
        {"Game", "AdditionalFolders", TypeKind::Array, nullptr},
        {"Animation", "WalkSteps", TypeKind::Array, nullptr},
        {"Text", "TextLanguages", TypeKind::Array, nullptr},
        {"Condition", "ConditionsNegate", TypeKind::Array, nullptr},
    };
    // A failed ASSERT leaves the whole test, so past this loop every class and property named in
    // the table is known to exist.
    for (const Case& c : cases) {
        const ClassDef* cls = LibraryClass(c.cls);
        ASSERT_NE(cls, nullptr) << c.cls;
        const FieldDef* property = Property(*cls, c.property);
        ASSERT_NE(property, nullptr) << c.cls << "." << c.property;
        EXPECT_EQ(property->type.kind, c.kind) << c.property;
        // Array rows leave typeName null, because their element type is checked through the type's
        // text form in the second table. Bool and string rows have no class or enumeration to
        // name.
        if (c.typeName) { EXPECT_STREQ(GetSymbolName(property->type.symbol), c.typeName) << c.property; }
        // Holds for lists and links too: each property in the table needs a native setter, so
        // scripts can assign it and not only read it.
        EXPECT_NE(property->nativeSetter, nullptr) << c.property;
    }
    // A list property is an array of its elements' type, whose class the getters fill.
    const struct {
        const char* cls;
        const char* property;
        const char* array;
    } lists[] = {{"Scene", "SavegameAreas", "rect[]"}, {"Animation", "Sprites", "sprite[]"},
                 {"Object", "Polygon", "point[]"},     {"Game", "Containers", "string[]"},
                 {"Animation", "Pauses", "int[]"},     {"Game", "AdditionalFolders", "string[]"},
                 {"Animation", "WalkSteps", "float[]"}, {"Text", "TextLanguages", "text[]"},
                 {"Condition", "ConditionsNegate", "bool[]"}};
    for (const auto& c : lists) {
        // The class pointer is dereferenced without a check of its own. That works because each
        // class in this table also occurs in the one above, whose loop has already asserted it; a
        // new row with another class needs an entry there or its own check.
        const FieldDef* property = Property(*LibraryClass(c.cls), c.property);
        ASSERT_NE(property, nullptr) << c.property;
        EXPECT_EQ(property->type.ToString(true) + "", c.array) << c.property;
        // An array type is a library class of its own, entered under its bracketed name such as
        // "rect[]".
        EXPECT_NE(LibraryClass(c.array), nullptr) << c.array;
    }
    ASSERT_NE(EnumValue("QelField", "SceneScrollableArea"), nullptr);
    // A member's name joins the table's singular name and the field's name, here Scene and
    // ScrollableArea, and its value is the same id that the engine's XmlId constant has.
    EXPECT_EQ(EnumValue("QelField", "SceneScrollableArea")->value, XmlId::SceneScrollableArea);
}

// Samples single members by name and number, then checks the sizes of two enumerations, so a
// member that is added or lost shows up even when the sampled ones still match.
TEST(BuiltinLibrary, EnumerationsHoldTheirValues) {
    DemoLibrary::Game();
    struct Case {
        const char* enumeration;
        const char* member;
        int32_t value;
    } cases[] = {
        {"ActionCommand", "Empty", 0},
        {"ActionCommand", "Else", 5},
        {"ActionCommand", "IfOrvex", 171},
        {"ActionCommand", "MaxActionpartCommand", 179},
        {"Ease", "BackIn", 0},
        {"Ease", "SineInOut", 32},
        {"KeyMod", "Shift", 4},
        {"EventType", "ControllerDisconnected", 21},
        {"b2JointType", "Motor", 11},
        {"CreateEventType", "ControllerAxis", 14},
        {"TextAlignment", "Right", 2},
        {"b2ShapeType", "Chain", 3},
        {"b2BodyType", "DynamicBody", 2},
        {"QelField", "GameFirstScene", XmlId::GameFirstScene},
    };
    for (const Case& c : cases) {
        const EnumDef::Value* value = EnumValue(c.enumeration, c.member);
        ASSERT_NE(value, nullptr) << c.enumeration << "." << c.member;
        EXPECT_EQ(value->value, c.value) << c.enumeration << "." << c.member;
    }
    // With members at 0 and 179 but only 128 in all, the numbers have gaps, so a member's value
    // can't be taken from its position in the list. Ease, in contrast, has 33 members, which fits
    // 0 to 32 without a gap.
    EXPECT_EQ((*BuiltinEnums().Find(InternSymbol("ActionCommand")))->values.size(), 128u);
    EXPECT_EQ((*BuiltinEnums().Find(InternSymbol("Ease")))->values.size(), 33u);
    // The enumeration itself is known to exist, as its size was read above, so null here can only
    // mean that it has no member called Start.
    EXPECT_EQ(EnumValue("ActionCommand", "Start"), nullptr);
}

TEST(BuiltinLibrary, ASecondRegistrationDeclaresNothingAgainAndFollowsTheNewProject) {
    TQuelvarineGame& demo = DemoLibrary::Game();
    // The class pointer and both counts are taken before the second registration. Equal values
    // afterwards show that the existing class and enumeration were kept, neither replaced by new
    // ones nor given their members twice.
    const ClassDef* scene = LibraryClass("Scene");
    const size_t properties = scene->fields.size();
    const size_t fieldNames = (*BuiltinEnums().Find(InternSymbol("QelField")))->values.size();
    TQuelvarineGame other;
    ASSERT_TRUE(other.NewProject());
    // Gives the second project a name of its own, which lets a script tell which project its game
    // variable refers to.
    other.GetGameObject().SetString(XmlId::GameGameName, wxString(u"Other"), 0);
    RegisterBuiltinLibrary(other);
    EXPECT_EQ(LibraryClass("Scene"), scene);
    EXPECT_EQ(scene->fields.size(), properties);
    EXPECT_EQ((*BuiltinEnums().Find(InternSymbol("QelField")))->values.size(), fieldNames);
    {
        // The block ends the unit's life before the project it ran against is released below.
        CompiledUnit unit("class T { static bool Run() { return game.GameName == \"Other\"; } }", false);
        ASSERT_TRUE(unit.compiled);
        EXPECT_EQ(unit.Run("T", "Run"), 1);
    }
    // The order matters: the library lets go of the second project while that local object still
    // exists, and is then registered with the demo again, which the tests that follow share.
    ReleaseBuiltinLibraryProject();
    RegisterBuiltinLibrary(demo);
    // The same property is read with the test reversed: 1 now means that game has left the second
    // project and no longer reports the name Other.
    CompiledUnit unit("class T { static bool Run() { return game.GameName != \"Other\"; } }", false);
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 1);
}

TEST(BuiltinLibrary, LibraryUnitsAreLoadedInOrderAndABrokenOneIsSkipped) {
    TQuelvarineGame& game = DemoLibrary::Game();
    // Static, so the characters behind the pointer handed to AddLibraryUnit stay alive after the
    // test returns.
    static std::string good;
    {
        // Locals go in reverse order, so the parse result is destroyed before the context and the
        // source text it was made from.
        std::string source = "class LibraryHelper { static int Two() { return 2; } }";
        CheckContext context;
        CompileResult unit = ParseSource(source, context);
        ASSERT_TRUE(WritePrecompiledUnit(unit, good));
    }
    // A size field and no zlib stream behind it.
    AddLibraryUnit("#EAAAAGdhcmI=");
    // Added after the broken unit on purpose: finding LibraryHelper later shows that a unit that
    // fails to load does not keep the next one from loading.
    AddLibraryUnit(good.c_str());
    // Set up before the registration, because the failure is logged while the units are being
    // loaded.
    CapturedLog log;
    RegisterBuiltinLibrary(game);
    EXPECT_NE(log.Text().find("decompressing code failed"), std::string::npos) << log.Text();
    EXPECT_NE(LibraryClass("LibraryHelper"), nullptr);
    // The unit's code is linked: scripts call into it on both back ends.
    for (const bool interpreted : {false, true}) {
        CompiledUnit caller("class T { static int Run() { return LibraryHelper.Two() + 1; } }", interpreted);
        ASSERT_TRUE(caller.compiled);
        EXPECT_EQ(caller.Run("T", "Run"), 3);
    }
}

// The standard library's units come with the registration: scripts use its classes on both back ends.
TEST(BuiltinLibrary, TheStandardLibraryIsRegistered) {
    RegisterBuiltinLibrary(DemoLibrary::Game());
    for (const char* name : {"List", "Map", "Random", "Coroutine", "CoroutineVoid", "HashHelpers"})
        EXPECT_NE(LibraryClass(name), nullptr) << name;
    // The map lookup goes through the list: l[0] is "a" and m["a"] is 4, which gives 40, and the
    // last 1 is added only if the generator seeded with 5 starts with the expected number. A
    // result of 40 thus points to Random, not to the containers.
    const char* source = "class T { static int Run() { List<string> l = new List<string>(); l.Add(\"a\");\n"
                         "  Map<string, int> m = new Map<string, int>(); m[\"a\"] = 4; Random r = new Random(5);\n"
                         "  return m[l[0]] * 10 + (r.Next() == 726643700 ? 1 : 0); } }";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        EXPECT_EQ(unit.Run("T", "Run"), 41);
    }
}

// The registration makes int[] (built-in members return it) before the standard library loads, and
// with it the enumerator of ints: its code comes with the next library unit, so that lists of ints
// link and walk.
TEST(BuiltinLibrary, ListsOfIntsLinkAfterTheRegistration) {
    RegisterBuiltinLibrary(DemoLibrary::Game());
    // Each walk appends its elements as decimal digits, so order and count both show: the list
    // makes s 3 and then 34, and the array from the range 1...2, whose end is included, makes it
    // 341 and then 3412.
    const char* source = "class T { static int Run() { List<int> l = new List<int>(); l.Add(3); l.Add(4);\n"
                         "  int s = 0; for x in l { s = s * 10 + x; } int[] a = (1...2).ToArray();\n"
                         "  for x in a { s = s * 10 + x; } return s; } }";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        EXPECT_EQ(unit.Run("T", "Run"), 3412);
    }
}

// Sequence operations on a library class derived from an Enumerable: what a unit made for it
// leaves with the unit, and the next unit makes its own.
TEST(BuiltinLibrary, SequenceOperationsOnLibraryListsSurviveTheUnitThatUsedThem) {
    RegisterBuiltinLibrary(DemoLibrary::Game());
    // The array holds two objects with a null between them. Where drops the null, so the array
    // built from the result has length 2.
    const char* source = "class T { static int Run() { Object[] a = [Objects.Index(0), null, Objects.Index(1)];\n"
                         "  ObjectList l = new ObjectList(a); return l.Where(x => x != null).ToArray().Len; } }";
    // The unit is destroyed at the end of each pass, so each later pass has to work without what
    // the one before it made. The middle pass is interpreted and the outer two are not, so the
    // change of back end is covered in both directions.
    for (int round = 0; round < 3; ++round) {
        CompiledUnit unit(source, round == 1);
        ASSERT_TRUE(unit.compiled) << round;
        EXPECT_EQ(unit.Run("T", "Run"), 2) << round;
    }
}

// The members stand in the order of the creator's parameters, which the braced push_back below
// relies on: kind, position, then the two extra values.
struct CreatedEvent {
    int32_t kind, x, y, a, b;
};
// Lives outside the test so that the creator lambda, which captures nothing, can reach it.
std::vector<CreatedEvent> CreatedEvents;

TEST(BuiltinLibrary, CreateEventHandsItsEventsToTheGame) {
    RegisterBuiltinLibrary(DemoLibrary::Game());
    SetScriptEventCreator([](int32_t kind, int32_t x, int32_t y, int32_t a, int32_t b) {
        CreatedEvents.push_back({kind, x, y, a, b});
    });
    // The three calls use the three argument forms: kind alone, kind with a position, and kind
    // with a position and two extra values.
    const char* source = "class T { static int Run() { CreateEvent(CreateEventType.WheelUp);\n"
                         "  CreateEvent(CreateEventType.LButtonUp, point(3, 4));\n"
                         "  CreateEvent(CreateEventType.ControllerAxis, point(-1, 2), 5, 6); return 1; } }";
    for (const bool interpreted : {false, true}) {
        // Both back ends append to the same vector, so without this the second pass would find six
        // events instead of three.
        CreatedEvents.clear();
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        EXPECT_EQ(unit.Run("T", "Run"), 1);
        ASSERT_EQ(CreatedEvents.size(), 3u);
        // Kind 7 gives 70000 only if x and a add nothing, so arguments left out in the call arrive
        // as 0.
        EXPECT_EQ(CreatedEvents[0].kind * 10000 + CreatedEvents[0].x + CreatedEvents[0].a, 70000);
        // Kind 1 at point (3, 4): 100 + 30 + 4.
        EXPECT_EQ(CreatedEvents[1].kind * 100 + CreatedEvents[1].x * 10 + CreatedEvents[1].y, 134);
        EXPECT_EQ(CreatedEvents[2].kind, 14);
        // The point (-1, 2) with 5 and 6 gives -1000 + 200 + 50 + 6, so swapped arguments or a
        // lost sign would change the sum.
        EXPECT_EQ(CreatedEvents[2].x * 1000 + CreatedEvents[2].y * 100 + CreatedEvents[2].a * 10 + CreatedEvents[2].b,
                  -1000 + 256);
    }
    // Takes the recorder out again, so that events created after this test no longer land in the
    // vector.
    SetScriptEventCreator(nullptr);
}

} // namespace
