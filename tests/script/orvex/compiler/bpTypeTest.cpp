// Script types: text forms, equality, substitution and signature comparisons.
#include <gtest/gtest.h>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"

namespace {

// The result has a name but no classDef, which is enough for text and equality. Tests of size,
// inheritance or resolution set classDef themselves.
bpType ClassType(const char* name, TypeList args = {}, bool isRef = false) {
    bpType t(TypeKind::Class, isRef, InternSymbol(name));
    t.typeArgs = std::move(args);
    return t;
}

bpType ArrayOf(const bpType& element) { return bpType::InitWithElement(TypeKind::Array, element); }

} // namespace

TEST(bpTypeTest, TextForms) {
    bpType fooIntString = ClassType("Foo", {IntType, StringType});
    bpType refFoo = ClassType("Foo", {IntType, StringType}, true);
    // A struct marked as a reference is still written without "ref ", unlike a class or an enum.
    bpType refStruct(TypeKind::Struct, true, InternSymbol("Vec"));
    refStruct.typeArgs = {IntType};
    bpType noArgs(TypeKind::Array);
    // Only an array with exactly one type argument is written as element plus "[]". With none or
    // two, as here, the text falls back to "Array".
    bpType twoArgs = bpType::InitWith2(TypeKind::Array, IntType, IntType);
    bpType enumType(TypeKind::Enum, true, InternSymbol("Colors"));
    // A pointer type that carries a name is written by that name, and only the unnamed one as
    // "IntPtr".
    bpType namedPtr(TypeKind::IntPtr, false, InternSymbol("HWND"));
    bpType refNoArgs(TypeKind::Array, true);
    // This is a copy, so setting isRef on it leaves the shared NullType constant as it was for
    // other tests.
    bpType refNull = NullType;
    refNull.isRef = 1;
    bpType refFuncPtr = bpType::InitWith2(TypeKind::FuncPtr, IntType, VoidType);
    refFuncPtr.isRef = 1;
    // The flag omitRef drops the outer "ref " only where one would be written. In "ref Foo[]" the
    // word belongs to the element, since the array itself is not a reference. A symbol with
    // UnnamedSymbolBit set gives an empty text.
    const struct {
        bpType type;
        bool omitRef;
        const char* text;
    } cases[] = {
        {fooIntString, false, "Foo<int,string>"},
        {refFoo, false, "ref Foo<int,string>"},
        {refFoo, true, "Foo<int,string>"},
        {refStruct, false, "Vec<int>"},
        {ArrayOf(ArrayOf(IntType)), false, "int[][]"},
        {ArrayOf(ClassType("Foo", {}, true)), false, "ref Foo[]"},
        {noArgs, false, "Array"},
        {twoArgs, false, "Array"},
        {bpType::InitWith3(TypeKind::Func, IntType, StringType, BoolType), false, "Func<int,string,bool>"},
        {bpType::InitWith2(TypeKind::FuncPtr, IntType, VoidType), false, "FuncPtr<int,void>"},
        {bpType::InitWithElement(TypeKind::MemFuncPtr, VoidType), false, "MemFuncPtr<void>"},
        {NullType, false, "object"},
        {WStringType, false, "wstring"},
        {bpType(TypeKind::Int, true), false, "ref int"},
        {bpType(TypeKind::Range), false, "range"},
        {bpType(TypeKind::TypeValue, false, InternSymbol("Math")), false, "Class<Math>"},
        // A bare Array, object and a type value are written without "ref ", a function pointer with it.
        {refNoArgs, false, "Array"},
        {refNull, false, "object"},
        {bpType(TypeKind::TypeValue, true, InternSymbol("Math")), false, "Class<Math>"},
        {refFuncPtr, false, "ref FuncPtr<int,void>"},
        {refFuncPtr, true, "FuncPtr<int,void>"},
        {IntPtrType, false, "IntPtr"},
        {namedPtr, false, "HWND"},
        {enumType, false, "ref Colors"},
        {bpType(TypeKind::Infer), false, "<>"},
        {ClassType("Foo", {ArrayOf(IntType), ClassType("Bar", {LongType})}), false, "Foo<int[],Bar<long>>"},
        {bpType(TypeKind::Class, false, static_cast<int16_t>(UnnamedSymbolBit | 5)), false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type.ToString(c.omitRef), c.text);
    // DisplayName gives the bare name where ToString wraps the same type value as "Class<Math>".
    EXPECT_EQ(bpType(TypeKind::TypeValue, false, InternSymbol("Math")).DisplayName(false), "Math");
}

TEST(bpTypeTest, Equality) {
    bpType object = ClassType("object");
    // Equality is not symmetric: a class named object accepts NullType, but NullType does not
    // accept it. Callers must therefore keep the order of the two operands.
    EXPECT_TRUE(object.Equals(NullType));
    EXPECT_FALSE(NullType.Equals(object));
    // Two enums are equal whatever their names, whereas the names of classes are compared.
    EXPECT_TRUE(bpType(TypeKind::Enum, false, InternSymbol("A")).Equals(bpType(TypeKind::Enum, false, InternSymbol("B"))));
    EXPECT_FALSE(ClassType("A").Equals(ClassType("B")));
    // The reference mark plays no part in equality.
    EXPECT_TRUE(ClassType("A", {}, true).Equals(ClassType("A")));
    EXPECT_FALSE(ClassType("List", {IntType}).Equals(ClassType("List", {StringType})));
    // A differing number of type arguments is enough to make two types unequal, not just differing
    // arguments.
    EXPECT_FALSE(ClassType("List", {IntType}).Equals(ClassType("List")));
    EXPECT_FALSE(IntType.Equals(CharType));
}

TEST(bpTypeTest, SubstitutionOfTemplateParameters) {
    int16_t t = InternSymbol("T");
    SymbolList params{t};
    TypeList refFoo{ClassType("Foo", {}, true)};
    // Parameters and arguments pair up by position, so T, at index 0, is replaced by the first
    // entry of the argument list, even when nested inside List.
    bpType generic = ClassType("List", {ClassType("T")});
    bpType substituted = generic.SubstituteTemplateArgs(params, refFoo);
    EXPECT_EQ(substituted.ToString(false), "List<ref Foo>");

    bpType refT = ClassType("T", {}, true);
    // A reference mark on the parameter's use survives the exchange: ref T with plain Foo gives
    // ref Foo. The case above shows the mark coming from the argument instead.
    bpType foo = refT.SubstituteTemplateArgs(params, {ClassType("Foo")});
    EXPECT_EQ(foo.ToString(false), "ref Foo");

    // What is rebuilt is unresolved; the substituted argument keeps its declaration.
    ClassDef list, fooClass;
    // A declaration is set on purpose, so that the null expected below proves it was dropped and
    // not merely never there.
    generic.classDef = &list;
    TypeList resolvedArg{ClassType("Foo")};
    resolvedArg[0].classDef = &fooClass;
    bpType rebuilt = generic.SubstituteTemplateArgs(params, resolvedArg);
    EXPECT_EQ(rebuilt.classDef, nullptr);
    EXPECT_EQ(rebuilt.typeArgs[0].classDef, &fooClass);
    // A type that mentions no parameter keeps its kind.
    EXPECT_EQ(IntType.SubstituteTemplateArgs(params, refFoo).kind, TypeKind::Int);
}

TEST(bpTypeTest, SignatureComparisons) {
    // The last type is the result and those before it are parameters: f1 takes int and string and
    // returns bool. SameParameters ignores the last entry, so f2 matches, while f3 differs in its
    // second parameter.
    bpType f1 = bpType::InitWith3(TypeKind::FuncPtr, IntType, StringType, BoolType);
    bpType f2 = bpType::InitWith3(TypeKind::FuncPtr, IntType, StringType, VoidType);
    bpType f3 = bpType::InitWith3(TypeKind::FuncPtr, IntType, IntType, BoolType);
    EXPECT_TRUE(f1.SameParameters(f2));
    EXPECT_FALSE(f1.SameParameters(f3));
    // With a single type there is only a result and no parameter, so int and long as results still
    // compare as the same.
    EXPECT_TRUE(bpType::InitWithElement(TypeKind::Func, IntType).SameParameters(bpType::InitWithElement(TypeKind::Func, LongType)));

    // For a member function pointer the first type is the class it is called on. A and B may
    // differ there, but int against long in the next place may not.
    bpType m1 = bpType::InitWith3(TypeKind::MemFuncPtr, ClassType("A"), IntType, VoidType);
    bpType m2 = bpType::InitWith3(TypeKind::MemFuncPtr, ClassType("B"), IntType, VoidType);
    bpType m3 = bpType::InitWith3(TypeKind::MemFuncPtr, ClassType("B"), LongType, VoidType);
    EXPECT_TRUE(m1.SameSignatureIgnoringThis(m2));
    EXPECT_FALSE(m1.SameSignatureIgnoringThis(m3));
    // Without any type arguments there is no signature to compare, and the answer is false even
    // for two identical types.
    EXPECT_FALSE(bpType(TypeKind::MemFuncPtr).SameSignatureIgnoringThis(bpType(TypeKind::MemFuncPtr)));
    EXPECT_TRUE(ClassType("A").SameSignatureIgnoringThis(ClassType("A")));
}

TEST(bpTypeTest, SizesAndAssignability) {
    ClassDef vec;
    vec.structSize = 12;
    bpType vecType(TypeKind::Struct, false, InternSymbol("Vec"));
    vecType.classDef = &vec;
    // The size of a struct comes from its declaration, so classDef has to be set before SizeOf is
    // asked.
    EXPECT_EQ(vecType.SizeOf(), 12);
    EXPECT_EQ(StringType.SizeOf(), 32);
    EXPECT_EQ(bpType(TypeKind::Range).SizeOf(), 16);
    EXPECT_EQ(BoolType.SizeOf(), 1);
    EXPECT_EQ(bpType(TypeKind::Enum).SizeOf(), 4);

    ClassDef a, b, iface;
    b.baseClass = &a;
    b.interfaces.push_back(&iface);
    bpType aType = ClassType("A"), bType = ClassType("B"), iType = ClassType("I");
    aType.classDef = &a;
    bType.classDef = &b;
    iType.classDef = &iface;
    // The receiver is the target and the argument the source: a base or an interface accepts the
    // derived class, but not the other way round. A null source is refused.
    EXPECT_TRUE(aType.IsAssignableFromType(&bType));
    EXPECT_TRUE(iType.IsAssignableFromType(&bType));
    EXPECT_FALSE(bType.IsAssignableFromType(&aType));
    EXPECT_FALSE(aType.IsAssignableFromType(nullptr));

    IntNode literal(3);
    EXPECT_TRUE(FloatType.IsAssignableFromNode(&literal));
    EXPECT_TRUE(IntType.MatchesNode(&literal));
    // A whole-number literal fits a float target but not a long one, so widening to long is not
    // implied by the float case.
    EXPECT_FALSE(LongType.IsAssignableFromNode(&literal));
}

TEST(bpTypeTest, PrimitiveTypeNames) {
    // The table is filled by this call, which therefore has to come before the look-ups.
    RegisterPrimitiveTypeNames();
    EXPECT_EQ(PrimitiveTypeNames().GetCount(), 16u);
    const struct {
        const char* name;
        TypeKind kind;
    } rows[] = {{"void", TypeKind::Void}, {"range", TypeKind::Range}, {"IntPtr", TypeKind::IntPtr},
                {"Func", TypeKind::Func}, {"byte", TypeKind::Byte},   {"string", TypeKind::String}};
    for (const auto& row : rows) {
        const uint8_t* kind = PrimitiveTypeNames().Find(InternSymbol(row.name));
        // Find returns a pointer that is null for an unknown name, so the test must stop here
        // before the value is read.
        ASSERT_NE(kind, nullptr) << row.name;
        EXPECT_EQ(*kind, static_cast<uint8_t>(row.kind)) << row.name;
    }
    // The name object is no entry of this table, although NullType is written that way.
    EXPECT_EQ(PrimitiveTypeNames().Find(InternSymbol("object")), nullptr);
}
