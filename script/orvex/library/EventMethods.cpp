/*
 * Turns the free functions of a compile run into virtual methods of the class that their first
 * parameter names, and gives object behaviours a static Raise method that calls the new method on
 * each matching behaviour. MakeEventMethods takes the functions out of each unit, finds the
 * receiving class, which may belong to another unit of the run, rewrites the function and appends
 * it to that class. It works on names because base classes may not be resolved yet.
 */
#include "script/orvex/library/EventMethods.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

// The class of the run that the function's first parameter names, or null.
ClassDef* ReceiverClass(const FunctionDef& function, const std::vector<EventMethodUnit>& units) {
    // Only a class parameter can name a receiver; a function without parameters or with, say, an
    // int first has none.
    if (function.params.empty() || !function.params[0] || function.params[0]->type.kind != TypeKind::Class)
        return nullptr;
    ClassDef** found = GameClassMap().Find(function.params[0]->type.symbol);
    if (!found) return nullptr;
    for (const EventMethodUnit& unit : units)
        for (const auto& cls : unit.result->classes)
            if (cls.get() == *found) return *found;
    return nullptr; // a library class, whose code is linked already
}

// The class and its bases, walked as written, since the hierarchy of the run's classes is not
// resolved yet.
std::vector<const ClassDef*> BaseChain(const ClassDef& cls) {
    std::vector<const ClassDef*> chain;
    // The limit of 64 ends the walk if classes name each other as bases in a circle.
    for (const ClassDef* at = &cls; at && chain.size() < 64;) {
        chain.push_back(at);
        // A resolved base is preferred. Otherwise the first written base is looked up by name,
        // among game classes before library classes, and an unknown name ends the chain.
        if (at->baseClass) {
            at = at->baseClass;
            continue;
        }
        if (at->bases.empty()) break;
        const int16_t base = at->bases.front().symbol;
        ClassDef** found = GameClassMap().Find(base);
        if (!found) found = LibraryClassMap().Find(base);
        at = found ? *found : nullptr;
    }
    return chain;
}

// A member of the class or of a base, written or, for library classes, declared.
bool HasMember(const ClassDef& cls, int16_t symbol) {
    const auto named = [symbol](const auto& member) { return member && member->symbol == symbol; };
    for (const ClassDef* at : BaseChain(cls))
        if (std::any_of(at->methods.begin(), at->methods.end(), named) ||
            std::any_of(at->fields.begin(), at->fields.end(), named) ||
            std::any_of(at->memberVariables.begin(), at->memberVariables.end(), named) ||
            at->members.Find(symbol))
            return true;
    return false;
}

// The chain starts with the class itself, so ObjectBehaviour counts as well as everything derived
// from it.
bool IsObjectBehaviour(const ClassDef& cls) {
    const int16_t objectBehaviour = InternSymbol("ObjectBehaviour");
    const std::vector<const ClassDef*> chain = BaseChain(cls);
    return std::any_of(chain.begin(), chain.end(),
                       [&](const ClassDef* at) { return at->symbol == objectBehaviour; });
}

int32_t LineOf(const FunctionDef& function, const CompileResult& result) {
    const int32_t token = function.span.first;
    for (const auto& node : result.tokenStreams) {
        const auto& tokens = static_cast<const TokenStreamNode&>(*node).tokens;
        // Tokens are stored as three numbers each, the line first: token 5 reads element 15. The
        // first stream long enough answers, and 0 means that no line was found.
        if (token >= 0 && static_cast<size_t>(token) * 3 < tokens.size())
            return tokens[static_cast<size_t>(token) * 3];
    }
    return 0;
}

// The first parameter becomes the method's receiver, "this", and the body starts by declaring the
// parameter's name as that receiver.
void MakeMethodOf(FunctionDef& function, ClassDef& cls) {
    // With a function Hit(Foo f, int n), parameter 0 is renamed to this and the body gets Foo f =
    // this as its first statement, so code that uses f works unchanged.
    bpParam& receiver = *function.params.front();
    const int16_t name = receiver.symbol;
    receiver.symbol = SymThis;
    // A body that is a single node is wrapped in a block, because the declaration needs a
    // statement list to go into.
    if (!function.body || function.body->nodeKind != NodeKind::BlockNode) {
        auto block = std::make_unique<BlockNode>(function.span);
        if (function.body) block->statements.push_back(std::move(function.body));
        function.body = std::move(block);
    }
    auto& statements = static_cast<BlockNode&>(*function.body).statements;
    // Inserted at the front so that the name exists before any statement that uses it. The type is
    // copied, as the receiver parameter keeps its own.
    statements.insert(statements.begin(),
                      std::make_unique<VarDefNode>(std::make_unique<bpType>(receiver.type), name,
                                                   std::make_unique<VarNode>(SymThis, receiver.span),
                                                   receiver.span));
    function.modifier = ModifierVirtual;
    function.isStatic = 0;
    function.ownerClass = &cls;
}

// The raiser, parsed from its text with placeholder parameter types that the method's then
// replace. A behaviour of another class is passed over: GetBehaviours hands out every one.
std::unique_ptr<FunctionDef> MakeRaiser(const FunctionDef& method, ClassDef& cls) {
    const std::string className = GetSymbolName(cls.symbol);
    const std::string name = GetSymbolName(method.symbol);
    std::string params, names;
    // Starts at 1 because parameter 0 is the receiver, which the raiser does not take.
    for (size_t i = 1; i < method.params.size(); ++i) {
        const std::string text = GetSymbolName(method.params[i]->symbol);
        params += (params.empty() ? "int " : ", int ") + text;
        names += (names.empty() ? "" : ", ") + text;
    }
    // For Hit of class Foo with parameters a and b this reads: class Foo { static void
    // RaiseHit(int a, int b) { Foo.GetBehaviours([a, b] (ObjectBehaviour x) { if (x is Foo
    // __raised) { __raised.Hit(a, b); } }); } }. Without parameters the capture list is left out
    // altogether.
    const std::string source = "class " + className + " { static void Raise" + name + "(" + params + ") { " +
                               className + ".GetBehaviours(" + (names.empty() ? "" : "[" + names + "] ") +
                               "(ObjectBehaviour x) { if (x is " + className + " __raised) { __raised." +
                               name + "(" + names + "); } }); } }";
    CheckContext context;
    CompileResult parsed = ParseSource(source, context);
    // Any diagnostic, or anything other than one class with one method, gives no raiser. The
    // diagnostics stay in the local context and are not passed on.
    if (!context.diagnostics.empty() || parsed.classes.size() != 1 || !parsed.classes[0] ||
        parsed.classes[0]->methods.size() != 1)
        return nullptr;
    std::unique_ptr<FunctionDef> raiser = std::move(parsed.classes[0]->methods[0]);
    // The raiser has no receiver, so its parameters sit one place before the method's.
    for (size_t i = 1; i < method.params.size(); ++i)
        raiser->params[i - 1]->type = method.params[i]->type;
    // The class it was parsed in is destroyed with the parse result, so the owner has to be the
    // real class.
    raiser->ownerClass = &cls;
    return raiser;
}

void Report(const EventMethodUnit& unit, const FunctionDef& function, const char* reason,
            LogLevel level = LOG_ERROR) {
    QEL_LOG(level, u"%s: line %d: %s %s", unit.container, LineOf(function, *unit.result),
            Utf8ToWxString(GetSymbolName(function.symbol)), Utf8ToWxString(reason));
}

} // namespace

void MakeEventMethods(const std::vector<EventMethodUnit>& units) {
    for (const EventMethodUnit& unit : units) {
        // Taken out of the unit first: a function that is not moved into a class below is
        // destroyed at the end of this pass.
        std::vector<std::unique_ptr<FunctionDef>> functions = std::move(unit.result->functions);
        unit.result->functions.clear();
        for (auto& function : functions) {
            if (!function) continue;
            ClassDef* cls = ReceiverClass(*function, units);
            if (!cls) {
                Report(unit, *function,
                       "cannot become an event method: its first parameter is not of a game class");
                continue;
            }
            const int16_t raiserSymbol = InternSymbol(std::string("Raise") + GetSymbolName(function->symbol));
            // Skipped without a report when either name is taken in the class or a base. Methods
            // added earlier in this run count too, so a second function of the same name for the
            // same class is passed over.
            if (HasMember(*cls, function->symbol) || HasMember(*cls, raiserSymbol)) continue;
            MakeMethodOf(*function, *cls);
            // Only object behaviours are handed out to a raiser; the others get the method alone.
            std::unique_ptr<FunctionDef> raiser =
                IsObjectBehaviour(*cls) ? MakeRaiser(*function, *cls) : nullptr;
            if (!raiser)
                Report(unit, *function, "has no raiser: its class is not an object behaviour", LOG_WARNING);
            // This move leaves function null, so the report above has to come before it.
            cls->methods.push_back(std::move(function));
            if (raiser) cls->methods.push_back(std::move(raiser));
        }
    }
}
