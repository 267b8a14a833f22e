// Declaration records beside classes and functions: construction, copies and children.
#include "script/orvex/compiler/DeclarationNodes.h"

#include <algorithm>

#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"

bpParam::bpParam(int16_t symbol, const bpType& type, const SourceSpan& span)
    : INode(NodeKind::bpParam, span, false), type(type), symbol(symbol) {}

std::unique_ptr<INode> bpParam::Clone(const SymbolList& params, const TypeList& args) const {
    return std::make_unique<bpParam>(symbol, type.SubstituteTemplateArgs(params, args), span);
}

bpCapture::bpCapture(int16_t symbol, bool hasModifier, int32_t referenceKind, const SourceSpan& span)
    : INode(NodeKind::bpCapture, span, false), symbol(symbol), hasModifier(hasModifier ? 1 : 0),
      referenceKind(referenceKind) {}

std::unique_ptr<INode> bpCapture::Clone(const SymbolList&, const TypeList&) const {
    return std::make_unique<bpCapture>(symbol, hasModifier != 0, referenceKind, span);
}

OverloadNode::OverloadNode() : INode(NodeKind::OverloadNode, NoSpan, false) {}
OverloadNode::OverloadNode(FunctionDef* function) : OverloadNode() { functions.push_back(function); }

OverloadNode::~OverloadNode() {
    for (FunctionDef* f : functions)
        delete f;
}

const bpType* OverloadNode::GetType() const { return &type; }

void OverloadNode::AddFunction(FunctionDef* function) {
    if (std::find(functions.begin(), functions.end(), function) == functions.end())
        functions.insert(functions.begin(), function);
}

std::unique_ptr<INode> OverloadNode::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<OverloadNode>();
    for (FunctionDef* f : functions)
        if (f) copy->functions.push_back(static_cast<FunctionDef*>(f->Clone(params, args).release()));
    return copy;
}

void OverloadNode::WalkChildren(const WalkVisitor& visitor) { WalkList(functions, visitor); }

FieldDef::FieldDef(const SourceSpan& span) : INode(NodeKind::FieldDef, span, false) {}
FieldDef::~FieldDef() = default;
const bpType* FieldDef::GetType() const { return &type; }

std::unique_ptr<INode> FieldDef::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<FieldDef>(span);
    copy->isInstance = isInstance;
    copy->type = type.SubstituteTemplateArgs(params, args);
    copy->symbol = symbol;
    copy->getter = CloneChild(getter, params, args);
    copy->setter = CloneChild(setter, params, args);
    copy->init = CloneChild(init, params, args);
    copy->isVirtual = isVirtual;
    copy->isOverride = isOverride;
    copy->isStatic = isStatic;
    copy->isAutoProperty = isAutoProperty;
    copy->isReadOnly = isReadOnly;
    return copy;
}

void FieldDef::WalkChildren(const WalkVisitor& visitor) {
    WalkChild(getter, visitor);
    WalkChild(setter, visitor);
    WalkChild(init, visitor);
}

VariableDef::VariableDef(int16_t symbol, std::unique_ptr<bpType> type, int32_t slot)
    : INode(NodeKind::VariableDef, NoSpan, false), type(std::move(type)), symbol(symbol), slot(slot) {}

const bpType* VariableDef::GetType() const { return type.get(); }

std::unique_ptr<INode> VariableDef::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<VariableDef>(symbol, CloneType(type, params, args), -1);
    copy->span = span;
    copy->init = CloneChild(init, params, args);
    copy->isStatic = isStatic;
    return copy;
}

void VariableDef::WalkChildren(const WalkVisitor& visitor) { WalkChild(init, visitor); }

IFieldDef::IFieldDef(const SourceSpan& span) : INode(NodeKind::IFieldDef, span, false) {}
const bpType* IFieldDef::GetType() const { return &type; }

std::unique_ptr<INode> IFieldDef::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<IFieldDef>(span);
    copy->symbol = symbol;
    copy->type = type.SubstituteTemplateArgs(params, args);
    copy->isReadOnly = isReadOnly;
    return copy;
}

IFunctionDef::IFunctionDef(int16_t symbol, const bpType& returnType)
    : INode(NodeKind::IFunctionDef, NoSpan, false), symbol(symbol), returnType(returnType),
      signature(TypeKind::MemFuncPtr) {}

const bpType* IFunctionDef::GetType() const { return &signature; }

std::unique_ptr<INode> IFunctionDef::Clone(const SymbolList& params, const TypeList& args) const {
    auto copy = std::make_unique<IFunctionDef>(symbol, returnType.SubstituteTemplateArgs(params, args));
    copy->span = span;
    copy->params = CloneList(this->params, params, args);
    copy->signature = signature.SubstituteTemplateArgs(params, args);
    return copy;
}

void IFunctionDef::WalkChildren(const WalkVisitor& visitor) { WalkList(params, visitor); }

EnumDef::EnumDef(const SourceSpan& span) : INode(NodeKind::EnumDef, span, false) {}
EnumDef::~EnumDef() = default;

ExtensionDef::ExtensionDef(const SourceSpan& declSpan)
    : INode(NodeKind::ExtensionDef, NoSpan, false), declSpan(declSpan) {}
ExtensionDef::~ExtensionDef() = default;
