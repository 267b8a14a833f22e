// The tree creator's frame: lenient child visits and the entry rules.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/CompileResult.h"

using antlrcpp::Any;

OrvexTreeCreator::OrvexTreeCreator() {
    // Type visits look names up in the primitive type table.
    static const bool registered = (RegisterPrimitiveTypeNames(), true);
    (void)registered;
}

namespace {

constexpr int32_t MaxTreeDepth = 2000;

} // namespace

Any OrvexTreeCreator::Visit(antlr4::tree::ParseTree* tree) {
    if (!tree) return Any();
    if (visitDepth >= MaxTreeDepth) throw NestingTooDeep();
    struct Nested {
        int32_t& depth;
        explicit Nested(int32_t& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(visitDepth);
    return tree->accept(this);
}

void OrvexTreeCreator::VisitEarly(OrvexParser::FunctionContext* ctx) noexcept {
    // A method's owner is a member of the root only in a whole unit's parse.
    const antlr4::tree::ParseTree* owner = ctx->parent;
    if (earlyStopped || !owner || !owner->parent || owner->parent->parent) return;
    try {
        visitDepth = 1; // as inside the visit of its declaration
        early.emplace(ctx, Visit(ctx));
    } catch (...) {
        earlyStopped = true;
        early.clear();
    }
    visitDepth = 0;
}

void OrvexTreeCreator::DropEarly() {
    early.clear();
    earlyStopped = false;
}

Any OrvexTreeCreator::VisitMethod(OrvexParser::FunctionContext* ctx) {
    if (const auto found = early.find(ctx); found != early.end()) {
        Any result = std::move(found->second);
        early.erase(found);
        return result;
    }
    return Visit(ctx);
}

std::unique_ptr<INode> OrvexTreeCreator::Node(antlr4::tree::ParseTree* tree) {
    return ResultOrDefault<std::unique_ptr<INode>>(Visit(tree));
}

bpType OrvexTreeCreator::Type(OrvexParser::TypeContext* ctx) { return ResultOrDefault<bpType>(Visit(ctx)); }

NodeList OrvexTreeCreator::Explist(OrvexParser::ExplistContext* ctx) { return ResultOrDefault<NodeList>(Visit(ctx)); }

std::vector<std::unique_ptr<bpParam>> OrvexTreeCreator::Params(OrvexParser::ParamlistContext* ctx) {
    return ResultOrDefault<std::vector<std::unique_ptr<bpParam>>>(visitParamlist(ctx));
}

Any OrvexTreeCreator::visitCompileUnit(OrvexParser::CompileUnitContext* ctx) {
    CompileResult result;
    for (auto* child : ctx->interfaceDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(Visit(child)));
    for (auto* child : ctx->classDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(Visit(child)));
    for (auto* child : ctx->enumDef())
        result.enums.push_back(ResultOrDefault<std::unique_ptr<EnumDef>>(Visit(child)));
    for (auto* child : ctx->extensionDef())
        result.extensions.push_back(ResultOrDefault<std::unique_ptr<ExtensionDef>>(Visit(child)));
    for (auto* child : ctx->structDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(Visit(child)));
    return result;
}

Any OrvexTreeCreator::visitBlockEof(OrvexParser::BlockEofContext* ctx) {
    CompileResult result;
    result.block = Block(ctx->block());
    return result;
}

Any OrvexTreeCreator::visitTypeEof(OrvexParser::TypeEofContext* ctx) { return Type(ctx->type()); }

Any OrvexTreeCreator::visitTypes(OrvexParser::TypesContext* ctx) {
    TypeList types;
    if (ctx->typelist())
        for (auto* type : ctx->typelist()->type()) types.push_back(Type(type));
    return types;
}

// A function signature: kind FuncPtr, the parameter types as arguments, the name with its
// template arguments as the symbol.
Any OrvexTreeCreator::visitTypeList(OrvexParser::TypeListContext* ctx) {
    bpType signature(TypeKind::FuncPtr);
    for (auto* type : ctx->type()) signature.typeArgs.push_back(Type(type));
    std::string name = TextOf(ctx->NAME());
    if (ctx->typelist()) {
        name += '<';
        bool first = true;
        for (auto* type : ctx->typelist()->type()) {
            if (!first) name += ',';
            first = false;
            name += Type(type).ToString(false);
        }
        name += '>';
    }
    signature.symbol = InternSymbol(name);
    return signature;
}
