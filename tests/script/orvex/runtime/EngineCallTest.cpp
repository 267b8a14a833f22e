// The engine calling script code: constructors from argument arrays and from JSON configurations,
// parameterless constructors, and native thunks called from C, on both back ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Each parameter of Config has a different kind and lands in a static, which a getter can read
// after the object is gone. The parameter names matter: the JSON test looks members up by them, so
// renaming n or a here means changing the JSON keys too. Every static is assigned on each
// construction, so one case can't leak values into the next. An array length of -1 marks a null
// array and differs from 0, an empty one.
const char* const ConfigUnit =
    "class Config {\n"
    "  static int number; static float real; static double precise; static int textLength; static int "
    "textFirst;\n"
    "  static int arrayLength; static int arraySum; static int flag; static long wide;\n"
    "  Config(int n, float f, double d, string s, int[] a, bool b, long l) {\n"
    "    number = n; real = f; precise = d; textLength = s.Len; textFirst = 0; if (s.Len > 0) { textFirst = "
    "s[0]; }\n"
    "    arrayLength = -1; arraySum = 0; if (a != null) { arrayLength = a.Len; for x in a { arraySum += x; } "
    "}\n"
    "    flag = b ? 1 : 0; wide = l; }\n"
    "  static int Number() { return number; } static float Real() { return real; }\n"
    "  static double Precise() { return precise; } static int TextLength() { return textLength; }\n"
    "  static int TextFirst() { return textFirst; } static int ArrayLength() { return arrayLength; }\n"
    "  static int ArraySum() { return arraySum; } static int Flag() { return flag; } static long Wide() { "
    "return wide; }\n"
    "}\n"
    "class Plain { static int made; Plain() { made++; } static int Made() { return made; } }\n"
    "interface IValue { int Get(); }\n"
    "class Holder : IValue { int v; Holder(int x) { v = x; } int Get() { return v; }\n"
    "  static int Broken(int k) { return 10 / k; } static string Twice(string s) { return s + s; } }\n"
    "class Main { static int Seven() { return 7; } }\n";

// One configuration and what the getters of Config must report after construction. The fields are
// filled by position, so a new one must be added to every row.
struct JsonCase {
    const char* name;
    const char* json;
    int32_t number;
    float real;
    double precise;
    int32_t textLength;
    // Code of the first character, or 0 for an empty string, which the script never indexes.
    int32_t textFirst;
    int32_t arrayLength;
    int32_t arraySum;
    int32_t flag;
    int64_t wide;
};

// LongKeepsTheLow32Bits: 5000000000 - 4294967296 = 705032704, even though the parameter is a long,
// and -4294967297 has all low 32 bits set, which gives -1. In ArrayElementsOfOtherTypesAreZero the
// string and 3.5 still take up a place but count as 0, so the length is 4 and the sum is 1 + 0 + 0
// + 4 = 5. A number is not accepted as a bool either: "b":1 gives flag 0.
const JsonCase JsonCases[] = {
    {"AllMembers", R"({"n":5,"f":2.5,"d":0.125,"s":"hey","a":[1,2,3],"b":true,"l":7})", 5, 2.5f, 0.125, 3,
     'h', 3, 6, 1, 7},
    {"MissingMembersGiveDefaults", R"({})", 0, 0, 0, 0, 0, -1, 0, 0, 0},
    {"WrongTypesGiveDefaults", R"({"n":"5","f":"x","d":[1],"s":4,"a":{"x":1},"b":1,"l":null})", 0, 0, 0, 0, 0,
     -1, 0, 0, 0},
    {"LongKeepsTheLow32Bits", R"({"l":5000000000,"n":-4294967297})", -1, 0, 0, 0, 0, -1, 0, 0, 705032704},
    {"ArrayElementsOfOtherTypesAreZero", R"({"a":[1,"two",3.5,4],"f":-0.75})", 0, -0.75f, 0, 0, 0, 4, 5, 0,
     0},
};

int64_t RunStatic(CompiledUnit& unit, const char* cls, const char* name) {
    return unit.Run(cls, name);
}

// A float result sits in the low 32 bits of the 64-bit slot, so the cast drops the upper half
// before the bits are copied. For 2.5f the low half is 0x40200000. Converting the integer by value
// would give a huge number instead.
float FloatOf(int64_t bits) {
    float f;
    const auto low = static_cast<uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    return f;
}

double DoubleOf(int64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Takes the first constructor in the list, which is enough while each test class declares just
// one. Entries of the class list can be null and are skipped; an unknown name throws and so fails
// the test.
FunctionDef& FirstConstructor(CompiledUnit& unit, const char* name) {
    for (auto& cls : unit.result.classes)
        if (cls && std::string(GetSymbolName(cls->symbol)) == name)
            return *cls->constructors->functions.front();
    throw std::runtime_error(name);
}

ClassDef& ClassNamed(CompiledUnit& unit, const char* name) {
    for (auto& cls : unit.result.classes)
        if (cls && std::string(GetSymbolName(cls->symbol)) == name) return *cls;
    throw std::runtime_error(name);
}

// The parameter is the interpreter switch: true runs the script interpreted, false runs it as
// native code.
class EngineCalls : public ::testing::TestWithParam<bool> {};

TEST_P(EngineCalls, RunOfAStaticFunction) {
    CompiledUnit unit(ConfigUnit, GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("Main", "Seven"), 7);
}

TEST_P(EngineCalls, ConstructorsTakeTheirArgumentsFromJson) {
    CompiledUnit unit(ConfigUnit, GetParam());
    ASSERT_TRUE(unit.compiled);
    FunctionDef& constructor = FirstConstructor(unit, "Config");
    for (const JsonCase& c : JsonCases) {
        SCOPED_TRACE(c.name);
        // Taken before any argument is built, so that the later comparison covers the string and
        // array made from JSON as well as the object.
        const int64_t live = LiveScriptObjects();
        rapidjson::Document document;
        document.Parse(c.json);
        ASSERT_FALSE(document.HasParseError());
        // The first entry of params is the receiver, which the caller doesn't pass. Parameter i
        // therefore fills slot i - 1, and Config with its seven arguments needs seven slots.
        std::vector<int64_t> args(constructor.params.size() - 1);
        // Holds what the conversion creates for the arguments, so it must not be released until
        // the call is over and the array has been inspected.
        std::vector<ScriptArgTemp> temps;
        for (size_t i = 1; i < constructor.params.size(); ++i) {
            const auto member = document.FindMember(GetSymbolName(constructor.params[i]->symbol));
            JsonToScriptArgument(member == document.MemberEnd() ? nullptr : &member->value,
                                 *constructor.params[i], args, i - 1, temps);
        }
        SetScriptInterpreterMode(GetParam());
        void* object = CallScriptFunction(constructor, args.size(), args.data());
        // Switched back before the assertion, because a failing ASSERT leaves the test at once and
        // would keep the mode set for later tests.
        SetScriptInterpreterMode(false);
        ASSERT_NE(object, nullptr);
        // The array argument arrives with one reference: the caller's, given up after the call.
        if (c.arrayLength >= 0) {
            // Slot 4 is the fifth argument, a, and its strong count is a 32-bit value 8 bytes into
            // the array object. The check is skipped when the script saw null, as there is no
            // object to read.
            uint32_t strong;
            std::memcpy(&strong, reinterpret_cast<const char*>(args[4]) + 8, sizeof strong);
            EXPECT_EQ(strong, 1u);
        }
        ReleaseScriptArgTemps(temps);
        ReleaseScriptObject(object);
        EXPECT_EQ(LiveScriptObjects(), live);
        EXPECT_EQ(RunStatic(unit, "Config", "Number"), c.number);
        EXPECT_EQ(FloatOf(RunStatic(unit, "Config", "Real")), c.real);
        EXPECT_EQ(DoubleOf(RunStatic(unit, "Config", "Precise")), c.precise);
        EXPECT_EQ(RunStatic(unit, "Config", "TextLength"), c.textLength);
        EXPECT_EQ(RunStatic(unit, "Config", "TextFirst"), c.textFirst);
        EXPECT_EQ(RunStatic(unit, "Config", "ArrayLength"), c.arrayLength);
        EXPECT_EQ(RunStatic(unit, "Config", "ArraySum"), c.arraySum);
        EXPECT_EQ(RunStatic(unit, "Config", "Flag"), c.flag);
        EXPECT_EQ(RunStatic(unit, "Config", "Wide"), c.wide);
    }
}

TEST_P(EngineCalls, NewMakesAnObjectAndAWrongArgumentCountIsRefused) {
    CompiledUnit unit(ConfigUnit, GetParam());
    ASSERT_TRUE(unit.compiled);
    SetScriptInterpreterMode(GetParam());
    void* object = FirstConstructor(unit, "Plain").New();
    ASSERT_NE(object, nullptr);
    ReleaseScriptObject(object);
    CapturedLog log;
    const int64_t one = 1;
    // Holder needs one argument but the count says 0. The null result and the log entry show that
    // the count decides, not the valid pointer passed with it.
    EXPECT_EQ(CallScriptFunction(FirstConstructor(unit, "Holder"), 0, &one), nullptr);
    SetScriptInterpreterMode(false);
    EXPECT_NE(log.Text().find("allocating entry"), std::string::npos);
    EXPECT_EQ(unit.Run("Plain", "Made"), 1);
}

// Bytes and pointers come from the engine here (scripts have no int-to-byte conversion): a byte
// reads as a signed 8-bit number, a format takes one int conversion or gives "", and a pointer
// prints its whole value in hexadecimal.
TEST_P(EngineCalls, ByteAndPointerArgumentsAsText) {
    CompiledUnit unit("class Shown { Shown(byte b) { Debug.Print(\"<\" + b.ToString() + b.ToString(\"[%03d]\") + "
                      "b.ToString(\"%s\") + b.ToString(\"%d%d\") + \">\"); } }\n"
                      "class Address { Address(IntPtr p) { Debug.Print(\"<\" + p.ToString() + \">\"); } }",
                      GetParam());
    ASSERT_TRUE(unit.compiled);
    CapturedLog log;
    SetScriptInterpreterMode(GetParam());
    // 200 is above 127, so as a signed byte it becomes 200 - 256 = -56. The formats "%s" and
    // "%d%d" add nothing, which is why the closing bracket follows directly. The first address
    // needs more than 32 bits, so a truncated pointer would show up.
    for (const auto& [cls, value] : {std::pair<const char*, int64_t>{"Shown", 200}, {"Shown", 7},
                                     {"Address", 0x123456789abcLL}, {"Address", 0}}) {
        void* object = CallScriptFunction(FirstConstructor(unit, cls), 1, &value);
        ASSERT_NE(object, nullptr);
        ReleaseScriptObject(object);
    }
    SetScriptInterpreterMode(false);
    for (const char* line : {"<-56[-56]>", "<7[007]>", "<123456789abc>", "<0>"})
        EXPECT_NE(log.Text().find(line), std::string::npos) << line << "\n" << log.Text();
}

TEST_P(EngineCalls, AThunkCalledFromCTakesTheInterfacePart) {
    CompiledUnit unit(ConfigUnit, GetParam());
    ASSERT_TRUE(unit.compiled);
    ClassDef& holder = ClassNamed(unit, "Holder");
    const int64_t value = 42;
    SetScriptInterpreterMode(GetParam());
    void* object = CallScriptFunction(FirstConstructor(unit, "Holder"), 1, &value);
    SetScriptInterpreterMode(false);
    ASSERT_NE(object, nullptr);
    int32_t offset = 0;
    // Holder implements a single interface, so the loop ends with the offset of IValue.
    for (ClassDef* i : holder.interfaces)
        offset = holder.InterfaceOffset(i);
    // With an offset of 0 the interface part and the object would share an address, and the call
    // below would not show that the thunk finds its way back to the object.
    ASSERT_GT(offset, 0);
    // The back end is chosen by the flag given here; the interpreter mode has already been set
    // back to false.
    void* thunk = unit.Function("Holder", "Get").MakeNativeThunk(offset, !GetParam(), holder);
    ASSERT_NE(thunk, nullptr);
    // The cast must match the script signature exactly, since the compiler can't check a call
    // through a void pointer.
    EXPECT_EQ(reinterpret_cast<int32_t (*)(void*)>(thunk)(static_cast<char*>(object) + offset), 42);
    ReleaseScriptObject(object);
    // A string result comes back through the address after the (absent) receiver.
    void* twice = unit.Function("Holder", "Twice").MakeNativeThunk(0, !GetParam(), holder);
    ASSERT_NE(twice, nullptr);
    ScriptString text{}, result{};
    text.Set("ab");
    reinterpret_cast<void (*)(ScriptString*, const ScriptString*)>(twice)(&result, &text);
    EXPECT_EQ(result.View(), "abab");
    EXPECT_EQ(text.View(), "ab");
    // The caller owns both strings: the thunk leaves the argument unchanged and fills the result,
    // so each is cleared here.
    text.Clear();
    result.Clear();
}

// The thunk sets no guard of its own: the engine's guard takes the failure back.
int64_t CallBrokenThunk(void* thunk) {
    return reinterpret_cast<int32_t (*)(int32_t)>(thunk)(0);
}

TEST_P(EngineCalls, AFailureInsideAThunkReturnsToTheEnginesGuard) {
    CompiledUnit unit(ConfigUnit, GetParam());
    ASSERT_TRUE(unit.compiled);
    void* thunk =
        unit.Function("Holder", "Broken").MakeNativeThunk(0, !GetParam(), ClassNamed(unit, "Holder"));
    ASSERT_NE(thunk, nullptr);
    EXPECT_EQ(reinterpret_cast<int32_t (*)(int32_t)>(thunk)(5), 2);
    CapturedLog log;
    // The guard yields 0 after a failure, which could also be an ordinary result, so the log text
    // is checked as well.
    EXPECT_EQ(RunUnderScriptGuard(CallBrokenThunk, thunk), 0);
    EXPECT_EQ(ScriptGuardDepth(), -1);
    EXPECT_NE(log.Text().find("fail: division by zero"), std::string::npos);
    // The second failure shows that the first one left the guard usable. A depth of -1 means that
    // no guard is active any more.
    EXPECT_EQ(RunUnderScriptGuard(CallBrokenThunk, thunk), 0);
    EXPECT_EQ(ScriptGuardDepth(), -1);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, EngineCalls, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "Native";
                         });

} // namespace
