// CheckContext: the one mutable record of the semantic analysis of an Orvex unit: scopes of
// names and locals, the enclosing constructs, expected types, the unit's classes and enums,
// and the diagnostics. It also holds the rules every check shares: declarations, break and
// continue targets, return values, call arguments and the conversion between two types.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wxString.h"
#include "script/orvex/Diagnostic.h"
#include "script/orvex/compiler/IntKeyedNodeMap.h"
#include "script/orvex/compiler/SymbolMap.h"
#include "script/orvex/compiler/bpType.h"

class ClassDef;
class EnumDef;
class FunctionDef;
class INode;

struct LocalEntry {
    const bpType* type = nullptr;
    INode* owner = nullptr; // the ForeachNode of a loop variable
    int32_t index = 0;      // parameter or local slot
};

class CheckContext {
public:
    CheckContext();
    ~CheckContext();
    CheckContext(const CheckContext&) = delete;
    CheckContext& operator=(const CheckContext&) = delete;

    // Kind 1; the node's token range, or 0 and 0 without a node. A node checked twice (the object
    // of a call, a body checked again after its lowering) reports each fault once: a diagnostic
    // equal to one already there in kind, text and range is not added again.
    void ReportError(const INode* node, std::string text);
    // Kind 0, same token range.
    void ReportWarning(const INode* node, std::string text);
    // Writes each error, not the warnings, to the log at info level as "text: <unknown>", without a
    // source position (for generated code that has no text to show).
    void LogErrors() const;

    // A frame scope is opened by a function, a lambda or a class's field declarations.
    void EnterScope(bool isFrame);
    void LeaveScope();
    // In the innermost scope; a second declaration of a name by another node is reported.
    void DeclareName(INode* node, int16_t symbol);
    // Null after reporting a name already declared in the innermost scope.
    LocalEntry* DeclareLocal(INode* node, const bpType* type, int32_t index, int16_t symbol);
    // Removes the symbol from the innermost local scope.
    void UndeclareLocal(int16_t symbol);
    LocalEntry* DeclareLoopVariable(const bpType* type, INode* foreachNode, int16_t symbol);

    // Every operand and argument is checked inside one: kept inline.
    void PushExpectedType(const bpType* type) {
        expectedTypes.push_back(type);
        expectedType = type;
    }
    void PopExpectedType() {
        if (!expectedTypes.empty()) expectedTypes.pop_back();
        expectedType = expectedTypes.empty() ? nullptr : expectedTypes.back();
    }

    // Inserts, or replaces the node of a token index already registered.
    void RegisterNodePosition(int32_t firstToken, INode* node) { nodePositions.Set(firstToken, node); }

    // The loop or switch a break leaves, the loop a continue continues; null after an error.
    INode* FindBreakTarget(INode* node);
    INode* FindContinueTarget(INode* node);
    // Checks a returned type against the enclosing function, or fixes an inferred return type.
    bool CheckReturn(INode* node, const bpType* type);
    // The type a returned value is checked against; null where the value fixes it or nothing
    // encloses the return.
    const bpType* ExpectedReturnType() const;
    // Whether a value of the actual type may be used where the expected one is required;
    // quiet reports nothing (overload choice).
    bool CheckConversion(const bpType* expected, const bpType* actual, INode* node, bool quiet);
    bool CheckCallArguments(const bpType* callee, const std::vector<INode*>& args, INode* node, bool quiet);

    // The class or one up its base chain is the target, declares it as interface, or is an
    // array class while the target is its own element type's class.
    static bool IsSubclassOf(const ClassDef* target, const ClassDef* cls);
    // The type texts of the non-null nodes, separated by ", ".
    static std::string JoinNodeTypes(const std::vector<INode*>& nodes);

    // A UTF-8 message from a printf-style format; text arguments are UTF-8.
    template <class... Args> static std::string FormatDiagnostic(const char* format, const Args&... args) {
        return WxStringToUtf8(wxString::Format(Utf8ToWxString(format), WideArgument(args)...));
    }

    uint32_t mode = 0;        // 0 during the declaration passes, 1 during the checks
    uint32_t reportCount = 0; // every report asked for, also one not added again
    std::vector<std::vector<INode*>> callArgumentStack;
    std::vector<ClassDef*> classStack;
    std::vector<Diagnostic> diagnostics;
    SymbolMap<ClassDef*> classes; // made while checking the unit; the caller takes them up
    SymbolMap<EnumDef*> enums;
    std::vector<std::unique_ptr<SymbolMap<INode*>>> nameScopes;
    std::vector<std::unique_ptr<SymbolMap<std::unique_ptr<LocalEntry>>>> localScopes;
    std::vector<bool> scopeIsFrame;
    // Emptied scope maps kept for the next scope: every block enters one, and a map is 128
    // buckets to allocate and clear.
    std::vector<std::unique_ptr<SymbolMap<INode*>>> spareNameScopes;
    std::vector<std::unique_ptr<SymbolMap<std::unique_ptr<LocalEntry>>>> spareLocalScopes;
    const bpType* expectedType = nullptr; // the top of expectedTypes
    std::vector<const bpType*> expectedTypes;
    uint8_t libraryMode = 0;
    std::vector<INode*> constructStack;                  // enclosing functions, lambdas, loops and switches
    std::vector<std::unique_ptr<ClassDef>> ownedClasses; // template instances of the unit
    std::vector<FunctionDef*> methodInstances;           // template method instances it made
    // The name nodes checked, by their first token index, for the language service; they go
    // with the context, so that no entry outlives the tree of its unit.
    IntKeyedNodeMap nodePositions;
    // Emptied argument lists kept for the next call: every call lists its arguments.
    std::vector<std::vector<INode*>> spareArgumentLists;

private:
    // The symbols declared in the open scopes, innermost last, and where each scope's own start.
    std::vector<int16_t> scopeSymbols;
    std::vector<size_t> scopeSymbolStarts;

    static wxString WideArgument(const std::string& text) { return Utf8ToWxString(text); }
    static wxString WideArgument(const char* text) { return Utf8CStringToWxString(text); }
    static int32_t WideArgument(int32_t value) { return value; }

    void Refuse(const char* format, const bpType& actual, const bpType& expected, INode* node, bool quiet);
    bool ArrayElementsFit(const bpType& expected, const bpType& actual);
    INode* FindTarget(INode* node, bool forBreak);
};
