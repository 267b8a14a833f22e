// Tree creator: names, calls, member and index chains, "ref", "default", function literals,
// object construction (with anonymous classes) and map and array literals.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/GeneratedNames.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

using antlrcpp::Any;

namespace {

// When the parser found no name, symbol 0 and the span of the whole context stand in, so the
// IndexNode built from it still has a string node as its key.
std::unique_ptr<StringVarNode> MemberName(antlr4::ParserRuleContext* ctx, antlr4::tree::TerminalNode* name) {
    if (!name) return std::make_unique<StringVarNode>(0, SpanOf(ctx));
    return std::make_unique<StringVarNode>(InternSymbol(TextOf(name)), SpanOfToken(name));
}

} // namespace

// This rule adds no node of its own: the result is that of the call or index chain inside it.
Any OrvexTreeCreator::visitEFuncCall(OrvexParser::EFuncCallContext* ctx) {
    return Visit(RuleChild<OrvexParser::FunctioncallOrIndexContext>(ctx, OrvexParser::RuleFunctioncallOrIndex));
}
std::unique_ptr<INode> OrvexTreeCreator::MakeEFuncCall(OrvexParser::EFuncCallContext* ctx) {
    return Node(RuleChild<OrvexParser::FunctioncallOrIndexContext>(ctx, OrvexParser::RuleFunctioncallOrIndex));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeFvar(OrvexParser::FvarContext* ctx) {
    return std::make_unique<VarNode>(InternSymbol(TextOf(TokenChild(ctx, OrvexParser::NAME))), SpanOf(ctx));
}
Any OrvexTreeCreator::visitFvar(OrvexParser::FvarContext* ctx) { return MakeFvar(ctx); }

// Yields a plain variable node whose symbol is "default". MakeFcall recognises default(T) by
// exactly this symbol, so the two spellings have to stay the same.
Any OrvexTreeCreator::visitFdefault(OrvexParser::FdefaultContext* ctx) {
    return std::unique_ptr<INode>(std::make_unique<VarNode>(InternSymbol("default"), SpanOf(ctx)));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeFexp(OrvexParser::FexpContext* ctx) {
    return Node(RuleChild<OrvexParser::ExpContext>(ctx, OrvexParser::RuleExp));
}
Any OrvexTreeCreator::visitFexp(OrvexParser::FexpContext* ctx) { return MakeFexp(ctx); }
Any OrvexTreeCreator::visitETable(OrvexParser::ETableContext* ctx) { return Visit(ctx->tableconstructor()); }
Any OrvexTreeCreator::visitEArray(OrvexParser::EArrayContext* ctx) { return Visit(ctx->arrayconstructor()); }

// Builds the same node as MakeIndexNameOrVar, but marked optional and without type arguments. The
// final true tells IndexNode that the key is a written member name; MakeIndexExp passes false for
// a computed key.
Any OrvexTreeCreator::visitEOptChain(OrvexParser::EOptChainContext* ctx) {
    auto member = MemberName(ctx, ctx->NAME());
    auto node = std::make_unique<IndexNode>(Node(ctx->functioncallOrIndex()), std::move(member), SpanOf(ctx), true);
    node->isOptional = 1;
    return std::unique_ptr<INode>(std::move(node));
}

std::unique_ptr<INode> OrvexTreeCreator::MakeIndexNameOrVar(OrvexParser::IndexNameOrVarContext* ctx) {
    auto member = MemberName(ctx, ctx->NAME());
    auto node = std::make_unique<IndexNode>(Node(ctx->functioncallOrIndex()), std::move(member), SpanOf(ctx), true);
    // Type arguments written after the member name are kept on the index node in source order;
    // without a type list typeArgs stays empty.
    if (ctx->typelist())
        for (auto* type : ctx->typelist()->type()) node->typeArgs.push_back(Type(type));
    return node;
}
Any OrvexTreeCreator::visitIndexNameOrVar(OrvexParser::IndexNameOrVarContext* ctx) { return MakeIndexNameOrVar(ctx); }

std::unique_ptr<INode> OrvexTreeCreator::MakeIndexExp(OrvexParser::IndexExpContext* ctx) {
    // The index is built before the object, so for a[b] the visit of b comes first. Anything the
    // visits append to shared state, such as typeTokens, follows that order and not the source
    // order.
    auto index = Node(ctx->exp());
    auto object = Node(ctx->functioncallOrIndex());
    return std::make_unique<IndexNode>(std::move(object), std::move(index), SpanOf(ctx), false);
}
Any OrvexTreeCreator::visitIndexExp(OrvexParser::IndexExpContext* ctx) { return MakeIndexExp(ctx); }

// default(T) with a single bare name is the default value of that type, not a call.
std::unique_ptr<INode> OrvexTreeCreator::MakeFcall(OrvexParser::FcallContext* ctx) {
    // Callee and arguments are built before the default(T) test, because T is parsed as an
    // ordinary expression and shows up as a VarNode.
    auto callee = Node(ctx->functioncallOrIndex());
    ArgumentList args = Arguments(ctx->explist());
    // Interned once, on the first call; after that the test below compares two small integers
    // instead of text.
    static const int16_t defaultSymbol = InternSymbol("default");
    // default(int) passes: the callee is the variable "default" and the one argument is a bare
    // name. default(a, b) or default(a.b) fails and becomes a normal FunctionCallNode.
    if (callee && callee->nodeKind == NodeKind::VarNode && static_cast<VarNode*>(callee.get())->symbol == defaultSymbol &&
        args.size() == 1 && args[0] && args[0]->nodeKind == NodeKind::VarNode) {
        int16_t symbol = static_cast<VarNode*>(args[0].get())->symbol;
        auto node = std::make_unique<DefaultNode>(SpanOf(ctx));
        // A name in the primitive table gives its kind, so default(int) needs no lookup later.
        // Another name becomes a class type that carries just the symbol, without checking that
        // such a class exists.
        if (const uint8_t* kind = PrimitiveTypeNames().Find(symbol)) node->type = bpType(static_cast<TypeKind>(*kind));
        else node->type = bpType(TypeKind::Class, false, symbol);
        return node;
    }
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), SpanOf(ctx));
}
Any OrvexTreeCreator::visitFcall(OrvexParser::FcallContext* ctx) { return MakeFcall(ctx); }

// Marks the finished node instead of wrapping it: "ref x" and "ref a.b" set both flags on the
// VarNode or IndexNode. A node of another kind, such as a call, is returned unchanged.
Any OrvexTreeCreator::visitERefFuncCall(OrvexParser::ERefFuncCallContext* ctx) {
    auto node = Node(ctx->functioncallOrIndex());
    if (node && node->nodeKind == NodeKind::IndexNode) {
        auto* index = static_cast<IndexNode*>(node.get());
        index->wantsReference = index->writtenWithRef = 1;
    } else if (node && node->nodeKind == NodeKind::VarNode) {
        auto* var = static_cast<VarNode*>(node.get());
        var->wantsReference = var->writtenWithRef = 1;
    }
    return node;
}

Any OrvexTreeCreator::visitEFuncDef(OrvexParser::EFuncDefContext* ctx) {
    auto node = std::make_unique<FunctionNode>(SpanOf(ctx));
    auto* def = ctx->functiondef();
    // With no definition under the context, the function still gets a body, a return without a
    // value, so later code finds a complete FunctionNode.
    if (!def) {
        node->body = std::make_unique<ReturnNode>(nullptr, false, NoSpan);
        return std::unique_ptr<INode>(std::move(node));
    }
    // A block is taken as it is. An expression body x + 1 turns into a return of x + 1 with the
    // span of that expression, and with neither the body is an empty return without a position.
    if (def->block())
        node->body = Block(def->block());
    else if (def->exp())
        node->body = std::make_unique<ReturnNode>(Node(def->exp()), false, SpanOf(def->exp()));
    else
        node->body = std::make_unique<ReturnNode>(nullptr, false, NoSpan);
    // Either a full parameter list or a single bare name is accepted. The bare name becomes one
    // parameter with a default-constructed bpType, as no type was written for it.
    if (def->paramlist())
        node->params = Params(def->paramlist());
    else if (def->NAME())
        node->params.push_back(std::make_unique<bpParam>(InternSymbol(TextOf(def->NAME())), bpType(), SpanOfToken(def->NAME())));
    // The vector made by visitCapturelist travels inside an Any, so the type named here has to
    // match its return type exactly.
    if (def->capturelist())
        node->captures = ResultOrDefault<std::vector<std::unique_ptr<bpCapture>>>(Visit(def->capturelist()));
    return std::unique_ptr<INode>(std::move(node));
}

Any OrvexTreeCreator::visitCapturelist(OrvexParser::CapturelistContext* ctx) {
    std::vector<std::unique_ptr<bpCapture>> captures;
    for (auto* capture : ctx->capture()) {
        // Encodes ownership as 0 for a plain capture, 1 for unowned and 2 for weak, the same
        // numbers that visitVariable and CreateVarDefs use.
        int32_t referenceKind = capture->isUnowned ? 1 : capture->isWeak ? 2 : 0;
        // The second argument is true when the capture has more children than its name, so a
        // modifier in front, weak and unowned included, sets it.
        captures.push_back(std::make_unique<bpCapture>(InternSymbol(TextOf(capture->NAME())), capture->children.size() > 1,
                                                       referenceKind, SpanOf(capture)));
    }
    return captures;
}

Any OrvexTreeCreator::visitENew(OrvexParser::ENewContext* ctx) {
    // Only member variables or functions call for a new class. An object with nothing but
    // setvariable entries stays a NewNode, with those entries as initializers.
    if (ctx->variable().empty() && ctx->function().empty()) {
        auto node = std::make_unique<NewNode>(SpanOf(ctx));
        // With no type after "new" the node gets the kind Any.
        node->type = ctx->newType ? Type(ctx->newType) : bpType(TypeKind::Any);
        node->args = ctx->explist() ? Explist(ctx->explist()) : NodeList();
        for (auto* set : ctx->setvariable())
            if (set->exp())
                node->initializers.push_back(NewNode::Initializer{InternSymbol(TextOf(set->NAME())), Node(set->exp())});
        return std::unique_ptr<INode>(std::move(node));
    }

    // An anonymous class deriving from the type after "new".
    auto cls = std::make_unique<ClassDef>(SpanOf(ctx));
    // The class has no name in the source but needs a symbol: the "this" parameter that Method
    // inserts into its functions is typed by it.
    cls->symbol = InternSymbol(GeneratedName("Class"));
    bpType own(TypeKind::Class, false, cls->symbol);
    // One declaration can hold several names, so Variables returns a list whose entries are moved
    // over one by one.
    for (auto* variable : ctx->variable())
        for (auto& v : Variables(variable)) cls->memberVariables.push_back(std::move(v));
    for (auto* function : ctx->function()) cls->methods.push_back(Method(Visit(function), own));
    if (ctx->newType) cls->bases.push_back(Type(ctx->newType));
    auto node = std::make_unique<NewClassNode>(SpanOf(ctx));
    node->args = ctx->explist() ? Explist(ctx->explist()) : NodeList();
    node->classDef = cls.release(); // owned by the node while its type is unresolved
    return std::unique_ptr<INode>(std::move(node));
}

// Keys and values are pushed in pairs, so keys[i] belongs to values[i] in source order. A literal
// without fields leaves both lists empty.
Any OrvexTreeCreator::visitTableconstructor(OrvexParser::TableconstructorContext* ctx) {
    auto node = std::make_unique<MapConstructor>(SpanOf(ctx));
    if (ctx->fieldlist())
        for (auto* field : ctx->fieldlist()->field()) {
            node->keys.push_back(Node(field->key));
            node->values.push_back(Node(field->value));
        }
    return std::unique_ptr<INode>(std::move(node));
}

// Entries keep their source order, duplicates included; without an entry list the result is an
// array constructor with no items.
Any OrvexTreeCreator::visitArrayconstructor(OrvexParser::ArrayconstructorContext* ctx) {
    auto node = std::make_unique<ArrayConstructor>(SpanOf(ctx));
    if (ctx->entrylist())
        for (auto* entry : ctx->entrylist()->entry()) node->items.push_back(Node(entry->exp()));
    return std::unique_ptr<INode>(std::move(node));
}
