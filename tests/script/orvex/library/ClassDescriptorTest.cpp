// Every row of the class descriptor table is a declared class with its value layout, base and
// interface flags; the rows whose natives exist carry all their members, and scripts call them.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "runtime/actions/RunningActions.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassDescriptors.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

const ClassDef* RowClass(const char* name) {
    const int16_t symbol = InternSymbol(name);
    if (uint8_t* kind = PrimitiveTypeNames().Find(symbol)) {
        ClassDef** cls = PrimitiveClassMap().Find(*kind);
        return cls ? *cls : nullptr;
    }
    ClassDef** cls = LibraryClassMap().Find(symbol);
    return cls ? *cls : nullptr;
}

bool IsBehaviourBase(const std::string& name) {
    for (const char* base : {"GameBehaviour", "ObjectBehaviour", "CharacterBehaviour", "SceneBehaviour",
                             "ButtonBehaviour", "InterfaceBehaviour"})
        if (name == base) return true;
    return false;
}

std::string RowBaseName(const ClassDef& cls) {
    return cls.baseClass ? GetSymbolName(cls.baseClass->symbol) : "";
}

// The properties a row declares (those of table fields are bound to their field id), and the
// fields a value's records address.
size_t RowProperties(const ClassDef& cls) {
    size_t count = 0;
    for (const auto& field : cls.fields)
        if (field->extraArgument < 0) ++count;
    return count + cls.memberVariables.size();
}

TEST(ClassDescriptors, EveryRowIsADeclaredClassWithItsLayoutAndFlags) {
    DemoLibrary::Game();
    ASSERT_EQ(ClassDescriptorTable().size(), 91u);
    for (const ClassDescriptor& row : ClassDescriptorTable()) {
        const ClassDef* cls = RowClass(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_TRUE(cls->hierarchyResolved) << row.name;
        EXPECT_EQ(cls->isStruct != 0, row.valueSize > 0) << row.name;
        if (row.valueSize > 0) { EXPECT_EQ(cls->structSize, row.valueSize) << row.name; }
        // The engine's listener and hook interfaces have their one method in slot 0, without a
        // destructor slot.
        const std::string name = row.name;
        const bool hookInterface = name == "QuelvarineListener" || name == "TextTextHook" || name == "TextRenderHook";
        EXPECT_EQ(cls->isInterface != 0, (row.flags & kNativeInterface) != 0 || hookInterface) << row.name;
        EXPECT_EQ(cls->hasDestructorSlot != 0, (row.flags & kNativeInterface) != 0) << row.name;
        // The behaviour bases are written in Orvex and replace their rows: they hold their owner.
        const char* base = IsBehaviourBase(row.name) ? "object" : row.base;
        if (base && std::string(base) != row.name) { EXPECT_EQ(RowBaseName(*cls), base) << row.name; }
        if (row.bindMembers) {
            // Init records are the row's constructors.
            const size_t constructors = cls->constructors ? cls->constructors->functions.size() : 0;
            // Methods from records; a plain struct's generated Clone and Assign are none.
            const size_t bound = static_cast<size_t>(std::count_if(
                cls->methods.begin(), cls->methods.end(), [](const auto& m) { return m->nativeAddress != 0; }));
            EXPECT_EQ(bound + constructors + cls->interfaceMethods.size(), static_cast<size_t>(row.methods))
                << row.name;
            EXPECT_EQ(RowProperties(*cls), static_cast<size_t>(row.properties + row.fields)) << row.name;
        }
    }
}

TEST(ClassDescriptors, RowsKeepTheirNamesBasesAndKinds) {
    DemoLibrary::Game();
    struct Case {
        const char* name;
        size_t methods;
        size_t properties; // not counting those of table fields
        const char* base;
    } cases[] = {
        {"Tween", 1, 0, ""},
        {"Text", 4, 0, "QelObj"}, // the table class reuses the row
        {"Action", 3, 1, "QelObj"},
        {"Regex", 11, 0, "object"},
        {"GameBehaviour", 9, 1, "object"},      // its hooks, and Owner
        {"CharacterBehaviour", 7, 2, "object"}, // its hooks, Owner and ID
        {"AudioSource", 1, 0, "object"},        // FillBuffer
        {"EditorPlugin", 2, 0, "object"}, // Load and Update
        {"H_QelObj", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const ClassDef* cls = RowClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_EQ(cls->methods.size(), c.methods) << c.name;
        EXPECT_EQ(RowProperties(*cls), c.properties) << c.name;
        EXPECT_EQ(RowBaseName(*cls), c.base) << c.name;
    }
    // A primitive keyword's row is its kind's class; wstring is no keyword.
    EXPECT_EQ(RowClass("string"), *PrimitiveClassMap().Find(static_cast<uint8_t>(TypeKind::String)));
    EXPECT_EQ(PrimitiveTypeNames().Find(InternSymbol("wstring")), nullptr);
    EXPECT_NE(LibraryClassMap().Find(InternSymbol("wstring")), nullptr);
    ASSERT_NE(PrimitiveClassMap().Find(static_cast<uint8_t>(TypeKind::Range)), nullptr);
    EXPECT_TRUE(RowClass("b2ContactFilter")->hasDestructorSlot);
}

// The engine calls each hook through its slot: slot 0 is the destructor, then the hooks in order.
TEST(ClassDescriptors, BehaviourBasesHaveTheirHooksInTheEnginesSlotOrder) {
    DemoLibrary::Game();
    const struct {
        const char* name;
        std::vector<const char*> hooks;
    } bases[] = {
        {"GameBehaviour", {"Awake", "OnDestroy", "FixedUpdate", "Update", "Render", "MouseEvent", "KeyboardEvent",
                           "ControllerEvent", "SceneChanged"}},
        {"ObjectBehaviour", {"Awake", "OnDestroy", "FixedUpdate", "Update", "Render", "MouseEvent", "OnContact",
                             "OnContactEnd"}},
        {"CharacterBehaviour", {"Awake", "OnDestroy", "OnStateChange", "MouseEvent", "Render", "Update", "FixedUpdate"}},
        {"SceneBehaviour", {"BeginScene", "EndScene", "MouseEvent", "Render", "Update", "FixedUpdate"}},
        {"ButtonBehaviour", {"Awake", "OnDestroy", "MouseEvent", "Render", "Update", "FixedUpdate"}},
        {"InterfaceBehaviour", {"Awake", "OnDestroy", "MouseEvent", "Render", "Update", "FixedUpdate"}},
        {"AudioSource", {"FillBuffer"}},
        {"EditorPlugin", {"Load", "Update"}},
    };
    for (const auto& base : bases) {
        const ClassDef* cls = RowClass(base.name);
        ASSERT_NE(cls, nullptr) << base.name;
        for (size_t i = 0; i < base.hooks.size(); ++i) {
            const auto hook = std::find_if(cls->methods.begin(), cls->methods.end(), [&](const auto& m) {
                return std::string(GetSymbolName(m->symbol)) == base.hooks[i];
            });
            ASSERT_NE(hook, cls->methods.end()) << base.name << " " << base.hooks[i];
            EXPECT_EQ((*hook)->virtualSlot, static_cast<int32_t>(i + 1)) << base.name << " " << base.hooks[i];
            EXPECT_NE((*hook)->codeItem, nullptr) << base.name << " " << base.hooks[i];
        }
    }
}

using DescriptorMembers = DemoScriptTest;

TEST_P(DescriptorMembers, TweenEvalEasesBetweenTwoNumbersWithTClamped) {
    EXPECT_EQ(Run("return (int)(Tween.Eval(10.0, 20.0, 0.5, Ease.LinearInOut) * 10.0);"), 150);
    EXPECT_EQ(Run("return (int)(Tween.Eval(10.0, 20.0, 7.0, Ease.QuadIn));"), 20);
    EXPECT_EQ(Run("return (int)(Tween.Eval(10.0, 20.0, -1.0, Ease.QuadIn));"), 10);
}

TEST_P(DescriptorMembers, AnActionStartsRunsAndStops) {
    const std::string action = "Action a = Actions.Index(0);";
    EXPECT_EQ(Run(action + "return a.IsRunning || a.GetActiveAction() != null ? 1 : 0;"), 0);
    EXPECT_EQ(Run(action + "a.Start(); return a.IsRunning && a.GetActiveAction() != null ? 1 : 0;"), 1);
    // A stopped run counts as running until the frame removes it.
    EXPECT_EQ(Run(action + "a.Stop(); return a.IsRunning ? 1 : 0;"), 1);
    ASSERT_EQ(GetRunningActions().size(), 1u);
    EXPECT_TRUE(GetRunningActions()[0]->finished);
    RemoveFinishedActions();
    EXPECT_EQ(Run(action + "return a.IsRunning || a.GetActiveAction() != null ? 1 : 0;"), 0);
}

// The range row's class takes the place of no built-in handling of ranges.
TEST_P(DescriptorMembers, RangesStillLoopAndSlice) {
    EXPECT_EQ(Run("int s = 0; for i in 1...4 { s += i; } int[] a = [1, 2, 3, 4, 5]; int[] b = a[1...3];"
                  "return s * 10 + b.Len;"),
              103);
}

// point: built by its constructors, fields x and y, operators, the compound forms in place, the
// text form, and copies that stay apart, with no script object left.
TEST_P(DescriptorMembers, PointsAreValuesWithTheirOperators) {
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(Run("point p = point(7, 3); point q = p; q.x = 1; return p.x * 10 + q.x;"), 71);
    EXPECT_EQ(Run("point z = point(); point p = point(7, 3) + point(1, 2) - z; return p.x * 10 + p.y;"), 85);
    EXPECT_EQ(
        Run("point a = point(7, 3) * 2; point b = point(7, 3) / 2; point c = point(-7, 3) / 2;"
            "point d = point(1, 1) * 0.5; return a.x * 1000 + a.y * 100 + b.x * 10 + b.y + c.x * 100000 "
            "+ d.x + d.y;"),
        -285369);
    EXPECT_EQ(
        Run("point p = point(2, 2); p += point(1, 5); p *= 3; p -= point(1, 1); return p.x * 100 + p.y;"),
        820);
    EXPECT_EQ(Run("point p = point(4, -5); return (p == point(4, -5) ? 1 : 0) + (p != point(4, 5) ? 10 : 0)"
                  " + p.ToString().Len * 100;"),
              611);
    EXPECT_EQ(Run("point p = point(2147483647, 0) + point(1, 0); return p.x == -2147483647 - 1 ? 1 : 0;"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

INSTANTIATE_TEST_SUITE_P(Modes, DescriptorMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
