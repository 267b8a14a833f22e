// Member lookup and overload choice.
#include "script/orvex/resolve/MemberLookup.h"

#include <algorithm>
#include <cstring>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Signatures.h"

namespace {

// The generic functions of that name, oldest first.
std::vector<FunctionDef*> TemplateFunctions(const ClassDef* origin, int16_t symbol) {
    if (!origin) return {};
    INode* const* found = origin->members.Find(symbol);
    if (!found) return {};
    if ((*found)->nodeKind == NodeKind::FunctionDef) return {static_cast<FunctionDef*>(*found)};
    if ((*found)->nodeKind != NodeKind::OverloadNode) return {};
    const auto& set = static_cast<OverloadNode*>(*found)->functions;
    return std::vector<FunctionDef*>(set.rbegin(), set.rend());
}

void Resolve(FunctionDef& f, ClassDef& onStack, CheckContext* context) {
    if (!context) return;
    context->classStack.push_back(&onStack);
    ResolveSignature(f, *context);
    context->classStack.pop_back();
}

void Check(FunctionDef& f, ClassDef& onStack, const ClassDef* origin, CheckContext* context) {
    if (!context || (context->mode != 1 && !origin->isChecked)) return;
    context->classStack.push_back(&onStack);
    f.Check(*context);
    context->classStack.pop_back();
}

void ResolveAndCheck(FunctionDef& f, ClassDef& onStack, const ClassDef* origin, CheckContext* context) {
    Resolve(f, onStack, context);
    Check(f, onStack, origin, context);
}

// Enters a made function under its name; false when an existing entry keeps the name.
bool EnterMade(ClassDef& cls, FunctionDef* f, ClassDef& overloadOwner) {
    INode*& entry = cls.members.GetOrInsert(f->symbol);
    if (!entry) {
        entry = f;
        return true;
    }
    if (entry->nodeKind == NodeKind::OverloadNode) {
        static_cast<OverloadNode*>(entry)->AddFunction(f);
        return true;
    }
    if (entry->nodeKind != NodeKind::FunctionDef) return false;
    auto* existing = static_cast<FunctionDef*>(entry);
    if (existing == f) return true;
    if (cls.templateParams.empty() &&
        (existing->signature.Equals(f->signature) || existing->signature.SameParameters(f->signature)))
        return false;
    if (existing->signature.SameSignatureIgnoringThis(f->signature)) {
        entry = f;
        return true;
    }
    overloadOwner.ownedOverloads.push_back(std::make_unique<OverloadNode>());
    OverloadNode* set = overloadOwner.ownedOverloads.back().get();
    set->AddFunction(existing);
    set->AddFunction(f);
    entry = set;
    return true;
}

// Recorded with the checks that made it: the class may belong to another unit.
FunctionDef* MakeFor(ClassDef& cls, FunctionDef& origin, CheckContext* context) {
    auto clone = origin.Clone(cls.templateOrigin->templateParams, cls.templateArgs);
    auto* f = static_cast<FunctionDef*>(clone.get());
    f->ownerClass = &cls;
    cls.methods.emplace_back(static_cast<FunctionDef*>(clone.release()));
    if (context) context->methodInstances.push_back(f);
    return f;
}

// Undoes MakeFor for a function its name refused: it is neither checked nor generated.
void Unmake(ClassDef& cls, FunctionDef* f, CheckContext* context) {
    if (context) {
        auto& made = context->methodInstances;
        made.erase(std::remove(made.begin(), made.end(), f), made.end());
    }
    auto& methods = cls.methods;
    methods.erase(std::remove_if(methods.begin(), methods.end(), [&](auto& m) { return m.get() == f; }),
                  methods.end());
}

size_t ParamCount(const FunctionDef* f) {
    return f->signature.typeArgs.empty() ? 0 : f->signature.typeArgs.size() - 1;
}

bool IsClassKind(const bpType& t) { return t.kind == TypeKind::Class; }

bool ClassCompatible(const bpType& param, const bpType& arg) {
    if (!IsRefCountedKind(param.kind) || !IsRefCountedKind(arg.kind) || !param.classDef || !arg.classDef) return false;
    const ClassDef* target = param.classDef;
    const ClassDef* cls = arg.classDef;
    if (cls == target) return true;
    for (const ClassDef* i : cls->interfaces)
        if (i == target) return true;
    return cls->baseClass && CheckContext::IsSubclassOf(target, cls->baseClass);
}

bool Fits(const bpType& param, const INode* arg) {
    const bpType* type = arg->GetType();
    return type && (type->Equals(param) || ClassCompatible(param, *type));
}

} // namespace

INode* FindMember(ClassDef* cls, int16_t symbol, CheckContext* context) {
    if (!cls) return nullptr;
    if (INode** found = cls->members.Find(symbol)) return *found;
    // An overloaded generic name makes all its functions; the member is then the whole set.
    std::vector<FunctionDef*> origins = TemplateFunctions(cls->templateOrigin, symbol);
    if (!origins.empty()) {
        INode* result = nullptr;
        for (FunctionDef* origin : origins) {
            FunctionDef* f = MakeFor(*cls, *origin, context);
            Resolve(*f, *cls, context);
            // A function differing from an older one only in its result is refused for this instance.
            if (!EnterMade(*cls, f, *cls)) {
                Unmake(*cls, f, context);
                result = nullptr;
                continue;
            }
            Check(*f, *cls, cls->templateOrigin, context);
            result = f;
        }
        INode** entry = cls->members.Find(symbol);
        return origins.size() > 1 && entry ? *entry : result;
    }
    ClassDef* base = cls->baseClass;
    if (base) {
        std::vector<FunctionDef*> baseOrigins = TemplateFunctions(base->templateOrigin, symbol);
        if (baseOrigins.size() > 1) {
            INode* inherited = FindMember(base, symbol, context);
            if (inherited) cls->members.Set(symbol, inherited);
            return inherited;
        }
        if (baseOrigins.size() == 1) {
            FunctionDef* origin = baseOrigins[0];
            INode** existing = base->members.Find(symbol);
            FunctionDef* f = existing && (*existing)->nodeKind == NodeKind::FunctionDef
                                 ? static_cast<FunctionDef*>(*existing)
                                 : MakeFor(*base, *origin, context);
            ResolveAndCheck(*f, *cls, base->templateOrigin, context);
            EnterMade(*base, f, *cls);
            EnterMade(*cls, f, *cls);
            return f;
        }
    }
    // An array class's members are Array's: only then is Array looked up.
    const char* name = GetSymbolName(cls->symbol);
    const size_t length = std::strlen(name);
    if (length < 3 || std::strcmp(name + length - 2, "[]") != 0) return nullptr;
    ClassDef** array = LibraryClassMap().Find(InternSymbol("Array"));
    return array && *array != cls ? FindMember(*array, symbol, context) : nullptr;
}

FunctionDef* ChooseByArguments(const OverloadNode& set, const std::vector<INode*>& args) {
    for (FunctionDef* f : set.functions) {
        if (ParamCount(f) != args.size()) continue;
        bool all = true;
        for (size_t i = 0; i < args.size() && all; ++i) all = f->signature.typeArgs[i].MatchesNode(args[i]);
        if (all) return f;
    }
    return nullptr;
}

FunctionDef* ChooseByFunctionType(const OverloadNode& set, const bpType& expected) {
    for (FunctionDef* f : set.functions) {
        const bpType& sig = f->signature;
        if (sig.kind != expected.kind || sig.typeArgs.size() != expected.typeArgs.size()) continue;
        bool all = true;
        for (size_t i = 0; i < sig.typeArgs.size() && all; ++i) all = sig.typeArgs[i].Equals(expected.typeArgs[i]);
        if (all) return f;
    }
    return nullptr;
}

FunctionDef* ChooseByPendingArguments(const OverloadNode& set, const std::vector<INode*>& args) {
    for (FunctionDef* f : set.functions) {
        if (ParamCount(f) != args.size()) continue;
        size_t start = 0;
        if (!args.empty() && IsClassKind(f->signature.typeArgs[0])) {
            const bpType* receiver = args[0] ? args[0]->GetType() : nullptr;
            if (!receiver || !IsClassKind(*receiver)) continue;
            start = 1;
        }
        bool all = true;
        for (size_t i = start; i < args.size() && all; ++i) all = args[i] && Fits(f->signature.typeArgs[i], args[i]);
        if (all) return f;
    }
    for (FunctionDef* f : set.functions) {
        if (f->templateParams.empty() || ParamCount(f) != args.size()) continue;
        bool all = true;
        for (size_t i = 0; i < args.size() && all; ++i) {
            const bpType& param = f->signature.typeArgs[i];
            if (param.kind != TypeKind::Func || !args[i] || args[i]->nodeKind != NodeKind::FunctionNode) continue;
            all = static_cast<const FunctionNode*>(args[i])->params.size() + 1 == param.typeArgs.size();
        }
        if (all) return f;
    }
    return nullptr;
}

FunctionDef* FindSameSignature(const OverloadNode& set, const bpType& t) {
    for (FunctionDef* f : set.functions) {
        const bpType& sig = f->signature;
        if (t.kind == TypeKind::Class || t.kind == TypeKind::Struct ||
            (t.kind == TypeKind::IntPtr && sig.kind == TypeKind::IntPtr)) {
            if (sig.kind == t.kind && sig.symbol == t.symbol) return f;
            continue;
        }
        if (sig.kind != t.kind || sig.typeArgs.size() != t.typeArgs.size() || t.typeArgs.empty()) continue;
        if (!IsClassKind(sig.typeArgs[0]) || !IsClassKind(t.typeArgs[0])) continue;
        bool all = true;
        for (size_t i = 1; i < t.typeArgs.size() && all; ++i) all = sig.typeArgs[i].Equals(t.typeArgs[i]);
        if (all) return f;
    }
    return nullptr;
}

FunctionDef* ChooseConstructor(const OverloadNode& set, const std::vector<INode*>& args) {
    for (FunctionDef* f : set.functions) {
        const TypeList& types = f->signature.typeArgs;
        if (types.empty()) continue;
        const size_t params = types.size() - 1;
        size_t start = 0;
        if (params >= 1) {
            const bpType& first = types[0];
            const bpType& result = types.back();
            const bool owner = f->ownerClass && first.symbol == f->ownerClass->symbol;
            const bool stringOwner = first.kind == TypeKind::String && f->ownerClass &&
                                     std::strcmp(GetSymbolName(f->ownerClass->symbol), "string") == 0;
            const bool rangeOwner = first.kind == TypeKind::Range && f->ownerClass &&
                                    std::strcmp(GetSymbolName(f->ownerClass->symbol), "range") == 0;
            if ((IsClassKind(result) && first.Equals(result)) ||
                ((first.kind == TypeKind::String || first.kind == TypeKind::Struct || first.kind == TypeKind::Range) &&
                 (owner || stringOwner || rangeOwner)))
                start = 1;
        }
        if (params - start != args.size()) continue;
        bool all = true;
        for (size_t i = 0; i < args.size() && all; ++i) {
            const bpType& param = types[start + i];
            const INode* arg = args[i];
            all = arg && ((param.kind == TypeKind::Float && arg->nodeKind == NodeKind::IntNode) || Fits(param, arg));
        }
        if (all) return f;
    }
    return nullptr;
}

void CheckConstruction(ClassDef& cls, CheckContext& context, const std::vector<INode*>& args,
                       const std::vector<MemberInitializer>& initializers, INode* construction) {
    if (cls.isArrayClass) {
        if (!initializers.empty()) context.ReportError(construction, "array can't have values, use [ ... , ... ]");
        if (args.size() != 1 || !args[0])
            context.ReportError(construction, "can only take size as argument");
        else
            context.CheckConversion(&IntType, args[0]->GetType(), construction, false);
        return;
    }
    if (!cls.constructors) {
        context.ReportError(construction, "no constructor found");
        return;
    }
    if (!ChooseConstructor(*cls.constructors, args)) {
        std::vector<INode*> candidates(cls.constructors->functions.begin(), cls.constructors->functions.end());
        context.ReportError(construction, "no overloaded constructor found\ngot " + CheckContext::JoinNodeTypes(args) +
                                              "\ncandidates are:\n" + CheckContext::JoinNodeTypes(candidates));
        return;
    }
    bpType self(TypeKind::Class, false, cls.symbol);
    self.classDef = &cls;
    for (const MemberInitializer& init : initializers) {
        std::unique_ptr<INode>& value = *init.second;
        INode* member = FindMember(&cls, init.first, &context);
        if (!member || member->nodeKind != NodeKind::VariableDef) {
            context.ReportError(value.get(), "can't resolve name");
            continue;
        }
        if (!value || value->nodeKind == NodeKind::AssignNode) continue;
        auto object = std::make_unique<LocalNode>();
        object->index = -1;
        object->type = std::make_unique<bpType>(self);
        const SourceSpan span = value->span;
        auto target = std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(init.first), span);
        value = std::make_unique<AssignNode>(std::move(target), std::move(value), span);
        context.PushExpectedType(member->GetType());
        value->Check(context);
        context.PopExpectedType();
    }
}

std::string ParameterListText(const bpType& signature) {
    std::string text = "(";
    for (size_t i = 0; i < signature.typeArgs.size(); ++i) text += (i ? "," : "") + signature.typeArgs[i].ToString(true);
    return text + ")";
}
