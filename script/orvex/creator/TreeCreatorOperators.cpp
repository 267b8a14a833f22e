// Tree creator: operators. Arithmetic, bitwise, logical and comparison operators become calls
// of fixed member names on their left (or only) operand; the rest get nodes of their own.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

using antlrcpp::Any;

namespace {

// The method that each operator token calls, its name interned once.
class OperatorTable {
public:
    // The tokens are kept as views, not copies, so the rows must be string literals or other text
    // that outlives the table. tokens and methods are filled together, and one index serves both.
    OperatorTable(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (const auto& [token, method] : rows) {
            tokens.push_back(token);
            methods.push_back(InternSymbol(method));
        }
    }
    // 0, the empty name, for a token without a method.
    int16_t MethodFor(std::string_view op) const {
        // A linear search by exact text; the tables hold about a dozen rows at most.
        for (size_t i = 0; i < tokens.size(); ++i)
            if (op == tokens[i]) return methods[i];
        return 0;
    }

private:
    std::vector<std::string_view> tokens;
    std::vector<int16_t> methods;
};

int16_t MethodFor(const std::string& op) {
    // Built on the first call and kept for the rest of the run. The symbol ids in it are never
    // looked up again, so a name must keep its id once it has been interned.
    static const OperatorTable table{{"*", "Mul"}, {"/", "Div"},  {"%", "Mod"}, {"+", "Add"},
                                     {"-", "Sub"}, {"<<", "Shl"}, {">", "Shr"}, {"&", "Band"},
                                     {"^", "Xor"}, {"|", "Bor"},  {"&&", "And"}, {"||", "Or"}};
    return table.MethodFor(op);
}

// Kept apart from the table in MethodFor because ">" has a row in both, with a different method in
// each. "=" and "==" share one method, so both spellings compare for equality.
int16_t ComparisonFor(const std::string& op) {
    static const OperatorTable table{{"==", "Eq"}, {"=", "Eq"},   {"!=", "Neq"}, {"<", "Le"},
                                     {"<=", "Leq"}, {">", "Ge"}, {">=", "Geq"}};
    return table.MethodFor(op);
}

// Gives 1 for "..<", 2 for "..>" and 0 for any other text, "..." among them. The prefix, postfix
// and two-sided ranges all take their kind from here.
int32_t RangeKind(const std::string& op) { return op == "..<" ? 1 : op == "..>" ? 2 : 0; }

} // namespace

// Turns "a + b" into the tree of a.Add(b): an IndexNode reads the member from the left operand,
// and a FunctionCallNode calls it with the right operand as its one argument. Operands are built
// by Node, so "a + b * c" nests as a.Add(b.Mul(c)), following the parse tree.
std::unique_ptr<INode> OrvexTreeCreator::OperatorCall(antlr4::ParserRuleContext* ctx, int16_t method,
                                                      OrvexParser::ExpContext* left, OrvexParser::ExpContext* right) {
    ArgumentList args;
    // The right operand is visited before the left one. Visiting interns names, so swapping these
    // steps would change the order in which new names reach the symbol table.
    args.push_back(Node(right));
    auto member = std::make_unique<StringVarNode>(method, NoSpan);
    // The member carries NoSpan because its name does not appear in the source; the access takes
    // the span of the left operand and the call that of the whole expression. The final true marks
    // the member as given by name.
    auto callee = std::make_unique<IndexNode>(Node(left), std::move(member), SpanOf(left), true);
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), SpanOf(ctx));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeEMulDiv(OrvexParser::EMulDivContext* ctx) {
    return OperatorCall(ctx, OperatorOf<MethodFor>(ctx->op), ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEMulDiv(OrvexParser::EMulDivContext* ctx) { return MakeEMulDiv(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEAddSub(OrvexParser::EAddSubContext* ctx) {
    return OperatorCall(ctx, OperatorOf<MethodFor>(ctx->op), ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEAddSub(OrvexParser::EAddSubContext* ctx) { return MakeEAddSub(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEBitShift(OrvexParser::EBitShiftContext* ctx) {
    return OperatorCall(ctx, OperatorOf<MethodFor>(ctx->op), ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEBitShift(OrvexParser::EBitShiftContext* ctx) { return MakeEBitShift(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEComp(OrvexParser::ECompContext* ctx) {
    return OperatorCall(ctx, OperatorOf<ComparisonFor>(ctx->operatorComparison()), ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEComp(OrvexParser::ECompContext* ctx) { return MakeEComp(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEBitAnd(OrvexParser::EBitAndContext* ctx) {
    // The grammar rule alone fixes the operator here, so no token text is read. The static keeps
    // the interned id after the first call; the same holds for the other operators that have a
    // rule of their own.
    static const int16_t method = InternSymbol("Band");
    return OperatorCall(ctx, method, ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEBitAnd(OrvexParser::EBitAndContext* ctx) { return MakeEBitAnd(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEBitXor(OrvexParser::EBitXorContext* ctx) {
    static const int16_t method = InternSymbol("Xor");
    return OperatorCall(ctx, method, ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEBitXor(OrvexParser::EBitXorContext* ctx) { return MakeEBitXor(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEBitOr(OrvexParser::EBitOrContext* ctx) {
    static const int16_t method = InternSymbol("Bor");
    return OperatorCall(ctx, method, ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEBitOr(OrvexParser::EBitOrContext* ctx) { return MakeEBitOr(ctx); }
// "a && b" has the same shape as an addition, a.And(b). Nothing else in the node marks it as
// logical, so code that wants to treat it specially has to recognise the method name; Or works the
// same way.
std::unique_ptr<INode> OrvexTreeCreator::MakeEAnd(OrvexParser::EAndContext* ctx) {
    static const int16_t method = InternSymbol("And");
    return OperatorCall(ctx, method, ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEAnd(OrvexParser::EAndContext* ctx) { return MakeEAnd(ctx); }
std::unique_ptr<INode> OrvexTreeCreator::MakeEOr(OrvexParser::EOrContext* ctx) {
    static const int16_t method = InternSymbol("Or");
    return OperatorCall(ctx, method, ctx->left, ctx->right);
}
Any OrvexTreeCreator::visitEOr(OrvexParser::EOrContext* ctx) { return MakeEOr(ctx); }

Any OrvexTreeCreator::visitEUnary(OrvexParser::EUnaryContext* ctx) {
    std::string op = FirstTokenText(ctx->operatorUnary());
    // A prefix range has an upper end only: "..<5" gives kind 1 with 5 in to, and from is left as
    // the constructor set it.
    if (op == "..." || op == "..<" || op == "..>") {
        auto range = std::make_unique<RangeNode>(SpanOf(ctx));
        range->rangeKind = RangeKind(op);
        range->to = Node(ctx->operand);
        return std::unique_ptr<INode>(std::move(range));
    }
    // "Not" is the fallback for every token that is not tested before it. A new unary operator
    // needs its own test here, or it will be built as a call of Not.
    const char* method = op == "~" ? "Bnot" : op == "-" ? "Neg" : op == "#" ? "Len" : "Not";
    auto member = std::make_unique<StringVarNode>(InternSymbol(method), NoSpan);
    auto index = std::make_unique<IndexNode>(Node(ctx->operand), std::move(member), SpanOf(ctx->operand), true);
    // "#list" therefore ends as the member access list.Len, while "-x" goes on to become the call
    // x.Neg() with no arguments.
    if (op == "#") return std::unique_ptr<INode>(std::move(index)); // a member read, not a call
    return std::unique_ptr<INode>(std::make_unique<FunctionCallNode>(std::move(index), ArgumentList(), SpanOf(ctx)));
}

// The mirror of the prefix range: the operand is the lower end, and to is left unset.
Any OrvexTreeCreator::visitEUnaryPost(OrvexParser::EUnaryPostContext* ctx) {
    auto range = std::make_unique<RangeNode>(SpanOf(ctx));
    range->rangeKind = RangeKind(FirstTokenText(ctx->operatorUnaryPost()));
    range->from = Node(ctx->operand);
    return std::unique_ptr<INode>(std::move(range));
}

Any OrvexTreeCreator::visitERange(OrvexParser::ERangeContext* ctx) {
    auto range = std::make_unique<RangeNode>(SpanOf(ctx));
    range->rangeKind = RangeKind(FirstTokenText(ctx->op));
    // The upper end is visited first, in the same right-to-left order as in OperatorCall.
    range->to = Node(ctx->right);
    range->from = Node(ctx->left);
    return std::unique_ptr<INode>(std::move(range));
}

Any OrvexTreeCreator::visitETernary(OrvexParser::ETernaryContext* ctx) {
    auto node = std::make_unique<TernaryNode>(SpanOf(ctx));
    // The branches are visited before the condition, last one first; each result goes to a named
    // field, so the order does not affect the shape of the tree.
    node->whenFalse = Node(ctx->whenFalse);
    node->whenTrue = Node(ctx->whenTrue);
    node->condition = Node(ctx->cond);
    return std::unique_ptr<INode>(std::move(node));
}

Any OrvexTreeCreator::visitEOptional(OrvexParser::EOptionalContext* ctx) {
    auto node = std::make_unique<OptNode>(SpanOf(ctx));
    node->right = Node(ctx->right);
    node->left = Node(ctx->left);
    return std::unique_ptr<INode>(std::move(node));
}

// Both tests are variable definitions underneath: the operand is the initial value, the target
// type is the variable's type and the binding its name. "x is Foo f" gives init x, type Foo and
// symbol f.
std::unique_ptr<INode> OrvexTreeCreator::TypeTest(antlr4::ParserRuleContext* ctx, NodeKind kind,
                                                  OrvexParser::ExpContext* operand, OrvexParser::TypeContext* type,
                                                  antlr4::Token* binding) {
    // Without a binding the symbol is 0, the empty name, so the node defines no named variable.
    int16_t symbol = binding ? InternSymbol(TextOf(binding)) : int16_t(0);
    std::unique_ptr<VarDefNode> node;
    // Any kind other than IsNode gives an AsNode; the two visit methods below pass only these two
    // kinds.
    if (kind == NodeKind::IsNode) node = std::make_unique<IsNode>(SpanOf(ctx));
    else node = std::make_unique<AsNode>(SpanOf(ctx));
    node->init = Node(operand);
    node->type = std::make_unique<bpType>(Type(type));
    node->symbol = symbol;
    // No local slot is chosen while the tree is built; -1 stands for that.
    node->localIndex = -1;
    return node;
}

Any OrvexTreeCreator::visitEIs(OrvexParser::EIsContext* ctx) {
    return TypeTest(ctx, NodeKind::IsNode, ctx->left, ctx->target, ctx->binding);
}
Any OrvexTreeCreator::visitEAs(OrvexParser::EAsContext* ctx) {
    return TypeTest(ctx, NodeKind::AsNode, ctx->left, ctx->target, ctx->binding);
}
