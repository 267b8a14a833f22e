// Function records: construction, copies and children.
#include "script/orvex/compiler/FunctionDef.h"

#include <algorithm>

#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"

FunctionDef::FunctionDef(const SourceSpan& span) : INode(NodeKind::FunctionDef, span, false) {}

FunctionDef::FunctionDef() : FunctionDef(NoSpan) { modifier = ModifierVirtual; }

FunctionDef::FunctionDef(ClassDef* ownerClass, int32_t role) : FunctionDef(NoSpan) {
    this->ownerClass = ownerClass;
    this->role = role;
}

FunctionDef::FunctionDef(int16_t symbol, const bpType& type) : FunctionDef(NoSpan) {
    this->symbol = symbol;
    modifier = ModifierVirtual;
    signature = bpType::InitWithElement(TypeKind::MemFuncPtr, type);
}

FunctionDef::FunctionDef(int16_t symbol, uint64_t nativeAddress, const bpType& type) : FunctionDef(NoSpan) {
    this->symbol = symbol;
    this->nativeAddress = nativeAddress;
    signature = bpType::InitWithElement(TypeKind::FuncPtr, type);
}

FunctionDef::~FunctionDef() = default;

const bpType* FunctionDef::GetType() const { return &signature; }

// A partly instantiated template keeps the parameters that are not being substituted; the
// signature is made again by the signature pass.
std::unique_ptr<INode> FunctionDef::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<FunctionDef>(span);
    copy->symbol = symbol;
    copy->role = role;
    copy->modifier = modifier;
    copy->isStatic = isStatic;
    copy->ownerClass = ownerClass;
    copy->params = CloneList(this->params, params, args);
    for (const Initializer& i : initializers)
        copy->initializers.push_back(Initializer{i.symbol, CloneList(i.args, params, args)});
    for (int16_t t : templateParams)
        if (std::find(params.begin(), params.end(), t) == params.end()) copy->templateParams.push_back(t);
    copy->returnType = returnType.SubstituteTemplateArgs(params, args);
    copy->body = CloneChild(body, params, args);
    return copy;
}

void FunctionDef::WalkChildren(const WalkVisitor& visitor) {
    WalkList(params, visitor);
    for (size_t i = 0; i < initializers.size(); ++i)
        WalkList(initializers[i].args, visitor);
    if (generatedBody)
        WalkChild(generatedBody, visitor);
    else
        WalkChild(body, visitor);
}
