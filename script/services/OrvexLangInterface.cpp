// The Orvex language service: one run of the compiler's front end per change, then the compiled
// form, the error log, the markers, the diagnostics callback and the colours of the tokens.
#include "script/services/OrvexLangInterface.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/MessageLog.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/OrvexTreeCreator.h"
#include "script/orvex/creator/TypeTokenTable.h"
#include "script/orvex/resolve/Extensions.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "script/services/OrvexNesting.h"
#include "script/services/ScriptEditorEdits.h"

namespace {

// The class of the action-part functions of block mode.
constexpr int16_t kActionPartsSymbol = 7;

bool IsOrvexName(size_t type) {
    return type == OrvexLexer::NAME || type == OrvexLexer::SIMPLE_NAME;
}

const char* OrvexTokenColor(size_t type) {
    switch (type) {
    case OrvexLexer::REGEX:
    case OrvexLexer::INTERPOLATED_REGULAR_STRING_START:
    case OrvexLexer::INTERPOLATED_VERBATIM_STRING_START:
    case OrvexLexer::ONECHAR_STRING:
    case OrvexLexer::REGULAR_CHAR_INSIDE:
    case OrvexLexer::VERBATIM_DOUBLE_QUOTE_INSIDE:
    case OrvexLexer::DOUBLE_QUOTE_INSIDE:
    case OrvexLexer::REGULAR_STRING_INSIDE:
    case OrvexLexer::VERBATIM_INSIDE_STRING:
        return "string";
    case OrvexLexer::TEXT:
    case OrvexLexer::TOUTLET:
    case OrvexLexer::TDO:
    case OrvexLexer::TVAR:
    case OrvexLexer::TYIELD:
        return "keyword";
    case OrvexLexer::INT:
    case OrvexLexer::HEX:
    case OrvexLexer::FLOAT:
    case OrvexLexer::HEX_FLOAT:
        return "knownglobal";
    case OrvexLexer::COMMENT:
    case OrvexLexer::LINE_COMMENT:
        return "comment";
    default:
        // 'try' to 'weak', and 'new' to 'static'; 'virtual', 'sealed', the ranges and '[]' are not.
        if ((type >= OrvexLexer::T40 && type <= OrvexLexer::TWEAK) ||
            (type >= OrvexLexer::TNEW && type <= OrvexLexer::TSTATIC))
            return "keyword";
        return "foreground";
    }
}

bool IsAnalysedClassName(const char* name) {
    return std::string(name).find('<') == std::string::npos;
}

} // namespace

OrvexLangInterface::OrvexLangInterface(ScriptEditor* scriptEditor, bool isBlockMode, uint32_t number,
                                       bool blockReturnsValue)
    : editor(scriptEditor), blockMode(isBlockMode), returnsValue(blockReturnsValue), actionPart(number) {}

OrvexLangInterface::~OrvexLangInterface() {
    Drop();
}

void OrvexLangInterface::Drop() {
    if (context)
        for (auto& extension : unit.extensions)
            if (extension) DetachExtension(*extension, *context);
    innermost.clear();
    nameUses.clear();
    typeNames.clear();
    // The context refers into the tree: it goes first.
    context.reset();
    RemoveBorrowedInstances(unit);
    unit = CompileResult();
}

void OrvexLangInterface::Complete(uint32_t character) {
    if (character == 13)
        IndentNewLine(*editor);
    else if (character == '}')
        UnindentClosingBrace(*editor);
}

void OrvexLangInterface::Reset() {
    Drop();
    tokens.clear();
    tokenSpans.Clear();
}

void OrvexLangInterface::Analyse() {
    const std::string text = editor->GetText();
    TTokenStream::TokenList next;
    CompileResult parsed;
    std::vector<Diagnostic> syntax;
    bool syntaxError = false;
    std::unordered_map<int32_t, TypeKind> types;
    try {
        std::lock_guard<std::mutex> lock(RecognizerMutex());
        // Malformed UTF-8 reads as U+FFFD, and token indexes are byte offsets like the editor's.
        Utf8CharStream input(text);
        OrvexLexer lexer(&input);
        lexer.removeErrorListeners();
        next = LexAllTokens(lexer);
        if (OrvexNestingDepth(next) > kOrvexNestingLimit) {
            syntax.push_back(Diagnostic{kOrvexNestingTooDeep, 0, -1, -1});
            syntaxError = true;
        } else {
            TTokenStream stream(next, &lexer);
            OrvexParser parser(&stream);
            parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
                antlr4::atn::PredictionMode::SLL);
            parser.removeErrorListeners();
            ErrorListener listener(text, &syntax);
            parser.addErrorListener(&listener);
            antlr4::ParserRuleContext* root =
                blockMode ? static_cast<antlr4::ParserRuleContext*>(parser.blockEof()) : parser.compileUnit();
            syntaxError = listener.HasErrors();
            TypeTokenTable::Clear();
            OrvexTreeCreator creator;
            parsed = ResultOrDefault<CompileResult>(root->accept(&creator));
            // Copied at once: the table is the process's, refilled by the next parse anywhere.
            for (const auto& token : next)
                if (IsOrvexName(token->getType()))
                    if (auto type = TypeTokenTable::Find(static_cast<int32_t>(token->getTokenIndex())))
                        types[static_cast<int32_t>(token->getTokenIndex())] = type->kind;
            TypeTokenTable::Clear();
        }
    } catch (const std::exception&) {
        // The previous colours and markers stay; the editor has shifted them with the edit.
        return;
    }
    Drop();
    tokens = std::move(next);
    unit = std::move(parsed);
    typeNames = std::move(types);
    context = std::make_unique<CheckContext>();
    context->diagnostics = std::move(syntax);
    try {
        Rebuild(text, syntaxError);
    } catch (const std::exception&) {
        Reset();
        editor->markers.clear();
        editor->spans.clear();
    }
}

void OrvexLangInterface::Rebuild(const std::string& text, bool syntaxError) {
    tokenSpans.Assign(tokens);
    RegisterOrvexLibrary();
    if (unit.block) AddBlockFunction();
    CheckUnit(unit, *context);
    Annotate();
    WriteCompiledForm(syntaxError);
    LogErrors(text);
    PlaceMarkers();
    if (diagnosticsCallback) {
        std::string all;
        for (const Diagnostic& message : context->diagnostics)
            all += message.text + "\n";
        diagnosticsCallback(all);
    }
    PlaceSpans();
}

void OrvexLangInterface::AddBlockFunction() {
    auto cls = std::make_unique<ClassDef>(NoSpan);
    cls->symbol = kActionPartsSymbol;
    cls->constructors = std::make_unique<OverloadNode>();
    auto function = std::make_unique<FunctionDef>(unit.block->span);
    char name[32];
    std::snprintf(name, sizeof name, "__ap%u", actionPart);
    function->symbol = InternSymbol(name);
    function->body = unit.block->Clone({}, {});
    function->isStatic = 1;
    function->returnType = bpType(returnsValue ? TypeKind::Bool : TypeKind::Void);
    function->ownerClass = cls.get();
    cls->methods.push_back(std::move(function));
    unit.classes.push_back(std::move(cls));
}

void OrvexLangInterface::Annotate() {
    innermost.assign(tokens.size(), nullptr);
    const auto visit = [this](INode* parent, INode* node) {
        node->parent = parent;
        const SourceSpan span = node->span;
        if (span.first < 0) return;
        if (node->nodeKind == NodeKind::VarNode && span.first == span.last)
            nameUses[span.first] = static_cast<VarNode*>(node);
        // Parents come first, so the deepest node of a token is written last.
        for (int32_t i = span.first; i <= span.last && size_t(i) < innermost.size(); i++)
            innermost[size_t(i)] = node;
    };
    for (const auto& cls : unit.classes)
        if (cls && IsAnalysedClassName(GetSymbolName(cls->symbol))) cls->Walk(nullptr, visit);
}

void OrvexLangInterface::WriteCompiledForm(bool syntaxError) {
    if (scriptObject == nullptr || syntaxError || !writeCompiledForm || !context->diagnostics.empty()) return;
    std::vector<int32_t> table;
    table.reserve(tokens.size() * 3);
    for (const auto& token : tokens) {
        table.push_back(static_cast<int32_t>(token->getLine()));
        table.push_back(static_cast<int32_t>(token->getCharPositionInLine()));
        table.push_back(static_cast<int32_t>(token->getStopIndex() - token->getStartIndex()));
    }
    std::string packed;
    // A unit that cannot be written leaves the stored form as it was.
    if (!WriteScriptUnit(unit, table, packed)) return;
    scriptObject->SetString(XmlId::BlockContainerCode, Utf8ToWxString("#" + packed), 1);
}

void OrvexLangInterface::LogErrors(const std::string& text) const {
    if (!LogLevelEnabled(LOG_INFO)) return;
    std::vector<SourceToken> located;
    located.reserve(tokens.size());
    for (const auto& token : tokens)
        located.push_back(
            SourceToken{static_cast<int32_t>(token->getType()), static_cast<int32_t>(token->getLine()),
                        static_cast<int32_t>(token->getCharPositionInLine()), token->getText()});
    ReportErrors(*context, text, located);
}

void OrvexLangInterface::PlaceMarkers() {
    editor->markers.clear();
    const int32_t count = static_cast<int32_t>(tokens.size());
    // The end-of-file token has no text: a message there marks the last token before it.
    const int32_t last = count - 2;
    if (last < 0) return;
    for (const Diagnostic& message : context->diagnostics) {
        if (message.firstToken >= count || message.lastToken >= count) continue;
        const int32_t first = std::min(message.firstToken < 0 ? last : message.firstToken, last);
        const int32_t stop = std::min(message.lastToken < 0 ? last : message.lastToken, last);
        int32_t start = 0, end = 0, ignored;
        Span(first, start, ignored);
        Span(stop, ignored, end);
        ScriptMarker marker{uint64_t(start), uint64_t(std::max(end + 1, start)),
                            ScriptColorByName(message.kind == 1 ? "error" : "warning"), 1, message.text};
        InsertDiagnosticMarker(editor->markers, std::move(marker));
    }
}

const char* OrvexLangInterface::TokenColorName(size_t token) const {
    if (!IsOrvexName(tokens[token]->getType())) return OrvexTokenColor(tokens[token]->getType());
    const auto index = static_cast<int32_t>(token);
    const char* color = "foreground";
    if (auto use = nameUses.find(index); use != nameUses.end()) {
        if (use->second->declaration != nullptr)
            color = "knownglobal";
        else if (use->second->type.kind != TypeKind::Void)
            color = "field";
    }
    if (auto type = typeNames.find(index); type != typeNames.end()) {
        switch (type->second) {
        case TypeKind::Class:
        case TypeKind::Array:
        case TypeKind::FuncPtr:
        case TypeKind::MemFuncPtr:
        case TypeKind::Func:
            color = "field";
            break;
        default:
            color = "keyword";
            break;
        }
    }
    return color;
}

void OrvexLangInterface::PlaceSpans() {
    tokenSpans.Highlight(editor->spans,
                         [this](size_t token) { return ScriptColorByName(TokenColorName(token)); });
}

void OrvexLangInterface::Mark(const INode* node) {
    int32_t start, end, ignored;
    if (!Span(node->span.first, start, ignored) || !Span(node->span.last, ignored, end)) return;
    MarkOccurrence(editor->markers, start, end);
}

std::string OrvexLangInterface::GetNameAt(int32_t position) {
    ClearOccurrenceMarkers(editor->markers);
    const int32_t token = TokenAt(position);
    int32_t start, end;
    // White space is no token: between two tokens there is no name.
    if (!Span(token, start, end) || position < start || position > end || size_t(token) >= innermost.size())
        return std::string();
    std::string name;
    if (const INode* node = innermost[size_t(token)]) {
        if (node->nodeKind == NodeKind::VarNode)
            name = GetSymbolName(static_cast<const VarNode*>(node)->symbol);
        else if (node->nodeKind == NodeKind::VarDefNode)
            name = GetSymbolName(static_cast<const VarDefNode*>(node)->symbol);
        else if (node->nodeKind == NodeKind::ForeachNode)
            name = GetSymbolName(static_cast<const ForeachNode*>(node)->variable);
    }
    auto use = nameUses.find(token);
    if (use == nameUses.end() || use->second->declaration == nullptr) return name;
    const INode* declaration = use->second->declaration;
    // Every name of this analysis that the checks resolved to the same declaration.
    for (const auto& [index, other] : nameUses)
        if (other->declaration == declaration) Mark(other);
    Mark(declaration);
    return name;
}
