// The Orvex language service: one run of the compiler's front end per change, then the compiled
// form, the error log, the markers, the diagnostics callback and the colours of the tokens.
#include "script/services/OrvexLangInterface.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/Tooltip.h"
#include "platform/MessageLog.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/InPlaceSyncStrategy.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/RecognizerMutex.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/ErrorListener.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/OrvexTreeCreator.h"
#include "script/orvex/creator/TypeTokenTable.h"
#include "script/orvex/resolve/Extensions.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "script/services/CompletionOrder.h"
#include "script/services/OrvexCompletionTexts.h"
#include "script/services/OrvexNesting.h"
#include "script/services/ScriptEditorEdits.h"

namespace {

// The class of the action-part functions of block mode.
constexpr int16_t kActionPartsSymbol = 7;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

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
    : editor(scriptEditor), blockMode(isBlockMode), returnsValue(blockReturnsValue), actionPart(number),
      popup(scriptEditor, [this](const CompletionEntry& entry) { return InsertionFor(entry); }) {}

OrvexLangInterface::~OrvexLangInterface() {
    Drop();
    if (bubble == nullptr || !bubbleShown) return;
    BaseContainer* root = editor->GetRoot();
    if (root == nullptr || root->IsShuttingDown())
        bubble->SetParent(nullptr);
    else
        CloseBubble();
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
            CachedParserSimulator::Install(parser);
            parser.getInterpreter<antlr4::atn::ParserATNSimulator>()->setPredictionMode(
                antlr4::atn::PredictionMode::SLL);
            parser.setErrorHandler(std::make_shared<InPlaceSyncStrategy>());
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
            for (const auto& [index, kind] : TypeTokenTable::Kinds())
                if (index >= 0 && size_t(index) < next.size() && IsOrvexName(next[size_t(index)]->getType()))
                    types[index] = kind;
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
    WriteCompiledForm(text, syntaxError);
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

void OrvexLangInterface::WriteCompiledForm(const std::string& text, bool syntaxError) {
    if (scriptObject == nullptr || syntaxError || !writeCompiledForm || !context->diagnostics.empty()) return;
    // A container made of blocks shows its empty source beside the canvas: the unit its blocks
    // compile to stays until the author writes source of its own.
    if (IsBlank(text) && scriptObject->GetListCount(XmlId::BlockContainerBlocks) > 0) return;
    if (compiledText == text) return;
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
    compiledText = text;
}

void OrvexLangInterface::LogErrors(const std::string& text) const {
    if (!LogLevelEnabled(LOG_INFO)) return;
    // Only errors are logged: without one the token copy is not needed.
    if (std::none_of(context->diagnostics.begin(), context->diagnostics.end(),
                     [](const Diagnostic& message) { return message.kind == 1; }))
        return;
    std::vector<std::string> texts; // what the located tokens' texts view, never reallocated
    texts.reserve(tokens.size());
    std::vector<SourceToken> located;
    located.reserve(tokens.size());
    for (const auto& token : tokens)
        located.push_back(
            SourceToken{static_cast<int32_t>(token->getType()), static_cast<int32_t>(token->getLine()),
                        static_cast<int32_t>(token->getCharPositionInLine()), texts.emplace_back(token->getText())});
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
    // The skin's colours are looked up by their wide names: once per name, not per token (the
    // names are the literals of the colour rules).
    std::unordered_map<const char*, uint32_t> colors;
    tokenSpans.Highlight(editor->spans, [this, &colors](size_t token) {
        const char* name = TokenColorName(token);
        auto found = colors.find(name);
        if (found == colors.end()) found = colors.emplace(name, ScriptColorByName(name)).first;
        return found->second;
    });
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

// Typing aids, completion and call signatures.

namespace {

constexpr const char* kOrvexCompletionKeywords[] = {
    "var",   "if",        "while", "do",   "switch",  "return",   "break",  "continue",
    "class", "interface", "enum",  "weak", "virtual", "override", "static", "outlet"};
constexpr const char* kMissingName = "<missing NAME>";

bool IsMissingName(const INode* node) {
    return node != nullptr && node->nodeKind == NodeKind::StringVarNode &&
           std::string(GetSymbolName(static_cast<const StringVarNode*>(node)->symbol)) == kMissingName;
}

int32_t ClassKind(const ClassDef* cls) {
    return cls->isInterface ? kCompletionInterface : kCompletionClass;
}

// The class or enumeration a type names; for a class used as a value, that class.
const char* OwnerName(const bpType& type) {
    if (type.kind == TypeKind::Enum && type.enumDef != nullptr) return GetSymbolName(type.enumDef->symbol);
    if (type.classDef != nullptr) return GetSymbolName(type.classDef->symbol);
    if (type.enumDef != nullptr) return GetSymbolName(type.enumDef->symbol);
    return nullptr;
}

std::string NameOfType(const bpType& type) {
    const bool named =
        type.kind == TypeKind::Class || type.kind == TypeKind::Struct || type.kind == TypeKind::TypeValue;
    const char* owner = named ? OwnerName(type) : nullptr;
    return owner != nullptr ? owner : OrvexTypeText(type);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// One line per constructor: "<return> new <name>(<parameters>)".
std::vector<std::string> ConstructorLines(const ClassDef* cls, const std::string& name) {
    std::vector<std::string> lines;
    if (cls == nullptr || !cls->constructors) return lines;
    for (const FunctionDef* constructor : cls->constructors->functions)
        lines.push_back(ReturnTypeText(constructor->signature) + " new " + name + "(" +
                        ParameterListText(constructor, true) + ")");
    return lines;
}

std::string MemberCallText(const IndexNode& call) {
    const bpType* object = call.object ? call.object->GetType() : nullptr;
    if (object == nullptr || call.member == nullptr) return std::string();
    const bool keepReceiver = object->kind == TypeKind::TypeValue;
    std::string member;
    if (call.member->nodeKind == NodeKind::StringVarNode)
        member = GetSymbolName(static_cast<const StringVarNode*>(call.member.get())->symbol);
    const std::string text = NameOfType(*object) + "." + member + "(";
    if (call.member->nodeKind != NodeKind::StringVarNode || call.resolved == nullptr) return text;
    const auto line = [&](const FunctionDef* f) {
        return ReturnTypeText(f->signature) + " " + text + ParameterListText(f, !keepReceiver) + ")";
    };
    // The check resolves a call to the overload it chose: the set comes from the member table.
    const INode* resolved = call.resolved;
    if (object->classDef != nullptr)
        if (INode* const* set =
                object->classDef->members.Find(static_cast<const StringVarNode*>(call.member.get())->symbol))
            if (*set != nullptr && (*set)->nodeKind == NodeKind::OverloadNode) resolved = *set;
    if (resolved->nodeKind == NodeKind::FunctionDef) return line(static_cast<const FunctionDef*>(resolved));
    if (resolved->nodeKind != NodeKind::OverloadNode) return text;
    std::vector<std::string> lines;
    for (const FunctionDef* f : static_cast<const OverloadNode*>(resolved)->functions)
        lines.push_back(line(f));
    return JoinLines(lines);
}

std::string SignatureText(const INode* node) {
    if (node->nodeKind == NodeKind::NewNode) {
        const bpType& type = static_cast<const NewNode*>(node)->type;
        const auto lines =
            ConstructorLines(type.classDef, OwnerName(type) ? OwnerName(type) : OrvexTypeText(type));
        return lines.empty() ? OrvexTypeText(type) : JoinLines(lines);
    }
    if (node->nodeKind != NodeKind::FunctionCallNode) return std::string();
    const INode* callee = static_cast<const FunctionCallNode*>(node)->callee.get();
    if (callee == nullptr) return std::string();
    const bpType* type = callee->GetType();
    std::string text = type != nullptr ? OrvexTypeText(*type) : std::string();
    if (callee->nodeKind == NodeKind::VarNode && type != nullptr && type->kind == TypeKind::TypeValue) {
        const ClassDef* cls = type->classDef;
        if (cls == nullptr && !type->typeArgs.empty()) cls = type->typeArgs[0].classDef;
        const auto lines = ConstructorLines(cls, text);
        if (!lines.empty()) text = JoinLines(lines);
    }
    if (callee->nodeKind == NodeKind::IndexNode)
        text = MemberCallText(*static_cast<const IndexNode*>(callee));
    return text;
}

// The indentation of the line that holds the position: a space counts 1, a tab 2; the first
// line counts as unindented.
int32_t LineIndent(const std::string& text, uint64_t position) {
    const size_t end = std::min<size_t>(position, text.size());
    const size_t newline = text.rfind('\n', end == 0 ? 0 : end - 1);
    if (newline == std::string::npos || end == 0) return 0;
    int32_t indent = 0;
    for (size_t i = newline + 1; i < text.size() && (text[i] == ' ' || text[i] == '\t'); i++)
        indent += text[i] == ' ' ? 1 : 2;
    return indent;
}

} // namespace

INode* OrvexLangInterface::NodeAt(int32_t token) const {
    return token >= 0 && size_t(token) < innermost.size() ? innermost[size_t(token)] : nullptr;
}

int32_t OrvexLangInterface::TypedToken() const {
    return TokenAt(int32_t(editor->carets[0].selectionStart) - 1);
}

void OrvexLangInterface::Complete(uint32_t character) {
    popup.Create();
    if (bubble == nullptr) bubble = std::make_unique<Tooltip>();
    if (popup.IsShown() && !IsAsciiLetterOrDigit(character)) popup.Close();
    if (character == 13)
        IndentNewLine(*editor);
    else if (character == ' ' || character == '.')
        CompleteMember(character);
    else if (character == '(' || character == ',')
        ShowSignatures();
    else if (IsAsciiLetter(character) && !popup.IsShown())
        CompleteName();
    else if (character == '}')
        UnindentClosingBrace(*editor);
}

void OrvexLangInterface::CompleteMember(uint32_t character) {
    popup.prefix.clear();
    const int32_t token = TypedToken();
    if (token == -1) return;
    popup.anchor = token + 1;
    INode* node = NodeAt(token);
    if (node == nullptr) return;
    if (node->nodeKind == NodeKind::IndexNode && IsMissingName(static_cast<IndexNode*>(node)->member.get()))
        node = static_cast<IndexNode*>(node)->object.get();
    if (node != nullptr && node->nodeKind == NodeKind::StringVarNode && node->parent != nullptr &&
        node->parent->nodeKind == NodeKind::IndexNode)
        node = node->parent;
    if (node != nullptr && node->nodeKind == NodeKind::SwitchNode) {
        INode* value = static_cast<SwitchNode*>(node)->value.get();
        if (value != nullptr &&
            (value->nodeKind == NodeKind::VarNode || value->nodeKind == NodeKind::IndexNode)) {
            node = value;
            const bpType* type = value->GetType();
            const char* owner = type != nullptr ? OwnerName(*type) : nullptr;
            if (character == ' ' && owner != nullptr) popup.prefix = std::string(owner) + ".";
        }
    }
    const bpType* type = node != nullptr ? node->GetType() : nullptr;
    if (type == nullptr) return;
    EnumDef* enumeration = type->enumDef;
    ClassDef* cls = type->classDef;
    if ((type->kind == TypeKind::Void || cls == nullptr) && enumeration == nullptr &&
        node->nodeKind == NodeKind::IndexNode && static_cast<IndexNode*>(node)->object) {
        if (const bpType* object = static_cast<IndexNode*>(node)->object->GetType()) {
            enumeration = object->enumDef;
            cls = object->classDef;
        }
    }
    std::vector<CompletionEntry> entries;
    if (enumeration != nullptr)
        for (const EnumDef::Value& value : enumeration->values)
            entries.push_back({value.name, "enum", kCompletionEnum, {}});
    if (cls != nullptr)
        cls->members.ForEach([&entries](int16_t name, INode* member) {
            if (member != nullptr) entries.push_back(OrvexMemberEntry(GetSymbolName(name), member));
        });
    SortCompletionEntries(entries);
    if (entries.empty()) return;
    popup.Show(std::move(entries));
    popup.mode = CompletionPopup::kMemberMode;
}

void OrvexLangInterface::AddScopeNames(INode* node, std::vector<CompletionEntry>& entries) const {
    const auto addLocal = [&entries](const INode* statement) {
        if (statement == nullptr || statement->nodeKind != NodeKind::VarDefNode) return;
        const auto* local = static_cast<const VarDefNode*>(statement);
        if (const bpType* type = local->GetType())
            entries.push_back({GetSymbolName(local->symbol), OrvexTypeText(*type), kCompletionLocal, {}});
    };
    for (; node != nullptr; node = node->parent) {
        switch (node->nodeKind) {
        case NodeKind::FunctionDef:
            for (const auto& param : static_cast<FunctionDef*>(node)->params)
                entries.push_back(
                    {GetSymbolName(param->symbol), OrvexTypeText(param->type), kCompletionLocal, {}});
            break;
        case NodeKind::ClassDef:
            static_cast<ClassDef*>(node)->members.ForEach([&entries](int16_t name, INode* member) {
                if (member == nullptr) return;
                if (member->nodeKind == NodeKind::VariableDef && !static_cast<VariableDef*>(member)->type)
                    return;
                entries.push_back(OrvexMemberEntry(GetSymbolName(name), member));
            });
            break;
        case NodeKind::BlockNode:
            for (const auto& statement : static_cast<BlockNode*>(node)->statements)
                addLocal(statement.get());
            break;
        case NodeKind::ForNode:
            for (const auto& statement : static_cast<ForNode*>(node)->init)
                addLocal(statement.get());
            break;
        case NodeKind::ForeachNode: {
            const auto* loop = static_cast<ForeachNode*>(node);
            entries.push_back(
                {GetSymbolName(loop->variable), OrvexTypeText(loop->variableType), kCompletionLocal, {}});
            break;
        }
        default:
            break;
        }
    }
}

void OrvexLangInterface::AddSkeletons(const ClassDef& cls, std::vector<CompletionEntry>& entries) {
    const auto add = [&](const INode* declaration, int16_t name, const char* label) {
        entries.push_back({std::string(GetSymbolName(name)) + label,
                           std::string(),
                           kCompletionLocal,
                           {},
                           int32_t(skeletonHeads.size())});
        skeletonHeads.push_back(OverrideHead(declaration));
    };
    const_cast<ClassDef&>(cls).members.ForEach([&](int16_t, INode* member) {
        if (member == nullptr || member->nodeKind != NodeKind::FunctionDef) return;
        const auto* function = static_cast<const FunctionDef*>(member);
        if (function->modifier != ModifierNone) add(function, function->symbol, " (Create Override)");
    });
    for (const ClassDef* implemented : cls.interfaces)
        if (implemented != nullptr)
            for (const auto& function : implemented->interfaceMethods)
                add(function.get(), function->symbol, " (Create Implementation)");
}

void OrvexLangInterface::CompleteName() {
    popup.prefix.clear();
    skeletonHeads.clear();
    const int32_t token = TypedToken();
    if (token == -1) return;
    popup.anchor = token;
    INode* node = NodeAt(token);
    std::vector<CompletionEntry> entries;
    AddScopeNames(node, entries);
    const auto addClasses = [&entries](SymbolMap<ClassDef*>& classes) {
        classes.ForEach([&entries](int16_t name, ClassDef* cls) {
            if (cls != nullptr) entries.push_back({GetSymbolName(name), "class", ClassKind(cls), {}});
        });
    };
    const auto addEnums = [&entries](SymbolMap<EnumDef*>& enums) {
        enums.ForEach([&entries](int16_t name, EnumDef*) {
            entries.push_back({GetSymbolName(name), "enum", kCompletionEnum, {}});
        });
    };
    if (context) {
        addClasses(context->classes);
        addEnums(context->enums);
    }
    addClasses(LibraryClassMap());
    GlobalSymbolMap().ForEach([&entries](int16_t name, BuiltinGlobal* global) {
        const std::string type =
            global != nullptr && global->type != nullptr ? OrvexTypeText(*global->type) : "";
        entries.push_back({GetSymbolName(name), type, kCompletionLocal, {}});
    });
    PrimitiveTypeNames().ForEach([&entries](int16_t name, uint8_t) {
        entries.push_back({GetSymbolName(name), "class", kCompletionClass, {}});
    });
    addEnums(BuiltinEnums());
    addEnums(GlobalEnums());
    addClasses(GameClassMap());
    for (const char* keyword : kOrvexCompletionKeywords)
        entries.push_back({keyword, "keyword", kCompletionEnum, {}});
    if (node != nullptr && node->nodeKind == NodeKind::BlockNode && token > 0 &&
        NodeAt(token - 1) != nullptr && NodeAt(token - 1)->nodeKind == NodeKind::ClassDef)
        node = NodeAt(token - 1);
    if (node != nullptr && node->nodeKind == NodeKind::ClassDef)
        AddSkeletons(*static_cast<ClassDef*>(node), entries);
    SortCompletionEntries(entries);
    popup.Show(std::move(entries));
    popup.mode = CompletionPopup::kNameMode;
    OnCaretMoved();
}

void OrvexLangInterface::ShowSignatures() {
    const int32_t token = TypedToken();
    if (token == -1) return;
    bubbleToken = token;
    const INode* node = NodeAt(token);
    if (node == nullptr) return;
    if (node->nodeKind != NodeKind::NewNode && node->nodeKind != NodeKind::FunctionCallNode) return;
    const std::string text = SignatureText(node);
    BaseContainer* root = editor->GetRoot();
    if (text.empty() || root == nullptr) {
        CloseBubble();
        return;
    }
    signatureText = text;
    bubble->SetText(text);
    const auto [x, y] = popup.CaretPlace();
    bubble->SetParent(root);
    bubble->SetRect({x, y, 0, 0});
    bubble->UpdateSize();
    root->ShowPopup(bubble.get());
    bubbleShown = true;
}

void OrvexLangInterface::CloseBubble() {
    if (bubble != nullptr && bubbleShown)
        if (BaseContainer* root = editor->GetRoot()) root->ClosePopup(bubble.get());
    bubbleShown = false;
}

void OrvexLangInterface::OnCaretMoved() {
    const uint64_t caret = editor->carets[0].position;
    if (bubbleToken != -1) {
        const INode* node = NodeAt(bubbleToken);
        int32_t start = 0, end = 0, ignored;
        const bool inside = node != nullptr && Span(node->span.first, start, ignored) &&
                            Span(node->span.last, ignored, end) && caret >= uint64_t(start) &&
                            caret <= uint64_t(end) + 1;
        if (!inside) {
            bubbleToken = -1;
            CloseBubble();
        }
    }
    if (!popup.IsShown()) return;
    int32_t start, end;
    if (!Span(popup.anchor, start, end)) {
        popup.Close();
        return;
    }
    const bool inside = caret >= uint64_t(start) && caret <= uint64_t(end) + 1;
    if (popup.mode == CompletionPopup::kMemberMode) {
        const INode* node = NodeAt(popup.anchor);
        if (node != nullptr && node->nodeKind == NodeKind::SwitchNode &&
            size_t(popup.anchor) + 1 < tokens.size()) {
            popup.anchor--;
            node = NodeAt(popup.anchor);
        }
        if (!inside) {
            popup.Close();
            return;
        }
        if (node == nullptr) return;
        if (node->nodeKind == NodeKind::VarNode)
            popup.SelectPrefix(GetSymbolName(static_cast<const VarNode*>(node)->symbol));
        else if (node->nodeKind == NodeKind::StringVarNode)
            popup.SelectPrefix(GetSymbolName(static_cast<const StringVarNode*>(node)->symbol));
        else
            popup.Close();
        return;
    }
    if (!inside) {
        popup.Close();
        return;
    }
    const std::string& text = editor->GetText();
    const size_t stop = std::min(size_t(end) + 1, text.size());
    popup.SelectPrefix(text.substr(size_t(start), stop - std::min(stop, size_t(start))));
}

CompletionPopup::Insertion OrvexLangInterface::InsertionFor(const CompletionEntry& entry) const {
    if (entry.declaration < 0 || size_t(entry.declaration) >= skeletonHeads.size())
        return {entry.text, false};
    CompletionPopup::Insertion insertion;
    const int32_t indent = LineIndent(editor->GetText(), editor->carets[0].position);
    insertion.text = MethodSkeleton(skeletonHeads[size_t(entry.declaration)], indent, insertion.caretOffset);
    return insertion;
}
