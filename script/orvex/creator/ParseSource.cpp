// Runs the lexer, the parser with the error listener, and the tree creator over one text.
#include "script/orvex/creator/ParseSource.h"

#include <exception>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "antlr4-runtime.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/creator/OrvexTreeCreator.h"

namespace {

// The byte offset of the first malformed UTF-8 sequence, or -1. The runtime's input stream
// throws on one, so the text is checked before it gets there.
int64_t InvalidUtf8At(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > n) return static_cast<int64_t>(i);
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return static_cast<int64_t>(i);
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return static_cast<int64_t>(i);
        i += length;
    }
    return -1;
}

// Parsing, the tree creator and every later pass recurse once per level of nesting; input
// that would overflow the stack is refused instead. Real scripts stay far below both limits.
constexpr int MaxTreeDepth = 2000;
constexpr uintptr_t StackReserve = 1 << 20; // kept free below the parser's deepest frame
constexpr uintptr_t StackBudget = 4 << 20;  // the most one parse may use

struct NestingTooDeep : std::runtime_error {
    NestingTooDeep() : std::runtime_error("nesting too deep") {}
};

// The lowest address of the calling thread's stack.
uintptr_t StackBottom() {
    pthread_attr_t attributes;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<uintptr_t>(low);
}

// Stops the parser before its recursion (brackets, prefix operators, lambdas) uses up the
// stack; the frames of its rules are large, so the stack left is measured, not the depth.
class NestingGuard : public antlr4::tree::ParseTreeListener {
public:
    void visitTerminal(antlr4::tree::TerminalNode*) override {}
    void visitErrorNode(antlr4::tree::ErrorNode*) override {}
    void enterEveryRule(antlr4::ParserRuleContext*) override {
        auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        if ((bottom && frame < bottom + StackReserve) || frame + StackBudget < top) throw NestingTooDeep();
    }
    void exitEveryRule(antlr4::ParserRuleContext*) override {}

private:
    uintptr_t top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    // Asking for the stack reads the process's memory map: once per thread.
    uintptr_t bottom = [] {
        thread_local const uintptr_t threadBottom = StackBottom();
        return threadBottom;
    }();
};

// The depth of a finished tree, without recursion: left-recursive rules such as a + b + c
// build deep trees in a loop, which the guard above does not see.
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
    NestingGuard guard;
};

// Runs body(parse) with every failure turned into a diagnostic; false when the text could not
// be parsed at all. The recognisers' caches and the tree creator's type-token table are shared
// with the editor's analysis and the index workers: the whole run holds their lock.
template <class Body> bool Guarded(const std::string& text, std::vector<Diagnostic>& diagnostics, Body body) {
    int64_t bad = InvalidUtf8At(text);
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
