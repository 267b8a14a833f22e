// OrvexTreeCreator: the visitor that turns an Orvex parse tree into the syntax tree and
// declaration records of the compiler. Internal to this folder: it pulls in the generated
// parser, so other code goes through ParseSource.h.
//
// Visit results carry owning pointers (std::unique_ptr) or values, so that a result nobody
// takes, or one dropped by an exception, frees its tree. Every read is lenient: a result of
// another kind, or none, reads as null or empty, which is what error recovery leaves behind.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/orvex/OrvexParserBaseVisitor.h"
#include "script/orvex/compiler/INode.h"
#include "script/orvex/compiler/bpType.h"

class BlockNode;
class ClassDef;
class FunctionDef;
class VariableDef;
class bpCapture;
class bpParam;

using NodeList = std::vector<std::unique_ptr<INode>>;

// The held value when the result holds a T, else a value-initialised T; never throws.
template <class T> T ResultOrDefault(antlrcpp::Any&& result) {
    if (result.isNotNull() && result.is<T>()) return std::move(result.as<T>());
    return T();
}

SourceSpan SpanOf(antlr4::ParserRuleContext* context);
SourceSpan SpanOfToken(antlr4::tree::TerminalNode* node);
SourceSpan SpanOfToken(const antlr4::Token* token);
// The text of a token or terminal; empty when error recovery left none.
std::string TextOf(const antlr4::Token* token);
std::string TextOf(antlr4::tree::TerminalNode* node);
// The text of the first token of a context (the operator of an operator sub-rule).
std::string FirstTokenText(antlr4::ParserRuleContext* context);
// What a table of operator texts gives for the first token of a context, kept per token type
// (an operator's text is fixed by its type) in a table of this thread's, so that the text is
// read once per type.
template <int16_t (*table)(const std::string&)> int16_t OperatorOf(antlr4::ParserRuleContext* context) {
    constexpr size_t Kept = 256;
    thread_local int16_t known[Kept];
    thread_local bool filled[Kept] = {};
    const size_t type = context && context->start ? context->start->getType() : Kept;
    if (type >= Kept) return table(FirstTokenText(context));
    if (!filled[type]) known[type] = table(FirstTokenText(context)), filled[type] = true;
    return known[type];
}

// The children of a context that are contexts of one rule, the first of them, and its first
// terminal of one token type: what the generated accessors give, without their dynamic_cast
// of every child, which took a large part of the tree creator's time.
bool IsTerminal(antlr4::tree::ParseTree* tree);
// Whether a child is a context of the rule; the loops over a context's children that ask this
// make no list.
inline bool IsRule(antlr4::tree::ParseTree* tree, size_t rule) {
    return !IsTerminal(tree) && static_cast<antlr4::ParserRuleContext*>(tree)->getRuleIndex() == rule;
}
template <class T> std::vector<T*> RuleChildren(antlr4::ParserRuleContext* ctx, size_t rule) {
    std::vector<T*> found;
    for (antlr4::tree::ParseTree* child : ctx->children)
        if (IsRule(child, rule)) found.push_back(static_cast<T*>(child));
    return found;
}
template <class T> T* RuleChild(antlr4::ParserRuleContext* ctx, size_t rule) {
    for (antlr4::tree::ParseTree* child : ctx->children)
        if (IsRule(child, rule)) return static_cast<T*>(child);
    return nullptr;
}
antlr4::tree::TerminalNode* TokenChild(antlr4::ParserRuleContext* ctx, size_t type);
// The text of a context, as getText, which goes through a string stream even for one token.
std::string TextOfContext(antlr4::ParserRuleContext* ctx);
// Whether the tree's visit always makes one node, which OrvexTreeCreator's Node takes as it is.
bool HasNodeForm(antlr4::tree::ParseTree* tree);

int32_t ParseIntLiteral(const std::string& text);
int64_t ParseInt64Literal(const std::string& text);
// Appends the character of one backslash escape, in UTF-8.
void AppendEscape(std::string& out, const std::string& escape);
// Converts a floating literal the way the C library reads it in the "C" locale, whatever the
// process locale is.
double ParseFloatLiteral(const std::string& text);

class OrvexTreeCreator : public OrvexParserBaseVisitor {
public:
    OrvexTreeCreator();

    // Entry rules.
    antlrcpp::Any visitCompileUnit(OrvexParser::CompileUnitContext* ctx) override;
    antlrcpp::Any visitBlockEof(OrvexParser::BlockEofContext* ctx) override;
    antlrcpp::Any visitTypeEof(OrvexParser::TypeEofContext* ctx) override;
    antlrcpp::Any visitTypes(OrvexParser::TypesContext* ctx) override;
    antlrcpp::Any visitTypeList(OrvexParser::TypeListContext* ctx) override;

    // Declarations.
    antlrcpp::Any visitEnumDef(OrvexParser::EnumDefContext* ctx) override;
    antlrcpp::Any visitClassDef(OrvexParser::ClassDefContext* ctx) override;
    antlrcpp::Any visitStructDef(OrvexParser::StructDefContext* ctx) override;
    antlrcpp::Any visitInterfaceDef(OrvexParser::InterfaceDefContext* ctx) override;
    antlrcpp::Any visitExtensionDef(OrvexParser::ExtensionDefContext* ctx) override;
    antlrcpp::Any visitIfunction(OrvexParser::IfunctionContext* ctx) override;
    antlrcpp::Any visitIclassfield(OrvexParser::IclassfieldContext* ctx) override;
    antlrcpp::Any visitClassfield(OrvexParser::ClassfieldContext* ctx) override;
    antlrcpp::Any visitFunction(OrvexParser::FunctionContext* ctx) override;
    antlrcpp::Any visitTplfunction(OrvexParser::TplfunctionContext* ctx) override;
    antlrcpp::Any visitConstructor(OrvexParser::ConstructorContext* ctx) override;
    antlrcpp::Any visitVariable(OrvexParser::VariableContext* ctx) override;

    // Types and parameters.
    antlrcpp::Any visitType(OrvexParser::TypeContext* ctx) override;
    antlrcpp::Any visitTplname(OrvexParser::TplnameContext* ctx) override;
    antlrcpp::Any visitParam(OrvexParser::ParamContext* ctx) override;
    antlrcpp::Any visitParamlist(OrvexParser::ParamlistContext* ctx) override;

    // Statements.
    antlrcpp::Any visitBlock(OrvexParser::BlockContext* ctx) override;
    antlrcpp::Any visitReturn(OrvexParser::ReturnContext* ctx) override;
    antlrcpp::Any visitVardef(OrvexParser::VardefContext* ctx) override;
    antlrcpp::Any visitOuterfunctioncall(OrvexParser::OuterfunctioncallContext* ctx) override;
    antlrcpp::Any visitBreak(OrvexParser::BreakContext* ctx) override;
    antlrcpp::Any visitContinue(OrvexParser::ContinueContext* ctx) override;
    antlrcpp::Any visitDowhile(OrvexParser::DowhileContext* ctx) override;
    antlrcpp::Any visitWhile(OrvexParser::WhileContext* ctx) override;
    antlrcpp::Any visitIf(OrvexParser::IfContext* ctx) override;
    antlrcpp::Any visitForeach(OrvexParser::ForeachContext* ctx) override;
    antlrcpp::Any visitFor(OrvexParser::ForContext* ctx) override;
    antlrcpp::Any visitSwitch(OrvexParser::SwitchContext* ctx) override;
    antlrcpp::Any visitAssign(OrvexParser::AssignContext* ctx) override;
    antlrcpp::Any visitPostOp(OrvexParser::PostOpContext* ctx) override;
    antlrcpp::Any visitT_case_value(OrvexParser::T_case_valueContext* ctx) override;
    antlrcpp::Any visitExplist(OrvexParser::ExplistContext* ctx) override;

    // Operators.
    antlrcpp::Any visitEMulDiv(OrvexParser::EMulDivContext* ctx) override;
    antlrcpp::Any visitEAddSub(OrvexParser::EAddSubContext* ctx) override;
    antlrcpp::Any visitEBitShift(OrvexParser::EBitShiftContext* ctx) override;
    antlrcpp::Any visitEComp(OrvexParser::ECompContext* ctx) override;
    antlrcpp::Any visitEBitAnd(OrvexParser::EBitAndContext* ctx) override;
    antlrcpp::Any visitEBitXor(OrvexParser::EBitXorContext* ctx) override;
    antlrcpp::Any visitEBitOr(OrvexParser::EBitOrContext* ctx) override;
    antlrcpp::Any visitEAnd(OrvexParser::EAndContext* ctx) override;
    antlrcpp::Any visitEOr(OrvexParser::EOrContext* ctx) override;
    antlrcpp::Any visitEUnary(OrvexParser::EUnaryContext* ctx) override;
    antlrcpp::Any visitEUnaryPost(OrvexParser::EUnaryPostContext* ctx) override;
    antlrcpp::Any visitERange(OrvexParser::ERangeContext* ctx) override;
    antlrcpp::Any visitETernary(OrvexParser::ETernaryContext* ctx) override;
    antlrcpp::Any visitEOptional(OrvexParser::EOptionalContext* ctx) override;
    antlrcpp::Any visitEIs(OrvexParser::EIsContext* ctx) override;
    antlrcpp::Any visitEAs(OrvexParser::EAsContext* ctx) override;

    // Literals.
    antlrcpp::Any visitETrue(OrvexParser::ETrueContext* ctx) override;
    antlrcpp::Any visitEFalse(OrvexParser::EFalseContext* ctx) override;
    antlrcpp::Any visitENull(OrvexParser::ENullContext* ctx) override;
    antlrcpp::Any visitEInt(OrvexParser::EIntContext* ctx) override;
    antlrcpp::Any visitEDouble(OrvexParser::EDoubleContext* ctx) override;
    antlrcpp::Any visitT_int(OrvexParser::T_intContext* ctx) override;
    antlrcpp::Any visitT_double(OrvexParser::T_doubleContext* ctx) override;
    antlrcpp::Any visitEOneChar(OrvexParser::EOneCharContext* ctx) override;
    antlrcpp::Any visitEInterpolatedString(OrvexParser::EInterpolatedStringContext* ctx) override;
    antlrcpp::Any visitEInterpolatedVString(OrvexParser::EInterpolatedVStringContext* ctx) override;
    antlrcpp::Any visitERegex(OrvexParser::ERegexContext* ctx) override;

    // Calls, chains, function literals and constructions.
    antlrcpp::Any visitEFuncCall(OrvexParser::EFuncCallContext* ctx) override;
    antlrcpp::Any visitFvar(OrvexParser::FvarContext* ctx) override;
    antlrcpp::Any visitFdefault(OrvexParser::FdefaultContext* ctx) override;
    antlrcpp::Any visitFexp(OrvexParser::FexpContext* ctx) override;
    antlrcpp::Any visitETable(OrvexParser::ETableContext* ctx) override;
    antlrcpp::Any visitEArray(OrvexParser::EArrayContext* ctx) override;
    antlrcpp::Any visitEOptChain(OrvexParser::EOptChainContext* ctx) override;
    antlrcpp::Any visitIndexNameOrVar(OrvexParser::IndexNameOrVarContext* ctx) override;
    antlrcpp::Any visitIndexExp(OrvexParser::IndexExpContext* ctx) override;
    antlrcpp::Any visitFcall(OrvexParser::FcallContext* ctx) override;
    antlrcpp::Any visitERefFuncCall(OrvexParser::ERefFuncCallContext* ctx) override;
    antlrcpp::Any visitEFuncDef(OrvexParser::EFuncDefContext* ctx) override;
    antlrcpp::Any visitCapturelist(OrvexParser::CapturelistContext* ctx) override;
    antlrcpp::Any visitENew(OrvexParser::ENewContext* ctx) override;
    antlrcpp::Any visitTableconstructor(OrvexParser::TableconstructorContext* ctx) override;
    antlrcpp::Any visitArrayconstructor(OrvexParser::ArrayconstructorContext* ctx) override;

    // The visits above that always make one node, in their typed form: Node() takes their
    // result as it is, without the heap block of an Any around it.
    std::unique_ptr<INode> MakeReturn(OrvexParser::ReturnContext* ctx);
    std::unique_ptr<INode> MakeOuterfunctioncall(OrvexParser::OuterfunctioncallContext* ctx);
    std::unique_ptr<INode> MakeWhile(OrvexParser::WhileContext* ctx);
    std::unique_ptr<INode> MakeIf(OrvexParser::IfContext* ctx);
    std::unique_ptr<INode> MakeFor(OrvexParser::ForContext* ctx);
    std::unique_ptr<INode> MakeEMulDiv(OrvexParser::EMulDivContext* ctx);
    std::unique_ptr<INode> MakeEAddSub(OrvexParser::EAddSubContext* ctx);
    std::unique_ptr<INode> MakeEBitShift(OrvexParser::EBitShiftContext* ctx);
    std::unique_ptr<INode> MakeEComp(OrvexParser::ECompContext* ctx);
    std::unique_ptr<INode> MakeEBitAnd(OrvexParser::EBitAndContext* ctx);
    std::unique_ptr<INode> MakeEBitXor(OrvexParser::EBitXorContext* ctx);
    std::unique_ptr<INode> MakeEBitOr(OrvexParser::EBitOrContext* ctx);
    std::unique_ptr<INode> MakeEAnd(OrvexParser::EAndContext* ctx);
    std::unique_ptr<INode> MakeEOr(OrvexParser::EOrContext* ctx);
    std::unique_ptr<INode> MakeEInt(OrvexParser::EIntContext* ctx);
    std::unique_ptr<INode> MakeT_int(OrvexParser::T_intContext* ctx);
    std::unique_ptr<INode> MakeEFuncCall(OrvexParser::EFuncCallContext* ctx);
    std::unique_ptr<INode> MakeFvar(OrvexParser::FvarContext* ctx);
    std::unique_ptr<INode> MakeFexp(OrvexParser::FexpContext* ctx);
    std::unique_ptr<INode> MakeIndexNameOrVar(OrvexParser::IndexNameOrVarContext* ctx);
    std::unique_ptr<INode> MakeIndexExp(OrvexParser::IndexExpContext* ctx);
    std::unique_ptr<INode> MakeFcall(OrvexParser::FcallContext* ctx);
    bpType MakeType(OrvexParser::TypeContext* ctx);

    // The local variables of one declaration, one VarDefNode per name, appended to nodes.
    void CreateVarDefs(OrvexParser::VariableContext* ctx, NodeList& nodes);

    // A declaration of a unit, or a member of one (a variable, property, method or
    // constructor), visited as the parser leaves it, while its subtree is still in the cache
    // and on the thread that parsed it; the visit of the unit or of the declaration takes the
    // result. After a failure here nothing more is visited early, and the unit's visit meets the
    // failure itself; a visit that meets a name the thread's symbol table does not add
    // (FindOnlySymbols) leaves just that member to its declaration's visit, and the declaration
    // to the unit's. True for a declaration whose result is kept: its tree is read no more, but
    // for its own context, which the unit's visit looks its result up by.
    bool VisitEarly(antlr4::ParserRuleContext* ctx) noexcept;
    // Forgets the early results (and the types they named), when the text is parsed again.
    void DropEarly();
    // Whether a failure stopped the early visits.
    bool EarlyStopped() const { return earlyStopped; }
    // Takes the early results (and the types they named) of another creator, which visited the
    // members that follow this one's in the unit.
    void TakeEarly(OrvexTreeCreator& later);

private:
    // Counts the visits open around the current one: past MaxTreeDepth the tree is refused.
    class Nested {
    public:
        explicit Nested(int32_t& depth);
        ~Nested() { --depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int32_t& depth;
    };

    // Visits a child (none gives no result) and reads it leniently. The visits nest once per
    // level of the tree, and so does every later pass over the syntax tree: past 2000 nested
    // visits the tree is refused (NestingTooDeep), before any of them overflows its stack.
    antlrcpp::Any Visit(antlr4::tree::ParseTree* tree);
    std::unique_ptr<INode> Node(antlr4::tree::ParseTree* tree);
    bpType Type(OrvexParser::TypeContext* ctx);
    NodeList Explist(OrvexParser::ExplistContext* ctx);
    // A call's arguments, as Explist reads them; none for no list.
    ArgumentList Arguments(OrvexParser::ExplistContext* ctx);
    std::vector<std::unique_ptr<bpParam>> Params(OrvexParser::ParamlistContext* ctx);
    std::unique_ptr<bpParam> MakeParam(OrvexParser::ParamContext* ctx);
    std::unique_ptr<BlockNode> Block(OrvexParser::BlockContext* ctx);
    // Appends a statement's result to a block's list: nodes, and the lists of declarations (made
    // in place, as their visit makes them).
    void CollectStatement(antlr4::tree::ParseTree* stat, NodeList& statements);
    // The member-variable records of one declaration.
    std::vector<std::unique_ptr<VariableDef>> Variables(OrvexParser::VariableContext* ctx);
    // A method gets its own type's "this" as its first parameter.
    std::unique_ptr<FunctionDef> Method(antlrcpp::Any&& result, const bpType& ownType);

    // The early result of a declaration or member, else its visit.
    antlrcpp::Any VisitMember(antlr4::ParserRuleContext* ctx);

    // Which token names which type, handed to TypeTokenTable at the end of an entry rule's visit
    // (in one go: a unit names thousands); a visit that fails drops them with its tree.
    std::vector<std::pair<int32_t, bpType>> typeTokens;
    std::vector<std::pair<int32_t, bpType>> takenTypeTokens; // those of takenEarly, recorded after these
    template <class Result> Result WithTypeTokens(Result&& result);

    int32_t visitDepth = 0;
    std::unordered_map<antlr4::tree::ParseTree*, antlrcpp::Any> early;
    // Another creator's (TakeEarly), with the types they named, kept apart from this one's own
    // rather than merged into them: a merge walks every one of them, which that creator's thread
    // made.
    std::unordered_map<antlr4::tree::ParseTree*, antlrcpp::Any> takenEarly;
    // The members whose early visit met a name of their own: their declarations are not
    // visited early either.
    std::vector<antlr4::tree::ParseTree*> left;
    bool earlyStopped = false;

    std::unique_ptr<INode> LowerAssignment(antlr4::ParserRuleContext* statement, OrvexParser::AssigntokenContext* token,
                                           OrvexParser::ExpContext* value,
                                           OrvexParser::FunctioncallOrIndexContext* target);
    std::unique_ptr<INode> LowerIncDec(antlr4::ParserRuleContext* statement,
                                       OrvexParser::OperatorUnaryPostStatContext* op,
                                       OrvexParser::FunctioncallOrIndexContext* target);
    // left.method(right), built in the order right, method name, left.
    std::unique_ptr<INode> OperatorCall(antlr4::ParserRuleContext* ctx, int16_t method, OrvexParser::ExpContext* left,
                               OrvexParser::ExpContext* right);
    std::unique_ptr<INode> TypeTest(antlr4::ParserRuleContext* ctx, NodeKind kind, OrvexParser::ExpContext* operand,
                                    OrvexParser::TypeContext* type, antlr4::Token* binding);
    template <class Part> std::unique_ptr<INode> StringLiteral(antlr4::ParserRuleContext* ctx, bool isWide,
                                                               const std::vector<Part*>& parts);
};

