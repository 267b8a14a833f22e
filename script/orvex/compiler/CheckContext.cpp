// The check context: scopes, targets of break, continue and return, call arguments and the
// conversion rule between script types with its messages.
#include "script/orvex/compiler/CheckContext.h"

#include "platform/MessageLog.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

CheckContext::CheckContext() = default;
CheckContext::~CheckContext() = default;

namespace {

void Report(std::vector<Diagnostic>& diagnostics, const INode* node, std::string text, int32_t kind) {
    Diagnostic d{std::move(text), kind, 0, 0};
    if (node) {
        d.firstToken = node->span.first;
        d.lastToken = node->span.last;
    }
    for (const Diagnostic& earlier : diagnostics)
        if (earlier.firstToken == d.firstToken && earlier.lastToken == d.lastToken &&
            earlier.kind == d.kind && earlier.text == d.text)
            return;
    diagnostics.push_back(std::move(d));
}

} // namespace

void CheckContext::ReportError(const INode* node, std::string text) {
    ++reportCount;
    Report(diagnostics, node, std::move(text), 1);
}

void CheckContext::ReportWarning(const INode* node, std::string text) {
    ++reportCount;
    Report(diagnostics, node, std::move(text), 0);
}

void CheckContext::LogErrors() const {
    for (const Diagnostic& d : diagnostics)
        if (d.kind == 1 && LogLevelEnabled(LOG_INFO))
            LogPrintf(LOG_INFO, u"%s: %s", Utf8ToWxString(d.text), wxString(u"<unknown>"));
}

void CheckContext::UndeclareLocal(int16_t symbol) {
    if (!localScopes.empty()) localScopes.back()->Remove(symbol);
}

namespace {

template <class Map> void PushScope(std::vector<std::unique_ptr<Map>>& scopes, std::vector<std::unique_ptr<Map>>& spare) {
    if (spare.empty()) {
        scopes.push_back(std::make_unique<Map>());
        return;
    }
    scopes.push_back(std::move(spare.back()));
    spare.pop_back();
}

template <class Map> void PopScope(std::vector<std::unique_ptr<Map>>& scopes, std::vector<std::unique_ptr<Map>>& spare) {
    // Clearing walks every bucket; most scopes declare nothing.
    if (scopes.back()->GetCount() != 0) scopes.back()->Clear();
    spare.push_back(std::move(scopes.back()));
    scopes.pop_back();
}

} // namespace

void CheckContext::EnterScope(bool isFrame) {
    PushScope(nameScopes, spareNameScopes);
    PushScope(localScopes, spareLocalScopes);
    scopeIsFrame.push_back(isFrame);
    scopeSymbolStarts.push_back(scopeSymbols.size());
}

void CheckContext::LeaveScope() {
    if (nameScopes.empty()) return;
    // A scope declares a few names: taking out just those is cheaper than walking every
    // bucket; what was entered past the declarations is cleared as before.
    SymbolMap<INode*>& names = *nameScopes.back();
    SymbolMap<std::unique_ptr<LocalEntry>>& locals = *localScopes.back();
    for (size_t i = scopeSymbolStarts.back(); i < scopeSymbols.size(); ++i) {
        if (names.GetCount()) names.Remove(scopeSymbols[i]);
        if (locals.GetCount()) locals.Remove(scopeSymbols[i]);
    }
    scopeSymbols.resize(scopeSymbolStarts.back());
    scopeSymbolStarts.pop_back();
    PopScope(nameScopes, spareNameScopes);
    PopScope(localScopes, spareLocalScopes);
    scopeIsFrame.pop_back();
}

void CheckContext::DeclareName(INode* node, int16_t symbol) {
    if (nameScopes.empty()) return;
    INode*& entry = nameScopes.back()->GetOrInsert(symbol);
    if (entry && entry != node) {
        ReportError(node, FormatDiagnostic("%s already defined", GetSymbolName(symbol)));
        return;
    }
    if (!entry) scopeSymbols.push_back(symbol);
    entry = node;
}

LocalEntry* CheckContext::DeclareLocal(INode* node, const bpType* type, int32_t index, int16_t symbol) {
    if (localScopes.empty()) return nullptr;
    std::unique_ptr<LocalEntry>& entry = localScopes.back()->GetOrInsert(symbol);
    if (entry) {
        ReportError(node, FormatDiagnostic("%s already defined", GetSymbolName(symbol)));
        return nullptr;
    }
    entry = std::make_unique<LocalEntry>(LocalEntry{type, nullptr, index});
    scopeSymbols.push_back(symbol);
    return entry.get();
}

LocalEntry* CheckContext::DeclareLoopVariable(const bpType* type, INode* foreachNode, int16_t symbol) {
    if (localScopes.empty()) return nullptr;
    std::unique_ptr<LocalEntry>& entry = localScopes.back()->GetOrInsert(symbol);
    if (!entry) {
        entry = std::make_unique<LocalEntry>(LocalEntry{type, foreachNode, 0});
        scopeSymbols.push_back(symbol);
    }
    return entry.get();
}

// A lambda ends the search: a loop outside it cannot be left from inside. Continue passes
// over a switch to the loop around it.
INode* CheckContext::FindTarget(INode* node, bool forBreak) {
    for (auto it = constructStack.rbegin(); it != constructStack.rend(); ++it) {
        INode* entry = *it;
        if (!entry) continue;
        NodeKind kind = entry->nodeKind;
        if (kind == NodeKind::FunctionNode) break;
        if (kind == NodeKind::ForeachNode || kind == NodeKind::WhileNode || kind == NodeKind::ForNode) return entry;
        if (kind == NodeKind::SwitchNode && forBreak) return entry;
    }
    ReportError(node, forBreak ? "Can't break anything" : "Can't continue anything");
    return nullptr;
}

INode* CheckContext::FindBreakTarget(INode* node) { return FindTarget(node, true); }
INode* CheckContext::FindContinueTarget(INode* node) { return FindTarget(node, false); }

namespace {

// The function literal or function that a return statement leaves.
INode* ReturningConstruct(const std::vector<INode*>& constructStack) {
    for (auto it = constructStack.rbegin(); it != constructStack.rend(); ++it)
        if (*it && ((*it)->nodeKind == NodeKind::FunctionNode || (*it)->nodeKind == NodeKind::FunctionDef))
            return *it;
    return nullptr;
}

} // namespace

const bpType* CheckContext::ExpectedReturnType() const {
    INode* entry = ReturningConstruct(constructStack);
    if (!entry) return nullptr;
    if (entry->nodeKind == NodeKind::FunctionNode) {
        auto* lambda = static_cast<FunctionNode*>(entry);
        return lambda->returnTypeKnown ? &lambda->returnType : nullptr;
    }
    auto* function = static_cast<FunctionDef*>(entry);
    if (function->returnType.kind == TypeKind::Infer) return nullptr;
    // Before lowering, a coroutine or enumerable body returns its element type.
    if (!function->generatedBody) {
        int16_t symbol = function->returnType.symbol;
        if ((symbol == SymCoroutine || symbol == SymEnumerable) && function->returnType.typeArgs.size() == 1)
            return &function->returnType.typeArgs[0];
        if (symbol == SymCoroutineVoid) return &VoidType;
    }
    return &function->returnType;
}

bool CheckContext::CheckReturn(INode* node, const bpType* type) {
    const bpType& returned = type ? *type : VoidType;
    INode* entry = ReturningConstruct(constructStack);
    if (!entry) {
        ReportError(node, "Can't return anything");
        return false;
    }
    // A constructor's result is its object, which a bare return gives back.
    if (node && node->nodeKind == NodeKind::ReturnNode && !static_cast<ReturnNode*>(node)->value &&
        entry->nodeKind == NodeKind::FunctionDef && static_cast<FunctionDef*>(entry)->role == RoleConstructor)
        return true;
    if (const bpType* expected = ExpectedReturnType())
        return CheckConversion(expected, &returned, node, false);
    if (entry->nodeKind == NodeKind::FunctionNode) {
        auto* lambda = static_cast<FunctionNode*>(entry);
        lambda->returnType = returned;
        lambda->returnTypeKnown = 1;
    } else {
        static_cast<FunctionDef*>(entry)->returnType = returned;
    }
    return true;
}

bool CheckContext::CheckCallArguments(const bpType* callee, const std::vector<INode*>& args, INode* node,
                                      bool quiet) {
    if (!callee || !IsFunctionKind(callee->kind)) {
        if (!quiet) ReportError(node, "tried call on non-function type");
        return false;
    }
    auto expectedCount = static_cast<int32_t>(callee->typeArgs.size()) - 1;
    if (static_cast<int32_t>(args.size()) != expectedCount) {
        if (!quiet)
            ReportError(node, FormatDiagnostic("parameter count mismatch, expected %d, got %d", expectedCount,
                                               static_cast<int32_t>(args.size())));
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i)
        if (!CheckConversion(&callee->typeArgs[i], args[i] ? args[i]->GetType() : nullptr, args[i], quiet))
            return false;
    return true;
}

void CheckContext::Refuse(const char* format, const bpType& actual, const bpType& expected, INode* node, bool quiet) {
    if (!quiet) ReportError(node, FormatDiagnostic(format, actual.ToString(false), expected.ToString(false)));
}

// Array elements are read with the expected array's element type: elements of another size or
// layout never fit. Classes fit along the base chain (same object start), structs only as the
// same declaration, arrays element by element; enums stay interchangeable.
bool CheckContext::ArrayElementsFit(const bpType& expected, const bpType& actual) {
    if (expected.kind != actual.kind) return false;
    switch (expected.kind) {
    case TypeKind::Class:
        if (actual.symbol == SymNull || expected.symbol == SymObject) return true;
        if (expected.classDef && actual.classDef) {
            for (const ClassDef* c = actual.classDef; c; c = c->baseClass)
                if (c == expected.classDef) return true;
            return false;
        }
        return expected.Equals(actual);
    case TypeKind::Struct:
        return expected.Equals(actual) &&
               (!expected.classDef || !actual.classDef || expected.classDef == actual.classDef);
    case TypeKind::Array:
        if (expected.typeArgs.size() != 1 || actual.typeArgs.size() != 1) return expected.Equals(actual);
        return ArrayElementsFit(expected.typeArgs[0], actual.typeArgs[0]);
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func: return expected.Equals(actual);
    default: return true;
    }
}

namespace {

// The kinds the conversion rules pass over when both sides have them.
bool IsPlainKind(TypeKind kind) {
    switch (kind) {
    case TypeKind::Class:
    case TypeKind::Struct:
    case TypeKind::Array:
    case TypeKind::IntPtr:
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func: return false;
    default: return true;
    }
}

// The literal 0 itself, or as the value of a definition or an assignment (whose nodes the checks
// report conversions at).
bool IsZeroLiteral(const INode* node) {
    if (node && node->nodeKind == NodeKind::VarDefNode)
        node = static_cast<const VarDefNode*>(node)->init.get();
    if (node && node->nodeKind == NodeKind::AssignNode)
        node = static_cast<const AssignNode*>(node)->value.get();
    return node && node->nodeKind == NodeKind::IntNode && static_cast<const IntNode*>(node)->value == 0;
}

} // namespace

bool CheckContext::CheckConversion(const bpType* expected, const bpType* actual, INode* node, bool quiet) {
    if (!expected || !actual) return false;
    const bpType& e = *expected;
    const bpType& a = *actual;
    // Most operands: the same kind on both sides, one that no rule below looks into.
    if (e.kind == a.kind && e.isRef == a.isRef && IsPlainKind(e.kind)) return true;
    if (e.kind == TypeKind::Class && (e.symbol == SymObject || e.symbol == SymPObject) &&
        (a.kind == TypeKind::Array || a.kind == TypeKind::Func || a.kind == TypeKind::IntPtr))
        return true;
    bool nullActual = a.symbol == SymNull;
    if (nullActual && (e.kind == TypeKind::Class || e.kind == TypeKind::Array || e.kind == TypeKind::Func ||
                       e.kind == TypeKind::IntPtr))
        return true;
    if (!nullActual) {
        if (e.kind == TypeKind::Class && a.kind == TypeKind::Array) {
            ClassDef* const* arrayClass = LibraryClassMap().Find(InternSymbol("Array"));
            if (e.classDef && ((arrayClass && *arrayClass == e.classDef) ||
                               (a.classDef && a.classDef->baseClass == e.classDef)))
                return true;
            Refuse("unexpected type %s, expected %s", a, e, node, quiet);
            return false;
        }
        if (e.kind == TypeKind::IntPtr && (a.kind == TypeKind::FuncPtr || a.kind == TypeKind::MemFuncPtr))
            return true;
        // The literal 0 is the null address: addresses compare with it and are set to it.
        if (e.kind == TypeKind::IntPtr && a.kind == TypeKind::Int && IsZeroLiteral(node)) return true;
    }
    bool kindsFit = e.kind == a.kind || (e.kind == TypeKind::Int && a.kind == TypeKind::Char);
    if (!kindsFit || e.isRef != a.isRef) {
        Refuse("unexpected type %s, expected %s", a, e, node, quiet);
        return false;
    }
    switch (e.kind) {
    case TypeKind::Array: {
        const bpType* ee = e.typeArgs.size() == 1 ? &e.typeArgs[0] : nullptr;
        const bpType* ae = a.typeArgs.size() == 1 ? &a.typeArgs[0] : nullptr;
        if (ee && ae && !ArrayElementsFit(*ee, *ae)) {
            Refuse("unexpected array type %s, expected %s", a, e, node, quiet);
            return false;
        }
        return true;
    }
    case TypeKind::Class: {
        bool related = e.symbol == a.symbol || nullActual;
        if (!related && e.classDef && a.classDef) {
            related = a.classDef == e.classDef || IsSubclassOf(e.classDef, a.classDef->baseClass);
            for (const ClassDef* i : a.classDef->interfaces)
                related = related || i == e.classDef;
        }
        bool compareArguments = e.symbol == SymObject || e.typeArgs.size() == a.typeArgs.size() ||
                                (e.classDef && a.classDef && a.classDef->baseClass == e.classDef);
        if (related && compareArguments && e.typeArgs.size() == a.typeArgs.size())
            for (size_t i = 0; i < e.typeArgs.size() && related; ++i)
                related = CheckConversion(&e.typeArgs[i], &a.typeArgs[i], node, quiet);
        if (related && compareArguments) return true;
        Refuse("can't convert object %s to expected %s", a, e, node, quiet);
        return false;
    }
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func:
        if (e.typeArgs.size() != a.typeArgs.size()) {
            Refuse("unexpected type %s, expected %s", a, e, node, quiet);
            return false;
        }
        for (size_t i = 0; i < e.typeArgs.size(); ++i)
            if (!CheckConversion(&e.typeArgs[i], &a.typeArgs[i], node, quiet)) return false;
        return true;
    case TypeKind::Struct:
        // A value of another struct has another size and layout.
        if (!e.Equals(a) || (e.classDef && a.classDef && e.classDef != a.classDef)) {
            Refuse("unexpected type %s, expected %s", a, e, node, quiet);
            return false;
        }
        return true;
    default: return true;
    }
}

bool CheckContext::IsSubclassOf(const ClassDef* target, const ClassDef* cls) {
    if (!target || !cls) return false;
    for (const ClassDef* c = cls; c; c = c->baseClass) {
        if (c == target) return true;
        for (const ClassDef* i : c->interfaces)
            if (i == target) return true;
        if (c->isArrayClass && target->elementType.classDef == target) return true;
    }
    return false;
}

std::string CheckContext::JoinNodeTypes(const std::vector<INode*>& nodes) {
    std::string text;
    for (const INode* node : nodes) {
        if (!node) continue;
        if (!text.empty()) text += ", ";
        const bpType* type = node->GetType();
        if (type) text += type->ToString(false);
    }
    return text;
}
