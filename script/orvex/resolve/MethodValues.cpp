// Template method instances and methods as closure values.
#include "script/orvex/resolve/MethodValues.h"

#include <cstdio>
#include <functional>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Signatures.h"

namespace {

bool IsPlaceholder(const bpType& type, int16_t symbol) {
    return (type.kind == TypeKind::Class || type.kind == TypeKind::Struct) && type.typeArgs.empty() &&
           type.symbol == symbol;
}

// Walks a declared type and an actual one pairwise, depth first; where the declared side names
// template parameter i, found(i, actual) is called.
void MatchTemplateParams(const bpType& declared, const bpType& actual, const SymbolList& params,
                         const std::function<void(size_t, const bpType&)>& found) {
    for (size_t i = 0; i < params.size(); ++i)
        if (IsPlaceholder(declared, params[i])) {
            found(i, actual);
            return;
        }
    for (size_t i = 0; i < declared.typeArgs.size() && i < actual.typeArgs.size(); ++i)
        MatchTemplateParams(declared.typeArgs[i], actual.typeArgs[i], params, found);
}

std::string JoinTypes(const TypeList& types) {
    std::string text;
    for (size_t i = 0; i < types.size(); ++i) text += (i ? "," : "") + types[i].ToString(false);
    return text;
}

// "name<int,string>(int,string,void)": the arguments, then the parameter and return types with
// the template parameters replaced.
std::string InstanceKey(const FunctionDef& method, const TypeList& arguments) {
    TypeList types;
    for (const auto& param : method.params)
        types.push_back(param->type.SubstituteTemplateArgs(method.templateParams, arguments));
    std::string key = std::string(GetSymbolName(method.symbol)) + "<" + JoinTypes(arguments) + ">(" + JoinTypes(types);
    if (!types.empty()) key += ",";
    return key + method.returnType.SubstituteTemplateArgs(method.templateParams, arguments).ToString(false) + ")";
}

bool Inferred(const TypeList& arguments, const SymbolList& params) {
    for (size_t i = 0; i < params.size(); ++i)
        if (IsPlaceholder(arguments[i], params[i])) return false;
    return true;
}

} // namespace

FunctionDef* InstantiateTemplateMethod(IndexNode& access, FunctionDef& method, ClassDef& cls,
                                       const bpType& objectType, CheckContext& context) {
    const SymbolList& params = method.templateParams;
    TypeList arguments = access.typeArgs;
    if (!arguments.empty() && arguments.size() < params.size()) {
        const size_t given = arguments.size();
        for (size_t i = given; i < params.size(); ++i) arguments.emplace_back(TypeKind::Class, false, params[i]);
        if (!method.params.empty())
            MatchTemplateParams(method.params[0]->type, objectType, params, [&](size_t i, const bpType& actual) {
                if (i >= given && IsPlaceholder(arguments[i], params[i])) arguments[i] = actual;
            });
        if (!Inferred(arguments, params)) {
            context.ReportError(&access, "wrong number of template arguments");
            return nullptr;
        }
    } else if (arguments.empty()) {
        for (int16_t param : params) arguments.emplace_back(TypeKind::Class, false, param);
        if (!context.callArgumentStack.empty()) {
            const std::vector<INode*>& pending = context.callArgumentStack.back();
            for (size_t j = 0; j < method.params.size() && j < pending.size(); ++j) {
                const bpType* actual = pending[j] ? pending[j]->GetType() : nullptr;
                if (!actual) continue;
                MatchTemplateParams(method.params[j]->type, *actual, params, [&](size_t i, const bpType& found) {
                    if (IsPlaceholder(arguments[i], params[i])) arguments[i] = found;
                });
            }
        }
        for (size_t i = 0; i < params.size(); ++i)
            if (IsPlaceholder(arguments[i], params[i])) arguments[i] = bpType(TypeKind::Class, false, SymObject);
    }
    access.typeArgs = arguments;
    const int16_t key = InternSymbol(InstanceKey(method, arguments));
    if (INode** existing = cls.members.Find(key))
        if ((*existing)->nodeKind == NodeKind::FunctionDef) return static_cast<FunctionDef*>(*existing);
    std::unique_ptr<INode> clone = method.Clone(params, arguments);
    auto* instance = static_cast<FunctionDef*>(clone.get());
    cls.methods.emplace_back(static_cast<FunctionDef*>(clone.release()));
    cls.members.Set(key, instance);
    instance->ownerClass = &cls;
    instance->symbol = key;
    context.methodInstances.push_back(instance);
    context.classStack.push_back(&cls);
    ResolveSignature(*instance, context);
    instance->Check(context);
    context.classStack.pop_back();
    return instance;
}

bool MakeMethodClosure(IndexNode& access, const bpType& methodType, bool isMethodReference, CheckContext& context) {
    auto literal = std::make_unique<FunctionNode>(access.span);
    literal->isMethodReference = isMethodReference ? 1 : 0;
    const auto& object = static_cast<const VarNode&>(*access.object);
    literal->captures.push_back(std::make_unique<bpCapture>(object.symbol, false, 0));
    std::vector<std::unique_ptr<INode>> args;
    const size_t count = methodType.typeArgs.size() >= 2 ? methodType.typeArgs.size() - 2 : 0;
    for (size_t i = 1; i <= count; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "_arg%zu", i);
        const int16_t symbol = InternSymbol(name);
        literal->params.push_back(std::make_unique<bpParam>(symbol, methodType.typeArgs[i]));
        args.push_back(std::make_unique<VarNode>(symbol));
    }
    std::unique_ptr<INode> call =
        std::make_unique<FunctionCallNode>(access.Clone({}, {}), std::move(args), access.span);
    const bool returnsValue = !methodType.typeArgs.empty() && methodType.typeArgs.back().kind != TypeKind::Void;
    if (returnsValue) call = std::make_unique<ReturnNode>(std::move(call), false, access.span);
    literal->body = std::move(call);
    access.lambda = std::move(literal);
    return access.lambda->Check(context);
}
