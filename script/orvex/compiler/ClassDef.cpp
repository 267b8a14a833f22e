// Class records: construction, destruction order and children.
#include "script/orvex/compiler/ClassDef.h"

#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"

ClassDef::ClassDef(const SourceSpan& span) : INode(NodeKind::ClassDef, span, false), noSource(span.first == -1) {}
ClassDef::ClassDef() : ClassDef(NoSpan) {}

ClassDef::~ClassDef() {
    interfaceMethods.clear();
    interfaceProperties.clear();
    fields.clear();
    memberVariables.clear();
    methods.clear();
    constructors.reset();
    destructor.reset();
    staticConstructor.reset();
    staticDestructor.reset();
    for (auto& set : ownedOverloads)
        set->functions.clear();
}

int32_t ClassDef::InterfaceOffset(const ClassDef* interfaceClass) const {
    for (size_t i = 0; i < interfaces.size() && i < interfaceOffsets.size(); ++i)
        if (interfaces[i] == interfaceClass) return interfaceOffsets[i];
    return 0;
}

// The static destructor is not visited.
void ClassDef::WalkChildren(const WalkVisitor& visitor) {
    WalkList(interfaceMethods, visitor);
    WalkList(interfaceProperties, visitor);
    WalkList(fields, visitor);
    WalkList(memberVariables, visitor);
    WalkList(methods, visitor);
    WalkChild(constructors, visitor);
    WalkChild(destructor, visitor);
    WalkChild(staticConstructor, visitor);
}
