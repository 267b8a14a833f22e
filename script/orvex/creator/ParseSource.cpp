// Runs the lexer, the parser with the error listener, and the tree creator over one text.
#include "script/orvex/creator/ParseSource.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "antlr4-runtime.h"
#include "platform/wxString.h"
#include "script/grammar/ArenaTokenFactory.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/ParseArena.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexFastLexer.h"
#include "script/orvex/OrvexFastParser.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/OrvexTreeCreator.h"
#include "script/orvex/creator/ParseHelperThread.h"
#include "script/orvex/creator/TokenFeed.h"

namespace {

// At every open bracket the parser's prediction looks through what the bracket encloses, and
// every decision and error recovery walks the rules open around it: the cost of a nest grows
// with the square of its depth. Scripts nest a handful of levels; deeper text is refused
// before the parse, by a count over the tokens, and inside the parse by the rules' depth
// (nesting without brackets, such as statements that error recovery leaves open).
constexpr int MaxBracketDepth = 128;
constexpr int MaxRuleDepth = 600;

// The deepest nesting of brackets, braces, strings and their interpolations, token by token.
class BracketNesting {
public:
    void Add(size_t type) {
        switch (type) {
        case OrvexLexer::EXP_OPEN:
        case OrvexLexer::BLOCK_OPEN:
        case OrvexLexer::T38:
        case OrvexLexer::OPEN_BRACE_INSIDE:
        case OrvexLexer::INTERPOLATED_REGULAR_WSTRING_START:
        case OrvexLexer::INTERPOLATED_VERBATIM_WSTRING_START:
        case OrvexLexer::INTERPOLATED_REGULAR_STRING_START:
        case OrvexLexer::INTERPOLATED_VERBATIM_STRING_START:
            deepest = std::max(deepest, ++depth);
            break;
        case OrvexLexer::EXP_CLOSE:
        case OrvexLexer::BLOCK_CLOSE:
        case OrvexLexer::T39:
        case OrvexLexer::DOUBLE_QUOTE_INSIDE:
        case OrvexLexer::CLOSE_BRACE_INSIDE:
            depth = std::max(0, depth - 1);
            break;
        default:
            break;
        }
    }
    int Deepest() const { return deepest; }

private:
    int depth = 0, deepest = 0;
};

// The tokens with their texts as views into a copy of the text that it keeps.
struct KeptTokens {
    explicit KeptTokens(const Utf8CharStream& input) : text(input.Text()) {}
    KeptTokens(const KeptTokens&) = delete;
    KeptTokens& operator=(const KeptTokens&) = delete;

    void Add(const antlr4::Token& token, const Utf8CharStream& input) {
        // Most tokens read the text: their view is at the same bytes of the copy.
        if (const ArenaToken* plain = ArenaToken::OfStream(token, input)) {
            const std::string_view view = input.TextView(plain->First(), plain->Last());
            list.push_back(SourceToken{static_cast<int32_t>(plain->Type()), static_cast<int32_t>(plain->Line()),
                                       static_cast<int32_t>(plain->Column()),
                                       std::string_view(text).substr(size_t(view.data() - input.Text().data()), view.size())});
            return;
        }
        list.push_back(SourceToken{static_cast<int32_t>(token.getType()), static_cast<int32_t>(token.getLine()),
                                   static_cast<int32_t>(token.getCharPositionInLine()), TextOf(token, input)});
    }

    std::string text;
    std::vector<SourceToken> list;
    std::deque<std::string> ownTexts; // of tokens whose text is not the source's

private:
    // As the token's getText: a view into text, else a copy kept in ownTexts (the end of file, and
    // texts that are the token's own).
    std::string_view TextOf(const antlr4::Token& token, const Utf8CharStream& input) {
        const std::optional<std::string_view> view = ArenaToken::TextView(token);
        if (!view) return ownTexts.emplace_back(token.getText());
        const auto at = reinterpret_cast<uintptr_t>(view->data()), from = reinterpret_cast<uintptr_t>(input.Text().data());
        if (at < from || at >= from + input.Text().size()) return ownTexts.emplace_back(*view);
        return std::string_view(text).substr(at - from, view->size());
    }
};

// The name a name token interns: an interpolation's without its '$'.
std::string_view NameOf(size_t type, std::string_view text) {
    return type == OrvexLexer::NAME ? text : text.substr(std::min<size_t>(1, text.size()));
}

// The tokens of a parse and their deepest nesting, and the tokens kept when asked: the
// hand-written lexer's tokens, counted, indexed for the token stream and kept as it makes them,
// while each is at hand; the generated lexer's where it gives up (with the generated lexer's
// reports). The parser and its error recovery read the generated lexer as the tokens' source
// either way. The hand-written lexer's tokens come from the parse's arena and have no text of
// their own, so that their destructors free nothing: they go with the arena's memory, and the
// list lets go of them without a walk over some megabytes of tokens.
// A text that may reach internFrom visible tokens (and so be parsed in two parts) is followed on
// the parse helper thread as it is lexed (TokenFeed): there its tokens are indexed and kept,
// while the lexer's thread counts them and, from the internFrom-th visible one on, interns the
// names, all of them, in the order of the text: the parts only read the symbol table, and so the
// names are all in it when the lexer ends.
struct ParseTokens {
    ParseTokens(OrvexLexer& lexer, Utf8CharStream& input, antlr4::TokenFactory<antlr4::CommonToken>* factory,
                bool keep, size_t internFrom)
        : input(input), internFrom(internFrom) {
        lexer.setTokenFactory(factory);
        const size_t expected = input.Text().size() / 2 + 16; // as the lexer reserves its list
        index.Reserve(expected);
        if (keep) {
            kept = std::make_shared<KeptTokens>(input);
            kept->list.reserve(expected);
        }
        const bool lexed = internFrom <= input.Text().size() + 1 ? LexFollowed(lexer) : LexHere(lexer);
        if (lexed) {
            fromArena = ParseArena::InUse();
            return;
        }
        namesInterned = false;
        nesting = BracketNesting();
        index = TTokenStream::Index();
        if (keep) kept = std::make_shared<KeptTokens>(input);
        list = LexAllTokens(lexer);
        for (const auto& token : list) {
            nesting.Add(ArenaToken::TypeAndChannel(*token).first);
            if (kept) kept->Add(*token, input);
        }
    }
    ~ParseTokens() {
        if (fromArena)
            for (auto& token : list) static_cast<void>(token.release());
    }
    ParseTokens(const ParseTokens&) = delete;
    ParseTokens& operator=(const ParseTokens&) = delete;

    // Whether every name of the text is interned, in its order.
    bool NamesInterned() const { return namesInterned; }

    // Read by both threads; the two groups after it are written by one each while the text is
    // lexed (the lexer's thread and the following one), and lie apart, so that the threads share
    // no cache line that either writes.
    Utf8CharStream& input;
    const size_t internFrom;
    alignas(64) TTokenStream::TokenList list;
    BracketNesting nesting;
    size_t visible = 0;
    std::vector<std::string_view> namesBefore; // of the tokens before the internFrom-th visible one
    bool interning = false;
    bool namesInterned = false;
    bool fromArena = false;
    alignas(64) TTokenStream::Index index;
    std::shared_ptr<KeptTokens> kept;

private:
    // The hand-written lexer with all the work on this thread; false when it gives up.
    bool LexHere(OrvexLexer& lexer) {
        return LexOrvexFast(input, lexer, list, [this](ArenaToken& token) {
            nesting.Add(token.Type());
            Follow(token);
        });
    }
    // The hand-written lexer followed on the helper thread (all on this one without it, and
    // without the names); false when it gives up.
    bool LexFollowed(OrvexLexer& lexer) {
        list.reserve(input.Text().size() + 16); // a token per byte at most, and the end of file
        TokenFeed feed(list);
        bool followed = false;
        std::optional<std::future<void>> following = ParseHelperThread::Run([this, &feed, &followed] {
            try {
                feed.Follow([this](antlr4::Token& token) { Follow(static_cast<ArenaToken&>(token)); });
                followed = true;
            } catch (...) {
            }
        });
        if (!following) return LexHere(lexer);
        bool lexed = false;
        {
            // The feed ends, and the following thread with it, on every way out.
            struct Ending {
                TokenFeed& feed;
                std::future<void>& done;
                ~Ending() {
                    feed.Finish();
                    done.wait();
                }
            } ending{feed, *following};
            lexed = LexOrvexFast(input, lexer, list, [this, &feed](ArenaToken& token) {
                Lead(token);
                feed.Added();
            });
        }
        if (!lexed) return false;
        namesInterned = interning;
        if (followed) return true;
        // The following thread failed (out of memory): its part is done here.
        index = TTokenStream::Index();
        if (kept) kept = std::make_shared<KeptTokens>(input);
        for (const auto& token : list) Follow(static_cast<ArenaToken&>(*token));
        return true;
    }
    // On the lexer's thread: the token counted, and its name interned (or kept until the
    // internFrom-th visible token, when the names before it are interned first).
    void Lead(ArenaToken& token) {
        const size_t type = token.Type();
        nesting.Add(type);
        if (token.Channel() != antlr4::Token::DEFAULT_CHANNEL && type != antlr4::Token::EOF) return;
        if (type == OrvexLexer::NAME || type == OrvexLexer::SIMPLE_NAME) {
            // The hand-written lexer's tokens have no text of their own: a name is its bytes.
            const std::string_view name = NameOf(type, input.TextView(token.First(), token.Last()));
            if (interning)
                InternSymbol(name);
            else
                namesBefore.push_back(name);
        }
        if (++visible != internFrom + 1) return;
        for (const std::string_view name : namesBefore) InternSymbol(name);
        namesBefore = {};
        interning = true;
    }
    // On the following thread: the token indexed and kept.
    void Follow(ArenaToken& token) {
        index.Add(&token, token.Type(), token.Channel());
        if (kept) kept->Add(token, input);
    }
};

using FastEntry = antlr4::ParserRuleContext* (*)(OrvexFastParser&);
antlr4::ParserRuleContext* FastUnit(OrvexFastParser& parser) { return parser.compileUnit(); }
antlr4::ParserRuleContext* FastBlock(OrvexFastParser& parser) { return parser.blockEof(); }

// The members of a unit from a split point on, parsed and visited on the parse helper thread
// while the calling thread does those before it; first the helper runs before (which must be
// done before either part is parsed). The part's parser, arena and creator are made and end
// there, so that the part's memory comes from that thread's arena and caches.
class LaterPart {
public:
    LaterPart(TTokenStream& tokens, OrvexFastParser::Split split, std::function<void()> before)
        : state(std::make_shared<State*>(nullptr)) {
        ready = ParseHelperThread::Run(std::move(before));
        if (!ready) return;
        done = ParseHelperThread::Run([&tokens, split, state = state] {
            *state = new State(tokens);
            (*state)->Parse(tokens, split);
        });
    }
    // The part ends on the helper thread, after the job.
    ~LaterPart() {
        if (ready) ready->wait();
        if (!done) return;
        done->wait();
        ParseHelperThread::Run([state = state] { delete *state; });
    }
    LaterPart(const LaterPart&) = delete;
    LaterPart& operator=(const LaterPart&) = delete;

    bool Started() const { return done.has_value(); }
    // Waits for before to have run.
    void Ready() { ready->wait(); }
    // Once the part is parsed: its members under a root of their own; null when it gave up.
    OrvexParser::CompileUnitContext* Members() {
        done->wait();
        return *state ? (*state)->root : nullptr;
    }
    // The creator that visited the part's members early, once the part is parsed.
    OrvexTreeCreator& Creator() {
        done->wait();
        return (*state)->creator;
    }

private:
    struct State {
        explicit State(TTokenStream& tokens) : parser(&tokens) {}
        // Every failure leaves the part without a tree: the unit is then parsed as a whole.
        void Parse(const TTokenStream& tokens, OrvexFastParser::Split split) noexcept {
            try {
                const FindOnlySymbols findOnly;
                parser.GuardStack(MaxRuleDepth);
                OrvexFastParser quick(tokens, parser, MaxRuleDepth);
                quick.OnMember(
                    [this](antlr4::ParserRuleContext* member) { return creator.VisitEarly(member); });
                root = quick.members(split);
            } catch (...) {
                root = nullptr;
            }
        }

        ParseArena arena; // first: what comes from it goes before it
        OrvexParser parser;
        OrvexTreeCreator creator;
        OrvexParser::CompileUnitContext* root = nullptr;
    };
    std::shared_ptr<State*> state;
    std::optional<std::future<void>> ready, done;
};

// The whole text is lexed first, from its UTF-8 bytes; the parser reads the complete token list.
// Tokens and contexts come from the parse's arena.
struct Parse {
    // With keepTokens, the list of the tokens that TokenList gives is made as the text is lexed; a
    // unit of splitFrom tokens or more may be parsed in two parts (RunUnit).
    Parse(const std::string& text, std::vector<Diagnostic>& diagnostics, bool keepTokens, size_t splitFrom)
        : splitFrom(splitFrom), input(text), lexer(&input), lexed(lexer, input, &tokenFactory, keepTokens, splitFrom), tokenList(lexed.list),
          tokens(tokenList, &lexer, std::move(lexed.index)), parser(&tokens), listener(text, &diagnostics) {
        if (lexed.nesting.Deepest() > MaxBracketDepth) throw NestingTooDeep();
        // The lexer keeps the runtime's console listener: an unknown character is reported
        // there and skipped, and does not fail the parse. The parser's errors are logged by the
        // listener already.
        parser.removeErrorListeners();
        parser.GuardStack(MaxRuleDepth);
        CachedParserSimulator::Install(parser);
    }

    // Three stages: the fast parser, where it is given an entry (it gives up on any text it is
    // not sure of); SLL prediction, which gives the same tree as full LL prediction whenever it
    // succeeds, stopping at the first syntax error; only then the text is parsed again with full
    // LL prediction, error reports and recovery. With a creator, the fast parser hands it each
    // declaration and each member of one as it is parsed, SLL prediction each method
    // (OrvexTreeCreator::VisitEarly).
    template <class Rule>
    antlr4::ParserRuleContext* Run(Rule rule, OrvexTreeCreator* creator = nullptr, FastEntry fast = nullptr) {
        if (fast) {
            OrvexFastParser quick(tokens, parser, MaxRuleDepth);
            if (creator)
                quick.OnMember(
                    [creator](antlr4::ParserRuleContext* member) { return creator->VisitEarly(member); });
            // Early visits that stopped after a declaration's tree was let go leave that
            // declaration to no visit: the text is parsed again.
            antlr4::ParserRuleContext* root = fast(quick);
            if (root && !(creator && creator->EarlyStopped() && quick.Released())) return root;
            if (creator) creator->DropEarly();
            parser.reset();
        }
        auto* simulator = parser.getInterpreter<antlr4::atn::ParserATNSimulator>();
        simulator->setPredictionMode(antlr4::atn::PredictionMode::SLL);
        parser.setErrorHandler(std::make_shared<antlr4::BailErrorStrategy>());
        if (creator)
            parser.SetExitAction(OrvexParser::RuleFunction, [creator](antlr4::ParserRuleContext* method) {
                creator->VisitEarly(method);
            });
        try {
            antlr4::ParserRuleContext* root = rule(parser);
            parser.SetExitAction(0, nullptr);
            return root;
        } catch (const antlr4::ParseCancellationException&) {
        }
        parser.SetExitAction(0, nullptr);
        if (creator) creator->DropEarly();
        parser.reset();
        simulator->setPredictionMode(antlr4::atn::PredictionMode::LL);
        parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
        parser.addErrorListener(&listener);
        return rule(parser);
    }

    // A unit of at least splitFrom tokens that can be cut between two members (SplitPoint) is
    // parsed in two parts at once, the helper thread taking the later part, and each declaration
    // and member is visited early on the thread that parsed it. The tree is the one Run gives: the parts join
    // in order, and the names the visits intern are all interned first (by the helper, while the
    // text is lexed), in the order of the text, so that the visits
    // only read the symbol table; a member that makes a name of its own is visited with its
    // declaration, once the parts are joined. When a part gives up, or a visit fails, the unit is
    // parsed again by Run.
    antlr4::ParserRuleContext* RunUnit(OrvexTreeCreator& creator) {
        if (antlr4::ParserRuleContext* root = RunInParts(creator)) return root;
        return Run([](OrvexParser& p) { return p.compileUnit(); }, &creator, FastUnit);
    }

    antlr4::ParserRuleContext* RunInParts(OrvexTreeCreator& creator) {
        const OrvexFastParser::Split split = OrvexFastParser::SplitPoint(tokens, splitFrom);
        if (split.at == 0) return nullptr;
        later.emplace(tokens, split, [this, interned = lexed.NamesInterned()] {
            if (!interned) InternNames();
        });
        if (later->Started()) {
            later->Ready();
            OrvexParser::CompileUnitContext* root = nullptr;
            bool laterStopped = false;
            {
                const FindOnlySymbols findOnly;
                OrvexFastParser quick(tokens, parser, MaxRuleDepth);
                quick.OnMember(
                    [&creator](antlr4::ParserRuleContext* member) { return creator.VisitEarly(member); });
                // The later part's results are taken as the parts join, so that a class cut in two
                // finds those of its later members when it is visited.
                root = quick.compileUnit(split, [this, &creator, &laterStopped] {
                    OrvexParser::CompileUnitContext* members = later->Members();
                    laterStopped = later->Creator().EarlyStopped();
                    creator.TakeEarly(later->Creator());
                    return members;
                });
            }
            if (root && !creator.EarlyStopped() && !laterStopped) return root;
            creator.DropEarly();
            parser.reset();
        }
        later.reset();
        return nullptr;
    }

    // The names of the text, and those of its strings' interpolations (without their '$').
    void InternNames() const {
        for (size_t index : tokens.VisibleIndexes()) {
            const antlr4::Token& token = *tokenList[index];
            const size_t type = ArenaToken::TypeAndChannel(token).first;
            if (type != OrvexLexer::NAME && type != OrvexLexer::SIMPLE_NAME) continue;
            if (const std::optional<std::string_view> text = ArenaToken::TextView(token))
                InternSymbol(NameOf(type, *text));
        }
    }

    // The tokens with their texts as views into a copy of the text that the list keeps; empty
    // unless the parse keeps them.
    std::shared_ptr<const std::vector<SourceToken>> TokenList() const {
        if (!lexed.kept) return std::make_shared<const std::vector<SourceToken>>();
        return std::shared_ptr<const std::vector<SourceToken>>(lexed.kept, &lexed.kept->list);
    }

    ParseArena arena; // first: what comes from it goes before it
    size_t splitFrom;
    ArenaTokenFactory tokenFactory;
    Utf8CharStream input;
    OrvexLexer lexer;
    ParseTokens lexed;
    const TTokenStream::TokenList& tokenList;
    TTokenStream tokens;
    OrvexParser parser;
    ErrorListener listener;
    std::optional<LaterPart> later; // of a unit parsed in two parts, which holds part of its tree
};

// Runs body(parse) with every failure turned into a diagnostic; false when the text could not
// be parsed at all. The recognisers' caches and the tree creator's type-token table are shared
// with the editor's analysis and the index workers: the whole run holds their lock.
template <class Body>
bool Guarded(const std::string& text, std::vector<Diagnostic>& diagnostics, bool keepTokens, Body body,
             size_t splitFrom = SIZE_MAX) {
    // The runtime's input stream throws on malformed UTF-8, so the text is checked first.
    const int64_t bad = InvalidUtf8At(text);
    if (bad >= 0) {
        diagnostics.push_back(Diagnostic{CheckContext::FormatDiagnostic("invalid UTF-8 at byte %d", int32_t(bad)), 0, -1, -1});
        return false;
    }
    try {
        std::lock_guard<std::mutex> lock(RecognizerMutex());
        Parse parse(text, diagnostics, keepTokens, splitFrom);
        body(parse);
        return true;
    } catch (const NestingTooDeep& e) {
        diagnostics.push_back(Diagnostic{e.what(), 0, -1, -1});
    } catch (const std::exception& e) {
        diagnostics.push_back(Diagnostic{CheckContext::FormatDiagnostic("parse failed: %s", e.what()), 0, -1, -1});
    } catch (...) {
        diagnostics.push_back(Diagnostic{"parse failed", 0, -1, -1});
    }
    return false;
}

CompileResult Visited(antlr4::ParserRuleContext* root, OrvexTreeCreator& creator) {
    return ResultOrDefault<CompileResult>(root->accept(&creator));
}

} // namespace

CompileResult ParseSource(const std::string& text, CheckContext& context, size_t splitFrom) {
    CompileResult result;
    Guarded(text, context.diagnostics, true, [&](Parse& parse) {
        OrvexTreeCreator creator;
        auto* root = parse.RunUnit(creator);
        if (!parse.listener.HasErrors()) result = Visited(root, creator);
        result.tokens = parse.TokenList();
    }, splitFrom);
    return result;
}

CompileResult ParseTolerant(const std::string& text, bool bareStatements, std::vector<Diagnostic>& diagnostics) {
    CompileResult result;
    Guarded(text, diagnostics, true, [&](Parse& parse) {
        antlr4::ParserRuleContext* root = parse.Run([&](OrvexParser& p) -> antlr4::ParserRuleContext* {
            if (bareStatements) return p.blockEof();
            return p.compileUnit();
        }, nullptr, bareStatements ? FastBlock : FastUnit);
        OrvexTreeCreator creator;
        result = Visited(root, creator);
        result.tokens = parse.TokenList();
    });
    return result;
}

namespace {
template <class T, class Entry> std::optional<T> ParseShort(const std::string& text, Entry entry) {
    std::vector<Diagnostic> diagnostics;
    std::optional<T> value;
    Guarded(text, diagnostics, false, [&](Parse& parse) {
        // Like the visual-blocks generator, whatever tree the parser recovered is read.
        auto* root = parse.Run(entry);
        OrvexTreeCreator creator;
        antlrcpp::Any result = root->accept(&creator);
        if (result.isNotNull() && result.is<T>()) value = std::move(result.as<T>());
    });
    return value;
}
} // namespace

std::optional<bpType> ParseTypeText(const std::string& text) {
    if (text == "enum") return bpType(TypeKind::Enum);
    if (text.empty()) return bpType(TypeKind::Any);
    // A graph of blocks names the same few types over and over: parsed types are kept by text
    // (unresolved, so each caller resolves its own copy), up to a bound.
    static std::mutex keptLock;
    static std::unordered_map<std::string, std::optional<bpType>> kept;
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        if (const auto found = kept.find(text); found != kept.end()) return found->second;
    }
    // "ref " is taken off first, so that the word after it is never a special case.
    const bool reference = text.size() > 3 && text.compare(0, 4, "ref ") == 0;
    std::optional<bpType> type =
        ParseShort<bpType>(reference ? text.substr(4) : text, [](OrvexParser& p) { return p.typeEof(); });
    if (type && reference) type->isRef = 1;
    const std::lock_guard<std::mutex> hold(keptLock);
    if (kept.size() >= 4096) kept.clear();
    kept.emplace(text, type);
    return type;
}
std::optional<TypeList> ParseTypesText(const std::string& text) {
    return ParseShort<TypeList>(text, [](OrvexParser& p) { return p.types(); });
}
TypeList ParseTypeListText(const std::string& text) {
    if (text.empty()) return {};
    return ParseTypesText(text).value_or(TypeList{});
}
std::optional<bpType> ParseSignatureText(const std::string& text) {
    if (text.empty()) return bpType(TypeKind::Any);
    return ParseShort<bpType>(text, [](OrvexParser& p) { return p.typeList(); });
}
