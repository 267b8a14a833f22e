// Captures, parameters as locals, and the lambda-arity preselection.
#include "script/orvex/resolve/Captures.h"

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"

namespace {

// The signature lists the parameter types, with this first where there is one, and then the return
// type. Three entries mean two parameters; the test for empty keeps 0 - 1 from wrapping to a huge
// count.
size_t ParamCount(const FunctionDef* f) {
    return f->signature.typeArgs.empty() ? 0 : f->signature.typeArgs.size() - 1;
}

// Compares the number of parameters and nothing else: a lambda with two fits a function type with
// three type arguments, two parameters and the result.
bool LambdaFitsFunc(const bpType& param, const INode* arg) {
    return param.kind == TypeKind::Func && arg && arg->nodeKind == NodeKind::FunctionNode &&
           static_cast<const FunctionNode*>(arg)->params.size() + 1 == param.typeArgs.size();
}

} // namespace

bool ResolveCapture(bpCapture& capture, CheckContext& context, FunctionNode* lambda, int32_t captureIndex) {
    capture.index = captureIndex;
    // Runs from the innermost scope outwards, so an inner local hides an outer one of the same
    // name.
    for (size_t i = context.localScopes.size(); i-- > 0;) {
        if (std::unique_ptr<LocalEntry>* local = context.localScopes[i]->Find(capture.symbol)) {
            // A local whose type isn't known yet still counts as found, and the capture then has a
            // default type.
            capture.type = (*local)->type ? *(*local)->type : bpType();
            capture.source = (*local)->owner;
            capture.sourceIndex = (*local)->index;
            return true;
        }
    }
    // Names are searched after the locals, so a local wins over a name. A name without a type
    // doesn't end the search: the source is set, but an outer scope may still replace it.
    for (size_t i = context.nameScopes.size(); i-- > 0;) {
        INode** declared = context.nameScopes[i]->Find(capture.symbol);
        if (!declared) continue;
        capture.source = *declared;
        if (const bpType* type = (*declared)->GetType()) {
            capture.type = *type;
            return true;
        }
    }
    context.ReportError(lambda, CheckContext::FormatDiagnostic("Could not resolve %s for capturing",
                                                               GetSymbolName(capture.symbol)));
    return false;
}

// ResolveCapture must have run first, since the index and type passed here are the ones it sets.
void DeclareCaptureLocal(bpCapture& capture, CheckContext& context) {
    context.DeclareLocal(&capture, &capture.type, capture.index, capture.symbol);
}

void DeclareParamLocal(bpParam& param, CheckContext& context, int32_t index) {
    context.DeclareLocal(&param, &param.type, index, param.symbol);
}

// True means that the member is an overload set, or a generic method called without type
// arguments; out may still be unset then, when no single overload stands out. False means that
// there is nothing to choose.
bool PreselectLambdaOverload(FunctionCallNode& call, CheckContext& context,
                             const ArgumentList& arguments, FunctionDef*& out) {
    if (!call.callee || call.callee->nodeKind != NodeKind::IndexNode) return false;
    auto& access = static_cast<IndexNode&>(*call.callee);
    if (!access.object || !access.member) return false;
    int16_t name = 0;
    if (access.member->nodeKind == NodeKind::StringNode)
        name = InternSymbol(static_cast<StringNode&>(*access.member).text);
    else if (access.member->nodeKind == NodeKind::StringVarNode)
        name = static_cast<StringVarNode&>(*access.member).symbol;
    const bpType* objectType = access.object->GetType();
    INode* member = FindMember(objectType ? objectType->classDef : nullptr, name, &context);
    if (!member) return false;
    if (member->nodeKind == NodeKind::FunctionDef) {
        auto* f = static_cast<FunctionDef*>(member);
        if (f->templateParams.empty() || !access.typeArgs.empty()) return false;
        out = f;
        return true;
    }
    if (member->nodeKind != NodeKind::OverloadNode) return false;
    // Only a function literal can single out an overload, and most calls have none.
    const auto isLiteral = [](const INode* node) { return node && node->nodeKind == NodeKind::FunctionNode; };
    // Called on a value, the object is itself the first argument, matching this in the signatures.
    // Called on a type, it isn't counted.
    bool anyLiteral = objectType->kind != TypeKind::TypeValue && isLiteral(access.object.get());
    for (const auto& a : arguments) anyLiteral = anyLiteral || isLiteral(a.get());
    if (!anyLiteral) return true;
    std::vector<const INode*> args;
    if (objectType->kind != TypeKind::TypeValue) args.push_back(access.object.get());
    for (const auto& a : arguments) args.push_back(a.get());
    std::vector<FunctionDef*> sameCount;
    for (FunctionDef* f : static_cast<OverloadNode*>(member)->functions)
        if (ParamCount(f) == args.size()) sameCount.push_back(f);
    // With one candidate or none left by the count, the lambdas have nothing to decide, so out
    // stays as it was.
    if (sameCount.size() <= 1) return true;
    // Counts the fitting pairs of overload and argument over the whole set. For a one-parameter
    // lambda, overloads taking Func<T,R> and Func<T,int,R> give one pair, and the first is chosen.
    FunctionDef* single = nullptr;
    int pairs = 0;
    for (FunctionDef* f : sameCount)
        for (size_t i = 0; i < args.size(); ++i)
            if (LambdaFitsFunc(f->signature.typeArgs[i], args[i])) {
                ++pairs;
                single = f;
            }
    // Two pairs decide nothing, even when both lie in one overload that takes two lambdas.
    if (pairs == 1) out = single;
    return true;
}
