// The tree creator's frame: lenient child visits and the entry rules.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include <typeinfo>
#include <unordered_map>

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

using VisitFunction = Any (*)(OrvexTreeCreator&, antlr4::tree::ParseTree*);

template <class Context, Any (OrvexTreeCreator::*visit)(Context*)>
Any VisitAs(OrvexTreeCreator& creator, antlr4::tree::ParseTree* tree) {
    return (creator.*visit)(static_cast<Context*>(tree));
}

// The visit of each context class this creator visits. A context's accept finds its visit
// through a dynamic_cast of the visitor, which costs more than most visits themselves; the
// visits of other classes (terminals, rules visited through their children) still go through
// accept.
VisitFunction VisitOf(const std::type_info& type) {
    // clang-format off
#define VISIT(Name) \
    {&typeid(OrvexParser::Name##Context), &VisitAs<OrvexParser::Name##Context, &OrvexTreeCreator::visit##Name>}
    static const std::unordered_map<const std::type_info*, VisitFunction> visits{
        VISIT(CompileUnit), VISIT(BlockEof), VISIT(TypeEof), VISIT(Types), VISIT(TypeList), VISIT(EnumDef),
        VISIT(ClassDef), VISIT(StructDef), VISIT(InterfaceDef), VISIT(ExtensionDef), VISIT(Ifunction),
        VISIT(Iclassfield), VISIT(Classfield), VISIT(Function), VISIT(Tplfunction), VISIT(Constructor),
        VISIT(Variable), VISIT(Type), VISIT(Tplname), VISIT(Param), VISIT(Paramlist), VISIT(Block), VISIT(Return),
        VISIT(Vardef), VISIT(Outerfunctioncall), VISIT(Break), VISIT(Continue), VISIT(Dowhile), VISIT(While),
        VISIT(If), VISIT(Foreach), VISIT(For), VISIT(Switch), VISIT(Assign), VISIT(PostOp), VISIT(T_case_value),
        VISIT(Explist), VISIT(EMulDiv), VISIT(EAddSub), VISIT(EBitShift), VISIT(EComp), VISIT(EBitAnd),
        VISIT(EBitXor), VISIT(EBitOr), VISIT(EAnd), VISIT(EOr), VISIT(EUnary), VISIT(EUnaryPost), VISIT(ERange),
        VISIT(ETernary), VISIT(EOptional), VISIT(EIs), VISIT(EAs), VISIT(ETrue), VISIT(EFalse), VISIT(ENull),
        VISIT(EInt), VISIT(EDouble), VISIT(T_int), VISIT(T_double), VISIT(EOneChar), VISIT(EInterpolatedString),
        VISIT(EInterpolatedVString), VISIT(ERegex), VISIT(EFuncCall), VISIT(Fvar), VISIT(Fdefault), VISIT(Fexp),
        VISIT(ETable), VISIT(EArray), VISIT(EOptChain), VISIT(IndexNameOrVar), VISIT(IndexExp), VISIT(Fcall),
        VISIT(ERefFuncCall), VISIT(EFuncDef), VISIT(Capturelist), VISIT(ENew), VISIT(Tableconstructor),
        VISIT(Arrayconstructor),
    };
    // clang-format on
#undef VISIT
    const auto found = visits.find(&type);
    return found == visits.end() ? nullptr : found->second;
}

} // namespace

Any OrvexTreeCreator::Visit(antlr4::tree::ParseTree* tree) {
    if (!tree) return Any();
    if (visitDepth >= MaxTreeDepth) throw NestingTooDeep();
    struct Nested {
        int32_t& depth;
        explicit Nested(int32_t& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(visitDepth);
    if (const VisitFunction visit = VisitOf(typeid(*tree))) return visit(*this, tree);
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

bpType OrvexTreeCreator::Type(OrvexParser::TypeContext* ctx) {
    return ResultOrDefault<bpType>(Visit(ctx));
}

NodeList OrvexTreeCreator::Explist(OrvexParser::ExplistContext* ctx) {
    return ResultOrDefault<NodeList>(Visit(ctx));
}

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

Any OrvexTreeCreator::visitTypeEof(OrvexParser::TypeEofContext* ctx) {
    return Type(ctx->type());
}

Any OrvexTreeCreator::visitTypes(OrvexParser::TypesContext* ctx) {
    TypeList types;
    if (ctx->typelist())
        for (auto* type : ctx->typelist()->type())
            types.push_back(Type(type));
    return types;
}

// A function signature: kind FuncPtr, the parameter types as arguments, the name with its
// template arguments as the symbol.
Any OrvexTreeCreator::visitTypeList(OrvexParser::TypeListContext* ctx) {
    bpType signature(TypeKind::FuncPtr);
    for (auto* type : ctx->type())
        signature.typeArgs.push_back(Type(type));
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
