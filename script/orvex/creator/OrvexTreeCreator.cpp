// The tree creator's frame: lenient child visits and the entry rules.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "script/grammar/ArenaTokenFactory.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/CompileResult.h"
#include "script/orvex/creator/TypeTokenTable.h"

using antlrcpp::Any;

OrvexTreeCreator::OrvexTreeCreator() {
    // Type visits look names up in the primitive type table.
    static const bool registered = (RegisterPrimitiveTypeNames(), true);
    (void)registered;
}

namespace {

constexpr int32_t MaxTreeDepth = 2000;

using VisitFunction = Any (*)(OrvexTreeCreator&, antlr4::tree::ParseTree*);
using NodeFunction = std::unique_ptr<INode> (*)(OrvexTreeCreator&, antlr4::tree::ParseTree*);

// A context class's visit, and for the classes whose visit always makes one node, its typed form.
struct Visits {
    VisitFunction visit = nullptr;
    NodeFunction node = nullptr;
};

template <class Context, Any (OrvexTreeCreator::*visit)(Context*)>
Any VisitAs(OrvexTreeCreator& creator, antlr4::tree::ParseTree* tree) {
    return (creator.*visit)(static_cast<Context*>(tree));
}

template <class Context, std::unique_ptr<INode> (OrvexTreeCreator::*make)(Context*)>
std::unique_ptr<INode> MakeAs(OrvexTreeCreator& creator, antlr4::tree::ParseTree* tree) {
    return (creator.*make)(static_cast<Context*>(tree));
}

// The visits of each context class this creator visits. A context's accept finds its visit
// through a dynamic_cast of the visitor, which costs more than most visits themselves; the
// visits of other classes (terminals, rules visited through their children) still go through
// accept.
const Visits* VisitsOf(const std::type_info& type) {
    // clang-format off
#define VISIT(Name) \
    {&typeid(OrvexParser::Name##Context), {&VisitAs<OrvexParser::Name##Context, &OrvexTreeCreator::visit##Name>}}
#define MAKE(Name) \
    {&typeid(OrvexParser::Name##Context), {&VisitAs<OrvexParser::Name##Context, &OrvexTreeCreator::visit##Name>, \
                                           &MakeAs<OrvexParser::Name##Context, &OrvexTreeCreator::Make##Name>}}
    static const std::unordered_map<const std::type_info*, Visits> visits{
        VISIT(CompileUnit), VISIT(BlockEof), VISIT(TypeEof), VISIT(Types), VISIT(TypeList), VISIT(EnumDef),
        VISIT(ClassDef), VISIT(StructDef), VISIT(InterfaceDef), VISIT(ExtensionDef), VISIT(Ifunction),
        VISIT(Iclassfield), VISIT(Classfield), VISIT(Function), VISIT(Tplfunction), VISIT(Constructor),
        VISIT(Variable), VISIT(Type), VISIT(Tplname), VISIT(Param), VISIT(Paramlist), VISIT(Block), MAKE(Return),
        VISIT(Vardef), MAKE(Outerfunctioncall), VISIT(Break), VISIT(Continue), VISIT(Dowhile), MAKE(While),
        MAKE(If), VISIT(Foreach), MAKE(For), VISIT(Switch), VISIT(Assign), VISIT(PostOp), VISIT(T_case_value),
        VISIT(Explist), MAKE(EMulDiv), MAKE(EAddSub), MAKE(EBitShift), MAKE(EComp), MAKE(EBitAnd),
        MAKE(EBitXor), MAKE(EBitOr), MAKE(EAnd), MAKE(EOr), VISIT(EUnary), VISIT(EUnaryPost), VISIT(ERange),
        VISIT(ETernary), VISIT(EOptional), VISIT(EIs), VISIT(EAs), VISIT(ETrue), VISIT(EFalse), VISIT(ENull),
        MAKE(EInt), VISIT(EDouble), MAKE(T_int), VISIT(T_double), VISIT(EOneChar), VISIT(EInterpolatedString),
        VISIT(EInterpolatedVString), VISIT(ERegex), MAKE(EFuncCall), MAKE(Fvar), VISIT(Fdefault), MAKE(Fexp),
        VISIT(ETable), VISIT(EArray), VISIT(EOptChain), MAKE(IndexNameOrVar), MAKE(IndexExp), MAKE(Fcall),
        VISIT(ERefFuncCall), VISIT(EFuncDef), VISIT(Capturelist), VISIT(ENew), VISIT(Tableconstructor),
        VISIT(Arrayconstructor),
    };
    // clang-format on
#undef VISIT
#undef MAKE
    const auto found = visits.find(&type);
    return found == visits.end() ? nullptr : &found->second;
}

// VisitsOf for every context of a tree: a few dozen classes, each answer kept per type_info
// object in a small table of this thread's, as IsTerminal keeps its answers.
const Visits* KnownVisitsOf(const std::type_info& type) {
    struct Known {
        const std::type_info* type;
        const Visits* visits;
    };
    thread_local Known known[128] = {};
    Known& slot = known[(reinterpret_cast<uintptr_t>(&type) >> 4) & 127];
    if (slot.type != &type) slot = {&type, VisitsOf(type)};
    return slot.visits;
}

} // namespace

OrvexTreeCreator::Nested::Nested(int32_t& depth) : depth(depth) {
    if (depth >= MaxTreeDepth) throw NestingTooDeep();
    ++depth;
}

bool HasNodeForm(antlr4::tree::ParseTree* tree) {
    const Visits* visits = tree ? KnownVisitsOf(typeid(*tree)) : nullptr;
    return visits && visits->node;
}

Any OrvexTreeCreator::Visit(antlr4::tree::ParseTree* tree) {
    if (!tree) return Any();
    const Nested nested(visitDepth);
    if (const Visits* visits = KnownVisitsOf(typeid(*tree))) return visits->visit(*this, tree);
    return tree->accept(this);
}

namespace {

// The visit reads the names and literals of the member from the text, which was lexed long
// before: the member's text is fetched first.
void FetchText(const antlr4::ParserRuleContext* ctx) {
    if (!ctx->start || !ctx->stop) return;
    const std::optional<std::string_view> first = ArenaToken::TextView(*ctx->start);
    const std::optional<std::string_view> last = ArenaToken::TextView(*ctx->stop);
    if (!first || !last || last->data() < first->data()) return;
    for (const char* at = first->data(); at < last->data() + last->size(); at += 64)
        __builtin_prefetch(at);
}

} // namespace

bool OrvexTreeCreator::VisitEarly(antlr4::ParserRuleContext* ctx) noexcept {
    // A declaration is a child of the root, a member of one its grandchild, only in a whole
    // unit's parse.
    const antlr4::tree::ParseTree* owner = ctx->parent;
    if (earlyStopped || !owner) return false;
    const bool declaration = !owner->parent;
    if (!declaration && owner->parent->parent) return false;
    // A declaration with a member left to its visit would meet that member's name again.
    if (declaration && std::any_of(left.begin(), left.end(), [ctx](auto* member) { return member->parent == ctx; }))
        return false;
    if (!declaration) FetchText(ctx); // a declaration's members were visited as it was parsed
    bool kept = false;
    try {
        visitDepth = declaration ? 0 : 1; // as inside the visit of the unit or of the declaration
        try {
            // A declaration's visit takes the early results of all its members.
            early.emplace(ctx, Visit(ctx));
            kept = declaration;
        } catch (const SymbolNotInterned&) {
            // A name the visit makes, where the symbol table is only read: the member is visited
            // with its declaration, the declaration with the unit.
            if (!declaration) left.push_back(ctx);
        }
    } catch (...) {
        earlyStopped = true;
        early.clear();
    }
    visitDepth = 0;
    return kept;
}

void OrvexTreeCreator::DropEarly() {
    early.clear();
    left.clear();
    takenEarly.clear();
    typeTokens.clear();
    takenTypeTokens.clear();
    earlyStopped = false;
}

void OrvexTreeCreator::TakeEarly(OrvexTreeCreator& later) {
    if (takenEarly.empty() && takenTypeTokens.empty()) {
        takenEarly.swap(later.early);
        takenTypeTokens.swap(later.typeTokens);
    } else {
        takenEarly.merge(later.early);
        takenTypeTokens.insert(takenTypeTokens.end(), std::make_move_iterator(later.typeTokens.begin()),
                               std::make_move_iterator(later.typeTokens.end()));
    }
    left.insert(left.end(), later.left.begin(), later.left.end());
    later.DropEarly();
}

Any OrvexTreeCreator::VisitMember(antlr4::ParserRuleContext* ctx) {
    for (auto* results : {&early, &takenEarly})
        if (const auto found = results->find(ctx); found != results->end()) {
            Any result = std::move(found->second);
            results->erase(found);
            return result;
        }
    return Visit(ctx);
}

std::unique_ptr<INode> OrvexTreeCreator::Node(antlr4::tree::ParseTree* tree) {
    if (!tree) return nullptr;
    const Nested nested(visitDepth);
    const Visits* visits = KnownVisitsOf(typeid(*tree));
    if (visits && visits->node) return visits->node(*this, tree);
    return ResultOrDefault<std::unique_ptr<INode>>(visits ? visits->visit(*this, tree) : tree->accept(this));
}

bpType OrvexTreeCreator::Type(OrvexParser::TypeContext* ctx) {
    if (!ctx) return bpType();
    const Nested nested(visitDepth);
    return MakeType(ctx);
}

NodeList OrvexTreeCreator::Explist(OrvexParser::ExplistContext* ctx) {
    return ResultOrDefault<NodeList>(Visit(ctx));
}

// Each parameter as its visit makes it, one visit deeper.
std::vector<std::unique_ptr<bpParam>> OrvexTreeCreator::Params(OrvexParser::ParamlistContext* ctx) {
    std::vector<std::unique_ptr<bpParam>> params;
    if (!ctx) return params;
    // The parameters and their commas, and room for the "this" that a method puts first.
    params.reserve(ctx->children.size() / 2 + 2);
    for (antlr4::tree::ParseTree* child : ctx->children) {
        if (!IsRule(child, OrvexParser::RuleParam)) continue;
        const Nested nested(visitDepth);
        params.push_back(MakeParam(static_cast<OrvexParser::ParamContext*>(child)));
    }
    return params;
}

template <class Result> Result OrvexTreeCreator::WithTypeTokens(Result&& result) {
    TypeTokenTable::RecordAll(typeTokens);
    TypeTokenTable::RecordAll(takenTypeTokens);
    return std::move(result);
}

Any OrvexTreeCreator::visitCompileUnit(OrvexParser::CompileUnitContext* ctx) {
    CompileResult result;
    for (auto* child : ctx->interfaceDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(VisitMember(child)));
    for (auto* child : ctx->classDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(VisitMember(child)));
    for (auto* child : ctx->enumDef())
        result.enums.push_back(ResultOrDefault<std::unique_ptr<EnumDef>>(VisitMember(child)));
    for (auto* child : ctx->extensionDef())
        result.extensions.push_back(ResultOrDefault<std::unique_ptr<ExtensionDef>>(VisitMember(child)));
    for (auto* child : ctx->structDef())
        result.classes.push_back(ResultOrDefault<std::unique_ptr<ClassDef>>(VisitMember(child)));
    return WithTypeTokens(std::move(result));
}

Any OrvexTreeCreator::visitBlockEof(OrvexParser::BlockEofContext* ctx) {
    CompileResult result;
    result.block = Block(ctx->block());
    return WithTypeTokens(std::move(result));
}

Any OrvexTreeCreator::visitTypeEof(OrvexParser::TypeEofContext* ctx) {
    return WithTypeTokens(Type(ctx->type()));
}

Any OrvexTreeCreator::visitTypes(OrvexParser::TypesContext* ctx) {
    TypeList types;
    if (ctx->typelist())
        for (auto* type : ctx->typelist()->type())
            types.push_back(Type(type));
    return WithTypeTokens(std::move(types));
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
    return WithTypeTokens(std::move(signature));
}
