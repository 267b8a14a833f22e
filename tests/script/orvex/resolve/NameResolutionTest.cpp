// Names: the order of scopes, tables, implicit members and static members; member access with
// its static rules and overload messages.
#include <gtest/gtest.h>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/NameResolution.h"
#include "tests/script/orvex/resolve/ResolveTestSupport.h"

namespace {

// Each test gets a fresh unit whose class C has instance and static variables, one static and one
// instance property, and two overloads of o. Its field Other shares its name with a class, so a
// lookup of that name has two possible answers and the result shows which table won.
class Names : public ::testing::Test {
protected:
    Names()
        : unit("class Other {} class C { int x; static int s; Other Other; void m() {} void o(int a) {} void o(string b) {} "
               "static int SP { get => 1; } int IP { get; set; } int count() {} }") {
        self = bpType(TypeKind::Class, false, unit.Class("C").symbol);
        // No resolution pass runs over this hand-built type, so the class definition has to be set
        // here next to the symbol.
        self.classDef = &unit.Class("C");
    }
    // Inside a method of C: a frame with "this".
    void EnterMethod() {
        // EnterScope(true) opens a new function frame, while the tests pass false for a nested
        // block that still sees the locals around it. A static method is set up the same way,
        // minus the declaration of "this".
        unit.context.classStack.push_back(&unit.Class("C"));
        unit.context.EnterScope(true);
        // The type is passed by address, and self is a fixture member, so the pointer stays valid
        // for the whole test.
        unit.context.DeclareLocal(nullptr, &self, 0, SymThis);
    }
    // The fixed span is what shows up as "@3-3" in the expected messages.
    std::unique_ptr<VarNode> Name(const char* name) {
        return std::make_unique<VarNode>(InternSymbol(name), SourceSpan{3, 3, 0});
    }
    DeclaredUnit unit;
    bpType self;
};

TEST_F(Names, LocalThenTablesThenImplicitMember) {
    EnterMethod();
    auto x = Name("x");
    // CheckName leaves the node in place and hangs the rewritten expression on replacement. The
    // type can be read from the original node in either case.
    ASSERT_TRUE(CheckName(*x, unit.context));
    ASSERT_TRUE(x->replacement);
    EXPECT_EQ(x->replacement->Print(0), "this.x");
    EXPECT_EQ(x->GetType()->kind, TypeKind::Int);
    // The object of the rewritten access is the implicit "this", which the check marks as already
    // qualified.
    EXPECT_EQ(static_cast<VarNode&>(*x->replacement->object).isQualified, 1);

    // A static variable is reached through its class and not through "this", even inside an
    // instance method.
    auto s = Name("s");
    ASSERT_TRUE(CheckName(*s, unit.context));
    EXPECT_EQ(s->replacement->Print(0), "C.s");

    // A local hides the member.
    unit.context.EnterScope(false);
    // The local is a string while the field x is an int, so the type alone tells which of the two
    // was found.
    bpType text(TypeKind::String);
    unit.context.DeclareLocal(nullptr, &text, 4, InternSymbol("x"));
    auto local = Name("x");
    ASSERT_TRUE(CheckName(*local, unit.context));
    // Without a replacement the node itself stands for the variable, and localIndex carries the
    // slot it was declared with, here 4.
    EXPECT_FALSE(local->replacement);
    EXPECT_EQ(local->GetType()->kind, TypeKind::String);
    EXPECT_EQ(local->localIndex, 4);

    // The unit's classes are looked up before the members: "Other" is the class.
    auto other = Name("Other");
    // Had the field been found first, there would be a replacement "this.Other". Instead the node
    // gets kind TypeValue, a class name used as an expression, and className points to the
    // definition.
    ASSERT_TRUE(CheckName(*other, unit.context));
    EXPECT_FALSE(other->replacement);
    EXPECT_EQ(other->GetType()->kind, TypeKind::TypeValue);
    EXPECT_EQ(other->className, &unit.Class("Other"));
    EXPECT_TRUE(unit.Errors().empty());
}

// One node is checked against two contexts. The second check must overwrite the className left by
// the first, so the answer depends on the context passed in and not on earlier results.
TEST_F(Names, UnitClassHidesBuiltinClass) {
    DeclaredUnit shadow("class object {}");
    VarNode name(SymObject);
    ASSERT_TRUE(CheckName(name, shadow.context));
    EXPECT_EQ(name.className, &shadow.Class("object"));
    // This unit declares no class "object", so the search goes on to the built-in one that
    // ObjectClass registers.
    ASSERT_TRUE(CheckName(name, unit.context));
    EXPECT_EQ(name.className, &ObjectClass());
}

TEST_F(Names, StaticContextAndFramesLimitTheSearch) {
    unit.context.classStack.push_back(&unit.Class("C"));
    unit.context.EnterScope(true); // a static method: no "this"
    bpType number(TypeKind::Int);
    // Declared in the frame of the method, which makes it unreachable from the frame opened
    // further down.
    unit.context.DeclareLocal(nullptr, &number, 0, InternSymbol("outer"));
    auto s = Name("s");
    ASSERT_TRUE(CheckName(*s, unit.context));
    EXPECT_EQ(s->replacement->Print(0), "C.s");

    // The new frame cuts off the locals of the enclosing one. From here "outer" can't be found,
    // "x" has no "this" to go through, and "nowhere" is not declared at all. The static s needed
    // neither a local nor an object.
    unit.context.EnterScope(true); // a function literal
    const char* unresolved[] = {"x", "outer", "nowhere"};
    for (const char* name : unresolved) {
        // Diagnostics pile up in the context, so each round starts empty and the comparison below
        // demands exactly one message.
        unit.context.diagnostics.clear();
        auto node = Name(name);
        EXPECT_FALSE(CheckName(*node, unit.context)) << name;
        EXPECT_EQ(unit.Errors(), std::vector<std::string>{std::string("Can't resolve ") + name + " @3-3"});
    }
}

TEST_F(Names, ReferenceRules) {
    EnterMethod();
    // The second constructor argument is the reference flag, so the two locals differ in nothing
    // else.
    bpType plain(TypeKind::Int), byRef(TypeKind::Int, true);
    unit.context.EnterScope(false);
    unit.context.DeclareLocal(nullptr, &plain, 1, InternSymbol("p"));
    unit.context.DeclareLocal(nullptr, &byRef, 2, InternSymbol("r"));
    auto r = Name("r");
    ASSERT_TRUE(CheckName(*r, unit.context));
    // Read as a value, a by-reference local has the plain type int. isRefVariable remembers that
    // the slot holds a reference, so that the code reading it can tell.
    EXPECT_FALSE(r->type.isRef);
    EXPECT_TRUE(r->isRefVariable);
    // The same node is checked again, now on behalf of a user that needs the reference itself, and
    // the flag stays on the type.
    r->wantsReference = 1;
    ASSERT_TRUE(CheckName(*r, unit.context));
    EXPECT_TRUE(r->type.isRef);

    const struct {
        const char* name;
        const char* error;
    } refused[] = {{"p", "arg cannot be converted to ref"}, {"Other", "class cannot be converted to ref"}};
    // Both names can be found. What fails is the request for a reference, since a plain local and
    // a class have none to give.
    for (const auto& c : refused) {
        unit.context.diagnostics.clear();
        auto node = Name(c.name);
        node->wantsReference = 1;
        EXPECT_FALSE(CheckName(*node, unit.context)) << c.name;
        EXPECT_EQ(unit.Errors(), std::vector<std::string>{std::string(c.error) + " @3-3"});
    }
}

// Most rows pair a way of reaching a member, through an object or through the class, with a member
// that is static or not. The rest cover an unknown member, an undecided overload and an object
// without members.
TEST_F(Names, MemberAccessMessages) {
    EnterMethod();
    // The access gets the span 5-7 while its object keeps 3-3, so the position in a message shows
    // that the error is reported at the access as a whole.
    auto access = [&](const char* object, const char* member) {
        return std::make_unique<IndexNode>(Name(object), std::make_unique<StringVarNode>(InternSymbol(member)),
                                           SourceSpan{5, 7, 0});
    };
    // The result and the message are independent. Mixing up static and instance access is
    // reported, yet the check returns true, as for "this.s". An unknown member or an undecided
    // overload makes it return false.
    const struct {
        const char* object;
        const char* member;
        bool result;
        const char* error;
    } cases[] = {
        {"this", "x", true, nullptr},
        {"this", "nothing", false, "C has no field nothing"},
        {"this", "s", true, "var is static, cannot be accessed with object"},
        {"C", "x", true, "var cannot be accessed without an object"},
        {"C", "s", true, nullptr},
        {"this", "o", false, "could not decide overloaded function"},
        {"this", "SP", true, "field is static, cannot be accessed with object"},
        {"C", "IP", true, "field cannot be accessed without an object"},
        {"x", "y", false, "can't index field"},
    };
    for (const auto& c : cases) {
        unit.context.diagnostics.clear();
        auto node = access(c.object, c.member);
        EXPECT_EQ(CheckIndexNode(*node, unit.context), c.result) << c.object << "." << c.member;
        std::vector<std::string> expected;
        // A null error leaves the list empty, and then the comparison demands that nothing was
        // reported.
        if (c.error) expected.push_back(std::string(c.error) + " @5-7");
        EXPECT_EQ(unit.Errors(), expected) << c.object << "." << c.member;
    }
    unit.context.diagnostics.clear();
    auto optional = access("this", "count");
    // count returns int and not void, so the optional access is reported, but here too the check
    // itself succeeds.
    optional->isOptional = 1;
    EXPECT_TRUE(CheckIndexNode(*optional, unit.context));
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{"optional chaining does currently only work with void functions @5-7"});

    // Inside a call the pending arguments choose the overload.
    auto o = access("this", "o");
    VarNode receiver(SymThis);
    StringNode text("t");
    // The receiver is resolved first because its type takes part in choosing the overload.
    ASSERT_TRUE(CheckName(receiver, unit.context));
    // An entry lists the receiver first and then the written arguments. It holds pointers, so both
    // nodes have to outlive the check.
    unit.context.callArgumentStack.push_back({&receiver, &text});
    ASSERT_TRUE(CheckIndexNode(*o, unit.context));
    // The printed type names the class, the parameters and the result in that order. The string
    // argument picks o(string b), where the same access without arguments was undecided above.
    EXPECT_EQ(o->GetType()->ToString(false), "MemFuncPtr<C,string,void>");
}

} // namespace

namespace {

// Box can be read and stored by index, Plain can't do either, and int[] is a class put together by
// hand, since the unit's source declares no array class.
class Indexing : public ::testing::Test {
protected:
    Indexing() : unit("class Box { string Index(int i) {} void Newindex(int i, string v) {} } class Plain {}") {
        array.symbol = InternSymbol("int[]");
        array.isArrayClass = 1;
        array.elementType = bpType(TypeKind::Int);
        unit.context.classes.Set(array.symbol, &array); // as the runtime library registers it
        unit.context.EnterScope(true);
        Declare("box", Typed("Box"), 0);
        Declare("plain", Typed("Plain"), 1);
        bpType arrayType = bpType::InitWithElement(TypeKind::Array, bpType(TypeKind::Int));
        // The type is not resolved after this point, so it has to be linked to the hand-made class
        // directly.
        arrayType.classDef = &array;
        Declare("numbers", arrayType, 2);
        Declare("i", bpType(TypeKind::Int), 3);
        Declare("r", bpType(TypeKind::Range), 4);
    }
    bpType Typed(const char* name) {
        bpType type(TypeKind::Class, false, InternSymbol(name));
        type.classDef = &unit.Class(name);
        return type;
    }
    // DeclareLocal takes a pointer, so each type is copied to the heap. Growing the vector moves
    // the owners but not the types they own.
    void Declare(const char* name, const bpType& type, int32_t index) {
        types.push_back(std::make_unique<bpType>(type));
        unit.context.DeclareLocal(nullptr, types.back().get(), index, InternSymbol(name));
    }
    // Builds object[key]. The key is a variable, where a member access has a StringVarNode. The
    // inner nodes carry no span, so "@2-6" in a message can only come from the index node.
    std::unique_ptr<IndexNode> Index(const char* object, const char* key) {
        return std::make_unique<IndexNode>(std::make_unique<VarNode>(InternSymbol(object)),
                                           std::make_unique<VarNode>(InternSymbol(key)), SourceSpan{2, 6, 0}, false);
    }
    DeclaredUnit unit;
    ClassDef array;
    std::vector<std::unique_ptr<bpType>> types;
};

TEST_F(Indexing, ArraysIndexersAndStores) {
    // An int key gives the element type, while a range key gives the type of the array again. For
    // arrays, resolved points to the array class. For other classes it points to the member
    // function that does the work.
    auto element = Index("numbers", "i");
    ASSERT_TRUE(CheckIndexNode(*element, unit.context));
    EXPECT_EQ(element->type.kind, TypeKind::Int);
    EXPECT_EQ(element->resolved, &array);
    auto slice = Index("numbers", "r");
    ASSERT_TRUE(CheckIndexNode(*slice, unit.context));
    EXPECT_EQ(slice->type.ToString(false), "int[]");

    auto read = Index("box", "i");
    ASSERT_TRUE(CheckIndexNode(*read, unit.context));
    EXPECT_EQ(read->type.kind, TypeKind::String);
    EXPECT_EQ(read->resolved, Member(unit.Class("Box"), "Index"));

    // A store needs both flags. The node then resolves to Newindex and keeps Index as indexGetter,
    // so both directions are at hand for code that reads the old value before it writes.
    auto store = Index("box", "i");
    store->wantsReference = 1;
    store->wantsStore = 1;
    ASSERT_TRUE(CheckIndexNode(*store, unit.context));
    EXPECT_EQ(store->resolved, Member(unit.Class("Box"), "Newindex"));
    EXPECT_EQ(store->indexGetter, Member(unit.Class("Box"), "Index"));
    EXPECT_TRUE(store->type.isRef);
    // Prints every unexpected message instead of only a count.
    for (const std::string& e : unit.Errors()) ADD_FAILURE() << e;

    // An assignment asks the indexed read whether it can be stored into: through "Newindex".
    auto target = Index("box", "i");
    // Checked as a plain read first, which resolves to Index. The reference check then changes the
    // node itself and switches it to Newindex.
    ASSERT_TRUE(CheckIndexNode(*target, unit.context));
    EXPECT_TRUE(CheckReference(*target, unit.context, false));
    EXPECT_EQ(target->resolved, Member(unit.Class("Box"), "Newindex"));
    EXPECT_TRUE(CheckReference(*element, unit.context, false)); // array element

    // Box without the store flag fails because the value returned by Index has no address to refer
    // to. For Plain, the store flag decides which missing function the message names.
    const struct {
        const char* object;
        bool reference, store;
        const char* error;
    } refused[] = {
        {"box", true, false, "can't ref function/field"},
        {"plain", false, false, "type Plain has no Index function"},
        {"plain", true, true, "type Plain has no Newindex function"},
    };
    for (const auto& c : refused) {
        unit.context.diagnostics.clear();
        auto node = Index(c.object, "i");
        node->wantsReference = c.reference;
        node->wantsStore = c.store;
        EXPECT_FALSE(CheckIndexNode(*node, unit.context)) << c.error;
        EXPECT_EQ(unit.Errors(), std::vector<std::string>{std::string(c.error) + " @2-6"});
    }
}

} // namespace

namespace {

TEST(StoreTargets, CheckReferenceByNodeKind) {
    DeclaredUnit unit("class C { int x; int RO { get; } int RW { get; set; } void m() {} }");
    ClassDef& c = unit.Class("C");
    // Set up by hand as in a method of C: "this" in slot 0, then one by-reference and one plain
    // local.
    bpType self(TypeKind::Class, false, c.symbol);
    self.classDef = &c;
    bpType byRef(TypeKind::Int, true), plain(TypeKind::Int);
    unit.context.EnterScope(true);
    unit.context.DeclareLocal(nullptr, &self, 0, SymThis);
    unit.context.DeclareLocal(nullptr, &byRef, 1, InternSymbol("r"));
    unit.context.DeclareLocal(nullptr, &plain, 2, InternSymbol("p"));
    // CheckReference is asked about nodes that CheckName has already resolved, so each one is
    // checked here first.
    auto checked = [&](const char* name) {
        auto node = std::make_unique<VarNode>(InternSymbol(name), SourceSpan{1, 1, 0});
        EXPECT_TRUE(CheckName(*node, unit.context)) << name;
        return node;
    };
    // A reference local, an instance variable and a property with a setter can be stored into. A
    // plain local, a property without a setter and a method can't, each with its own message.
    const struct {
        const char* name;
        bool storable;
        const char* error;
    } cases[] = {
        {"r", true, nullptr},
        {"x", true, nullptr}, // this.x
        {"RW", true, nullptr},
        {"p", false, "value is not changable"},
        {"RO", false, "field is readonly"},
        {"m", false, "can't change node"},
    };
    // Inside the loop c is the table row and hides the class c above.
    for (const auto& c : cases) {
        auto node = checked(c.name);
        unit.context.diagnostics.clear();
        // With true as the last argument the check only answers, with false it also reports. Both
        // calls use the same node, so the quiet one must not change what the loud one finds.
        EXPECT_EQ(CheckReference(*node, unit.context, true), c.storable) << c.name;
        EXPECT_TRUE(unit.Errors().empty()) << c.name; // quiet
        EXPECT_EQ(CheckReference(*node, unit.context, false), c.storable) << c.name;
        std::vector<std::string> expected;
        if (c.error) expected.push_back(std::string(c.error) + " @1-1");
        EXPECT_EQ(unit.Errors(), expected) << c.name;
    }
    unit.context.diagnostics.clear();
    // The literal's own span, 4-4, identifies the single message expected at the end.
    IntNode literal(3, SourceSpan{4, 4, 0});
    EXPECT_FALSE(CheckReference(literal, unit.context, false));
    // A choice whose two branches can both be stored into, here r and this.x, can be stored into
    // as well and adds no message.
    TernaryNode choice;
    choice.condition = std::make_unique<BoolNode>(true);
    choice.whenTrue = checked("r");
    choice.whenFalse = checked("x");
    EXPECT_TRUE(CheckReference(choice, unit.context, false));
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{"node is not a reference @4-4"});
}

} // namespace
