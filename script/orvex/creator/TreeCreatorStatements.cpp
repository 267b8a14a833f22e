// Tree creator: blocks and statements, with assignments and "++"/"--" lowered to calls.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "platform/wxString.h"

using antlrcpp::Any;

namespace {

// Tells Block whether the previous statement can serve as the callee of a parenthesised expression
// that follows it. A call or an assignment cannot, and neither can a null node.
bool IsNameOrMember(const INode* node) {
    return node && (node->nodeKind == NodeKind::VarNode || node->nodeKind == NodeKind::IndexNode);
}

// Builds object.method with the member given by name. The name is not in the source and so has no
// span; the caller chooses the span of the access.
std::unique_ptr<IndexNode> MemberOf(std::unique_ptr<INode> object, const char* method, const SourceSpan& span) {
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(InternSymbol(method), NoSpan),
                                       span, true);
}

// The method of a compound assignment; 0, the empty name, for a plain one.
int16_t CompoundMethod(const std::string& op) {
    // A compound token without a row here gets 0, and LowerAssignment would then build a plain
    // assignment from it without any error. A new operator therefore needs its row in this table.
    static const struct {
        const char* token;
        const char* method;
    } table[] = {{"+=", "AddAssign"},  {"-=", "SubAssign"},  {"*=", "MulAssign"}, {"/=", "DivAssign"},
                 {"%=", "ModAssign"},  {"<<=", "ShlAssign"}, {">>=", "ShrAssign"}, {"&=", "BandAssign"},
                 {"|=", "BorAssign"},  {"^=", "XorAssign"}};
    for (const auto& row : table)
        if (op == row.token) return InternSymbol(row.method);
    return 0;
}

// The tree as a T, or null, as dynamic_cast gives it, with the answer per class kept.
template <class T> T* TreeAs(antlr4::tree::ParseTree* tree) {
    // The cast is unchecked, so it is valid only after IsA has confirmed the class. Block passes a
    // null chain for statements of other kinds and relies on getting null back.
    return CachedRuleContext::IsA<T>(tree) ? static_cast<T*>(tree) : nullptr;
}

} // namespace

// A plain "x = 2" gives an AssignNode, while "x += 2" gives the call x.AddAssign(2). Statements,
// assign rules and the step of a for loop all come through here, so they share one form.
std::unique_ptr<INode> OrvexTreeCreator::LowerAssignment(antlr4::ParserRuleContext* statement,
                                                         OrvexParser::AssigntokenContext* token,
                                                         OrvexParser::ExpContext* value,
                                                         OrvexParser::FunctioncallOrIndexContext* target) {
    const int16_t method = OperatorOf<CompoundMethod>(token);
    // The value is visited before the target on both paths, although it stands after it in the
    // source.
    auto valueNode = Node(value);
    if (!method) {
        auto targetNode = Node(target);
        return std::make_unique<AssignNode>(std::move(targetNode), std::move(valueNode), SpanOf(statement));
    }
    ArgumentList args;
    args.push_back(std::move(valueNode));
    auto member = std::make_unique<StringVarNode>(method, NoSpan);
    // The target is built once and becomes the object of the call. In "f().n += 1" the call f()
    // thus appears a single time in the tree, not once for reading and once for writing.
    auto callee = std::make_unique<IndexNode>(Node(target), std::move(member), SpanOf(target), true);
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), SpanOf(statement));
}

// "i++" becomes i.Inc() and "i--" becomes i.Dec(). Any token other than "--" counts as an
// increment.
std::unique_ptr<INode> OrvexTreeCreator::LowerIncDec(antlr4::ParserRuleContext* statement,
                                                     OrvexParser::OperatorUnaryPostStatContext* op,
                                                     OrvexParser::FunctioncallOrIndexContext* target) {
    const char* method = FirstTokenText(op) == "--" ? "Dec" : "Inc";
    auto callee = MemberOf(Node(target), method, SpanOf(statement));
    return std::make_unique<FunctionCallNode>(std::move(callee), ArgumentList(), SpanOf(statement));
}

// Appends whatever one statement yields: no node, one node or several. Statements with a node form
// go straight through Node, variable definitions are written directly into the list, and the rest
// are visited and their Any is unpacked by type.
void OrvexTreeCreator::CollectStatement(antlr4::tree::ParseTree* stat, NodeList& statements) {
    if (HasNodeForm(stat)) {
        // A statement that yields null adds nothing, so this path puts no null entries in the
        // list.
        if (auto node = Node(stat)) statements.push_back(std::move(node));
        return;
    }
    if (auto* definitions = TreeAs<OrvexParser::VardefContext>(stat)) {
        // CreateVarDefs is called here without going through Visit, so the guard on visitDepth is
        // set by hand; it lasts until the return.
        const Nested nested(visitDepth);
        CreateVarDefs(definitions->variable(), statements);
        return;
    }
    Any result = Visit(stat);
    if (result.isNull()) return;
    // The test is for the exact stored type. A visit method that returned a pointer to a derived
    // node class would match neither branch, and its statement would be left out.
    if (result.is<std::unique_ptr<INode>>()) {
        if (auto node = std::move(result.as<std::unique_ptr<INode>>())) statements.push_back(std::move(node));
    } else if (result.is<NodeList>()) {
        // One visit can give several statements, which are moved into the enclosing list in order
        // instead of being wrapped in a block.
        for (auto& node : result.as<NodeList>()) statements.push_back(std::move(node));
    }
}

std::unique_ptr<BlockNode> OrvexTreeCreator::Block(OrvexParser::BlockContext* ctx) {
    // A missing block becomes an empty one, so callers that pass an optional block still get a
    // node they can use.
    if (!ctx) return std::make_unique<BlockNode>(NoSpan);
    auto block = std::make_unique<BlockNode>(SpanOf(ctx));
    NodeList& statements = block->statements;
    statements.reserve(ctx->children.size()); // the statements and the two braces
    for (antlr4::tree::ParseTree* child : ctx->children) {
        if (!IsRule(child, OrvexParser::RuleStat)) continue;
        auto* stat = static_cast<OrvexParser::StatContext*>(child);
        // A name followed by a parenthesised expression reads as a call: "f" then "(1)" is f(1),
        // and "f" then "(1).x" is f(1).x.
        auto* outer = TreeAs<OrvexParser::OuterfunctioncallContext>(stat);
        auto* chain =
            outer ? RuleChild<OrvexParser::FunctioncallOrIndexContext>(outer, OrvexParser::RuleFunctioncallOrIndex)
                  : nullptr;
        // Looks at the last node that was stored, not at the previous piece of source. Once "f"
        // and "(1)" have been joined, that node is a FunctionCallNode, so a following "(2)" is not
        // joined to it.
        bool last = !statements.empty() && IsNameOrMember(statements.back().get());
        if (last && TreeAs<OrvexParser::FexpContext>(chain)) {
            auto node = Node(stat);
            // The name or member leaves the list here and comes back inside the call, so the two
            // statements take up one entry.
            auto callee = std::move(statements.back());
            statements.pop_back();
            ArgumentList args;
            if (node) args.push_back(std::move(node));
            statements.push_back(std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), SpanOf(stat)));
            continue;
        }
        auto* member = TreeAs<OrvexParser::IndexNameOrVarContext>(chain);
        // Tests the shape "(1).x": a member access whose object is directly a parenthesised
        // expression.
        if (last && member && TreeAs<OrvexParser::FexpContext>(member->functioncallOrIndex())) {
            auto node = Node(stat);
            // The whole statement may be more than the access, as in "(1).x = 3", which gives an
            // AssignNode. Such a node is added as a statement of its own, and the name before it
            // stays where it is.
            if (node && node->nodeKind == NodeKind::IndexNode) {
                auto* index = static_cast<IndexNode*>(node.get());
                auto callee = std::move(statements.back());
                statements.pop_back();
                ArgumentList args;
                // Takes "(1).x" apart: the object 1 becomes the argument of f, then the call f(1)
                // takes its place as the object of a new access to x.
                if (index->object) args.push_back(std::move(index->object));
                auto call = std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), SpanOf(stat));
                // index still points into node, which lives to the end of this block, so
                // memberByName can be read after the object and member have been moved out.
                statements.push_back(std::make_unique<IndexNode>(std::move(call), std::move(index->member), SpanOf(stat),
                                                                 index->memberByName != 0));
            } else if (node) {
                statements.push_back(std::move(node));
            }
            continue;
        }
        CollectStatement(stat, statements);
    }
    return block;
}

Any OrvexTreeCreator::visitBlock(OrvexParser::BlockContext* ctx) { return std::unique_ptr<INode>(Block(ctx)); }

// A bare return has no expression child, and the node then holds whatever Node gives for it. A
// yield return uses the same node class with its flag set.
std::unique_ptr<INode> OrvexTreeCreator::MakeReturn(OrvexParser::ReturnContext* ctx) {
    auto value = Node(RuleChild<OrvexParser::ExpContext>(ctx, OrvexParser::RuleExp));
    return std::make_unique<ReturnNode>(std::move(value), ctx->isYield != nullptr, SpanOf(ctx));
}
Any OrvexTreeCreator::visitReturn(OrvexParser::ReturnContext* ctx) { return MakeReturn(ctx); }

// One declaration can define several variables, so the result is a NodeList, a type that
// CollectStatement also unpacks.
Any OrvexTreeCreator::visitVardef(OrvexParser::VardefContext* ctx) {
    NodeList definitions;
    CreateVarDefs(ctx->variable(), definitions);
    return definitions;
}

// Tests for "++" or "--", then for an assignment token, and otherwise treats the statement as the
// bare expression, such as a call.
std::unique_ptr<INode> OrvexTreeCreator::MakeOuterfunctioncall(OrvexParser::OuterfunctioncallContext* ctx) {
    auto* target = RuleChild<OrvexParser::FunctioncallOrIndexContext>(ctx, OrvexParser::RuleFunctioncallOrIndex);
    if (auto* op = RuleChild<OrvexParser::OperatorUnaryPostStatContext>(ctx, OrvexParser::RuleOperatorUnaryPostStat))
        return LowerIncDec(ctx, op, target);
    if (auto* token = RuleChild<OrvexParser::AssigntokenContext>(ctx, OrvexParser::RuleAssigntoken))
        return LowerAssignment(ctx, token, RuleChild<OrvexParser::ExpContext>(ctx, OrvexParser::RuleExp), target);
    return Node(target);
}
Any OrvexTreeCreator::visitOuterfunctioncall(OrvexParser::OuterfunctioncallContext* ctx) {
    return MakeOuterfunctioncall(ctx);
}

Any OrvexTreeCreator::visitBreak(OrvexParser::BreakContext* ctx) {
    auto node = std::make_unique<BreakNode>(SpanOf(ctx));
    node->isYield = ctx->isYield ? 1 : 0;
    return std::unique_ptr<INode>(std::move(node));
}

Any OrvexTreeCreator::visitContinue(OrvexParser::ContinueContext* ctx) {
    return std::unique_ptr<INode>(std::make_unique<ContinueNode>(SpanOf(ctx)));
}

// Uses the same node class as a while loop; the final true is what marks the condition as tested
// after the body. A missing block leaves the body null here, not an empty block.
Any OrvexTreeCreator::visitDowhile(OrvexParser::DowhileContext* ctx) {
    auto condition = Node(ctx->exp());
    std::unique_ptr<INode> body = ctx->block() ? Block(ctx->block()) : nullptr;
    return std::unique_ptr<INode>(std::make_unique<WhileNode>(std::move(condition), std::move(body), SpanOf(ctx), true));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeWhile(OrvexParser::WhileContext* ctx) {
    auto condition = Node(ctx->exp());
    std::unique_ptr<INode> body = ctx->block() ? Block(ctx->block()) : nullptr;
    return std::make_unique<WhileNode>(std::move(condition), std::move(body), SpanOf(ctx), false);
}
Any OrvexTreeCreator::visitWhile(OrvexParser::WhileContext* ctx) { return MakeWhile(ctx); }

// "else if" parts nest: each is a branch in the else part of the one before.
std::unique_ptr<INode> OrvexTreeCreator::MakeIf(OrvexParser::IfContext* ctx) {
    // For "if a, else if b, else" the result is a branch on a whose else block holds only the
    // branch on b, and the final else belongs to that inner branch. The then block is visited
    // before its condition.
    auto first = std::make_unique<BranchNode>(nullptr, Block(ctx->thenBlock), nullptr, SpanOf(ctx));
    first->condition = Node(ctx->cond);
    BranchNode* last = first.get();
    for (auto* part : RuleChildren<OrvexParser::ElseifContext>(ctx, OrvexParser::RuleElseif)) {
        auto branch = std::make_unique<BranchNode>(nullptr, Block(part->body), nullptr, SpanOf(part));
        branch->condition = Node(part->cond);
        // Taken before the branch is moved into its holder. Moving a unique_ptr leaves the object
        // at its address, so the raw pointer stays valid while the tree owns the branch.
        BranchNode* next = branch.get();
        // The else part of a branch is typed as a block: the nested branch stands in it alone.
        auto holder = std::make_unique<BlockNode>(SpanOf(part));
        holder->statements.push_back(std::move(branch));
        last->elseBlock = std::move(holder);
        last = next;
    }
    // last is the innermost branch by now, or the first one when there was no "else if". Without
    // an else part its elseBlock stays null.
    if (ctx->elseBlock) last->elseBlock = Block(ctx->elseBlock);
    return first;
}
Any OrvexTreeCreator::visitIf(OrvexParser::IfContext* ctx) { return MakeIf(ctx); }

Any OrvexTreeCreator::visitForeach(OrvexParser::ForeachContext* ctx) {
    auto node = std::make_unique<ForeachNode>(SpanOf(ctx));
    node->variable = InternSymbol(TextOf(ctx->NAME()));
    node->collection = Node(ctx->exp());
    if (ctx->block()) node->body = Block(ctx->block());
    return std::unique_ptr<INode>(std::move(node));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeFor(OrvexParser::ForContext* ctx) {
    // The step is built first, though it comes third in the source, and stays null when the loop
    // has none. It may be an assignment, an increment or a plain call: "i++" is lowered to
    // i.Inc(), just as it is in a statement.
    std::unique_ptr<INode> step;
    if (auto* assign = ctx->assign())
        step = LowerAssignment(assign, assign->assigntoken(), assign->exp(), assign->functioncallOrIndex());
    else if (auto* postOp = ctx->postOp())
        step = LowerIncDec(postOp, postOp->operatorUnaryPostStat(), postOp->functioncallOrIndex());
    else if (ctx->functioncallOrIndex())
        step = Node(ctx->functioncallOrIndex());
    // A list, because the loop header may define more than one variable.
    NodeList init;
    CreateVarDefs(ctx->variable(), init);
    auto condition = Node(ctx->cond);
    std::unique_ptr<BlockNode> body = ctx->block() ? Block(ctx->block()) : nullptr;
    return std::make_unique<ForNode>(std::move(init), std::move(condition), std::move(step), std::move(body), SpanOf(ctx));
}
Any OrvexTreeCreator::visitFor(OrvexParser::ForContext* ctx) { return MakeFor(ctx); }

Any OrvexTreeCreator::visitSwitch(OrvexParser::SwitchContext* ctx) {
    auto node = std::make_unique<SwitchNode>(SpanOf(ctx));
    node->value = Node(ctx->value);
    for (auto* item : ctx->t_case()) {
        // caseValues and caseBodies run in parallel, so each case adds exactly one entry to both,
        // even if its value list is empty. "case 1, 2" adds a list of two values and a single
        // body.
        NodeList values;
        if (item->t_case_values())
            for (auto* value : item->t_case_values()->t_case_value()) values.push_back(Node(value));
        node->caseValues.push_back(std::move(values));
        auto body = std::make_unique<BlockNode>(SpanOf(item));
        // The statements are collected one at a time; the joining of a name with a following
        // parenthesis is done only in Block.
        for (auto* stat : item->stat()) CollectStatement(stat, body->statements);
        node->caseBodies.push_back(std::move(body));
    }
    // Without a default case, defaultBody is left as the constructor set it, which lets a missing
    // default be told from an empty one.
    if (auto* fallback = ctx->default_case()) {
        node->defaultBody = std::make_unique<BlockNode>(SpanOf(fallback));
        for (auto* stat : fallback->stat()) CollectStatement(stat, node->defaultBody->statements);
    }
    return std::unique_ptr<INode>(std::move(node));
}

// Lowers in the same way as the step in MakeFor, which calls LowerAssignment directly.
Any OrvexTreeCreator::visitAssign(OrvexParser::AssignContext* ctx) {
    return LowerAssignment(ctx, ctx->assigntoken(), ctx->exp(), ctx->functioncallOrIndex());
}

Any OrvexTreeCreator::visitPostOp(OrvexParser::PostOpContext* ctx) {
    return LowerIncDec(ctx, ctx->operatorUnaryPostStat(), ctx->functioncallOrIndex());
}

Any OrvexTreeCreator::visitT_case_value(OrvexParser::T_case_valueContext* ctx) {
    if (auto* one = ctx->ONECHAR_STRING()) {
        auto node = std::make_unique<CharNode>(SpanOf(ctx));
        std::string text = TextOf(one);
        std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
        std::string bytes;
        // Decodes in the same steps as visitEOneChar. The two must stay alike, or a case label 'a'
        // could get a different value from the literal 'a' it is compared with.
        if (!inner.empty() && inner[0] == '\\') AppendEscape(bytes, inner);
        else bytes = inner;
        wxString wide = Utf8ToWxString(bytes);
        node->value = wide.empty() ? 0 : static_cast<uint16_t>(wide[0]);
        return std::unique_ptr<INode>(std::move(node));
    }
    // "Color.Red" becomes a by-name access to Red on the variable Color, the same node form as a
    // member access elsewhere. Both labels must be present.
    if (ctx->enumName && ctx->valueName) {
        auto object = std::make_unique<VarNode>(InternSymbol(TextOf(ctx->enumName)), SpanOf(ctx));
        auto member = std::make_unique<StringVarNode>(InternSymbol(TextOf(ctx->valueName)), SpanOf(ctx));
        return std::unique_ptr<INode>(std::make_unique<IndexNode>(std::move(object), std::move(member), SpanOf(ctx), true));
    }
    if (auto* string = ctx->interpolated_regular_string()) {
        // The literal pieces are joined into a single StringNode, with "$$" giving one dollar
        // sign.
        std::string text;
        for (auto* part : string->interpolated_regular_string_part()) {
            if (part->REGULAR_STRING_INSIDE()) text += TextOf(part->REGULAR_STRING_INSIDE());
            else if (part->DOUBLE_DOLLAR()) text += '$';
            else if (part->REGULAR_CHAR_INSIDE()) AppendEscape(text, TextOf(part->REGULAR_CHAR_INSIDE()));
        }
        return std::unique_ptr<INode>(std::make_unique<StringNode>(std::move(text), SpanOf(ctx)));
    }
    // An empty context gives a null node pointer inside the Any, not an empty Any, so the result
    // keeps the type expected of a node. Other values, such as numbers, are handled by their own
    // visit method.
    return ctx->children.empty() ? Any(std::unique_ptr<INode>()) : Visit(ctx->children[0]);
}

// A call without an argument list passes null and gets an empty list. The arguments keep their
// source order.
ArgumentList OrvexTreeCreator::Arguments(OrvexParser::ExplistContext* ctx) {
    ArgumentList args;
    if (!ctx) return args;
    const Nested nested(visitDepth);
    // The children include the separators between the arguments, so only those of the expression
    // rule are built.
    for (antlr4::tree::ParseTree* child : ctx->children)
        if (IsRule(child, OrvexParser::RuleExp)) args.push_back(Node(child));
    return args;
}

// Gives the expressions as a NodeList inside an Any, for callers that go through the general
// visit; Arguments builds an ArgumentList directly.
Any OrvexTreeCreator::visitExplist(OrvexParser::ExplistContext* ctx) {
    const auto exps = ctx->exp();
    NodeList nodes;
    nodes.reserve(exps.size());
    for (auto* exp : exps) nodes.push_back(Node(exp));
    return nodes;
}
