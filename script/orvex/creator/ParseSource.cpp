// Runs the lexer, the parser with the error listener, and the tree creator over one text.
#include "script/orvex/creator/ParseSource.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "antlr4-runtime.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/ParseStackGuard.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/creator/OrvexTreeCreator.h"

namespace {

// Parsing, the tree creator and every later pass recurse once per level of nesting; input
// that would overflow the stack is refused instead. Real scripts stay far below both limits.
constexpr int MaxTreeDepth = 2000;

using NestingTooDeep = ParseStackGuard::TooDeep;

// At every open bracket the parser's prediction looks through what the bracket encloses, and
// every decision and error recovery walks the rules open around it: the cost of a nest grows
// with the square of its depth. Scripts nest a handful of levels; deeper text is refused
// before the parse, by a count over the tokens, and inside the parse by the rules' depth
// (nesting without brackets, such as statements that error recovery leaves open).
constexpr int MaxBracketDepth = 128;
constexpr int MaxRuleDepth = 600;

// The deepest nesting of brackets, braces, strings and their interpolations.
int BracketDepth(const TTokenStream::TokenList& tokens) {
    int depth = 0, deepest = 0;
    for (const auto& token : tokens) {
        switch (token->getType()) {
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
    return deepest;
}

// The depth of a finished tree, without recursion: left-recursive rules such as a + b + c
// build deep trees in a loop, which the parser's stack guard does not see.
bool TooDeep(antlr4::tree::ParseTree* root) {
    std::vector<std::pair<antlr4::tree::ParseTree*, int>> pending{{root, 1}};
    while (!pending.empty()) {
        auto [tree, depth] = pending.back();
        pending.pop_back();
        if (depth > MaxTreeDepth) return true;
        for (auto* child : tree->children) pending.emplace_back(child, depth + 1);
    }
    return false;
}

// The whole text is lexed first; the parser reads the complete token list.
struct Parse {
    Parse(const std::string& text, std::vector<Diagnostic>& diagnostics)
        : input(text), lexer(&input), tokenList(LexAllTokens(lexer)), tokens(tokenList, &lexer), parser(&tokens),
          listener(text, &diagnostics) {
        if (BracketDepth(tokenList) > MaxBracketDepth) throw NestingTooDeep();
        // The lexer keeps the runtime's console listener: an unknown character is reported
        // there and skipped, and does not fail the parse. The parser's errors are logged by the
        // listener already.
        parser.removeErrorListeners();
        parser.addErrorListener(&listener);
        parser.addParseListener(&guard);
        parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
        CachedParserSimulator::Install(parser);
        parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(antlr4::atn::PredictionMode::SLL);
    }

    std::shared_ptr<const std::vector<SourceToken>> TokenList() {
        auto list = std::make_shared<std::vector<SourceToken>>();
        list->reserve(tokenList.size());
        for (const auto& token : tokenList)
            list->push_back(SourceToken{static_cast<int32_t>(token->getType()), static_cast<int32_t>(token->getLine()),
                                        static_cast<int32_t>(token->getCharPositionInLine()), token->getText()});
        return list;
    }

    antlr4::ANTLRInputStream input;
    OrvexLexer lexer;
    TTokenStream::TokenList tokenList;
    TTokenStream tokens;
    OrvexParser parser;
    ErrorListener listener;
    // Stops the parser before its recursion (brackets, prefix operators, lambdas) uses up the
    // stack or nests too deep to parse in linear time.
    ParseStackGuard guard{MaxRuleDepth};
};

// Runs body(parse) with every failure turned into a diagnostic; false when the text could not
// be parsed at all. The recognisers' caches and the tree creator's type-token table are shared
// with the editor's analysis and the index workers: the whole run holds their lock.
template <class Body> bool Guarded(const std::string& text, std::vector<Diagnostic>& diagnostics, Body body) {
    // The runtime's input stream throws on malformed UTF-8, so the text is checked first.
    const int64_t bad = InvalidUtf8At(text);
    if (bad >= 0) {
        diagnostics.push_back(Diagnostic{CheckContext::FormatDiagnostic("invalid UTF-8 at byte %d", int32_t(bad)), 0, -1, -1});
        return false;
    }
    try {
        std::lock_guard<std::mutex> lock(RecognizerMutex());
        Parse parse(text, diagnostics);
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

CompileResult Visited(antlr4::ParserRuleContext* root) {
    if (TooDeep(root)) throw NestingTooDeep();
    OrvexTreeCreator creator;
    return ResultOrDefault<CompileResult>(root->accept(&creator));
}

} // namespace

CompileResult ParseSource(const std::string& text, CheckContext& context) {
    CompileResult result;
    Guarded(text, context.diagnostics, [&](Parse& parse) {
        auto* root = parse.parser.compileUnit();
        if (!parse.listener.HasErrors()) result = Visited(root);
        result.tokens = parse.TokenList();
    });
    return result;
}

CompileResult ParseTolerant(const std::string& text, bool bareStatements, std::vector<Diagnostic>& diagnostics) {
    CompileResult result;
    Guarded(text, diagnostics, [&](Parse& parse) {
        antlr4::ParserRuleContext* root = bareStatements ? static_cast<antlr4::ParserRuleContext*>(parse.parser.blockEof())
                                                         : parse.parser.compileUnit();
        result = Visited(root);
        result.tokens = parse.TokenList();
    });
    return result;
}

namespace {
template <class T, class Entry> std::optional<T> ParseShort(const std::string& text, Entry entry) {
    std::vector<Diagnostic> diagnostics;
    std::optional<T> value;
    Guarded(text, diagnostics, [&](Parse& parse) {
        // Like the visual-blocks generator, whatever tree the parser recovered is read.
        auto* root = entry(parse.parser);
        if (TooDeep(root)) throw NestingTooDeep();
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
    // "ref " is taken off first, so that the word after it is never a special case.
    const bool reference = text.size() > 3 && text.compare(0, 4, "ref ") == 0;
    std::optional<bpType> type =
        ParseShort<bpType>(reference ? text.substr(4) : text, [](OrvexParser& p) { return p.typeEof(); });
    if (type && reference) type->isRef = 1;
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
