// The recursive-descent Orvex parser. Each rule below builds what the generated rule of the same
// name builds. A choice takes the lowest alternative that the tokens ahead do not rule out: when
// the parse then succeeds, that alternative is the one the generated parser's prediction picks
// (the first alternative that parses); when the parse fails, the generated parser takes over.
#include "script/orvex/OrvexFastParser.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "script/grammar/ParseArena.h"

namespace {

// Serves both as the "nothing found" answer of the look-ahead functions and as the invoking state
// of a root context. It is the largest size_t, so an index that may be kNoIndex has to be tested
// before 1 is added to it: the sum would wrap to 0, which is a real token.
constexpr size_t kNoIndex = static_cast<size_t>(-1);

// Carries no data: the reason for giving up does not matter, since Entry and members turn it into
// a null result. The type is local to this file, so an exception thrown elsewhere, for instance by
// the stack check, is not taken for it and passes through both handlers.
struct FastParseGaveUp {};

// A set of token types (all below 128).
struct OrvexTokenSet {
    // One bit per token type, 64 to a word: type 70 is bit 6 of bits[1], as 70 >> 6 is 1 and 70 &
    // 63 is 6.
    uint64_t bits[2] = {0, 0};
    constexpr OrvexTokenSet(std::initializer_list<size_t> types) {
        // The sets below are constexpr, so a token type of 128 or more would index past bits
        // during constant evaluation and stop the build instead of going wrong at run time.
        for (size_t type : types)
            bits[type >> 6] |= uint64_t(1) << (type & 63);
    }
    // The bound is needed at run time: the end-of-file type is the largest size_t, and choices are
    // often made while it is the next token. It is a member of no set.
    constexpr bool Has(size_t type) const { return type < 128 && (bits[type >> 6] >> (type & 63)) & 1; }
};

} // namespace

// The sets of token types the choices look at.
struct OrvexFastParser::Sets {
    using P = OrvexParser;
    // The same tokens as the cases of callPrimary. A token added to one must be added to the
    // other, else a call is either refused before it is tried or given up inside callPrimary.
    static constexpr OrvexTokenSet kCallStart{P::NAME,
                                              P::TDEFAULT,
                                              P::EXP_OPEN,
                                              P::T38,
                                              P::TARR,
                                              P::REGEX,
                                              P::INTERPOLATED_REGULAR_WSTRING_START,
                                              P::INTERPOLATED_VERBATIM_WSTRING_START,
                                              P::INTERPOLATED_REGULAR_STRING_START,
                                              P::INTERPOLATED_VERBATIM_STRING_START,
                                              P::ONECHAR_STRING};
    // kCallStart, the further cases of primary, and BLOCK_OPEN, which starts a lambda without
    // parameters. It decides where an expression may be left out (after a return, in a "for"
    // header, between call brackets) and whether an operand can follow a range token, so a new
    // kind of primary has to be added here too.
    static constexpr OrvexTokenSet kExpStart{P::NAME,
                                             P::TDEFAULT,
                                             P::EXP_OPEN,
                                             P::T38,
                                             P::TARR,
                                             P::REGEX,
                                             P::INTERPOLATED_REGULAR_WSTRING_START,
                                             P::INTERPOLATED_VERBATIM_WSTRING_START,
                                             P::INTERPOLATED_REGULAR_STRING_START,
                                             P::INTERPOLATED_VERBATIM_STRING_START,
                                             P::ONECHAR_STRING,
                                             P::T1,
                                             P::T23,
                                             P::T28,
                                             P::T29,
                                             P::T52,
                                             P::T53,
                                             P::T54,
                                             P::TRANGE,
                                             P::TRANGEL,
                                             P::TRANGER,
                                             P::TNEW,
                                             P::TREF,
                                             P::BLOCK_OPEN,
                                             P::INT,
                                             P::HEX,
                                             P::FLOAT,
                                             P::HEX_FLOAT};
    // NAME is here because a declaration may start with the name of its type. Where a call could
    // stand in the same place, as in a statement, this set is therefore not enough to choose by,
    // and stat looks at the second token.
    static constexpr OrvexTokenSet kVariableStart{P::TSTATIC, P::TOUTLET, P::TUNOWNED, P::TWEAK,
                                                  P::TVAR,    P::TREF,    P::NAME};
    // The tokens that stat has a case for, together with kCallStart. BLOCK_OPEN is left out, so a
    // bare brace ends a list of statements although it can start an expression.
    static constexpr OrvexTokenSet kStatStart{P::TYIELD,
                                              P::T56,
                                              P::T43,
                                              P::TCONT,
                                              P::TDO,
                                              P::T44,
                                              P::T47,
                                              P::T50,
                                              P::TSWITCH,
                                              P::TSTATIC,
                                              P::TOUTLET,
                                              P::TUNOWNED,
                                              P::TWEAK,
                                              P::TVAR,
                                              P::TREF,
                                              P::NAME,
                                              P::TDEFAULT,
                                              P::EXP_OPEN,
                                              P::T38,
                                              P::TARR,
                                              P::REGEX,
                                              P::INTERPOLATED_REGULAR_WSTRING_START,
                                              P::INTERPOLATED_VERBATIM_WSTRING_START,
                                              P::INTERPOLATED_REGULAR_STRING_START,
                                              P::INTERPOLATED_VERBATIM_STRING_START,
                                              P::ONECHAR_STRING};
    // T34 is also one of the comparison operators in exp. That is why the target of an assignment
    // is parsed with functioncallOrIndex: exp would take the '=' and what follows it as a
    // comparison.
    static constexpr OrvexTokenSet kAssign{P::TAM, P::TASL, P::TASR, P::TABA, P::TABO, P::TAP,
                                           P::T30, P::T31,  P::T32,  P::T33,  P::T34};
    // Openers and closers are counted together, not paired by kind, so the two sets must cover the
    // same constructs. The four string starts share the closer DOUBLE_QUOTE_INSIDE, and TARR is in
    // neither set, being a whole "[]" in one token.
    static constexpr OrvexTokenSet kOpeners{P::EXP_OPEN,
                                            P::T38,
                                            P::BLOCK_OPEN,
                                            P::INTERPOLATED_REGULAR_WSTRING_START,
                                            P::INTERPOLATED_VERBATIM_WSTRING_START,
                                            P::INTERPOLATED_REGULAR_STRING_START,
                                            P::INTERPOLATED_VERBATIM_STRING_START};
    static constexpr OrvexTokenSet kClosers{P::EXP_CLOSE, P::T39, P::BLOCK_CLOSE, P::DOUBLE_QUOTE_INSIDE};
    // Must hold the same tokens as the switch in Members: SplitPoint cuts between top-level
    // members only before one of these, and the second part then begins with Members reading that
    // token.
    static constexpr OrvexTokenSet kUnitMembers{P::TENUM, P::TINTERFACE, P::TSEALED, P::TCLASS, P::TEXT, P::TSTRUCT};
    // ClassifyMember skips these in any order and number. The rules that build the member accept
    // fewer combinations and give up on the rest, so classifying need not check them.
    static constexpr OrvexTokenSet kMemberModifiers{P::TSTATIC, P::TVIRTUAL, P::TOVERRIDE,
                                                    P::TOUTLET, P::TUNOWNED, P::TWEAK};
    static constexpr OrvexTokenSet kRegularParts{P::SIMPLE_NAME, P::DOUBLE_DOLLAR, P::REGULAR_CHAR_INSIDE,
                                                 P::REGULAR_STRING_INSIDE};
    static constexpr OrvexTokenSet kVerbatimParts{P::SIMPLE_NAME, P::DOUBLE_DOLLAR,
                                                  P::VERBATIM_DOUBLE_QUOTE_INSIDE, P::VERBATIM_INSIDE_STRING};
};

// tokens and types run in parallel: types[i] is the type of tokens[i]. Hidden tokens are in
// neither, so looking ahead by one always means the next token the grammar sees.
OrvexFastParser::OrvexFastParser(const TTokenStream& stream, OrvexParser& parser, int maxRuleDepth)
    : tokens(stream.VisibleTokens()), types(stream.VisibleTypes()), maxRuleDepth(maxRuleDepth), parser(parser) {
    const std::vector<size_t>& visible = stream.VisibleIndexes();
    // The token stream's look-back from the first visible token ends at the list's first token.
    if (visible.empty() || visible.front() != 0) beforeFirst = stream.get(0);
    // The scans run up to last and the tree ends by matching the end of file, so a list without
    // that final token cannot be parsed here. Entry and members test this first and return null.
    usable = !tokens.empty() && types.back() == antlr4::Token::EOF;
    last = tokens.empty() ? 0 : tokens.size() - 1;
}

// Never returns, which callers count on: in stat the case for an unmatched "yield" does not run on
// into the next case, and functions with a result need no return after it. The contexts made so
// far are not undone here, and depth is left as it stands until the next entry resets it.
void OrvexFastParser::GiveUp() {
    throw FastParseGaveUp{};
}

// ---- Building the tree, as the generated parser's rule entry, exit and matching do.

// While the thread's parse arena is in use, a context is left to it, not to the parser's
// tracker: once the parser has taken back its list of children (at its reset or end), it holds
// nothing that needs its destructor, and its memory goes with the arena.
template <class C, class... Args> C* OrvexFastParser::Make(Args... args) {
    // The arguments are passed by value as plain pointers and numbers. Both ways give a context
    // that no caller here deletes.
    if (ParseArena::InUse()) return new C(args...);
    return parser.getTreeTracker().createInstance<C>(args...);
}

// The context joins its parent at once, before its own tokens are matched, so the parent's
// children stay in text order. Each Open has to be paired with a Close, or with a --depth as in
// members, or the depth limit would be reached too early.
template <class C> C* OrvexFastParser::Open(Ctx* parent) {
    Enter();
    C* ctx = Make<C>(parent, parent ? size_t(0) : kNoIndex);
    ctx->start = tokens[pos];
    if (parent) Add(parent, ctx);
    // The marks are taken after the top-level member's own context is made and added to the unit.
    // Going back to them in Members thus drops what was built below the member, but not the member
    // itself or its place in the unit's children.
    if (parent != nullptr && parent == unitRoot) {
        declarationTree = parser.MarkTree();
        declarationMemory = ParseArena::Position();
    }
    return ctx;
}

// Past the depth of open rules that the generated parser allows, it is left to refuse the text;
// where this thread's stack runs short, the text is refused as the generated parser refuses it.
// The stack is measured at every fourth open rule: a few of these small frames are far less than
// the room the guard keeps free.
void OrvexFastParser::Enter() {
    // With a limit of 100, the hundredth open rule is still built and the next one gives up. What
    // is counted is rules open at once, so a long chain of operators or call suffixes, which Grow
    // wraps in a loop, does not use up the limit.
    if (++depth > maxRuleDepth) GiveUp();
    if ((depth & 3) == 0) parser.CheckStack(nullptr);
}

namespace {

// The rule's context that a labelled alternative's context copies its place from, as the
// generated parser makes one: a single one per rule class and thread, set again for each copy
// (it never holds children), in place of one made and destroyed per alternative.
template <class Base> Base* CopySource(antlr4::ParserRuleContext* parent, antlr4::Token* start) {
    // The next call for the same Base on this thread overwrites it, so the result must be copied
    // straight away, as OpenAlt and Grow do by passing it to the new context's constructor. It
    // must not be stored.
    thread_local Base base(nullptr, 0);
    base.parent = parent;
    base.invokingState = 0;
    base.start = start;
    base.stop = nullptr;
    return &base;
}

} // namespace

// A labelled alternative's context, made from its rule's as the generated parser makes it. The
// contexts of a left-recursive rule join their parent when the rule is left (attach false).
template <class Alt, class Base> Alt* OrvexFastParser::OpenAlt(Ctx* parent, bool attach) {
    // Counts as one open rule, ended by Close for statements and by Leave for expressions and
    // calls. The latter pass attach as false because Grow may still put this context under another
    // one, and only the outermost may become the parent's child.
    Enter();
    Alt* ctx = Make<Alt>(CopySource<Base>(parent, tokens[pos]));
    if (attach && parent) Add(parent, ctx);
    return ctx;
}

// Matching the end of file does not move pos, so the last token matched is then tokens[pos] and
// not the one before it. A rule that matched nothing ends before it starts: the block in "{}"
// starts at the '}' and stops at the '{'.
void OrvexFastParser::Close(Ctx* ctx) {
    ctx->stop = matchedEof ? tokens[pos] : Previous();
    --depth;
}

// Leaves child->parent alone. New contexts and terminal nodes get their parent when they are made;
// code that moves a finished context, such as Grow, Leave and the joining of two parts, sets it
// itself before calling this.
void OrvexFastParser::Add(Ctx* parent, antlr4::tree::ParseTree* child) {
    parser.MakeRoomForChildren(parent);
    parent->children.push_back(child);
}

namespace {

// The lexer made the tokens long before they are matched, and the tree creator reads their
// fields soon after: their memory is fetched as they are matched, while the parse goes on.
void Prefetch(const antlr4::Token* token) {
    // Touches the first byte, one 64 bytes on and the last, so that a token spread over several
    // cache lines is fetched as a whole. A prefetch is a hint: it changes no result and does not
    // fault.
    const char* at = reinterpret_cast<const char*>(token);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + sizeof(antlr4::CommonToken) - 1);
}

} // namespace

// The result is never null, as a mismatch throws. The list loops rely on this: in "more = LA(1) ==
// P::T36 && Match(ctx, P::T36)" the comma is consumed and the loop goes on, and without a comma
// nothing is consumed and it ends.
antlr4::Token* OrvexFastParser::Match(Ctx* ctx, size_t type) {
    if (types[pos] != type) GiveUp();
    antlr4::Token* token = tokens[pos];
    Prefetch(token);
    Add(ctx, parser.MakeTerminalNode(token, ctx));
    // pos stays on the end-of-file token, so looking ahead still finds it and tokens[pos] stays
    // valid; the flag tells Close that it was matched.
    if (type == antlr4::Token::EOF)
        matchedEof = true;
    else
        ++pos;
    return token;
}

// For a choice of tokens inside one rule. The type is checked against the list first, so the check
// in Match that follows cannot fail.
antlr4::Token* OrvexFastParser::MatchOf(Ctx* ctx, std::initializer_list<size_t> allowed) {
    if (std::find(allowed.begin(), allowed.end(), LA(1)) == allowed.end()) GiveUp();
    return Match(ctx, LA(1));
}

// For the grammar's small rules that are one token out of a few, such as an operator or a number:
// the token gets a context of its own under parent.
template <class C> C* OrvexFastParser::OneOf(Ctx* parent, std::initializer_list<size_t> allowed) {
    C* ctx = Open<C>(parent);
    MatchOf(ctx, allowed);
    Close(ctx);
    return ctx;
}

// The context that takes the place of a left-recursive rule's context so far, as the generated
// parser's pushNewRecursionContext does.
template <class Alt, class Base> Alt* OrvexFastParser::Grow(Base* previous, Ctx* parent) {
    // The new context starts where the left operand starts, and the operand ends at the token
    // before the operator. Grow must therefore run before the operator is matched, or the
    // operand's stop would take the operator in. It does not call Enter, because the new context
    // takes over the open place of the old one.
    Alt* next = Make<Alt>(CopySource<Base>(parent, previous->start));
    previous->parent = next;
    previous->stop = Previous();
    Add(next, previous);
    return next;
}

// Ends what OpenAlt began with attach false. ctx is often not the context opened then but the last
// one Grow put around it, so the parent is set again here and the depth falls by one, however many
// operators were read.
template <class Base> Base* OrvexFastParser::Leave(Base* ctx, Ctx* parent) {
    ctx->stop = Previous();
    ctx->parent = parent;
    if (parent) Add(parent, ctx);
    --depth;
    return ctx;
}

// ---- Looking ahead without building.

// The closing bracket, brace or quote of the one at open.
size_t OrvexFastParser::Closing(size_t open) const {
    // open must be the index of an opener. For "( a [ 1 ] )" the count goes 1, 2, 1, 0 and the
    // result is 5, the index of the ')'. The end of file is not looked at, and a bracket left open
    // gives kNoIndex.
    int nesting = 0;
    for (size_t i = open; i < last; ++i) {
        if (Sets::kOpeners.Has(types[i]))
            ++nesting;
        else if (Sets::kClosers.Has(types[i]) && --nesting == 0)
            return i;
    }
    return kNoIndex;
}

// Past '<' type, ... '>': only the tokens a list of types is made of, balanced.
size_t OrvexFastParser::SkipGeneric(size_t i) const {
    // Each '>' is a token of its own, so nested lists need no special case: "< A < B > >" counts
    // 1, 2, 1, 0. The check is loose and would pass "< , >" too; typelist or TypeArguments gives
    // up on that later. Any other token, the end of file included, ends the scan with kNoIndex.
    for (int nesting = 0;; ++i) {
        switch (TypeAt(i)) {
        case P::T20:
            ++nesting;
            break;
        case P::T21:
            if (--nesting == 0) return i + 1;
            break;
        case P::NAME:
        case P::TREF:
        case P::T36:
        case P::TARR:
            break;
        default:
            return kNoIndex;
        }
    }
}

// Follows the rule type step by step and must change with it. For "Map < K , V > [] items" it goes
// from index 0 to 7, the index of "items". The loop over "[]" tests for kNoIndex first because
// SkipGeneric may have failed just before.
size_t OrvexFastParser::SkipType(size_t i) const {
    if (TypeAt(i) == P::TREF) ++i;
    if (TypeAt(i) != P::NAME) return kNoIndex;
    ++i;
    if (TypeAt(i) == P::T20) i = SkipGeneric(i);
    while (i != kNoIndex && TypeAt(i) == P::TARR)
        ++i;
    return i;
}

// Past '(' paramlist ')'.
size_t OrvexFastParser::SkipParams(size_t open) const {
    // An empty "()" is accepted at once. Otherwise a parameter may have a "ref" of its own before
    // its type, and the type may have another, just as Parameters and type take them. A comma
    // before the ')' fails, because a type has to follow it.
    size_t i = open + 1;
    if (TypeAt(i) == P::EXP_CLOSE) return i + 1;
    for (;;) {
        if (TypeAt(i) == P::TREF) ++i;
        i = SkipType(i);
        if (i == kNoIndex || TypeAt(i) != P::NAME) return kNoIndex;
        ++i;
        if (TypeAt(i) == P::EXP_CLOSE) return i + 1;
        if (TypeAt(i) != P::T36) return kNoIndex;
        ++i;
    }
}

// Past '[' capturelist ']'.
size_t OrvexFastParser::SkipCaptures(size_t open) const {
    // At least one capture is needed; "[]" is a single TARR token and does not come here. A plain
    // array such as "[a, b]" passes as well, so this alone does not prove a lambda: LambdaAhead
    // looks at what comes after the ']'.
    size_t i = open + 1;
    for (;;) {
        if (TypeAt(i) == P::TUNOWNED || TypeAt(i) == P::TWEAK) ++i;
        if (TypeAt(i) != P::NAME) return kNoIndex;
        ++i;
        if (TypeAt(i) == P::T28) ++i;
        if (TypeAt(i) == P::T39) return i + 1;
        if (TypeAt(i) != P::T36) return kNoIndex;
        ++i;
    }
}

// Which member of a class (or a new object's body) starts at i: the tokens after its modifiers,
// type and name tell the kinds apart.
OrvexFastParser::Member OrvexFastParser::ClassifyMember(size_t i) const {
    // All three forms have no type before the name, so they are told apart before the modifiers
    // are skipped: a T1 with a name, a name directly followed by '(', and "static" directly
    // followed by '{'.
    if (TypeAt(i) == P::T1 || (TypeAt(i) == P::NAME && TypeAt(i + 1) == P::EXP_OPEN) ||
        (TypeAt(i) == P::TSTATIC && TypeAt(i + 1) == P::BLOCK_OPEN))
        return Member::Constructor;
    // "outlet", "unowned" and "weak" are matched by the rule variable alone, so one of them
    // settles the kind without a look at the type or the name.
    bool variableOnly = false;
    for (; Sets::kMemberModifiers.Has(TypeAt(i)); ++i)
        variableOnly |= TypeAt(i) == P::TOUTLET || TypeAt(i) == P::TUNOWNED || TypeAt(i) == P::TWEAK;
    if (variableOnly || TypeAt(i) == P::TVAR) return Member::Variable;
    // A function may carry "ref" for itself and again in its return type, so more than one is
    // skipped.
    while (TypeAt(i) == P::TREF)
        ++i;
    i = SkipType(i);
    if (i == kNoIndex || TypeAt(i) != P::NAME) return Member::Unknown;
    switch (TypeAt(i + 1)) {
    case P::T34:
    case P::T36:
    case P::T3:
        return Member::Variable;
    case P::T17:
    case P::BLOCK_OPEN:
        return Member::Classfield;
    case P::T20:
        return Member::Tplfunction;
    // The '(' may open a variable's arguments or a function's parameters; what follows its ')'
    // decides. "Foo a(1);" and "Foo a(1), b;" are variables, "Foo a(Bar b) {" is a function, and
    // anything else makes the parse give up.
    case P::EXP_OPEN: {
        const size_t close = Closing(i + 1);
        if (close == kNoIndex) return Member::Unknown;
        if (TypeAt(close + 1) == P::T36 || TypeAt(close + 1) == P::T3) return Member::Variable;
        if (TypeAt(close + 1) == P::BLOCK_OPEN) return Member::Function;
        return Member::Unknown;
    }
    default:
        return Member::Unknown;
    }
}

// "default" may start a statement as an expression, but before a ':' it is the label of a switch's
// last part. Without the second test the last case would try to read the label as one of its
// statements.
bool OrvexFastParser::StatAhead() const {
    return Sets::kStatStart.Has(LA(1)) && !(LA(1) == P::TDEFAULT && LA(2) == P::T35);
}

// ---- Entry rules.

template <class Root, class Inside> Root* OrvexFastParser::Entry(Inside inside) {
    // State is set afresh on each call, so the parser can be used again after it gave up. The end
    // of file has to follow what inside built: a list that stopped early at a token it does not
    // know ends in a mismatch here and gives null, not a shortened tree.
    if (!usable) return nullptr;
    try {
        pos = 0;
        depth = 0;
        unitRoot = nullptr;
        matchedEof = false;
        Root* root = Open<Root>(nullptr);
        inside(root);
        Match(root, antlr4::Token::EOF);
        Close(root);
        return root;
    } catch (const FastParseGaveUp&) {
        return nullptr;
    }
}

OrvexParser::CompileUnitContext* OrvexFastParser::compileUnit() {
    return Entry<P::CompileUnitContext>([this](Ctx* ctx) { Members(ctx, last); });
}

OrvexParser::CompileUnitContext* OrvexFastParser::compileUnit(Split split,
                                                              const std::function<P::CompileUnitContext*()>& rest) {
    P::CompileUnitContext* part = nullptr;
    // Becomes 1 when the cut is inside a class: the part's first child is then just a holder for
    // the class's remaining members, which are moved into the real class, and the unit must not
    // get it as a member.
    size_t firstMember = 0; // of the part's children, the first top-level member
    if (split.inClass) {
        classCut = split.at;
        // The class ends where the other part's class ends, which its own bracket shows.
        joinClass = [&](P::ClassDefContext* cls, size_t open) {
            // Both parts must agree on where the class ends. members sets the holder's stop to the
            // token it took for the class's closing brace, and that has to be the very token found
            // here by counting brackets from the class's opening one.
            const size_t end = Closing(open);
            part = rest();
            if (!part || part->children.empty() || end == kNoIndex) GiveUp();
            auto* inner = dynamic_cast<P::ClassDefContext*>(part->children.front());
            if (!inner || inner->stop != tokens[end]) GiveUp();
            for (antlr4::tree::ParseTree* member : inner->children) {
                member->parent = cls;
                Add(cls, member);
            }
            // On the closing brace, not past it: classDef still matches it, which gives the real
            // class its last child and its stop. Members then finds pos beyond the cut and ends
            // its loop.
            pos = end;
            firstMember = 1;
        };
    }
    // The first part is built here and the second by rest, which is called once: by joinClass when
    // the cut is in a class, otherwise below. If the cut was in a class but was never met at the
    // start of a member, part is still null and the parse gives up.
    P::CompileUnitContext* unit = Entry<P::CompileUnitContext>([&](Ctx* ctx) {
        Members(ctx, split.at);
        if (!split.inClass) {
            // Members may stop short at a token it does not know, or a member may run on past the
            // cut. In both cases the two parts would not meet, and tokens would be missing or
            // built twice.
            if (pos != split.at) GiveUp();
            part = rest();
            if (!part) GiveUp();
        } else if (!part) {
            GiveUp();
        }
        // The part's members are moved under this unit, with their parent changed, in text order
        // after those already there. The part's own root is left behind.
        for (size_t i = firstMember; i < part->children.size(); ++i) {
            part->children[i]->parent = ctx;
            Add(ctx, part->children[i]);
        }
        // The part has read everything up to here (members checks this), so the end of file is the
        // one token left for Entry to match.
        pos = last;
    });
    // joinClass refers to local variables of this call, so it must not outlive it. This point is
    // also reached after giving up, as Entry has by then turned that into a null unit.
    classCut = 0;
    joinClass = nullptr;
    return unit;
}

// The part is built as the unit's own members are, one rule deep (a class's two), under a root
// that is not finished: it ends where the unit's end of file would be matched.
OrvexParser::CompileUnitContext* OrvexFastParser::members(Split from) {
    // A cut at 0 is how SplitPoint says there is none, and one at the end of file leaves nothing
    // to build.
    if (!usable || from.at == 0 || from.at >= last) return nullptr;
    try {
        pos = from.at;
        depth = 0;
        unitRoot = nullptr;
        matchedEof = false;
        auto* root = Open<P::CompileUnitContext>(nullptr);
        // The class's name and opening brace belong to the other part, so this context holds
        // members alone. There is no opening index to pass on, hence kNoIndex.
        if (from.inClass) {
            auto* cls = Open<P::ClassDefContext>(root);
            ClassMembers(cls, kNoIndex);
            // Closed by hand, because Close would set the stop to the last member's final token.
            // The depth is given back and the brace is stepped over without a node, so that the
            // whole tree has just one for it.
            cls->stop = tokens[pos]; // the class's end, which the other part matches
            --depth;
            ++pos;
        }
        Members(root, last);
        // Members returns without complaint at a token that starts no member, so this is the check
        // that the part was read to its end.
        if (pos != last) GiveUp();
        return root;
    } catch (const FastParseGaveUp&) {
        return nullptr;
    }
}

// While unitRoot is set, Open records the marks for each direct child of the unit. end bounds
// where a member may start, not where it ends, and an unknown token merely stops the loop: each
// caller checks afterwards how far pos got.
void OrvexFastParser::Members(Ctx* ctx, size_t end) {
    unitRoot = ctx;
    while (pos < end) {
        Ctx* member = nullptr;
        switch (LA(1)) {
        case P::TENUM:
            member = enumDef(ctx);
            break;
        case P::TINTERFACE:
            member = interfaceDef(ctx);
            break;
        case P::TSEALED:
        case P::TCLASS:
            member = classDef(ctx);
            break;
        case P::TEXT:
            member = extensionDef(ctx);
            break;
        case P::TSTRUCT:
            member = structDef(ctx);
            break;
        default:
            unitRoot = nullptr;
            return;
        }
        // The callback sees the member while its tree is whole. When it returns true and the arena
        // is in use, the memory below the member is taken back at once, so nothing from that
        // subtree may be kept by the callback. released records that the resulting tree is no
        // longer complete.
        if (onMember && onMember(member) && ParseArena::InUse()) {
            parser.ReleaseTree(declarationTree);
            ParseArena::Rewind(declarationMemory);
            released = true;
        }
    }
    unitRoot = nullptr;
}

// Works on token types alone, before any parsing. A result with at equal to 0 means no split: the
// text is too short, its brackets do not balance, or no place fits. A cut is a proposal; the parse
// of either part may still give up on it.
OrvexFastParser::Split OrvexFastParser::SplitPoint(const TTokenStream& stream, size_t minTokens) {
    const std::vector<size_t>& types = stream.VisibleTypes();
    if (types.size() < std::max<size_t>(minTokens, 2)) return {};
    // Of the members that start where every bracket before them is closed, and of those of a
    // top-level class that follow a method's or constructor's body, the one nearest the middle.
    const size_t middle = types.size() / 2;
    // Written with two branches because the indexes are unsigned: a plain difference would wrap
    // for a cut before the middle.
    auto distance = [middle](size_t at) { return at > middle ? at - middle : middle - at; };
    Split best;
    int nesting = 0;
    bool inClass = false, inBody = false;
    for (size_t i = 0; i + 1 < types.size(); ++i) {
        // Remembered from the last such keyword outside brackets. Cuts inside are allowed for
        // classes only, as ClassMembers is the one rule that can join a second part.
        if (nesting == 0 && Sets::kUnitMembers.Has(types[i])) inClass = types[i] == P::TCLASS || types[i] == P::TSEALED;
        if (Sets::kOpeners.Has(types[i])) {
            // The second level is what opens directly inside a top-level member's braces. A '{'
            // right after a ')' there is taken for a method's or constructor's body, while a
            // property's '{' follows its name and so gives no cut.
            if (++nesting == 2) inBody = types[i] == P::BLOCK_OPEN && i > 0 && types[i - 1] == P::EXP_CLOSE;
        } else if (Sets::kClosers.Has(types[i]) && --nesting < 0) {
            return {};
        }
        if (types[i] != P::BLOCK_CLOSE) continue;
        // The cut goes after the '}' just seen. Outside a class a top-level keyword must follow.
        // Inside one, the next token must not be '}', which would leave the second part no member,
        // nor T3, which shows that the '}' ended an initializer such as a lambda.
        Split cut{i + 1, nesting == 1};
        if (nesting == 0 ? !Sets::kUnitMembers.Has(types[i + 1])
                         : nesting != 1 || !inClass || !inBody || i + 2 >= types.size() ||
                               types[i + 1] == P::BLOCK_CLOSE || types[i + 1] == P::T3)
            continue;
        // With 1000 tokens the middle is 500. Cuts at 300, 450 and 560 are 200, 50 and 60 away:
        // 450 replaces 300, 560 does not replace 450, and the search ends there because later cuts
        // lie still further off. On a tie the earlier one stays.
        if (best.at == 0 || distance(cut.at) < distance(best.at)) best = cut;
        if (cut.at >= middle) break;
    }
    return best;
}

OrvexParser::BlockEofContext* OrvexFastParser::blockEof() {
    return Entry<P::BlockEofContext>([this](Ctx* ctx) { block(ctx); });
}

// ---- Type definitions and members.

OrvexParser::EnumDefContext* OrvexFastParser::enumDef(Ctx* parent) {
    auto* ctx = Open<P::EnumDefContext>(parent);
    Match(ctx, P::TENUM);
    ctx->name = Match(ctx, P::NAME);
    Match(ctx, P::BLOCK_OPEN);
    auto* list = Open<P::EnumlistContext>(ctx);
    ctx->values = list;
    // Commas belong to the list and not to the values. After a comma a name is required, so
    // neither an empty enum nor a comma before the '}' is accepted.
    for (bool more = true; more; more = LA(1) == P::T36 && Match(list, P::T36)) {
        auto* value = Open<P::EnumValueContext>(list);
        value->name = Match(value, P::NAME);
        if (LA(1) == P::T34) {
            Match(value, P::T34);
            OneOf<P::T_intContext>(value, {P::INT, P::HEX});
        }
        Close(value);
    }
    Close(list);
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

// '<' namelist '>', when there.
template <class C> void OrvexFastParser::Template(C* ctx) {
    // C needs a tpl field. It stays as the context's constructor left it when there is no '<'.
    if (LA(1) != P::T20) return;
    Match(ctx, P::T20);
    ctx->tpl = namelist(ctx);
    Match(ctx, P::T21);
}

OrvexParser::StructDefContext* OrvexFastParser::structDef(Ctx* parent) {
    auto* ctx = Open<P::StructDefContext>(parent);
    Match(ctx, P::TSTRUCT);
    ctx->name = Match(ctx, P::NAME);
    Template(ctx);
    Match(ctx, P::BLOCK_OPEN);
    // A struct holds variables and nothing else. The first token that cannot start one has to be
    // the closing brace, or the parse gives up.
    while (Sets::kVariableStart.Has(LA(1))) {
        variable(ctx);
        Match(ctx, P::T3);
    }
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

OrvexParser::ClassDefContext* OrvexFastParser::classDef(Ctx* parent) {
    auto* ctx = Open<P::ClassDefContext>(parent);
    if (LA(1) == P::TSEALED) ctx->isSealed = Match(ctx, P::TSEALED);
    Match(ctx, P::TCLASS);
    ctx->name = Match(ctx, P::NAME);
    Template(ctx);
    if (LA(1) == P::T35) {
        Match(ctx, P::T35);
        auto* bases = Open<P::TplnamelistContext>(ctx);
        ctx->bases = bases;
        for (bool more = true; more; more = LA(1) == P::T36 && Match(bases, P::T36)) {
            auto* name = Open<P::TplnameContext>(bases);
            Match(name, P::NAME);
            if (LA(1) == P::T20) TypeArguments(name);
            Close(name);
        }
        Close(bases);
    }
    // Kept from before the brace is matched, because Closing must begin its count on the opener
    // itself when a second part is joined.
    const size_t open = pos;
    Match(ctx, P::BLOCK_OPEN);
    ClassMembers(ctx, open);
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

// Up to the class's end; at a cut inside the class the other part's members join it there.
void OrvexFastParser::ClassMembers(P::ClassDefContext* ctx, size_t open) {
    // Ends at the end of file too: that classifies as Unknown and gives up. The cut is compared at
    // the start of each member only, so a cut that falls within a member is never acted on here.
    while (LA(1) != P::BLOCK_CLOSE) {
        if (pos == classCut && joinClass) {
            joinClass(ctx, open);
            return;
        }
        Ctx* member = nullptr;
        switch (ClassifyMember(pos)) {
        case Member::Variable:
            member = variable(ctx);
            // The rule variable leaves its ';' to the caller, since it is also used in statements,
            // "for" headers, structs and new objects' bodies.
            Match(ctx, P::T3);
            break;
        case Member::Classfield:
            member = classfield(ctx);
            break;
        case Member::Function:
            member = function(ctx);
            break;
        case Member::Constructor:
            member = constructor(ctx);
            break;
        case Member::Tplfunction:
            member = tplfunction(ctx);
            break;
        case Member::Unknown:
            GiveUp();
        }
        // Called once the member and its ';' are matched, and so before the callback for the class
        // around it. The result is ignored here: memory is taken back for whole top-level members,
        // in Members.
        if (onMember) onMember(member);
    }
}

OrvexParser::InterfaceDefContext* OrvexFastParser::interfaceDef(Ctx* parent) {
    auto* ctx = Open<P::InterfaceDefContext>(parent);
    Match(ctx, P::TINTERFACE);
    ctx->name = Match(ctx, P::NAME);
    Template(ctx);
    Match(ctx, P::BLOCK_OPEN);
    while (LA(1) == P::TREF || LA(1) == P::NAME) {
        // Methods and fields both begin with a type and a name, so the token after the name is
        // looked up before any context is opened: '(' means a method, and everything else is tried
        // as a field.
        const size_t name = SkipType(pos);
        if (name == kNoIndex || TypeAt(name) != P::NAME) GiveUp();
        if (TypeAt(name + 1) == P::EXP_OPEN) {
            auto* method = Open<P::IfunctionContext>(ctx);
            method->rettype = type(method);
            method->name = Match(method, P::NAME);
            Parameters(method);
            Match(method, P::T3);
            Close(method);
        } else {
            auto* field = Open<P::IclassfieldContext>(ctx);
            type(field);
            Match(field, P::NAME);
            Match(field, P::BLOCK_OPEN);
            Match(field, P::TGET);
            Match(field, P::T3);
            if (LA(1) == P::TSET) {
                field->setter = Match(field, P::TSET);
                Match(field, P::T3);
            }
            Match(field, P::BLOCK_CLOSE);
            Close(field);
        }
    }
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

OrvexParser::ExtensionDefContext* OrvexFastParser::extensionDef(Ctx* parent) {
    auto* ctx = Open<P::ExtensionDefContext>(parent);
    Match(ctx, P::TEXT);
    ctx->name = Match(ctx, P::NAME);
    Template(ctx);
    Match(ctx, P::BLOCK_OPEN);
    while (LA(1) != P::BLOCK_CLOSE) {
        // Extensions take functions with and without type parameters; every other kind gives up,
        // even though the same classifier finds it for classes.
        const Member kind = ClassifyMember(pos);
        Ctx* member = nullptr;
        if (kind == Member::Tplfunction)
            member = tplfunction(ctx);
        else if (kind == Member::Function)
            member = function(ctx);
        else
            GiveUp();
        if (onMember) onMember(member);
    }
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

// The modifiers are taken in a fixed order: static, outlet, then one of unowned and weak. Another
// order leaves a modifier where the type should start, and matching the type's name then gives up.
OrvexParser::VariableContext* OrvexFastParser::variable(Ctx* parent) {
    auto* ctx = Open<P::VariableContext>(parent);
    if (LA(1) == P::TSTATIC) ctx->isStatic = Match(ctx, P::TSTATIC);
    if (LA(1) == P::TOUTLET) ctx->isOutlet = Match(ctx, P::TOUTLET);
    if (LA(1) == P::TUNOWNED)
        ctx->isUnowned = Match(ctx, P::TUNOWNED);
    else if (LA(1) == P::TWEAK)
        ctx->isWeak = Match(ctx, P::TWEAK);
    // With "var" each name must have a '=' and a value, as there is no type to fall back on. With
    // a written type a name may stand alone, have a value, or have arguments in brackets, and
    // those brackets must hold at least one expression because explist has no empty form.
    const bool inferred = LA(1) == P::TVAR;
    if (inferred)
        Match(ctx, P::TVAR);
    else
        type(ctx);
    for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36)) {
        if (inferred) {
            auto* inner = Open<P::Variableinner_varContext>(ctx);
            Match(inner, P::NAME);
            Match(inner, P::T34);
            exp(inner);
            Close(inner);
        } else {
            auto* inner = Open<P::Variableinner_typeContext>(ctx);
            Match(inner, P::NAME);
            if (LA(1) == P::T34) {
                Match(inner, P::T34);
                exp(inner);
            } else if (LA(1) == P::EXP_OPEN) {
                Match(inner, P::EXP_OPEN);
                explist(inner);
                Match(inner, P::EXP_CLOSE);
            }
            Close(inner);
        }
    }
    Close(ctx);
    return ctx;
}

// (isVirtual='virtual' | isOverride='override' | isStatic='static')?
template <class C> void OrvexFastParser::Modifier(C* ctx) {
    // At most one of the three is matched. A second modifier is left for the rule that follows,
    // which gives up on it.
    if (LA(1) == P::TVIRTUAL)
        ctx->isVirtual = Match(ctx, P::TVIRTUAL);
    else if (LA(1) == P::TOVERRIDE)
        ctx->isOverride = Match(ctx, P::TOVERRIDE);
    else if (LA(1) == P::TSTATIC)
        ctx->isStatic = Match(ctx, P::TSTATIC);
}

// '{' block '}'
OrvexParser::BlockContext* OrvexFastParser::Body(Ctx* ctx) {
    // The braces become children of ctx and not of the block, so an empty body still gives a
    // block, one without children.
    Match(ctx, P::BLOCK_OPEN);
    P::BlockContext* body = block(ctx);
    Match(ctx, P::BLOCK_CLOSE);
    return body;
}

OrvexParser::ClassfieldContext* OrvexFastParser::classfield(Ctx* parent) {
    auto* ctx = Open<P::ClassfieldContext>(parent);
    Modifier(ctx);
    type(ctx);
    Match(ctx, P::NAME);
    // The short form "Type name => exp;" has neither accessors nor an initial value and ends here.
    // The long form needs "get" first, with an expression, a body or just ';', then optionally
    // "set", and after the '}' optionally "= exp;".
    if (LA(1) == P::T17) {
        Match(ctx, P::T17);
        ctx->arrowBody = exp(ctx);
        Match(ctx, P::T3);
        Close(ctx);
        return ctx;
    }
    Match(ctx, P::BLOCK_OPEN);
    Match(ctx, P::TGET);
    if (LA(1) == P::T17) {
        Match(ctx, P::T17);
        ctx->getterExp = exp(ctx);
        Match(ctx, P::T3);
    } else if (LA(1) == P::BLOCK_OPEN) {
        ctx->getterBlock = Body(ctx);
    } else {
        Match(ctx, P::T3);
    }
    if (LA(1) == P::TSET) {
        ctx->setter = Match(ctx, P::TSET);
        if (LA(1) == P::BLOCK_OPEN)
            ctx->setterBlock = Body(ctx);
        else
            Match(ctx, P::T3);
    }
    Match(ctx, P::BLOCK_CLOSE);
    if (LA(1) == P::T34) {
        Match(ctx, P::T34);
        ctx->initial = exp(ctx);
        Match(ctx, P::T3);
    }
    Close(ctx);
    return ctx;
}

OrvexParser::FunctionContext* OrvexFastParser::function(Ctx* parent) {
    auto* ctx = Open<P::FunctionContext>(parent);
    Modifier(ctx);
    // The first "ref" is the function's own; if another follows, type takes it as part of the
    // return type.
    if (LA(1) == P::TREF) ctx->isRef = Match(ctx, P::TREF);
    ctx->rettype = type(ctx);
    ctx->name = Match(ctx, P::NAME);
    Parameters(ctx);
    Body(ctx);
    Close(ctx);
    return ctx;
}

OrvexParser::TplfunctionContext* OrvexFastParser::tplfunction(Ctx* parent) {
    auto* ctx = Open<P::TplfunctionContext>(parent);
    // ClassifyMember lets other modifiers through before a function with type parameters. Only
    // "static" is matched here, so with "virtual" the return type fails to match and the parse
    // gives up.
    if (LA(1) == P::TSTATIC) ctx->isStatic = Match(ctx, P::TSTATIC);
    ctx->rettype = type(ctx);
    ctx->name = Match(ctx, P::NAME);
    Match(ctx, P::T20);
    ctx->tpl = namelist(ctx);
    Match(ctx, P::T21);
    Parameters(ctx);
    Body(ctx);
    Close(ctx);
    return ctx;
}

OrvexParser::ConstructorContext* OrvexFastParser::constructor(Ctx* parent) {
    auto* ctx = Open<P::ConstructorContext>(parent);
    // The same three forms as in ClassifyMember. In the last one Match also checks that the token
    // really is "static". Arguments of a constructor named after the ':' are read by explist, so
    // at least one is needed there.
    if (LA(1) == P::NAME) {
        ctx->name = Match(ctx, P::NAME);
        Parameters(ctx);
        if (LA(1) == P::T35) {
            Match(ctx, P::T35);
            for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36)) {
                auto* sub = Open<P::SubconstructorContext>(ctx);
                sub->name = Match(sub, P::NAME);
                Match(sub, P::EXP_OPEN);
                sub->args = explist(sub);
                Match(sub, P::EXP_CLOSE);
                Close(sub);
            }
        }
    } else if (LA(1) == P::T1) {
        Match(ctx, P::T1);
        ctx->dtorName = Match(ctx, P::NAME);
    } else {
        ctx->isStatic = Match(ctx, P::TSTATIC);
    }
    Body(ctx);
    Close(ctx);
    return ctx;
}

// ---- Parameters, names and types.

// '(' paramlist ')'
void OrvexFastParser::Parameters(Ctx* ctx) {
    Match(ctx, P::EXP_OPEN);
    // The list is opened even for "()", so the tree has a parameter list in either case, then
    // without children.
    auto* list = Open<P::ParamlistContext>(ctx);
    if (LA(1) == P::TREF || LA(1) == P::NAME) {
        for (bool more = true; more; more = LA(1) == P::T36 && Match(list, P::T36)) {
            auto* param = Open<P::ParamContext>(list);
            if (LA(1) == P::TREF) param->isRef = Match(param, P::TREF);
            type(param);
            Match(param, P::NAME);
            Close(param);
        }
    }
    Close(list);
    Match(ctx, P::EXP_CLOSE);
}

// '<' type (',' type)* '>'
void OrvexFastParser::TypeArguments(Ctx* ctx) {
    Match(ctx, P::T20);
    for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36))
        type(ctx);
    Match(ctx, P::T21);
}

OrvexParser::NamelistContext* OrvexFastParser::namelist(Ctx* parent) {
    auto* ctx = Open<P::NamelistContext>(parent);
    for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36))
        Match(ctx, P::NAME);
    Close(ctx);
    return ctx;
}

OrvexParser::TypelistContext* OrvexFastParser::typelist(Ctx* parent) {
    auto* ctx = Open<P::TypelistContext>(parent);
    for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36))
        type(ctx);
    Close(ctx);
    return ctx;
}

OrvexParser::TypeContext* OrvexFastParser::type(Ctx* parent) {
    auto* ctx = Open<P::TypeContext>(parent);
    if (LA(1) == P::TREF) ctx->isRef = Match(ctx, P::TREF);
    Match(ctx, P::NAME);
    if (LA(1) == P::T20) TypeArguments(ctx);
    while (LA(1) == P::TARR)
        OneOf<P::ArrsContext>(ctx, {P::TARR});
    Close(ctx);
    return ctx;
}

// ---- Statements.

OrvexParser::BlockContext* OrvexFastParser::block(Ctx* parent) {
    // May be empty, whereas Statements needs at least one statement; it serves the cases of a
    // switch, where a label directly followed by another label is refused.
    auto* ctx = Open<P::BlockContext>(parent);
    while (StatAhead())
        stat(ctx);
    Close(ctx);
    return ctx;
}

void OrvexFastParser::Statements(Ctx* ctx) {
    do
        stat(ctx);
    while (StatAhead());
}

OrvexParser::StatContext* OrvexFastParser::stat(Ctx* parent) {
    // Chosen by the first token, and by the second where two kinds share the first. Statements
    // calls this without testing StatAhead beforehand, so the default case has to refuse tokens
    // that start no statement.
    switch (LA(1)) {
    case P::TYIELD:
        if (LA(2) == P::T56) return returnStat(parent);
        if (LA(2) == P::T43) return breakStat(parent);
        GiveUp();
    case P::T56:
        return returnStat(parent);
    case P::T43:
        return breakStat(parent);
    case P::TCONT: {
        auto* ctx = OpenAlt<P::ContinueContext, P::StatContext>(parent);
        Match(ctx, P::TCONT);
        Match(ctx, P::T3);
        Close(ctx);
        return ctx;
    }
    case P::TDO: {
        auto* ctx = OpenAlt<P::DowhileContext, P::StatContext>(parent);
        Match(ctx, P::TDO);
        Body(ctx);
        Match(ctx, P::T44);
        exp(ctx);
        Match(ctx, P::T3);
        Close(ctx);
        return ctx;
    }
    case P::T44: {
        auto* ctx = OpenAlt<P::WhileContext, P::StatContext>(parent);
        Match(ctx, P::T44);
        exp(ctx);
        Body(ctx);
        Close(ctx);
        return ctx;
    }
    case P::T47:
        return ifStat(parent);
    case P::T50:
        // A name right after the keyword is the loop variable of the "in" form; forStat expects
        // '(' instead.
        if (LA(2) == P::NAME) {
            auto* ctx = OpenAlt<P::ForeachContext, P::StatContext>(parent);
            Match(ctx, P::T50);
            Match(ctx, P::NAME);
            Match(ctx, P::T55);
            exp(ctx);
            Body(ctx);
            Close(ctx);
            return ctx;
        }
        return forStat(parent);
    case P::TSWITCH:
        return switchStat(parent);
    // "a = 1;" and "a.b();" go to outerCall, "Foo a;", "Foo<Bar> a;" and "Foo[] a;" fall through
    // to the declaration. The second token is enough: a statement that merely compares, such as "a
    // < b;", is none of the forms outerCall builds.
    case P::NAME:
        // A declaration's type is followed by a name, '<' or "[]"; a call or an assignment never.
        if (LA(2) != P::NAME && LA(2) != P::T20 && LA(2) != P::TARR) return outerCall(parent);
        [[fallthrough]];
    case P::TSTATIC:
    case P::TOUTLET:
    case P::TUNOWNED:
    case P::TWEAK:
    case P::TVAR:
    case P::TREF: {
        auto* ctx = OpenAlt<P::VardefContext, P::StatContext>(parent);
        variable(ctx);
        Match(ctx, P::T3);
        Close(ctx);
        return ctx;
    }
    default:
        if (!Sets::kCallStart.Has(LA(1))) GiveUp();
        return outerCall(parent);
    }
}

OrvexParser::StatContext* OrvexFastParser::returnStat(Ctx* parent) {
    auto* ctx = OpenAlt<P::ReturnContext, P::StatContext>(parent);
    if (LA(1) == P::TYIELD) ctx->isYield = Match(ctx, P::TYIELD);
    Match(ctx, P::T56);
    if (Sets::kExpStart.Has(LA(1))) exp(ctx);
    Match(ctx, P::T3);
    Close(ctx);
    return ctx;
}

OrvexParser::StatContext* OrvexFastParser::breakStat(Ctx* parent) {
    auto* ctx = OpenAlt<P::BreakContext, P::StatContext>(parent);
    if (LA(1) == P::TYIELD) ctx->isYield = Match(ctx, P::TYIELD);
    Match(ctx, P::T43);
    Match(ctx, P::T3);
    Close(ctx);
    return ctx;
}

OrvexParser::StatContext* OrvexFastParser::ifStat(Ctx* parent) {
    auto* ctx = OpenAlt<P::IfContext, P::StatContext>(parent);
    Match(ctx, P::T47);
    ctx->cond = exp(ctx);
    ctx->thenBlock = Body(ctx);
    // Both tokens are looked at before either is matched, because a lone "else" belongs to the
    // if's own context below and not to a further branch.
    while (LA(1) == P::T48 && LA(2) == P::T47) {
        auto* elseif = Open<P::ElseifContext>(ctx);
        Match(elseif, P::T48);
        Match(elseif, P::T47);
        elseif->cond = exp(elseif);
        elseif->body = Body(elseif);
        Close(elseif);
    }
    if (LA(1) == P::T48) {
        Match(ctx, P::T48);
        ctx->elseBlock = Body(ctx);
    }
    Close(ctx);
    return ctx;
}

OrvexParser::StatContext* OrvexFastParser::forStat(Ctx* parent) {
    auto* ctx = OpenAlt<P::ForContext, P::StatContext>(parent);
    Match(ctx, P::T50);
    Match(ctx, P::EXP_OPEN);
    // A name here is taken as the start of a declaration, so the first part of the header is a
    // declaration or empty. A call or an assignment in this place gives up.
    if (Sets::kVariableStart.Has(LA(1))) variable(ctx);
    Match(ctx, P::T3);
    if (Sets::kExpStart.Has(LA(1))) ctx->cond = exp(ctx);
    Match(ctx, P::T3);
    if (LA(1) != P::EXP_CLOSE) {
        // The step's call or target is followed by what tells the three forms apart: outside
        // brackets nothing else in it is an assignment, "++", "--" or ')'.
        size_t i = pos;
        // Stops at the first assignment, "++" or "--" outside brackets, or at the ')' that closes
        // the header, which is the closer met at nesting 0. In "a[f(1)] = 2)" the brackets are
        // passed over and the '=' is found.
        for (int nesting = 0; i < last; ++i) {
            const size_t t = types[i];
            if (Sets::kOpeners.Has(t)) {
                ++nesting;
            } else if (Sets::kClosers.Has(t)) {
                if (nesting-- == 0) break;
            } else if (nesting == 0 && (Sets::kAssign.Has(t) || t == P::T24 || t == P::T26)) {
                break;
            }
        }
        const size_t after = TypeAt(i);
        // The context has to be opened before its target, hence the scan. The token found is then
        // asked for again after the target: if the target ended somewhere else, OneOf gives up.
        if (Sets::kAssign.Has(after)) {
            auto* assign = Open<P::AssignContext>(ctx);
            functioncallOrIndex(assign);
            OneOf<P::AssigntokenContext>(assign, {after});
            exp(assign);
            Close(assign);
        } else if (after == P::T24 || after == P::T26) {
            auto* post = Open<P::PostOpContext>(ctx);
            post->target = functioncallOrIndex(post);
            OneOf<P::OperatorUnaryPostStatContext>(post, {P::T24, P::T26});
            Close(post);
        } else {
            functioncallOrIndex(ctx);
        }
    }
    Match(ctx, P::EXP_CLOSE);
    Body(ctx);
    Close(ctx);
    return ctx;
}

OrvexParser::StatContext* OrvexFastParser::switchStat(Ctx* parent) {
    auto* ctx = OpenAlt<P::SwitchContext, P::StatContext>(parent);
    Match(ctx, P::TSWITCH);
    ctx->value = exp(ctx);
    Match(ctx, P::BLOCK_OPEN);
    while (LA(1) == P::TCASE) {
        auto* item = Open<P::T_caseContext>(ctx);
        // Overwritten by each case, so it ends up pointing at the last one; the children hold them
        // all in order. The default part can only come after the cases.
        ctx->caseItem = item;
        Match(item, P::TCASE);
        auto* values = Open<P::T_case_valuesContext>(item);
        for (bool more = true; more; more = LA(1) == P::T36 && Match(values, P::T36))
            t_case_value(values);
        Close(values);
        Match(item, P::T35);
        Statements(item);
        Close(item);
    }
    if (LA(1) == P::TDEFAULT) {
        auto* fallback = Open<P::Default_caseContext>(ctx);
        Match(fallback, P::TDEFAULT);
        Match(fallback, P::T35);
        Statements(fallback);
        Close(fallback);
    }
    Match(ctx, P::BLOCK_CLOSE);
    Close(ctx);
    return ctx;
}

OrvexParser::T_case_valueContext* OrvexFastParser::t_case_value(Ctx* parent) {
    auto* ctx = Open<P::T_case_valueContext>(parent);
    // A case value is not a full expression: a number, a regular string, a one-character string,
    // or two names joined by T37. Everything else, a verbatim string or a signed number included,
    // reaches the default branch and gives up there.
    switch (LA(1)) {
    case P::INT:
    case P::HEX:
        OneOf<P::T_intContext>(ctx, {P::INT, P::HEX});
        break;
    case P::FLOAT:
    case P::HEX_FLOAT:
        OneOf<P::T_doubleContext>(ctx, {P::FLOAT, P::HEX_FLOAT});
        break;
    case P::INTERPOLATED_REGULAR_WSTRING_START:
    case P::INTERPOLATED_REGULAR_STRING_START:
        interpolated<P::Interpolated_regular_stringContext, P::Interpolated_regular_string_partContext>(
            ctx, false);
        break;
    case P::ONECHAR_STRING:
        Match(ctx, P::ONECHAR_STRING);
        break;
    default:
        ctx->enumName = Match(ctx, P::NAME);
        Match(ctx, P::T37);
        ctx->valueName = Match(ctx, P::NAME);
    }
    Close(ctx);
    return ctx;
}

OrvexParser::StatContext* OrvexFastParser::outerCall(Ctx* parent) {
    auto* ctx = OpenAlt<P::OuterfunctioncallContext, P::StatContext>(parent);
    // The call or target is read first and the next token tells what it was: "++" or "--", an
    // assignment, or a plain call. This takes no scan as in forStat, because all forms share one
    // context.
    functioncallOrIndex(ctx);
    if (LA(1) == P::T24 || LA(1) == P::T26) {
        ctx->postStat = OneOf<P::OperatorUnaryPostStatContext>(ctx, {P::T24, P::T26});
    } else if (Sets::kAssign.Has(LA(1))) {
        OneOf<P::AssigntokenContext>(ctx, {LA(1)});
        ctx->value = exp(ctx);
    }
    Match(ctx, P::T3);
    Close(ctx);
    return ctx;
}

// ---- Expressions.

OrvexParser::ExplistContext* OrvexFastParser::explist(Ctx* parent) {
    // Needs at least one expression. Callers for which the list may be empty test kExpStart first.
    auto* ctx = Open<P::ExplistContext>(parent);
    for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36))
        exp(ctx);
    Close(ctx);
    return ctx;
}

// Whether a lambda starts here: the first alternative of an expression that can start so.
bool OrvexFastParser::LambdaAhead() const {
    // Nothing is built here. "x => ..." and "{" are lambdas; "(" is one if it holds typed
    // parameters and "=>" or "{" follows. "(a) + b" is not: SkipParams wants a type and a name,
    // and "a" alone is just one name. With captures in front, the same tests apply after the "]".
    size_t i = pos;
    if (TypeAt(i) == P::T38) {
        i = SkipCaptures(i);
        if (i == kNoIndex) return false;
    }
    switch (TypeAt(i)) {
    case P::NAME:
        return TypeAt(i + 1) == P::T17;
    case P::BLOCK_OPEN:
        return true;
    case P::EXP_OPEN:
        i = SkipParams(i);
        return i != kNoIndex && (TypeAt(i) == P::T17 || TypeAt(i) == P::BLOCK_OPEN);
    default:
        return false;
    }
}

// The left-recursive expression rule, climbing as the generated one: an operator of an
// alternative binds when the alternative's level is at least the precedence asked for, and its
// right operand is parsed at the next level (left association).
OrvexParser::ExpContext* OrvexFastParser::exp(Ctx* parent, int precedence) {
    // With '+' at level 11 and '*' at 12, in "a + b * c" the right side of '+' is read at 12, so
    // '*' binds inside it. In "a + b + c" the second '+' finds 12 > 11 and leaves, and the outer
    // loop wraps "a + b" as its left operand. Each round either grows ctx or leaves with it.
    P::ExpContext* ctx = primary(parent);
    for (;;) {
        const size_t t = LA(1);
        // For operators that the tree holds as a bare token of the expression; the others get a
        // small context of their own through OneOf.
        const auto matchOp = [this, t](Ctx* next) { Match(next, t); };
        switch (t) {
        case P::T2:
        case P::T22:
        case P::T27:
            if (precedence > 12) return Leave(ctx, parent);
            ctx = Binary<P::EMulDivContext>(ctx, parent, 13, [&](auto* next) {
                next->op = OneOf<P::OperatorMulDivModContext>(next, {P::T2, P::T22, P::T27});
            });
            break;
        case P::T23:
        case P::T25:
            if (precedence > 11) return Leave(ctx, parent);
            ctx = Binary<P::EAddSubContext>(ctx, parent, 12, [&](auto* next) {
                next->op = OneOf<P::OperatorAddSubContext>(next, {P::T23, P::T25});
            });
            break;
        case P::T7:
        case P::T21:
            // The look-ahead skips hidden tokens, so "> >" with a space between is a shift as
            // well. The test has to come before the comparison: a single '>' falls through to it
            // at level 9, while a shift binds at 10.
            if (t == P::T7 || LA(2) == P::T21) { // a right shift is two '>'
                if (precedence > 10) return Leave(ctx, parent);
                ctx = Binary<P::EBitShiftContext>(ctx, parent, 11, [&](auto* next) {
                    auto* op = Open<P::OperatorShiftContext>(next);
                    if (Match(op, t) && t == P::T21) Match(op, P::T21);
                    Close(op);
                    next->op = op;
                });
                break;
            }
            [[fallthrough]];
        case P::T15:
        case P::T16:
        case P::T18:
        case P::T19:
        case P::T20:
        case P::T34:
            if (precedence > 9) return Leave(ctx, parent);
            ctx = Binary<P::ECompContext>(
                ctx, parent, 10, [&](auto* next) { OneOf<P::OperatorComparisonContext>(next, {t}); });
            break;
        case P::T4:
            if (precedence > 8) return Leave(ctx, parent);
            ctx = Binary<P::EBitAndContext>(ctx, parent, 9, matchOp);
            break;
        case P::T0:
            if (precedence > 7) return Leave(ctx, parent);
            ctx = Binary<P::EBitXorContext>(ctx, parent, 8, matchOp);
            break;
        // The format test comes before the precedence, so that the '|' is left unread at every
        // level and interpolated can match it.
        case P::T5:
            // In an interpolation a '|' before the format ends the expression.
            if (LA(2) == P::FORMAT_STRING) return Leave(ctx, parent);
            if (precedence > 6) return Leave(ctx, parent);
            ctx = Binary<P::EBitOrContext>(ctx, parent, 7, matchOp);
            break;
        case P::T12:
            if (precedence > 5) return Leave(ctx, parent);
            ctx = Binary<P::EAndContext>(ctx, parent, 6, matchOp);
            break;
        case P::T11:
            if (precedence > 4) return Leave(ctx, parent);
            ctx = Binary<P::EOrContext>(ctx, parent, 5, matchOp);
            break;
        case P::T13:
            if (precedence > 3) return Leave(ctx, parent);
            ctx = Binary<P::EOptionalContext>(ctx, parent, 4, matchOp);
            break;
        case P::T14: {
            // The middle part is bounded by its ':' and starts again at 0. The last part is read
            // at 3, above the conditional's own level 2, so in "a ? b : c ? d : e" the second '?'
            // is not part of it: the loop makes the whole first conditional the condition of the
            // second.
            if (precedence > 2) return Leave(ctx, parent);
            auto* next = Grow<P::ETernaryContext>(ctx, parent);
            next->cond = ctx;
            Match(next, P::T14);
            next->whenTrue = exp(next, 0);
            Match(next, P::T35);
            next->whenFalse = exp(next, 3);
            ctx = next;
            break;
        }
        // The same tokens stand between two operands or after a single one. As a suffix they bind
        // at level 15. At 16, the level a prefix operator asks for, neither form binds, and the
        // token is left to the loop around the prefix expression.
        case P::TRANGE:
        case P::TRANGEL:
        case P::TRANGER:
            // A range is the earlier alternative: it is taken when an operand can follow.
            if (precedence <= 1 && Sets::kExpStart.Has(LA(2))) {
                ctx = Binary<P::ERangeContext>(ctx, parent, 2, [&](auto* next) {
                    next->op = OneOf<P::OperatorRangeContext>(next, {P::TRANGE, P::TRANGEL, P::TRANGER});
                });
            } else if (precedence <= 15) {
                auto* next = Grow<P::EUnaryPostContext>(ctx, parent);
                next->operand = ctx;
                OneOf<P::OperatorUnaryPostContext>(next, {P::TRANGE, P::TRANGEL, P::TRANGER});
                ctx = next;
            } else {
                return Leave(ctx, parent);
            }
            break;
        case P::T42:
            if (precedence > 14) return Leave(ctx, parent);
            ctx = TypeTest<P::EIsContext>(ctx, parent, t);
            break;
        case P::TAS:
            if (precedence > 13) return Leave(ctx, parent);
            ctx = TypeTest<P::EAsContext>(ctx, parent, t);
            break;
        default:
            return Leave(ctx, parent);
        }
    }
}

// The order matters: Grow fixes the end of left before op matches the operator, and right is read
// last. Pass rightPrecedence one above the operator's own level to keep it left-associative.
template <class Alt, class Operator>
OrvexParser::ExpContext* OrvexFastParser::Binary(P::ExpContext* left, Ctx* parent, int rightPrecedence,
                                                 Operator op) {
    auto* next = Grow<Alt>(left, parent);
    next->left = left;
    op(next);
    next->right = exp(next, rightPrecedence);
    return next;
}

// The right side is a type and not an expression, so there is no level to pass on. A name directly
// after the type is taken as the binding, as in "x is Foo f"; the loop in exp then goes on from
// there.
template <class Alt>
OrvexParser::ExpContext* OrvexFastParser::TypeTest(P::ExpContext* left, Ctx* parent, size_t keyword) {
    auto* next = Grow<Alt>(left, parent);
    next->left = left;
    Match(next, keyword);
    next->target = type(next);
    if (LA(1) == P::NAME) next->binding = Match(next, P::NAME);
    return next;
}

OrvexParser::ExpContext* OrvexFastParser::primary(Ctx* parent) {
    // Contexts made here are not yet in their parent and still count as open: the Leave in exp
    // does both. Returning one from anywhere but exp would lose it from the tree and leave the
    // depth too high.
    switch (LA(1)) {
    case P::T52:
        return Keyword<P::ENullContext>(parent);
    case P::T53:
        return Keyword<P::EFalseContext>(parent);
    case P::T54:
        return Keyword<P::ETrueContext>(parent);
    case P::INT:
    case P::HEX: {
        auto* ctx = OpenAlt<P::EIntContext, P::ExpContext>(parent, false);
        OneOf<P::T_intContext>(ctx, {P::INT, P::HEX});
        return ctx;
    }
    case P::FLOAT:
    case P::HEX_FLOAT: {
        auto* ctx = OpenAlt<P::EDoubleContext, P::ExpContext>(parent, false);
        OneOf<P::T_doubleContext>(ctx, {P::FLOAT, P::HEX_FLOAT});
        return ctx;
    }
    case P::TNEW:
        return newExp(parent);
    case P::TREF: {
        auto* ctx = OpenAlt<P::ERefFuncCallContext, P::ExpContext>(parent, false);
        Match(ctx, P::TREF);
        functioncallOrIndex(ctx);
        return ctx;
    }
    case P::T1:
    case P::T23:
    case P::T28:
    case P::T29:
    case P::TRANGE:
    case P::TRANGEL:
    case P::TRANGER: {
        auto* ctx = OpenAlt<P::EUnaryContext, P::ExpContext>(parent, false);
        OneOf<P::OperatorUnaryContext>(ctx,
                                       {P::T1, P::T23, P::T28, P::T29, P::TRANGE, P::TRANGEL, P::TRANGER});
        // 16 is above every operator level in exp, so "!a * b" style expressions group the prefix
        // with "a" alone. Call, member and index suffixes still bind to the operand, because
        // functioncallOrIndex reads them without a level.
        ctx->operand = exp(ctx, 16);
        return ctx;
    }
    default:
        break;
    }
    // Tested before calls because a name, '(' and '[' can start either. A '{' is always a lambda
    // here, so it never reaches the check below.
    if (LambdaAhead()) {
        auto* ctx = OpenAlt<P::EFuncDefContext, P::ExpContext>(parent, false);
        functiondef(ctx);
        return ctx;
    }
    if (!Sets::kCallStart.Has(LA(1))) GiveUp();
    auto* ctx = OpenAlt<P::EFuncCallContext, P::ExpContext>(parent, false);
    functioncallOrIndex(ctx);
    return ctx;
}

template <class Alt> OrvexParser::ExpContext* OrvexFastParser::Keyword(Ctx* parent) {
    auto* ctx = OpenAlt<Alt, P::ExpContext>(parent, false);
    Match(ctx, LA(1));
    return ctx;
}

OrvexParser::ExpContext* OrvexFastParser::newExp(Ctx* parent) {
    auto* ctx = OpenAlt<P::ENewContext, P::ExpContext>(parent, false);
    Match(ctx, P::TNEW);
    // Type, arguments and body are each optional, so "new" may be followed directly by a brace.
    if (LA(1) == P::NAME || LA(1) == P::TREF) ctx->newType = type(ctx);
    if (LA(1) == P::EXP_OPEN) {
        Match(ctx, P::EXP_OPEN);
        if (Sets::kExpStart.Has(LA(1))) explist(ctx);
        Match(ctx, P::EXP_CLOSE);
    }
    // A body starts with a field's assignment or with a member: else the brace is not the new
    // object's (it opens the block of a "for ... in").
    if (LA(1) != P::BLOCK_OPEN) return ctx;
    // The brace is classified while still unread, so that returning leaves it to the caller: in
    // "for x in new Foo() { f(); }" it opens the loop's body. "{ a = 1" and a variable or function
    // after the brace are taken as the object's body.
    const Member first = ClassifyMember(pos + 1);
    if (!(LA(2) == P::NAME && LA(3) == P::T34) && first != Member::Variable && first != Member::Function)
        return ctx;
    Match(ctx, P::BLOCK_OPEN);
    if (LA(1) == P::NAME && LA(2) == P::T34) {
        for (bool more = true; more; more = LA(1) == P::T36 && Match(ctx, P::T36)) {
            auto* set = Open<P::SetvariableContext>(ctx);
            Match(set, P::NAME);
            Match(set, P::T34);
            exp(set);
            Close(set);
        }
    } else {
        // Variables and functions may be mixed. Virtual and override are tested apart because
        // kVariableStart does not hold them; the first token that starts no member must be the
        // closing brace.
        do {
            const Member member = ClassifyMember(pos);
            if (member == Member::Variable) {
                variable(ctx);
                Match(ctx, P::T3);
            } else if (member == Member::Function) {
                function(ctx);
            } else {
                GiveUp();
            }
        } while (Sets::kVariableStart.Has(LA(1)) || LA(1) == P::TVIRTUAL || LA(1) == P::TOVERRIDE);
    }
    Match(ctx, P::BLOCK_CLOSE);
    return ctx;
}

// The left-recursive rule of calls, members and indexes; its suffixes all bind.
OrvexParser::FunctioncallOrIndexContext* OrvexFastParser::functioncallOrIndex(Ctx* parent) {
    using F = P::FunctioncallOrIndexContext;
    // Each suffix wraps what was read so far: "a.b(1)[2]" becomes an index around a call around a
    // member around "a". The outermost context is thus the last suffix, and it alone joins the
    // parent, in Leave.
    F* ctx = callPrimary(parent);
    for (;;) {
        switch (LA(1)) {
        case P::TQIndex: {
            auto* next = Grow<P::EOptChainContext>(ctx, parent);
            Match(next, P::TQIndex);
            next->name = Match(next, P::NAME);
            ctx = next;
            break;
        }
        case P::EXP_OPEN: {
            auto* next = Grow<P::FcallContext>(ctx, parent);
            Match(next, P::EXP_OPEN);
            if (Sets::kExpStart.Has(LA(1))) explist(next);
            Match(next, P::EXP_CLOSE);
            ctx = next;
            break;
        }
        case P::T37: {
            auto* next = Grow<P::IndexNameOrVarContext>(ctx, parent);
            Match(next, P::T37);
            next->name = Match(next, P::NAME);
            // Type arguments only where the tokens up to a balancing '>' can be types: else a
            // comparison follows.
            if (LA(1) == P::T20 && SkipGeneric(pos) != kNoIndex) {
                // "a.b<C>(1)" comes here. In "a.b < 1" the number cannot be part of a type, so the
                // '<' is left unread and exp takes it as a comparison.
                Match(next, P::T20);
                typelist(next);
                Match(next, P::T21);
            }
            ctx = next;
            break;
        }
        case P::T38: {
            auto* next = Grow<P::IndexExpContext>(ctx, parent);
            Match(next, P::T38);
            exp(next);
            Match(next, P::T39);
            ctx = next;
            break;
        }
        default:
            return Leave(ctx, parent);
        }
    }
}

OrvexParser::FunctioncallOrIndexContext* OrvexFastParser::callPrimary(Ctx* parent) {
    using F = P::FunctioncallOrIndexContext;
    switch (LA(1)) {
    case P::NAME: {
        auto* ctx = OpenAlt<P::FvarContext, F>(parent, false);
        ctx->name = Match(ctx, P::NAME);
        return ctx;
    }
    case P::TDEFAULT:
        return Terminal<P::FdefaultContext>(parent);
    case P::EXP_OPEN: {
        auto* ctx = OpenAlt<P::FexpContext, F>(parent, false);
        Match(ctx, P::EXP_OPEN);
        exp(ctx);
        Match(ctx, P::EXP_CLOSE);
        return ctx;
    }
    case P::T38:
        // Tables and arrays share the '['. Lambdas with captures do too, but primary has ruled
        // them out by then when an expression starts here. A TARR goes straight to the array,
        // being an empty one.
        if (TableAhead()) {
            auto* ctx = OpenAlt<P::ETableContext, F>(parent, false);
            tableconstructor(ctx);
            return ctx;
        }
        [[fallthrough]];
    case P::TARR: {
        auto* ctx = OpenAlt<P::EArrayContext, F>(parent, false);
        arrayconstructor(ctx);
        return ctx;
    }
    case P::REGEX:
        return Terminal<P::ERegexContext>(parent);
    case P::INTERPOLATED_REGULAR_WSTRING_START:
    case P::INTERPOLATED_REGULAR_STRING_START: {
        auto* ctx = OpenAlt<P::EInterpolatedStringContext, F>(parent, false);
        interpolated<P::Interpolated_regular_stringContext, P::Interpolated_regular_string_partContext>(
            ctx, false);
        return ctx;
    }
    case P::INTERPOLATED_VERBATIM_WSTRING_START:
    case P::INTERPOLATED_VERBATIM_STRING_START: {
        auto* ctx = OpenAlt<P::EInterpolatedVStringContext, F>(parent, false);
        interpolated<P::Interpolated_verbatim_stringContext, P::Interpolated_verbatim_string_partContext>(
            ctx, true);
        return ctx;
    }
    case P::ONECHAR_STRING:
        return Terminal<P::EOneCharContext>(parent);
    default:
        GiveUp();
    }
}

template <class Alt> OrvexParser::FunctioncallOrIndexContext* OrvexFastParser::Terminal(Ctx* parent) {
    auto* ctx = OpenAlt<Alt, P::FunctioncallOrIndexContext>(parent, false);
    Match(ctx, LA(1));
    return ctx;
}

// Whether the '[' here opens a table: a ':' among its items' tokens outside brackets that no
// conditional's '?' before it is waiting for. Items are whole expressions, so each conditional
// in a key or an entry has its ':' before the next item starts.
bool OrvexFastParser::TableAhead() const {
    // "[:" is the empty table. The scan starts on the '[' itself, so its items are at nesting 1.
    // In "[a ? b : c]" the one ':' is used up by the '?' and the ']' gives false; in "[a ? b : c :
    // d]" the second ':' has no '?' left and gives true.
    if (LA(2) == P::T35) return true;
    int nesting = 0, conditionals = 0;
    for (size_t i = pos; i < last; ++i) {
        const size_t t = types[i];
        if (Sets::kOpeners.Has(t))
            ++nesting;
        else if (Sets::kClosers.Has(t) && --nesting == 0)
            return false;
        else if (nesting == 1 && t == P::T14)
            ++conditionals;
        else if (nesting == 1 && t == P::T35 && conditionals-- == 0)
            return true;
    }
    // The '[' is never closed, so neither form can be parsed.
    GiveUp();
}

OrvexParser::FunctiondefContext* OrvexFastParser::functiondef(Ctx* parent) {
    auto* ctx = Open<P::FunctiondefContext>(parent);
    if (LA(1) == P::T38) {
        Match(ctx, P::T38);
        auto* list = Open<P::CapturelistContext>(ctx);
        for (bool more = true; more; more = LA(1) == P::T36 && Match(list, P::T36)) {
            auto* capture = Open<P::CaptureContext>(list);
            if (LA(1) == P::TUNOWNED)
                capture->isUnowned = Match(capture, P::TUNOWNED);
            else if (LA(1) == P::TWEAK)
                capture->isWeak = Match(capture, P::TWEAK);
            Match(capture, P::NAME);
            if (LA(1) == P::T28) Match(capture, P::T28);
            Close(capture);
        }
        Close(list);
        Match(ctx, P::T39);
    }
    if (LA(1) == P::NAME) {
        Match(ctx, P::NAME);
        Match(ctx, P::T17);
        // A block body is the earlier alternative.
        if (LA(1) == P::BLOCK_OPEN)
            Body(ctx);
        else
            exp(ctx);
    } else {
        // Both the parameters and the "=>" may be missing. After a bracketed list, "=>" is
        // followed by an expression, so a '{' there is read by exp as a further lambda without
        // parameters, whereas in the form "x => {" above the block is this lambda's own body.
        if (LA(1) == P::EXP_OPEN) {
            Parameters(ctx);
            if (LA(1) == P::T17) {
                Match(ctx, P::T17);
                exp(ctx);
                Close(ctx);
                return ctx;
            }
        }
        Body(ctx);
    }
    Close(ctx);
    return ctx;
}

OrvexParser::TableconstructorContext* OrvexFastParser::tableconstructor(Ctx* parent) {
    auto* ctx = Open<P::TableconstructorContext>(parent);
    Match(ctx, P::T38);
    if (LA(1) == P::T35) {
        Match(ctx, P::T35);
    } else {
        auto* list = Open<P::FieldlistContext>(ctx);
        // A comma before the ']' does not separate anything: the loop leaves it, so no empty field
        // is opened, and it is matched into the list afterwards. The ':' ends a key by itself,
        // since exp has no operator for it outside a conditional.
        for (bool more = true; more; more = LA(1) == P::T36 && LA(2) != P::T39 && Match(list, P::T36)) {
            auto* field = Open<P::FieldContext>(list);
            field->key = exp(field);
            Match(field, P::T35);
            field->value = exp(field);
            Close(field);
        }
        if (LA(1) == P::T36) Match(list, P::T36);
        Close(list);
    }
    Match(ctx, P::T39);
    Close(ctx);
    return ctx;
}

OrvexParser::ArrayconstructorContext* OrvexFastParser::arrayconstructor(Ctx* parent) {
    auto* ctx = Open<P::ArrayconstructorContext>(parent);
    // "[]" has no entry list at all, while after a '[' at least one entry is required. A comma
    // before the ']' is handled as in tableconstructor.
    if (LA(1) == P::TARR) {
        Match(ctx, P::TARR);
    } else {
        Match(ctx, P::T38);
        auto* list = Open<P::EntrylistContext>(ctx);
        for (bool more = true; more; more = LA(1) == P::T36 && LA(2) != P::T39 && Match(list, P::T36)) {
            auto* entry = Open<P::EntryContext>(list);
            exp(entry);
            Close(entry);
        }
        if (LA(1) == P::T36) Match(list, P::T36);
        Close(list);
        Match(ctx, P::T39);
    }
    Close(ctx);
    return ctx;
}

// ---- Strings.

template <class String, class Part> String* OrvexFastParser::interpolated(Ctx* parent, bool verbatim) {
    auto* ctx = Open<String>(parent);
    // Takes whichever start token is there; the callers' switches have already made sure that it
    // fits String. verbatim must agree with the template arguments, as it alone chooses the plain
    // tokens allowed inside.
    Match(ctx, LA(1));
    const OrvexTokenSet& plain = verbatim ? Sets::kVerbatimParts : Sets::kRegularParts;
    while (LA(1) != P::DOUBLE_QUOTE_INSIDE) {
        auto* part = Open<Part>(ctx);
        // Every plain token gets a part of its own, even when several follow each other. A text
        // that ends inside the string gives up, because the end of file is neither plain nor the
        // start of an expression.
        if (plain.Has(LA(1))) {
            Match(part, LA(1));
        } else if (Sets::kExpStart.Has(LA(1))) {
            auto* inner = Open<P::Interpolated_string_expressionContext>(part);
            for (bool more = true; more; more = LA(1) == P::T36 && Match(inner, P::T36))
                exp(inner);
            // exp stopped before this '|' because a FORMAT_STRING follows it; any other '|' was
            // read as an operator. The format may come in several tokens, all of which belong to
            // this expression.
            if (LA(1) == P::T5) {
                Match(inner, P::T5);
                do
                    Match(inner, P::FORMAT_STRING);
                while (LA(1) == P::FORMAT_STRING);
            }
            Close(inner);
        } else {
            GiveUp();
        }
        Close(part);
    }
    Match(ctx, P::DOUBLE_QUOTE_INSIDE);
    Close(ctx);
    return ctx;
}
