// Declarations: unit order, enums, classes with their member sorting and "this", properties,
// interfaces, extensions, and the type texts of the other entry rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/creator/TypeTokenTable.h"
#include "tests/script/orvex/creator/CreatorTestSupport.h"

namespace {

std::string NameOf(int16_t symbol) { return GetSymbolName(symbol); }

// The source order is S, C, I, D. The list groups by kind, and within a kind source order holds,
// so C stays before D. Enums and extensions go to lists of their own and do not count among the
// four.
TEST(DeclarationTree, UnitOrderIsInterfacesClassesStructs) {
    CompileResult result = ParseUnit("struct S {} class C {} interface I {} enum E { A } extension X {} class D {}");
    ASSERT_EQ(result.classes.size(), 4u);
    const char* order[] = {"I", "C", "D", "S"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(NameOf(result.classes[i]->symbol), order[i]);
    EXPECT_EQ(result.enums.size(), 1u);
    EXPECT_EQ(result.extensions.size(), 1u);
    // The block belongs to statement parses; a unit leaves it null.
    EXPECT_EQ(result.block, nullptr);
    ASSERT_TRUE(result.tokens);
    // The token list keeps source order even though the declarations were regrouped, so it still
    // begins with the struct.
    EXPECT_EQ(result.tokens->front().text, "struct");
}

// The token list keeps its texts when the text parsed is gone: non-ASCII characters whole, a
// comment on the hidden channel, the end of file as the runtime names it.
TEST(DeclarationTree, TokenTextsOutliveTheParsedText) {
    CompileResult result;
    {
        // The escapes are a two-byte and a three-byte UTF-8 character, so a token cut by bytes or
        // by a wrong character count would show up in the texts below.
        std::string source = "class C { /* \xC3\xA9 */ string s = \"\xE2\x82\xAC\"; }";
        result = ParseUnit(source);
        // Overwriting with the same length reuses the buffer, so a token text that still pointed
        // into the source would now read as '#' characters instead of perhaps surviving by luck
        // until the string is freed.
        source.assign(source.size(), '#');
    }
    ASSERT_TRUE(result.tokens);
    std::vector<std::string> texts;
    // The list also holds the blanks between tokens; they are left out here so that the expected
    // texts stay readable.
    for (const SourceToken& token : *result.tokens)
        if (token.text != " ") texts.emplace_back(token.text);
    // A string literal is three tokens: the opening quote, its content and the closing quote.
    const std::vector<std::string> expected = {"class", "C", "{", "/* \xC3\xA9 */", "string", "s", "=", "\"", "\xE2\x82\xAC", "\"", ";", "}", "<EOF>"};
    EXPECT_EQ(texts, expected);
}

// A value without an initialiser is one more than the value before it, and the first one defaults
// to 0. In the second case A is 0, B is set to 3 and C follows with 4; in the third, 0x10 is read
// as 16, so B is 17.
TEST(DeclarationTree, EnumCounters) {
    const struct {
        const char* source;
        std::vector<int32_t> values;
    } cases[] = {
        {"enum E { A = 5, B, C }", {5, 6, 7}},
        {"enum E { A, B = 3, C }", {0, 3, 4}},
        {"enum E { A = 0x10, B }", {16, 17}},
    };
    for (const auto& c : cases) {
        CompileResult result = ParseUnit(c.source);
        ASSERT_EQ(result.enums.size(), 1u);
        const EnumDef& e = *result.enums[0];
        EXPECT_EQ(NameOf(e.symbol), "E");
        // A first token of -1 means that the node carries no source position; the enum and its
        // value nodes are all left that way.
        EXPECT_EQ(e.span.first, -1);
        ASSERT_EQ(e.values.size(), c.values.size()) << c.source;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(e.values[i].value, c.values[i]) << c.source;
            // Each number is held twice, in the enum's entry and in the entry's node, and the two
            // must agree.
            EXPECT_EQ(e.values[i].node->value, c.values[i]);
            EXPECT_EQ(e.values[i].node->span.first, -1);
        }
        EXPECT_EQ(e.values[0].name, "A");
    }
}

// One class mixes all kinds of members in an order unlike the sorted one, so each check below
// shows which list a member ends up in and whether it was given a receiver.
TEST(DeclarationTree, ClassMembersAreSortedAndGetThis) {
    CompileResult result = ParseUnit(
        "sealed class Box<T> : Base<T>, IThing {"
        "  Box(int n) : Base(n) { }"
        "  int Size { get; }"
        "  void Put(T item) { }"
        "  static int Count() { return 0; }"
        "  ~Box { } ~Box { f(); } static { }"
        "  int a, b = 2;"
        "  T Get<U>(U key) { }"
        "}");
    ASSERT_EQ(result.classes.size(), 1u);
    const ClassDef& cls = *result.classes[0];
    EXPECT_EQ(cls.isSealed, 1);
    ASSERT_EQ(cls.templateParams.size(), 1u);
    ASSERT_EQ(cls.bases.size(), 2u);
    EXPECT_EQ(cls.bases[0].ToString(false), "Base<T>");
    EXPECT_EQ(cls.bases[1].ToString(false), "IThing");

    // Template functions first, then functions, each in source order.
    ASSERT_EQ(cls.methods.size(), 3u);
    // Get is written last but comes first because it has its own type parameter U. Using the
    // class's T, as Put does, does not make a method a template function.
    EXPECT_EQ(NameOf(cls.methods[0]->symbol), "Get");
    EXPECT_EQ(NameOf(cls.methods[1]->symbol), "Put");
    EXPECT_EQ(NameOf(cls.methods[2]->symbol), "Count");
    const FunctionDef& put = *cls.methods[1];
    ASSERT_EQ(put.params.size(), 2u);
    // The receiver is inserted ahead of the written parameters, so the item of Put moves to index
    // 1. Its type is the class with its own type parameters, and its span is -1 because no token
    // stands for it.
    EXPECT_EQ(put.params[0]->symbol, SymThis);
    EXPECT_EQ(put.params[0]->type.ToString(false), "Box<T>");
    EXPECT_EQ(put.params[0]->span.first, -1);
    // Count is static and takes nothing, so an empty list shows that no receiver was added.
    EXPECT_TRUE(cls.methods[2]->params.empty());
    EXPECT_EQ(cls.methods[0]->params.size(), 2u);

    // The property Size goes to the fields, while the plain variables a and b go to the member
    // variables.
    ASSERT_EQ(cls.fields.size(), 1u);
    ASSERT_EQ(cls.memberVariables.size(), 2u);
    // Both names come from the single declaration "int a, b = 2;". Each variable owns a separate
    // type object, so changing one cannot alter the other, yet both point to the same first token.
    EXPECT_NE(cls.memberVariables[0]->type.get(), cls.memberVariables[1]->type.get());
    EXPECT_EQ(cls.memberVariables[0]->span.first, cls.memberVariables[1]->span.first);

    ASSERT_TRUE(cls.constructors);
    ASSERT_EQ(cls.constructors->functions.size(), 1u);
    const FunctionDef& ctor = *cls.constructors->functions[0];
    EXPECT_EQ(ctor.role, RoleConstructor);
    EXPECT_EQ(ctor.params.size(), 1u); // no "this" for constructors
    ASSERT_EQ(ctor.initializers.size(), 1u);
    // The call after the colon is stored as an initialiser under the name Base, apart from the
    // constructor's body.
    EXPECT_EQ(NameOf(ctor.initializers[0].symbol), "Base");
    ASSERT_TRUE(cls.destructor);
    // The first destructor has an empty body and the second calls f(), so a count of one statement
    // can only come from the second.
    EXPECT_EQ(static_cast<const BlockNode*>(cls.destructor->body.get())->statements.size(), 1u); // the later one
    // The bare "static { }" block is kept apart from both the methods and the constructors.
    ASSERT_TRUE(cls.staticConstructor);
    EXPECT_EQ(cls.staticConstructor->role, RoleStaticConstructor);
}

TEST(DeclarationTree, PropertiesAndAccessors) {
    CompileResult result = ParseUnit(
        "class P {"
        "  int Auto { get; set; }"
        "  int ReadOnly { get; }"
        "  virtual float Speed => base * 2;"
        "  override string Name { get { return n; } set { n = newValue; } } = \"x\";"
        "  static int S { get => 1; }"
        "}");
    const ClassDef& cls = *result.classes[0];
    ASSERT_EQ(cls.fields.size(), 5u);
    const FieldDef& autoProperty = *cls.fields[0];
    // Accessors written without bodies make an automatic property: the getter and setter stay
    // null, and only the flags tell what was declared.
    EXPECT_EQ(autoProperty.isAutoProperty, 1);
    EXPECT_EQ(autoProperty.isReadOnly, 0);
    EXPECT_EQ(autoProperty.getter, nullptr);
    EXPECT_EQ(autoProperty.setter, nullptr);
    EXPECT_EQ(cls.fields[1]->isAutoProperty, 1);
    // Leaving out "set" is what makes a property read-only, whether it is automatic like this one
    // or computed like Speed below.
    EXPECT_EQ(cls.fields[1]->isReadOnly, 1);

    const FieldDef& speed = *cls.fields[2];
    EXPECT_EQ(speed.isVirtual, 1);
    EXPECT_EQ(speed.isReadOnly, 1);
    ASSERT_TRUE(speed.getter);
    // The arrow form has no block: the return statement is itself the getter's body, so code that
    // walks accessor bodies must not assume a BlockNode.
    EXPECT_EQ(speed.getter->body->nodeKind, NodeKind::ReturnNode);
    ASSERT_EQ(speed.getter->params.size(), 1u);
    EXPECT_EQ(speed.getter->params[0]->symbol, SymThis);

    const FieldDef& name = *cls.fields[3];
    EXPECT_EQ(name.isOverride, 1);
    ASSERT_TRUE(name.setter && name.init);
    // A setter takes the receiver first and then the implicit newValue parameter, which the source
    // never declares. The printed form further down shows it typed as the property, string.
    ASSERT_EQ(name.setter->params.size(), 2u);
    EXPECT_EQ(name.setter->params[1]->symbol, SymNewValue);
    EXPECT_EQ(name.setter->returnType.kind, TypeKind::Void);

    const FieldDef& fixed = *cls.fields[4];
    ASSERT_TRUE(fixed.getter);
    EXPECT_TRUE(fixed.getter->params.empty()); // static: no "this"

    // The whole text is compared, including the indentation and the line breaks inside the
    // accessors, so a change to how functions or blocks print will fail here too.
    EXPECT_EQ(name.Print(2), "  override string Name { get {   string (P this)\n  {\n    return n;\n  }\n } set {   void "
                             "(P this, string newValue)\n  {\n    n = newValue;\n  }\n }  } = \"x\";\n");
}

TEST(DeclarationTree, InterfacesStructsAndExtensions) {
    CompileResult result = ParseUnit(
        "interface I<T> { T Get(int i); int Count { get; } int Size { get; set; } }"
        "struct Point { float x; var y = 1; }"
        "extension List<T> { int Twice() { } static int Zero() { } U Map<U>(U u) { } }");
    // Only the interface and the struct are classes; the extension has its own list. The interface
    // comes first by the unit order.
    ASSERT_EQ(result.classes.size(), 2u);
    const ClassDef& iface = *result.classes[0];
    EXPECT_EQ(iface.isInterface, 1);
    // Interface members have lists of their own, separate from the methods and fields of a class.
    ASSERT_EQ(iface.interfaceMethods.size(), 1u);
    ASSERT_EQ(iface.interfaceMethods[0]->params.size(), 2u);
    // Here the receiver is typed with the bare name I, unlike in class Box<T>, whose receiver is
    // Box<T>.
    EXPECT_EQ(iface.interfaceMethods[0]->params[0]->type.ToString(false), "I"); // no type arguments
    ASSERT_EQ(iface.interfaceProperties.size(), 2u);
    EXPECT_EQ(iface.interfaceProperties[0]->isReadOnly, 1);
    EXPECT_EQ(iface.interfaceProperties[1]->isReadOnly, 0);
    EXPECT_EQ(iface.interfaceProperties[1]->Print(0), "int Size { get; set; }\n");

    const ClassDef& point = *result.classes[1];
    EXPECT_EQ(point.isStruct, 1);
    ASSERT_EQ(point.memberVariables.size(), 2u);
    // A variable declared with "var" has a null type after parsing, so code reading member
    // variable types must allow for null.
    EXPECT_EQ(point.memberVariables[1]->type, nullptr);

    ASSERT_EQ(result.extensions.size(), 1u);
    const ExtensionDef& ext = *result.extensions[0];
    EXPECT_EQ(ext.typeName, "List");
    // The extension's ordinary span is left at -1 and its position is held in declSpan, so a
    // lookup by source position has to use the latter.
    EXPECT_EQ(ext.span.first, -1);
    EXPECT_NE(ext.declSpan.first, -1);
    ASSERT_EQ(ext.methods.size(), 3u);
    EXPECT_EQ(NameOf(ext.methods[0]->symbol), "Map"); // template functions first
    // This is Twice, whose receiver is the extended type with its arguments. Zero, at index 2, is
    // static and gets none.
    EXPECT_EQ(ext.methods[1]->params[0]->type.ToString(false), "List<T>");
    EXPECT_TRUE(ext.methods[2]->params.empty());
}

// A method whose first parameter is named "this" keeps it as its receiver (typed as written)
// instead of getting a second one of the extended type.
TEST(DeclarationTree, AMethodNamingItsThisKeepsIt) {
    CompileResult result = ParseUnit("extension Array { double Average<T>(T[] this) { } int Plain(int n) { } }");
    ASSERT_EQ(result.extensions.size(), 1u);
    const ExtensionDef& ext = *result.extensions[0];
    ASSERT_EQ(ext.methods.size(), 2u);
    ASSERT_EQ(ext.methods[0]->params.size(), 1u);
    // A count of one with the receiver's symbol shows that the written parameter took that role;
    // an inserted receiver would have made two.
    EXPECT_EQ(ext.methods[0]->params[0]->symbol, SymThis);
    EXPECT_EQ(ext.methods[0]->params[0]->type.ToString(false), "T[]");
    // Plain names no receiver, so it gets one of the extended type ahead of n.
    ASSERT_EQ(ext.methods[1]->params.size(), 2u);
    EXPECT_EQ(ext.methods[1]->params[0]->type.ToString(false), "Array");
}

// A unit's methods are built while the parser reads them: the tree is the one the tolerant
// parse builds after its parse, and a syntax error after them still gives only the errors.
TEST(DeclarationTree, MethodsBuiltDuringTheParseMatchTheTreeBuiltAfterIt) {
    // The unit covers the kinds of method that could differ between the two ways of building:
    // static, constructor, virtual and override with ref results, template, extension, and bodies
    // with a loop and a function literal.
    const std::string unit =
        "class A { int x; static int F(int a) { return a + 1; } A() {} "
        "virtual ref int G() { int[] v = new int[](3); return v[0]; } T Id<T>(T t) { return t; } }\n"
        "extension List<T> { int Twice() { return this.Len * 2; } }\n"
        "class B : A { override ref int G() { for (int i = 0; i < 3; i++) { x += i; } return x; } "
        "void H() { var f = (int a) => a * x; if (f(2) > 1) { H(); } } }";
    CompileResult built = ParseUnit(unit);
    std::vector<Diagnostic> diagnostics;
    // Passing false reads the text as a whole unit, so both results have the same shape and can be
    // compared index by index.
    CompileResult after = ParseTolerant(unit, false, diagnostics);
    ASSERT_TRUE(diagnostics.empty());
    ASSERT_EQ(built.classes.size(), 2u);
    ASSERT_EQ(after.classes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(built.classes[i]->Print(0), after.classes[i]->Print(0));
        ASSERT_EQ(built.classes[i]->methods.size(), after.classes[i]->methods.size());
        for (size_t m = 0; m < built.classes[i]->methods.size(); ++m) {
            // Printing does not reveal token positions, so the spans are compared separately; a
            // method built at the wrong moment could print the same and still point at other
            // tokens.
            EXPECT_EQ(built.classes[i]->methods[m]->span.first, after.classes[i]->methods[m]->span.first);
            EXPECT_EQ(built.classes[i]->methods[m]->span.last, after.classes[i]->methods[m]->span.last);
        }
    }
    ASSERT_EQ(built.extensions.size(), 1u);
    ASSERT_EQ(built.extensions[0]->methods.size(), 1u);
    EXPECT_EQ(built.extensions[0]->methods[0]->Print(0), after.extensions[0]->methods[0]->Print(0));
    // Exactly one parameter shows that the receiver was added once, not once during the parse and
    // again afterwards.
    EXPECT_EQ(built.extensions[0]->methods[0]->params.size(), 1u); // "this"

    // The error is the dangling "int" before the last brace, after F and G have been read
    // completely.
    const std::string broken = "class A { int F() { return 1; } }\nclass B { int G() { return 2; } int }";
    CheckContext context;
    CompileResult refused = ParseSource(broken, context);
    std::vector<Diagnostic> tolerant;
    ParseTolerant(broken, false, tolerant);
    // Even class A, which has no error of its own, is not handed out: a unit with a syntax error
    // gives no classes.
    EXPECT_TRUE(refused.classes.empty());
    ASSERT_FALSE(context.diagnostics.empty());
    // The counts are compared with ASSERT because the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(context.diagnostics.size(), tolerant.size());
    for (size_t i = 0; i < tolerant.size(); ++i) EXPECT_EQ(context.diagnostics[i].text, tolerant[i].text);
}

TEST(DeclarationTree, TypesAndTypeEntryRules) {
    // The text column is the normal form, which can differ from the source: "Array<int>" prints as
    // "int[]", and the blank after a comma in type arguments is dropped.
    const struct {
        const char* source;
        const char* text;
        TypeKind kind;
        bool isRef;
    } cases[] = {
        {"int", "int", TypeKind::Int, false},
        {"ref int", "ref int", TypeKind::Int, true},
        {"ref int[]", "ref int[]", TypeKind::Array, true},
        {"int[][]", "int[][]", TypeKind::Array, false},
        {"Array<int>", "int[]", TypeKind::Array, false},
        {"List<Map<string, int[]>>", "List<Map<string,int[]>>", TypeKind::Class, false},
        {"Class<Foo>", "Class<Foo>", TypeKind::TypeValue, false},
        {"Class<A, B>", "Class<A,B>", TypeKind::Class, false},
    };
    for (const auto& c : cases) {
        auto type = ParseTypeText(c.source);
        ASSERT_TRUE(type) << c.source;
        EXPECT_EQ(type->kind, c.kind) << c.source;
        EXPECT_EQ(type->isRef, c.isRef ? 1 : 0) << c.source;
        if (c.kind == TypeKind::Array) {
            // In "ref int[]" the mark belongs to the array as a whole and must not be passed on to
            // the element type.
            EXPECT_EQ(type->typeArgs.at(0).isRef, 0) << c.source;
        }
        // "Class" with one argument is a type value: Foo becomes its symbol and no type argument
        // remains. With two arguments, as in "Class<A, B>", it is an ordinary class type.
        if (c.kind == TypeKind::TypeValue) {
            EXPECT_EQ(NameOf(type->symbol), "Foo");
            EXPECT_TRUE(type->typeArgs.empty());
        } else {
            EXPECT_EQ(type->ToString(false), c.text) << c.source;
        }
    }
    auto nested = ParseTypeText("int[][]");
    // Each pair of brackets adds one level, so "int[][]" is an array whose element is an array of
    // int.
    EXPECT_EQ(nested->typeArgs.at(0).kind, TypeKind::Array);
    EXPECT_EQ(nested->typeArgs.at(0).typeArgs.at(0).kind, TypeKind::Int);

    auto list = ParseTypesText("int, string[], Foo");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1].ToString(false), "string[]");

    auto signature = ParseSignatureText(".Foo<int>(int, string)");
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->kind, TypeKind::FuncPtr);
    // The leading dot is dropped, and the type arguments are part of the symbol's name. The type
    // arguments of the signature itself are the parameter types, int and string.
    EXPECT_EQ(NameOf(signature->symbol), "Foo<int>");
    ASSERT_EQ(signature->typeArgs.size(), 2u);
    EXPECT_EQ(signature->typeArgs[1].kind, TypeKind::String);

    // Error recovery: what was read stands.
    auto recovered = ParseTypeText("int int");
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->kind, TypeKind::Int);
    // The byte 0xFF can never occur in UTF-8, so nothing is read that recovery could keep, and the
    // result is empty.
    EXPECT_FALSE(ParseTypeText("\xFF"));
}

TEST(DeclarationTree, TypeTokensAreRecorded) {
    // The table is shared by all parses in the program, so entries left by earlier tests have to
    // go before tokens are looked up by number.
    TypeTokenTable::Clear();
    std::vector<Diagnostic> diagnostics;
    // Tokens: class 0, C 1, : 2, B 3, < 4, int 5, > 6, { 7, List 8, < 9, string 10, > 11, x 12 ...
    CompileResult result = ParseTolerant("class C : B<int> { List<string> x; }", false, diagnostics);
    ASSERT_TRUE(diagnostics.empty());
    auto base = TypeTokenTable::Find(3);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->ToString(false), "B<int>");
    // A type argument gets an entry under its own token as well as being part of the outer type
    // recorded at token 3.
    ASSERT_TRUE(TypeTokenTable::Find(5));
    EXPECT_EQ(TypeTokenTable::Find(5)->kind, TypeKind::Int);
    ASSERT_TRUE(TypeTokenTable::Find(8));
    EXPECT_EQ(TypeTokenTable::Find(8)->ToString(false), "List<string>");
    EXPECT_TRUE(TypeTokenTable::Find(10));
    // Token 12 is the variable's name, not a type, so it has no entry.
    EXPECT_FALSE(TypeTokenTable::Find(12));
    // The kinds list holds each recorded token once, with the kind Find gives.
    auto kinds = TypeTokenTable::Kinds();
    // Sorting makes the check independent of the order in which the table lists its entries.
    std::sort(kinds.begin(), kinds.end());
    std::vector<int32_t> tokens;
    for (const auto& [token, kind] : kinds) {
        tokens.push_back(token);
        ASSERT_TRUE(TypeTokenTable::Find(token));
        EXPECT_EQ(TypeTokenTable::Find(token)->kind, kind);
    }
    // A token listed twice would appear twice here, so this also proves that the entries are
    // unique.
    EXPECT_EQ(tokens, (std::vector<int32_t>{3, 5, 8, 10}));
    // A later parse replaces the entries of the tokens it names and leaves the others.
    ParseTolerant("class C : D<float> { }", false, diagnostics);
    ASSERT_TRUE(diagnostics.empty());
    ASSERT_TRUE(TypeTokenTable::Find(3));
    EXPECT_EQ(TypeTokenTable::Find(3)->ToString(false), "D<float>");
    // In the second source token 8 is the closing brace, which names no type, so the List entry of
    // the first parse stays. A caller that wants only the latest parse's types has to clear the
    // table first.
    ASSERT_TRUE(TypeTokenTable::Find(8));
    EXPECT_EQ(TypeTokenTable::Find(8)->ToString(false), "List<string>");
}

TEST(DeclarationTree, TypeTokenTableReplacesEntriesAndClears) {
    TypeTokenTable::Clear();
    // A token recorded again keeps one entry with the later type; -1, the index of a token that
    // error recovery made up, and indexes far apart are entries like any other.
    const std::pair<int32_t, TypeKind> records[] = {{7, TypeKind::Int},    {-1, TypeKind::Bool},  {100000, TypeKind::String},
                                                    {7, TypeKind::Float},  {0, TypeKind::Class},  {-1, TypeKind::Char},
                                                    {-5, TypeKind::Double}};
    std::vector<std::pair<int32_t, bpType>> entries;
    for (const auto& [token, kind] : records) entries.emplace_back(token, bpType(kind));
    // The seven records name five tokens. Token 7 goes from Int to Float and token -1 from Bool to
    // Char, so the last record in the list wins. The call also empties the vector passed in.
    TypeTokenTable::RecordAll(entries);
    EXPECT_TRUE(entries.empty());
    auto kinds = TypeTokenTable::Kinds();
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::pair<int32_t, TypeKind>>{{-5, TypeKind::Double},
                                                                {-1, TypeKind::Char},
                                                                {0, TypeKind::Class},
                                                                {7, TypeKind::Float},
                                                                {100000, TypeKind::String}}));
    // Tokens 8 and -2 lie next to or between recorded ones; a lookup must match exactly and not
    // fall back to a neighbour.
    EXPECT_FALSE(TypeTokenTable::Find(8));
    EXPECT_FALSE(TypeTokenTable::Find(-2));
    ASSERT_TRUE(TypeTokenTable::Find(-5));
    EXPECT_EQ(TypeTokenTable::Find(-5)->kind, TypeKind::Double);
    TypeTokenTable::Clear();
    EXPECT_TRUE(TypeTokenTable::Kinds().empty());
    // One positive and one negative index are tried, since clearing has to remove both sorts.
    EXPECT_FALSE(TypeTokenTable::Find(7));
    EXPECT_FALSE(TypeTokenTable::Find(-1));
}

} // namespace
