// Syntax nodes and declaration records: construction, ownership, types, copies and walks. The
// sanitizer build turns a double delete, a leak or a use after free into a failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

using NodePtr = std::unique_ptr<INode>;

// The name is interned into the shared table, so the tests compare names through GetSymbolName or
// a second InternSymbol instead of fixed ids.
NodePtr Name(const char* name, SourceSpan span = NoSpan) { return std::make_unique<VarNode>(InternSymbol(name), span); }

// The index node and the name after the dot carry separate spans. The walk compares them, so tests
// that depend on the name being visited have to pass two different ones.
NodePtr Member(NodePtr object, const char* name, SourceSpan span = NoSpan, SourceSpan memberSpan = NoSpan) {
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(InternSymbol(name), memberSpan),
                                       span);
}

std::vector<NodePtr> List(NodePtr a, NodePtr b = nullptr) {
    // The first node is added even when null, but a null second one is dropped. List(x, nullptr)
    // therefore has one element, and a test that needs a null entry has to push it by hand.
    std::vector<NodePtr> list;
    list.push_back(std::move(a));
    if (b) list.push_back(std::move(b));
    return list;
}

// Null arguments are skipped, so Block() is an empty block and not one with two null statements.
std::unique_ptr<BlockNode> Block(NodePtr a = nullptr, NodePtr b = nullptr) {
    auto block = std::make_unique<BlockNode>();
    if (a) block->statements.push_back(std::move(a));
    if (b) block->statements.push_back(std::move(b));
    return block;
}

// Fills the parts a function owns, namely parameters, body, initializers with arguments and the
// local for this, so that a part missed or deleted twice by a destructor shows up in the sanitizer
// build.
std::unique_ptr<FunctionDef> Method(const char* name) {
    auto f = std::make_unique<FunctionDef>(SourceSpan{1, 2, 0});
    f->symbol = InternSymbol(name);
    f->params.push_back(std::make_unique<bpParam>(SymThis, bpType(TypeKind::Class, false, InternSymbol("C"))));
    f->body = Block(std::make_unique<ReturnNode>(std::make_unique<IntNode>(1), false));
    f->initializers.push_back(FunctionDef::Initializer{InternSymbol("base"), List(std::make_unique<IntNode>(2))});
    f->thisLocal = std::make_unique<VarDefNode>(nullptr, SymThis, nullptr);
    return f;
}

// One node of the kind, with every kind of owned child it can hold filled in.
NodePtr MakeNode(NodeKind kind) {
    // The span differs from the empty one, whose start is -1, so a copy that forgets its span can
    // be told from one that keeps it.
    const SourceSpan span{3, 9, 0};
    switch (kind) {
    case NodeKind::IndexNode: {
        auto n = std::make_unique<IndexNode>(Name("a"), std::make_unique<IntNode>(0), span, false);
        n->lambda = std::make_unique<FunctionNode>();
        return n;
    }
    case NodeKind::bpCapture: return std::make_unique<bpCapture>(InternSymbol("c"), true, 2, span);
    case NodeKind::bpParam: return std::make_unique<bpParam>(InternSymbol("p"), IntType, span);
    case NodeKind::OverloadNode: {
        // The set takes plain pointers, so release() ends the ownership of the unique_ptr that
        // Method returned.
        auto n = std::make_unique<OverloadNode>(Method("f").release());
        n->AddFunction(Method("g").release());
        return n;
    }
    case NodeKind::FunctionDef: {
        auto f = Method("f");
        // A second body beside the written one, which the function has to delete as well.
        f->generatedBody = Block(std::make_unique<BreakNode>());
        return f;
    }
    case NodeKind::VariableDef: {
        auto n = std::make_unique<VariableDef>(InternSymbol("v"), std::make_unique<bpType>(IntType), 8);
        n->init = std::make_unique<IntNode>(5);
        return n;
    }
    case NodeKind::FieldDef: {
        auto n = std::make_unique<FieldDef>(span);
        n->getter = Method("get");
        n->setter = Method("set");
        n->init = std::make_unique<IntNode>(1);
        return n;
    }
    case NodeKind::IFunctionDef: {
        auto n = std::make_unique<IFunctionDef>(InternSymbol("i"), IntType);
        n->params.push_back(std::make_unique<bpParam>(InternSymbol("p"), IntType));
        return n;
    }
    case NodeKind::ClassDef: {
        auto n = std::make_unique<ClassDef>(span);
        // MakeNode returns the base type, while the list wants the exact one. The cast is valid
        // because the requested kind decides which type was built, and releasing first leaves a
        // single owner.
        n->interfaceMethods.push_back(std::unique_ptr<IFunctionDef>(static_cast<IFunctionDef*>(MakeNode(NodeKind::IFunctionDef).release())));
        n->interfaceProperties.push_back(std::make_unique<IFieldDef>());
        n->fields.push_back(std::unique_ptr<FieldDef>(static_cast<FieldDef*>(MakeNode(NodeKind::FieldDef).release())));
        n->memberVariables.push_back(std::unique_ptr<VariableDef>(static_cast<VariableDef*>(MakeNode(NodeKind::VariableDef).release())));
        n->methods.push_back(Method("m1"));
        n->methods.push_back(Method("m2"));
        n->constructors = std::make_unique<OverloadNode>(Method("ctor").release());
        n->destructor = Method("dtor");
        n->staticConstructor = Method("sctor");
        n->staticDestructor = Method("sdtor");
        n->staticStorage = std::make_unique<uint8_t[]>(16);
        n->ownedRecords.push_back(std::make_unique<uint8_t[]>(8));
        // This set refers to m1 and m2, which the methods list already owns. Destroying the class
        // must delete each of the two functions once, although both the list and the set point to
        // them.
        auto set = std::make_unique<OverloadNode>(n->methods[0].get());
        set->AddFunction(n->methods[1].get());
        // The member map gets a plain pointer, taken before the next line moves the set away;
        // after the move, set.get() would be null.
        n->members.Set(InternSymbol("m1"), set.get());
        n->ownedOverloads.push_back(std::move(set));
        return n;
    }
    case NodeKind::StringNode: {
        auto n = std::make_unique<StringNode>("text ${a}", span);
        n->parts.push_back(Name("a"));
        // A null part has to be tolerated by copying, walking and deleting alike.
        n->parts.push_back(nullptr);
        // One format per part, the null part included.
        n->formats = {"", ""};
        return n;
    }
    case NodeKind::BoolNode: return std::make_unique<BoolNode>(true, span);
    case NodeKind::IntNode: return std::make_unique<IntNode>(7, span);
    case NodeKind::CharNode: return std::make_unique<CharNode>(span);
    case NodeKind::FloatNode: return std::make_unique<FloatNode>(span);
    case NodeKind::VarDefNode:
        return std::make_unique<VarDefNode>(std::make_unique<bpType>(IntType), InternSymbol("x"),
                                            std::make_unique<IntNode>(1), span, 1);
    case NodeKind::VarNode: {
        auto n = std::make_unique<VarNode>(InternSymbol("x"), span);
        // The replacement is declared as an index node and not as a general node, so the result of
        // Member has to be released and cast.
        n->replacement = std::unique_ptr<IndexNode>(static_cast<IndexNode*>(Member(Name("this"), "x").release()));
        return n;
    }
    case NodeKind::FunctionCallNode: {
        auto n = std::make_unique<FunctionCallNode>(Name("f"), List(std::make_unique<IntNode>(1), nullptr), span);
        // List dropped the null it was given, so the missing second argument is added here.
        n->args.push_back(nullptr);
        n->writtenCallee = Name("g");
        return n;
    }
    case NodeKind::FunctionNode: {
        auto n = std::make_unique<FunctionNode>(span);
        n->body = Block(std::make_unique<ReturnNode>(nullptr, false));
        n->params.push_back(std::make_unique<bpParam>(InternSymbol("p"), IntType));
        n->captures.push_back(std::make_unique<bpCapture>(InternSymbol("c"), false, 0));
        n->closureCreation = std::make_unique<NewNode>();
        return n;
    }
    case NodeKind::SwitchNode: {
        auto n = std::make_unique<SwitchNode>(span);
        n->value = Name("v");
        // Two values for a single body, so the outer lists have one entry each while the inner
        // list has two.
        n->caseValues.push_back(List(std::make_unique<IntNode>(1), std::make_unique<IntNode>(2)));
        n->caseBodies.push_back(Block(std::make_unique<BreakNode>()));
        n->defaultBody = Block();
        return n;
    }
    case NodeKind::MapConstructor: {
        auto n = std::make_unique<MapConstructor>(span);
        // Keys and values are parallel lists: the key 1 belongs to the string "one" at the same
        // position.
        n->keys = List(std::make_unique<IntNode>(1));
        n->values = List(std::make_unique<StringNode>("one"));
        return n;
    }
    case NodeKind::ArrayConstructor: {
        auto n = std::make_unique<ArrayConstructor>(span);
        n->items = List(std::make_unique<IntNode>(1), std::make_unique<IntNode>(2));
        return n;
    }
    case NodeKind::ReturnNode: return std::make_unique<ReturnNode>(std::make_unique<IntNode>(1), true, span);
    case NodeKind::BlockNode: {
        auto n = Block(std::make_unique<BreakNode>(), std::make_unique<ContinueNode>());
        // Block() leaves the span empty, so it is set here for the comparison with the copy.
        n->span = span;
        return n;
    }
    case NodeKind::BreakNode: return std::make_unique<BreakNode>(span);
    case NodeKind::ContinueNode: return std::make_unique<ContinueNode>(span);
    case NodeKind::WhileNode: return std::make_unique<WhileNode>(std::make_unique<BoolNode>(true), Block(), span, true);
    case NodeKind::BranchNode:
        return std::make_unique<BranchNode>(std::make_unique<BoolNode>(true), Block(), Block(), span);
    case NodeKind::RangeNode: {
        auto n = std::make_unique<RangeNode>(span);
        n->from = std::make_unique<IntNode>(1);
        n->to = std::make_unique<IntNode>(5);
        return n;
    }
    case NodeKind::NullNode: return std::make_unique<NullNode>(span);
    case NodeKind::ForeachNode: {
        auto n = std::make_unique<ForeachNode>(span);
        n->collection = Name("list");
        n->body = Block(std::make_unique<ContinueNode>());
        return n;
    }
    case NodeKind::ForNode:
        return std::make_unique<ForNode>(List(std::make_unique<VarDefNode>(nullptr, InternSymbol("i"), std::make_unique<IntNode>(0))),
                                         std::make_unique<BoolNode>(true), Name("step"), Block(), span);
    case NodeKind::AssignNode: return std::make_unique<AssignNode>(Name("x"), std::make_unique<IntNode>(1), span);
    case NodeKind::LocalNode: {
        auto n = std::make_unique<LocalNode>(span);
        n->type = std::make_unique<bpType>(IntType);
        return n;
    }
    case NodeKind::NewNode: {
        auto n = std::make_unique<NewNode>(span);
        n->args = List(std::make_unique<IntNode>(1));
        n->initializers.push_back(NewNode::Initializer{InternSymbol("x"), std::make_unique<IntNode>(2)});
        return n;
    }
    case NodeKind::IsNode: {
        auto n = std::make_unique<IsNode>(span);
        n->type = std::make_unique<bpType>(IntType);
        n->init = Name("o");
        return n;
    }
    case NodeKind::AsNode: {
        auto n = std::make_unique<AsNode>(span);
        n->type = std::make_unique<bpType>(IntType);
        n->init = Name("o");
        return n;
    }
    case NodeKind::TernaryNode: {
        auto n = std::make_unique<TernaryNode>(span);
        n->condition = std::make_unique<BoolNode>(true);
        n->whenTrue = std::make_unique<IntNode>(1);
        n->whenFalse = std::make_unique<IntNode>(2);
        return n;
    }
    case NodeKind::NewClassNode: {
        auto n = std::make_unique<NewClassNode>(span);
        // The class is held by a plain pointer. The node deletes it as long as its own type is
        // unresolved, which is the case here because type is never set.
        n->classDef = static_cast<ClassDef*>(MakeNode(NodeKind::ClassDef).release());
        n->args = List(std::make_unique<IntNode>(1));
        return n;
    }
    case NodeKind::OptNode: {
        auto n = std::make_unique<OptNode>(span);
        n->left = Name("a");
        n->right = Name("b");
        return n;
    }
    case NodeKind::DoubleNode: return std::make_unique<DoubleNode>(span);
    case NodeKind::ExtensionDef: {
        auto n = std::make_unique<ExtensionDef>(span);
        n->methods.push_back(Method("ext"));
        n->templateParamNames = {"T"};
        return n;
    }
    case NodeKind::Int64Node: return std::make_unique<Int64Node>(span);
    case NodeKind::EnumDef: {
        auto n = std::make_unique<EnumDef>(span);
        n->values.push_back(EnumDef::Value{"Red", 1, std::make_unique<IntNode>(1)});
        return n;
    }
    case NodeKind::DefaultNode: {
        auto n = std::make_unique<DefaultNode>(span);
        n->value = std::make_unique<IntNode>(0);
        return n;
    }
    case NodeKind::IFieldDef: return std::make_unique<IFieldDef>(span);
    case NodeKind::StringVarNode: return std::make_unique<StringVarNode>(InternSymbol("m"), span);
    case NodeKind::TokenStreamNode: return std::make_unique<TokenStreamNode>(span);
    }
    // Reached only for a code without a case above; the ASSERT_TRUE in the loop over all kinds
    // then reports that code.
    return nullptr;
}

// Every node of a walk, as "parent>node" kind codes.
std::vector<std::string> WalkTrace(INode& root) {
    std::vector<std::string> trace;
    // The walk hands each node over together with its parent. The root gets the null passed here
    // and is written as "-", so a block holding a break gives "->22" and "22>23".
    root.Walk(nullptr, [&](INode* parent, INode* node) {
        trace.push_back((parent ? std::to_string(static_cast<uint32_t>(parent->nodeKind)) : std::string("-")) + ">" +
                        std::to_string(static_cast<uint32_t>(node->nodeKind)));
    });
    return trace;
}

} // namespace

TEST(SyntaxTreeTest, EveryKindBuildsClonesWalksAndDeletes) {
    // Indexed by the numeric node kind, so the order follows the enum: entry 18, SwitchNode, is
    // true and entry 15, VarNode, is false. A kind inserted in the middle shifts all the entries
    // after it.
    const bool statementKinds[NodeKindCount] = {
        false, false, false, false, false, false, false, false, false, false, false, false, false, false,
        true,  false, true,  false, true,  false, false, true,  true,  true,  true,  true,  true,  false,
        false, true,  true,  true,  false, false, true,  true,  false, false, false, false, false, false,
        false, false, false, false, false};
    for (uint32_t code = 0; code < NodeKindCount; ++code) {
        auto kind = static_cast<NodeKind>(code);
        NodePtr node = MakeNode(kind);
        // Stops the test at once, since the lines below dereference the node.
        ASSERT_TRUE(node) << code;
        EXPECT_EQ(node->nodeKind, kind);
        EXPECT_EQ(node->isStatement, statementKinds[code] ? 1 : 0) << code;
        size_t visited = 0;
        node->Walk(nullptr, [&](INode*, INode*) { ++visited; });
        EXPECT_GE(visited, 1u) << code;
        // The two lists are template parameter names and the types that replace them; empty lists
        // give a plain copy.
        NodePtr copy = node->Clone({}, {});
        // These kinds answer Clone with null, so a caller that copies an arbitrary tree has to be
        // ready for it.
        bool copied = !(kind == NodeKind::ClassDef || kind == NodeKind::EnumDef || kind == NodeKind::ExtensionDef ||
                        kind == NodeKind::LocalNode || kind == NodeKind::TokenStreamNode);
        EXPECT_EQ(copy != nullptr, copied) << code;
        if (!copy) continue;
        EXPECT_EQ(copy->nodeKind, kind);
        // A copied overload set starts with an empty span whatever its original had, so comparing
        // spans would not hold for it.
        if (kind != NodeKind::OverloadNode && kind != NodeKind::IFunctionDef) {
            EXPECT_EQ(copy->span.first, node->span.first) << code;
        }
        // A copy walks like its original, except for what is made only by checks.
        if (kind != NodeKind::NewClassNode && kind != NodeKind::FunctionDef && kind != NodeKind::StringNode) {
            EXPECT_EQ(WalkTrace(*copy), WalkTrace(*node)) << code;
        }
        node.reset(); // the copy owns nothing of the original
        // Walking after the original is gone touches every node the copy reaches; a pointer still
        // shared with the original would be a use after free.
        copy->Walk(nullptr, [](INode*, INode*) {});
    }
    EXPECT_EQ(MakeNode(NodeKind::ClassDef)->Clone({}, {}), nullptr);
}

TEST(SyntaxTreeTest, CallTurnedIntoConstructionDeletesItsArgumentsOnce) {
    auto call = std::make_unique<FunctionCallNode>(Name("Vec"), List(std::make_unique<IntNode>(1), std::make_unique<IntNode>(2)));
    call->constructorCall = std::make_unique<NewNode>();
    call->constructorCall->type = bpType(TypeKind::Struct, false, InternSymbol("Vec"));
    // Both lists now hold a unique_ptr to the same two nodes. The call's destructor has to let go
    // of one list without deleting, or each argument would be deleted twice.
    for (auto& arg : call->args)
        call->constructorCall->args.emplace_back(arg.get());
    // Once a construction is attached, it decides the type of the call, and the returned pointer
    // refers to the type inside that construction.
    EXPECT_EQ(call->GetType(), &call->constructorCall->type);
    // Nothing is compared after this; a double delete or a leak is reported by the sanitizer.
    call.reset();
}

TEST(SyntaxTreeTest, AnonymousClassIsOwnedUntilItsTypeIsResolved) {
    auto before = std::make_unique<NewClassNode>();
    before->classDef = new ClassDef();
    before.reset(); // deletes the class
    // Lives on the stack, so an attempt by the node to delete it would be an invalid free.
    ClassDef registered;
    auto after = std::make_unique<NewClassNode>();
    after->classDef = &registered;
    // Setting the type is what marks the class as resolved, and from then on the node no longer
    // owns it.
    after->type = bpType(TypeKind::Class, false, InternSymbol("Class1"));
    after->args = List(std::make_unique<IntNode>(1));
    after.reset(); // leaves the class to its list, deletes the arguments
}

TEST(SyntaxTreeTest, AlwaysReturns) {
    // A unique_ptr can be used up only once, so this makes a new return node for each tree.
    auto ret = [] { return std::make_unique<ReturnNode>(nullptr, false); };
    auto bothReturn = [&] { return std::make_unique<BranchNode>(std::make_unique<BoolNode>(true), Block(ret()), Block(ret())); };
    EXPECT_FALSE(Block()->AlwaysReturns());
    EXPECT_TRUE(Block(ret())->AlwaysReturns());
    // The return on both paths is enough; the break after the branch can't be reached and doesn't
    // change the answer.
    EXPECT_TRUE(Block(bothReturn(), std::make_unique<BreakNode>())->AlwaysReturns());
    // Without an else part, control can pass the branch when the condition is false.
    EXPECT_FALSE(std::make_unique<BranchNode>(std::make_unique<BoolNode>(true), Block(ret()), nullptr)->AlwaysReturns());
    // Block() skips null arguments, so the null statement is pushed directly. The search has to
    // step over it and still find the return.
    auto withNull = Block();
    withNull->statements.push_back(nullptr);
    withNull->statements.push_back(ret());
    EXPECT_TRUE(withNull->AlwaysReturns());
    // A loop is never counted as returning, even when its body does, because the body might not
    // run.
    EXPECT_FALSE(std::make_unique<WhileNode>(nullptr, Block(ret()))->AlwaysReturns());
}

TEST(SyntaxTreeTest, TypesOfNodes) {
    IntNode literal(1);
    // The comparison is by address: literals answer with the shared type objects and not with
    // copies of them.
    EXPECT_EQ(literal.GetType(), &IntType);
    literal.asFloat = 1;
    EXPECT_EQ(literal.GetType(), &FloatType);
    StringNode text("a");
    EXPECT_EQ(text.GetType(), &StringType);
    text.isWide = 1;
    EXPECT_EQ(text.GetType(), &WStringType);
    FunctionCallNode call(Name("f"), {});
    EXPECT_EQ(call.GetType(), &VoidType);
    // The second of the two types is the result, so calling this function pointer gives Long and
    // not Int.
    call.calleeType = bpType::InitWith2(TypeKind::FuncPtr, IntType, LongType);
    EXPECT_EQ(call.GetType()->kind, TypeKind::Long);

    VarNode name(InternSymbol("x"));
    // A name that isn't bound to a declaration yet answers VoidType and not null.
    EXPECT_EQ(name.GetType(), &VoidType);
    VarDefNode definition(std::make_unique<bpType>(DoubleType), InternSymbol("x"), nullptr);
    name.declaration = &definition;
    EXPECT_EQ(name.GetType()->kind, TypeKind::Double);
    auto member = static_cast<IndexNode*>(Member(Name("this"), "x").release());
    member->type = CharType;
    // The replacement takes over the released node and outranks the declaration: the name's type
    // changes from Double to Char although the declaration is still set.
    name.replacement.reset(member);
    EXPECT_EQ(name.GetType()->kind, TypeKind::Char);
    VarDefNode untyped(nullptr, InternSymbol("y"), nullptr);
    // A definition without a type answers null, unlike the unbound name above, so callers need a
    // null check here.
    EXPECT_EQ(untyped.GetType(), nullptr);
    EXPECT_EQ(IsNode().GetType(), &BoolType);
    EXPECT_EQ(NullNode().GetType(), &NullType);
}

TEST(SyntaxTreeTest, StaticMembersHaveNoReceiver) {
    auto math = std::make_unique<VarNode>(InternSymbol("Math"));
    // An object of kind TypeValue stands for the type itself, so there is no instance to pass and
    // the receiver is null.
    math->type = bpType(TypeKind::TypeValue, false, InternSymbol("Math"));
    IndexNode staticMember(std::move(math), std::make_unique<StringVarNode>(InternSymbol("x")));
    EXPECT_EQ(staticMember.GetReceiver(), nullptr);
    auto obj = std::make_unique<VarNode>(InternSymbol("obj"));
    obj->type = bpType(TypeKind::Class, false, InternSymbol("Foo"));
    // Kept before the move, because obj is empty afterwards.
    INode* objPtr = obj.get();
    IndexNode member(std::move(obj), std::make_unique<StringVarNode>(InternSymbol("x")));
    EXPECT_EQ(member.GetReceiver(), objPtr);
}

TEST(SyntaxTreeTest, CloneSubstitutesTemplateParameters) {
    // T.Create() inside a template with T = Foo calls Create on the name Foo.
    FunctionCallNode call(Member(Name("T"), "Create"), {});
    // The lists are matched by position: T, the first name, is replaced by the first type, Foo.
    // The substitution reaches names used as expressions, not only written types.
    NodePtr copy = call.Clone({InternSymbol("T")}, {bpType(TypeKind::Class, false, InternSymbol("Foo"))});
    auto* callee = static_cast<IndexNode*>(static_cast<FunctionCallNode*>(copy.get())->callee.get());
    EXPECT_STREQ(GetSymbolName(static_cast<VarNode*>(callee->object.get())->symbol), "Foo");

    NewNode make;
    // A template parameter is written as a class type with the parameter's name. The whole type is
    // replaced, so even its kind changes, from Class to Int.
    make.type = bpType(TypeKind::Class, false, InternSymbol("T"));
    NodePtr madeCopy = make.Clone({InternSymbol("T")}, {IntType});
    EXPECT_EQ(static_cast<NewNode*>(madeCopy.get())->type.kind, TypeKind::Int);

    FunctionDef generic{SourceSpan{1, 1, 0}};
    generic.templateParams = {InternSymbol("T"), InternSymbol("U")};
    generic.returnType = bpType(TypeKind::Class, false, InternSymbol("U"));
    // Only T is bound. The copy drops it from the parameter list and keeps U, both as a parameter
    // and as the return type, so the result is still a template.
    NodePtr partial = generic.Clone({InternSymbol("T")}, {IntType});
    auto* f = static_cast<FunctionDef*>(partial.get());
    EXPECT_EQ(f->templateParams, SymbolList{InternSymbol("U")});
    EXPECT_EQ(f->returnType.ToString(false), "U");
}

TEST(SyntaxTreeTest, CloneFillsMissingLoopBodiesAndKeepsOverloadOrder) {
    // Built with every child null; the copy has to cope with that and supply an empty block as the
    // body.
    ForNode loop({}, nullptr, nullptr, nullptr);
    NodePtr loopCopy = loop.Clone({}, {});
    auto* body = static_cast<ForNode*>(loopCopy.get())->body.get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->statements.empty());
    // The supplied body matches no source text, hence the empty span.
    EXPECT_EQ(body->span.first, -1);

    ForeachNode each;
    NodePtr eachCopy = each.Clone({}, {});
    EXPECT_NE(static_cast<ForeachNode*>(eachCopy.get())->body, nullptr);

    OverloadNode set;
    set.span = SourceSpan{4, 5, 0};
    // AddFunction puts the newest function first, so adding f and then g gives g, f. A copy that
    // simply re-added them from front to back would come out reversed.
    set.AddFunction(Method("f").release());
    set.AddFunction(Method("g").release());
    NodePtr setCopy = set.Clone({}, {});
    auto* copied = static_cast<OverloadNode*>(setCopy.get());
    ASSERT_EQ(copied->functions.size(), 2u);
    EXPECT_STREQ(GetSymbolName(copied->functions[0]->symbol), "g");
    EXPECT_STREQ(GetSymbolName(copied->functions[1]->symbol), "f");
    // The functions are copied too, and not just the pointers to them.
    EXPECT_NE(copied->functions[0], set.functions[0]);
    EXPECT_EQ(copied->span.first, -1);
}

TEST(SyntaxTreeTest, WalkOrder) {
    NodePtr ab = Member(Name("a", {1, 1, 0}), "b", {1, 3, 0}, {3, 3, 0});
    // The index node comes first, then its object, then the member name.
    EXPECT_EQ(WalkTrace(*ab), (std::vector<std::string>{"->0", "0>15", "0>45"}));
    // A member name made by a rewrite carries the index node's own span.
    NodePtr rewritten = Member(Name("a", {1, 1, 0}), "b", {1, 3, 0}, {1, 3, 0});
    // Equal spans make the walk leave out the name node, so a visitor looking for member names
    // must also inspect the index node itself.
    EXPECT_EQ(WalkTrace(*rewritten), (std::vector<std::string>{"->0", "0>15"}));

    FunctionCallNode noCallee(nullptr, List(std::make_unique<IntNode>(1)));
    // A call without a callee is passed over entirely: neither the call nor its arguments reach
    // the visitor, even when it is the root.
    EXPECT_TRUE(WalkTrace(noCallee).empty());
    auto block = Block(std::make_unique<FunctionCallNode>(nullptr, List(std::make_unique<IntNode>(1))), std::make_unique<BreakNode>());
    // Inside a block only that one statement is passed over; the break after it is still visited.
    EXPECT_EQ(WalkTrace(*block), (std::vector<std::string>{"->22", "22>23"}));

    SwitchNode sw;
    sw.value = Name("v");
    sw.caseValues.push_back(List(std::make_unique<IntNode>(1)));
    sw.caseBodies.push_back(Block());
    sw.defaultBody = Block(std::make_unique<BreakNode>());
    // Visits do not follow source order. The case body comes first, then the case value 1, the
    // default body with its break, and last the value being switched on.
    EXPECT_EQ(WalkTrace(sw), (std::vector<std::string>{"->18", "18>22", "18>11", "18>22", "22>23", "18>15"}));

    // The walk calls the visitor without testing it, so an empty one throws at the first node.
    EXPECT_THROW(sw.Walk(nullptr, WalkVisitor()), std::bad_function_call);
}

TEST(SyntaxTreeTest, WalkOfALoweredLiteralReachesTheClosureBody) {
    ClassDef closure;
    auto inner = std::make_unique<FunctionNode>();
    inner->isInline = 1;
    inner->body = Block(std::make_unique<ContinueNode>());
    auto method = std::make_unique<FunctionDef>(NoSpan);
    // The closure's method only returns the result of calling the inline literal. This is the
    // wrapping that the walk has to look through.
    method->body = Block(std::make_unique<ReturnNode>(std::make_unique<FunctionCallNode>(std::move(inner), std::vector<NodePtr>()), false));
    closure.methods.push_back(std::move(method));
    FunctionNode literal;
    // The literal has no body of its own and refers to the class by a plain pointer, so the class
    // is declared first and outlives it.
    literal.ownerClass = &closure;
    literal.params.push_back(std::make_unique<bpParam>(InternSymbol("p"), IntType));
    // The method's block, its return, the call and the inner literal leave no trace. The innermost
    // block is reported as a direct child of the outer literal, and the parameter follows it.
    EXPECT_EQ(WalkTrace(literal), (std::vector<std::string>{"->17", "17>22", "22>24", "17>2"}));
}

// The lowering of loops replaces each break by two statements while the block is walked.
TEST(SyntaxTreeTest, VisitorReplacingBreakByTwoStatements) {
    auto body = Block(std::make_unique<BreakNode>(), Name("x"));
    // Block takes at most two statements, so the rest are pushed. The body is then break, x, break
    // and a nested block with one more break.
    body->statements.push_back(std::make_unique<BreakNode>());
    auto inner = Block(std::make_unique<BreakNode>());
    body->statements.push_back(std::move(inner));
    WhileNode loop(std::make_unique<BoolNode>(true), std::move(body));
    int breaks = 0, inserted = 0;
    loop.Walk(nullptr, [&](INode* parent, INode* node) {
        // The kind is read first, because the node is deleted further down.
        if (node->nodeKind == NodeKind::ContinueNode || node->nodeKind == NodeKind::AssignNode) ++inserted;
        if (node->nodeKind != NodeKind::BreakNode) return;
        ++breaks;
        // The cast holds because each break in this tree sits directly in a block, which the walk
        // passes as its parent.
        auto& list = static_cast<BlockNode*>(parent)->statements;
        for (size_t i = 0; i < list.size(); ++i) {
            // The visitor isn't told the position, so the node is found by its address.
            if (list[i].get() != node) continue;
            NodePtr assign = std::make_unique<AssignNode>(Name("__state"), std::make_unique<IntNode>(-1));
            NodePtr next = std::make_unique<ContinueNode>();
            list[i] = std::move(assign); // deletes the break
            // The insertion can move the list's storage, so the walk must not keep an iterator or
            // a reference to an element across the call of the visitor.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(next));
            // Leaves the search at once, since node now points to a deleted break.
            break;
        }
    });
    EXPECT_EQ(breaks, 3);
    // Neither the new assignment nor the continue is visited, although both entered the list
    // during the walk; otherwise a visitor could process its own output.
    EXPECT_EQ(inserted, 0);
    auto* block = static_cast<BlockNode*>(loop.body.get());
    // Of the four statements, two were breaks and each grew into two, which makes six: assign,
    // continue, x, assign, continue and the nested block. That block went from one statement to
    // two.
    ASSERT_EQ(block->statements.size(), 6u);
    EXPECT_EQ(block->statements[0]->nodeKind, NodeKind::AssignNode);
    EXPECT_EQ(block->statements[1]->nodeKind, NodeKind::ContinueNode);
    EXPECT_EQ(block->statements[2]->nodeKind, NodeKind::VarNode);
    EXPECT_EQ(block->statements[4]->nodeKind, NodeKind::ContinueNode);
    EXPECT_EQ(static_cast<BlockNode*>(block->statements[5].get())->statements.size(), 2u);
}

TEST(SyntaxTreeTest, DeclarationRecords) {
    OverloadNode set;
    FunctionDef* f = Method("f").release();
    FunctionDef* g = Method("g").release();
    set.AddFunction(f);
    set.AddFunction(g);
    set.AddFunction(f);
    // New functions go to the front, and adding f a second time neither duplicates nor moves it.
    EXPECT_EQ(set.functions, (std::vector<FunctionDef*>{g, f}));

    EXPECT_TRUE(ClassDef().noSource);
    EXPECT_TRUE(ClassDef(NoSpan).noSource);
    // A span starting at 0 is real source, the very beginning of the text, so only the empty span
    // sets noSource.
    EXPECT_FALSE(ClassDef(SourceSpan{0, 4, 0}).noSource);

    ClassDef cls;
    ClassDef iface1, iface2;
    cls.interfaces = {&iface1, &iface2};
    // Offsets are parallel to the interfaces, so iface2 at position 1 gives 24. A class that isn't
    // in the list gives 0, which has to be told apart from a real offset by the caller.
    cls.interfaceOffsets = {16, 24};
    EXPECT_EQ(cls.InterfaceOffset(&iface2), 24);
    EXPECT_EQ(cls.InterfaceOffset(&cls), 0);

    FunctionDef reader;
    EXPECT_EQ(reader.modifier, ModifierVirtual);
    EXPECT_EQ(reader.role, RoleFunction);
    // The explicit uint64_t picks the constructor that takes an address. Such a function has no
    // modifier, unlike the virtual default above, and its type is a plain function pointer with
    // the return type as its only argument.
    FunctionDef native(InternSymbol("GetTime"), uint64_t{0x1000}, LongType);
    EXPECT_EQ(native.modifier, ModifierNone);
    EXPECT_EQ(native.GetType()->ToString(false), "FuncPtr<long>");
    FunctionDef made(InternSymbol("Assign"), VoidType);
    // Without an address the same name and return type give a member function pointer.
    EXPECT_EQ(made.GetType()->kind, TypeKind::MemFuncPtr);
    FunctionDef special(&cls, RoleDestructor);
    EXPECT_EQ(special.ownerClass, &cls);
    EXPECT_EQ(FieldDef().virtualSlot, -1);
    EXPECT_EQ(IFunctionDef(InternSymbol("i"), IntType).GetType()->kind, TypeKind::MemFuncPtr);
}
