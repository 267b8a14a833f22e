// A recursive-descent parser of Orvex that builds, over a complete token list, the very tree the
// generated parser builds (its context classes, labels, children, start and stop tokens, from the
// same parser's tracker and arena), at a fraction of its cost. At every choice it takes the first
// alternative that the next tokens leave possible, as the generated parser's prediction does;
// where it cannot tell that cheaply, and on any syntax error, it gives up and returns null, so
// that the generated parser parses the text again with its own prediction and error reports.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "antlr4-runtime.h"
#include "script/grammar/CachedParser.h"
#include "script/grammar/ParseArena.h"
#include "script/grammar/TTokenStream.h"
#include "script/orvex/OrvexParser.h"

class OrvexFastParser {
public:
    // The stream's tokens, as the generated parser reads them; the stream outlives this parser.
    // The parser lends its tree tracker and terminal nodes and must not parse while this one
    // does. A rule entered inside more than maxRuleDepth open rules gives up, as the generated
    // parser refuses it; the parser's stack guard, when set, stops the parse with NestingTooDeep.
    OrvexFastParser(const TTokenStream& stream, OrvexParser& parser, int maxRuleDepth);

    // Sees each member of the unit (a declaration) and of a class or extension (a variable,
    // property, method or constructor) as it is finished, as OrvexBaseParser::SetExitAction
    // does: a declaration after its members. Where it answers true for a declaration, while a
    // parse arena is in use, nothing reads the declaration's tree again: all of it but the
    // declaration's own context (its children gone) is let go, and the declarations after it are
    // built in its memory.
    void OnMember(std::function<bool(antlr4::ParserRuleContext*)> action) { onMember = std::move(action); }
    // Whether a declaration's tree was let go.
    bool Released() const { return released; }

    // The tree, valid until the parser's reset or end; null when the fast parser gave up.
    OrvexParser::CompileUnitContext* compileUnit();
    OrvexParser::BlockEofContext* blockEof();

    // Where a unit is cut into two parts: at the visible token at, which starts a top-level
    // member or, inside a class, a member of the class after one with a body.
    struct Split {
        size_t at = 0; // 0 for no cut
        bool inClass = false;
    };
    // A unit in two parts, each from its own parser (and thread): the members from the split on,
    // which members(split) of another parser over the same stream gives, and this parser's
    // members before it. rest() gives the other part (null when it gave up) and is called only
    // once this parser's part is done; its members join the unit in order (those of a class cut
    // in two join the class), so that the tree is the one compileUnit() gives. Null when either
    // part gave up.
    OrvexParser::CompileUnitContext* compileUnit(Split split,
                                                 const std::function<OrvexParser::CompileUnitContext*()>& rest);
    // The members from the split to the end of file, under a root of their own; of a cut inside a
    // class, the first child is a class without a name or end that holds its members up to the
    // class's end.
    OrvexParser::CompileUnitContext* members(Split from);
    // Where a unit of at least minTokens visible tokens may be cut into two parts: of the cuts
    // between top-level members (the first one excepted) and between those of a top-level class,
    // the one nearest the middle; none when there is none.
    static Split SplitPoint(const TTokenStream& stream, size_t minTokens);

private:
    using Ctx = antlr4::ParserRuleContext;
    using P = OrvexParser;
    struct Sets;
    enum class Member { Variable, Classfield, Function, Constructor, Tplfunction, Unknown };

    void Members(Ctx* ctx, size_t end);
    void ClassMembers(P::ClassDefContext* ctx, size_t open);

    // Building the tree as the generated parser's rule entry, exit and matching do.
    template <class Root, class Inside> Root* Entry(Inside inside);
    template <class C, class... Args> C* Make(Args... args);
    void Enter();
    template <class C> C* Open(Ctx* parent);
    template <class Alt, class Base> Alt* OpenAlt(Ctx* parent, bool attach = true);
    template <class Alt, class Base> Alt* Grow(Base* previous, Ctx* parent);
    template <class Base> Base* Leave(Base* ctx, Ctx* parent);
    void Close(Ctx* ctx);
    void Add(Ctx* parent, antlr4::tree::ParseTree* child);
    antlr4::Token* Match(Ctx* ctx, size_t type);
    antlr4::Token* MatchOf(Ctx* ctx, std::initializer_list<size_t> allowed);
    template <class C> C* OneOf(Ctx* parent, std::initializer_list<size_t> allowed);
    [[noreturn]] static void GiveUp();

    size_t LA(size_t k) const { return types[std::min(pos + k - 1, last)]; }
    size_t TypeAt(size_t i) const { return types[std::min(i, last)]; }
    antlr4::Token* Previous() const { return pos > 0 ? tokens[pos - 1] : beforeFirst; }

    // Looking ahead without building: each skip gives the index after what it skipped, or none (all ones).
    size_t Closing(size_t open) const;
    size_t SkipGeneric(size_t i) const;
    size_t SkipType(size_t i) const;
    size_t SkipParams(size_t open) const;
    size_t SkipCaptures(size_t open) const;
    Member ClassifyMember(size_t i) const;
    bool StatAhead() const;
    bool LambdaAhead() const;
    bool TableAhead() const;

    // The rules, and the parts several of them share.
    P::EnumDefContext* enumDef(Ctx* parent);
    P::StructDefContext* structDef(Ctx* parent);
    P::ClassDefContext* classDef(Ctx* parent);
    P::InterfaceDefContext* interfaceDef(Ctx* parent);
    P::ExtensionDefContext* extensionDef(Ctx* parent);
    template <class C> void Template(C* ctx);
    template <class C> void Modifier(C* ctx);
    P::VariableContext* variable(Ctx* parent);
    P::ClassfieldContext* classfield(Ctx* parent);
    P::FunctionContext* function(Ctx* parent);
    P::TplfunctionContext* tplfunction(Ctx* parent);
    P::ConstructorContext* constructor(Ctx* parent);
    void Parameters(Ctx* ctx);
    void TypeArguments(Ctx* ctx);
    P::NamelistContext* namelist(Ctx* parent);
    P::TypelistContext* typelist(Ctx* parent);
    P::TypeContext* type(Ctx* parent);
    P::BlockContext* Body(Ctx* ctx);
    P::BlockContext* block(Ctx* parent);
    void Statements(Ctx* ctx);
    P::StatContext* stat(Ctx* parent);
    P::StatContext* returnStat(Ctx* parent);
    P::StatContext* breakStat(Ctx* parent);
    P::StatContext* ifStat(Ctx* parent);
    P::StatContext* forStat(Ctx* parent);
    P::StatContext* switchStat(Ctx* parent);
    P::StatContext* outerCall(Ctx* parent);
    P::T_case_valueContext* t_case_value(Ctx* parent);
    P::ExplistContext* explist(Ctx* parent);
    P::ExpContext* exp(Ctx* parent, int precedence = 0);
    template <class Alt, class Operator>
    P::ExpContext* Binary(P::ExpContext* left, Ctx* parent, int rightPrecedence, Operator op);
    template <class Alt> P::ExpContext* TypeTest(P::ExpContext* left, Ctx* parent, size_t keyword);
    P::ExpContext* primary(Ctx* parent);
    template <class Alt> P::ExpContext* Keyword(Ctx* parent);
    P::ExpContext* newExp(Ctx* parent);
    P::FunctioncallOrIndexContext* functioncallOrIndex(Ctx* parent);
    P::FunctioncallOrIndexContext* callPrimary(Ctx* parent);
    template <class Alt> P::FunctioncallOrIndexContext* Terminal(Ctx* parent);
    P::FunctiondefContext* functiondef(Ctx* parent);
    P::TableconstructorContext* tableconstructor(Ctx* parent);
    P::ArrayconstructorContext* arrayconstructor(Ctx* parent);
    template <class String, class Part> String* interpolated(Ctx* parent, bool verbatim);

    const std::vector<antlr4::Token*>& tokens; // the default-channel tokens and the end of file
    const std::vector<size_t>& types;          // theirs; both the stream's
    size_t last = 0;                      // the end of file's index
    antlr4::Token* beforeFirst = nullptr; // what look-back from the first token finds
    bool usable = false;
    size_t pos = 0;
    bool matchedEof = false;
    int depth = 0;
    int maxRuleDepth;
    OrvexParser& parser;
    std::function<bool(antlr4::ParserRuleContext*)> onMember;
    // The context whose children are the declarations, and where the tree and the arena stood
    // once the declaration being built was opened.
    Ctx* unitRoot = nullptr;
    CachedParser::TreeMark declarationTree;
    ParseArena::Mark declarationMemory;
    bool released = false;
    // Of a unit cut inside a class: where, and what takes the class's other members when this
    // parser's class members reach it.
    size_t classCut = 0;
    std::function<void(P::ClassDefContext*, size_t open)> joinClass;
};
