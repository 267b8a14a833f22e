// The conversion rule between script types and its messages, and call arguments.
#include <gtest/gtest.h>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// One inheritance step, b to a, with the other classes unconnected. Types made by Of keep plain
// pointers to these members, so a Classes object must outlive them.
struct Classes {
    Classes() { b.baseClass = &a; }
    bpType Of(const char* name, ClassDef* cls, TypeList args = {}, TypeKind kind = TypeKind::Class) {
        bpType t(kind, false, InternSymbol(name));
        t.classDef = cls;
        t.typeArgs = std::move(args);
        return t;
    }
    ClassDef a, b, unrelated, list, vec1, vec2, arrayClass;
};

bpType ArrayOf(const bpType& element) { return bpType::InitWithElement(TypeKind::Array, element); }

} // namespace

TEST(CheckConversionTest, Table) {
    Classes c;
    // object is given no class definition, so conversions to it can't depend on one.
    bpType object = c.Of("object", nullptr);
    bpType A = c.Of("A", &c.a), B = c.Of("B", &c.b), U = c.Of("U", &c.unrelated);
    // Both lists share one class and differ only in the type argument, so comparing classes alone
    // would wrongly accept them.
    bpType listInt = c.Of("List", &c.list, {IntType}), listString = c.Of("List", &c.list, {StringType});
    bpType vec1 = c.Of("Vec1", &c.vec1, {}, TypeKind::Struct), vec2 = c.Of("Vec2", &c.vec2, {}, TypeKind::Struct);
    // The enums have different names and no class definition, and the table still expects each to
    // convert to the other.
    bpType enum1(TypeKind::Enum, false, InternSymbol("E1")), enum2(TypeKind::Enum, false, InternSymbol("E2"));
    bpType refInt(TypeKind::Int, true);
    // The last argument is the result type: this is Func<int,bool>, and func3 below takes two
    // ints. func1 and func2 thus differ in a parameter type, func1 and func3 in their number.
    bpType func1 = bpType::InitWith2(TypeKind::Func, IntType, BoolType);
    bpType func2 = bpType::InitWith2(TypeKind::Func, StringType, BoolType);
    bpType func3 = bpType::InitWith3(TypeKind::Func, IntType, IntType, BoolType);
    // The label reads "actual to expected", but the fields hold the expected type first. Take care
    // with this when adding a row.
    const struct {
        const char* what;
        bpType expected, actual;
        bool accepted;
        std::vector<std::string> messages;
    } cases[] = {
        {"null to object", object, NullType, true, {}},
        {"object to null", NullType, object, false, {"can't convert object object to expected object"}},
        {"null to class", A, NullType, true, {}},
        {"null to array", ArrayOf(IntType), NullType, true, {}},
        {"null to Func", func1, NullType, true, {}},
        {"null to IntPtr", IntPtrType, NullType, true, {}},
        {"null to int", IntType, NullType, false, {"unexpected type object, expected int"}},
        {"char to int", IntType, CharType, true, {}},
        {"int to char", CharType, IntType, false, {"unexpected type int, expected char"}},
        {"int to float", FloatType, IntType, false, {"unexpected type int, expected float"}},
        {"ref int to int", IntType, refInt, false, {"unexpected type ref int, expected int"}},
        {"int[] to object", object, ArrayOf(IntType), true, {}},
        {"Func to object", object, func1, true, {}},
        {"int[] to float[]", ArrayOf(FloatType), ArrayOf(IntType), false,
         {"unexpected array type int[], expected float[]"}},
        {"B[] to A[]", ArrayOf(A), ArrayOf(B), true, {}},
        {"U[] to A[]", ArrayOf(A), ArrayOf(U), false, {"unexpected array type U[], expected A[]"}},
        {"A[] to B[]", ArrayOf(B), ArrayOf(A), false, {"unexpected array type A[], expected B[]"}},
        {"int[][] to float[][]", ArrayOf(ArrayOf(FloatType)), ArrayOf(ArrayOf(IntType)), false,
         {"unexpected array type int[][], expected float[][]"}},
        {"Vec1[] to Vec2[]", ArrayOf(vec2), ArrayOf(vec1), false, {"unexpected array type Vec1[], expected Vec2[]"}},
        {"E1[] to E2[]", ArrayOf(enum2), ArrayOf(enum1), true, {}},
        {"int[] to class", A, ArrayOf(IntType), false, {"unexpected type int[], expected A"}},
        {"B to A", A, B, true, {}},
        {"A to B", B, A, false, {"can't convert object A to expected B"}},
        {"U to A", A, U, false, {"can't convert object U to expected A"}},
        {"List<int> to List<string>", listString, listInt, false,
         {"unexpected type int, expected string", "can't convert object List<int> to expected List<string>"}},
        {"List<int> to List<int>", listInt, listInt, true, {}},
        {"Vec1 to Vec2", vec2, vec1, false, {"unexpected type Vec1, expected Vec2"}},
        {"Vec1 to Vec1", vec1, vec1, true, {}},
        {"E1 to E2", enum2, enum1, true, {}},
        {"Func<string,bool> to Func<int,bool>", func1, func2, false, {"unexpected type string, expected int"}},
        {"Func arity", func1, func3, false, {"unexpected type Func<int,int,bool>, expected Func<int,bool>"}},
        {"FuncPtr to IntPtr", IntPtrType, bpType(TypeKind::FuncPtr), true, {}},
        {"string to wstring", WStringType, StringType, false, {"unexpected type string, expected wstring"}},
    };
    // Every row gets fresh contexts, so no message is dropped as a repeat of an earlier row's and
    // the counts stand for one conversion.
    for (const auto& k : cases) {
        CheckContext loud, quiet;
        IntNode at(0, SourceSpan{4, 6, 0});
        EXPECT_EQ(loud.CheckConversion(&k.expected, &k.actual, &at, false), k.accepted) << k.what;
        // The last argument only silences the messages; the verdict has to be the same.
        EXPECT_EQ(quiet.CheckConversion(&k.expected, &k.actual, &at, true), k.accepted) << k.what;
        EXPECT_TRUE(quiet.diagnostics.empty()) << k.what;
        // An assertion, since the loop below indexes the diagnostics by the expected messages.
        ASSERT_EQ(loud.diagnostics.size(), k.messages.size()) << k.what;
        // Order counts: List<int> to List<string> first reports int against string for the
        // argument, then the two whole types.
        for (size_t i = 0; i < k.messages.size(); ++i) {
            EXPECT_EQ(loud.diagnostics[i].text, k.messages[i]) << k.what;
            EXPECT_EQ(loud.diagnostics[i].kind, 1);
            EXPECT_EQ(loud.diagnostics[i].firstToken, 4);
            EXPECT_EQ(loud.diagnostics[i].lastToken, 6);
        }
    }
}

TEST(CheckConversionTest, ArraysToTheBuiltinArrayClassOrTheirBase) {
    Classes c;
    // The map is global and now points into a local object. It is cleared at the end of the test
    // so that no later lookup follows a dangling pointer.
    LibraryClassMap().Set(InternSymbol("Array"), &c.arrayClass);
    CheckContext context;
    bpType arrayType = c.Of("Array", &c.arrayClass);
    bpType intArray = ArrayOf(IntType);
    // The int array has no class definition of its own yet, so it is accepted for being an array
    // and not through a base class.
    EXPECT_TRUE(context.CheckConversion(&arrayType, &intArray, nullptr, false));
    ClassDef intArrayClass;
    intArrayClass.baseClass = &c.a;
    // Once the array type has a class, that class's base counts as for any object, and the array
    // converts to A.
    intArray.classDef = &intArrayClass;
    bpType A = c.Of("A", &c.a);
    EXPECT_TRUE(context.CheckConversion(&A, &intArray, nullptr, false));
    // A missing expected type is refused without a message, even though messages are not silenced
    // here.
    EXPECT_FALSE(context.CheckConversion(nullptr, &intArray, nullptr, false));
    EXPECT_TRUE(context.diagnostics.empty());
    LibraryClassMap().Clear();
}

TEST(CheckConversionTest, CallArguments) {
    CheckContext context;
    IntNode call(0, SourceSpan{1, 2, 0}), one(1, SourceSpan{3, 3, 0}), two(2, SourceSpan{5, 5, 0});
    StringNode text("x", SourceSpan{7, 7, 0});
    // Func<int,void> takes one int; the void at the end is the result and not a parameter.
    bpType funcOfInt = bpType::InitWith2(TypeKind::Func, IntType, VoidType);
    EXPECT_FALSE(context.CheckCallArguments(&IntType, {&one}, &call, false));
    // Two arguments for one parameter fail on the count, although both are ints and would fit by
    // type.
    EXPECT_FALSE(context.CheckCallArguments(&funcOfInt, {&one, &two}, &call, false));
    EXPECT_TRUE(context.CheckCallArguments(&funcOfInt, {&one}, &call, false));
    EXPECT_FALSE(context.CheckCallArguments(&funcOfInt, {&text}, &call, false));
    // Both the count and the first type are wrong, but the call is silent, so the total below
    // stays at three.
    EXPECT_FALSE(context.CheckCallArguments(&funcOfInt, {&text, &one}, &call, true));
    ASSERT_EQ(context.diagnostics.size(), 3u);
    EXPECT_EQ(context.diagnostics[0].text, "tried call on non-function type");
    EXPECT_EQ(context.diagnostics[1].text, "parameter count mismatch, expected 1, got 2");
    EXPECT_EQ(context.diagnostics[2].text, "unexpected type string, expected int");
    EXPECT_EQ(context.diagnostics[2].firstToken, 7); // reported at the argument
    // A null node is skipped together with its separator, giving "int, string" and no empty place
    // between commas.
    EXPECT_EQ(CheckContext::JoinNodeTypes({&one, nullptr, &text}), "int, string");
}
