// The source printer's fixed layout, on trees built by hand.
#include <gtest/gtest.h>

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

// A name node stores a symbol id, so the text is interned first and equal texts give equal ids.
NodePtr Name(const char* name) { return std::make_unique<VarNode>(InternSymbol(name)); }
NodePtr Assign(NodePtr target, NodePtr value) { return std::make_unique<AssignNode>(std::move(target), std::move(value)); }

TEST(SourcePrinter, BlocksBranchesAndLoops) {
    auto then = std::make_unique<BlockNode>();
    then->statements.push_back(Assign(Name("x"), std::make_unique<IntNode>(1)));
    auto block = std::make_unique<BlockNode>();
    block->statements.push_back(std::make_unique<BranchNode>(Name("c"), std::move(then), nullptr));
    block->statements.push_back(Assign(Name("y"), std::make_unique<IntNode>(2)));
    // The argument is the starting indentation in spaces: with 2, the branch and its braces sit at
    // column 2 and the assignment inside them at column 4. The block ends the assignments with a
    // semicolon but adds none after the branch's closing brace.
    EXPECT_EQ(block->Print(2), "  if (c)\n  {\n    x = 1;\n  }\n  y = 2;\n");

    std::vector<NodePtr> init;
    init.push_back(std::make_unique<VarDefNode>(std::make_unique<bpType>(TypeKind::Int), InternSymbol("i"),
                                                std::make_unique<IntNode>(0)));
    init.push_back(std::make_unique<VarDefNode>(nullptr, InternSymbol("j"), std::make_unique<IntNode>(1)));
    ForNode loop(std::move(init), Name("c"), Name("s"), std::make_unique<BlockNode>());
    // A definition whose type is null is written with var, and an empty body still leaves a blank
    // line between its braces.
    EXPECT_EQ(loop.Print(0), "for (int i = 0var j = 1; c; s)\n{\n\n}\n");

    SwitchNode choice;
    choice.value = Name("v");
    // Values and bodies are parallel lists: entry 0 here holds both 1 and 2, and they share the
    // body pushed first into caseBodies.
    choice.caseValues.emplace_back();
    choice.caseValues[0].push_back(std::make_unique<IntNode>(1));
    choice.caseValues[0].push_back(std::make_unique<IntNode>(2));
    auto body = std::make_unique<BlockNode>();
    body->statements.push_back(std::make_unique<BreakNode>());
    choice.caseBodies.push_back(std::move(body));
    choice.defaultBody = std::make_unique<BlockNode>();
    choice.defaultBody->statements.push_back(std::make_unique<ContinueNode>());
    // The values of one case are joined by a comma, and its body is indented by two spaces without
    // braces of its own.
    EXPECT_EQ(choice.Print(0), "switch (v)\n{\ncase 1, 2:\n  break;\n}\n");
}

TEST(SourcePrinter, Expressions) {
    AssignNode noTarget(nullptr, std::make_unique<IntNode>(3));
    // A missing target prints as a placeholder instead of being dereferenced. There is no
    // semicolon, since that belongs to the enclosing block.
    EXPECT_EQ(noTarget.Print(0), "<null> = 3");

    FloatNode one;
    one.value = 1.0f;
    // Floating-point values print in their short general form, so 1.0f loses its fraction and
    // reads like an integer, while 1e-7 switches to exponent notation.
    EXPECT_EQ(one.Print(0), "1");
    DoubleNode small;
    small.value = 1e-7;
    EXPECT_EQ(small.Print(0), "1e-07");
    Int64Node big;
    // The smallest 64-bit value has no positive counterpart, so printing a minus sign and then the
    // negated number would overflow here.
    big.value = INT64_MIN;
    EXPECT_EQ(big.Print(0), "-9223372036854775808");

    StringNode text("say \"hi\" ");
    text.parts.push_back(Name("who"));
    text.parts.push_back(std::make_unique<StringNode>("!"));
    // The constructor's text comes first, then the parts in order. A string part is joined in
    // without quotes of its own, any other node here is wrapped as ${who}, and quotes inside the
    // text stay unescaped.
    EXPECT_EQ(text.Print(0), "\"say \"hi\" ${who}!\"");

    FunctionNode lambda;
    lambda.body = std::make_unique<ReturnNode>(std::make_unique<IntNode>(1), false);
    // The body is a bare return instead of a block, so it stays on one line and gets no semicolon.
    EXPECT_EQ(lambda.Print(0), "{ return 1}");

    IsNode test;
    test.init = Name("v");
    test.type = std::make_unique<bpType>(TypeKind::Class, true, InternSymbol("Foo"));
    test.symbol = InternSymbol("f");
    EXPECT_EQ(test.Print(0), "(v is ref Foo f)");

    NewNode creation;
    creation.type = bpType(TypeKind::Class, true, InternSymbol("Foo"));
    creation.args.push_back(std::make_unique<IntNode>(1));
    creation.initializers.push_back(NewNode::Initializer{InternSymbol("a"), std::make_unique<IntNode>(2)});
    // The type carries the same true flag that printed as ref in the test above, yet a creation
    // prints just the class name. Initializers follow the arguments in braces.
    EXPECT_EQ(creation.Print(0), "new Foo(1){ a = 2}");

    // The implicit object under construction prints as nothing.
    IndexNode member(std::make_unique<LocalNode>(), std::make_unique<StringVarNode>(InternSymbol("a")));
    EXPECT_EQ(member.Print(0), ".a");

    MapConstructor empty;
    EXPECT_EQ(empty.Print(0), "[]");
    RangeNode range;
    range.rangeKind = 7;
    range.from = std::make_unique<IntNode>(1);
    // With no upper end set, only the lower end appears in the text.
    EXPECT_EQ(range.Print(0), "1");
}

TEST(SourcePrinter, Declarations) {
    ClassDef cls;
    cls.symbol = InternSymbol("Guard");
    cls.bases.emplace_back(TypeKind::Class, false, InternSymbol("Base"));
    cls.bases.emplace_back(TypeKind::Class, false, InternSymbol("IThing"));
    // The last argument, 16, comes back in the printed class as the comment line below the
    // variable.
    auto variable = std::make_unique<VariableDef>(InternSymbol("n"), std::make_unique<bpType>(TypeKind::Int), 16);
    variable->init = std::make_unique<IntNode>(4);
    cls.memberVariables.push_back(std::move(variable));
    // Only the low 32 bits of the address are printed: 0x1234abcd5678 appears as 0xabcd5678.
    auto native = std::make_unique<FunctionDef>(InternSymbol("Tick"), uint64_t{0x1234abcd5678}, bpType(TypeKind::Bool));
    native->params.push_back(std::make_unique<bpParam>(InternSymbol("dt"), bpType(TypeKind::Float)));
    cls.methods.push_back(std::move(native));
    auto method = std::make_unique<FunctionDef>(NoSpan);
    method->symbol = InternSymbol("Run");
    method->modifier = ModifierOverride;
    method->returnType = bpType(TypeKind::Int, true);
    auto body = std::make_unique<BlockNode>();
    body->statements.push_back(std::make_unique<ReturnNode>(std::make_unique<IntNode>(0), false));
    method->body = std::move(body);
    cls.methods.push_back(std::move(method));
    auto property = std::make_unique<IFieldDef>();
    property->symbol = InternSymbol("Count");
    property->type = bpType(TypeKind::Int);
    property->isReadOnly = 1;
    cls.interfaceProperties.push_back(std::move(property));
    // Variables come first and start at column 0; methods and interface properties follow,
    // indented by two. A method with an address ends in a semicolon, while one with a body gets a
    // braced block.
    EXPECT_EQ(cls.Print(0),
              "class Guard : BaseIThing\n{\n"
              "int n = 4;\n// 16\n"
              "  bool Tick(float dt) = 0xabcd5678;\n"
              "  override ref int Run()\n  {\n    return 0;\n  }\n"
              "  int Count { get; }\n"
              "\n}\n");
}

} // namespace
