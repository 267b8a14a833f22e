// The class check. A class lays out once, after its base class: the base's interface table
// pointers and fields come first, then this class's own interface pointers, then its fields.
#include "script/orvex/check/ClassChecks.h"

#include <algorithm>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/Signatures.h"

namespace {

// The table pointer and the reference word of an object.
constexpr int32_t ObjectHeaderSize = 16;
constexpr int32_t TablePointerSize = 8;

void LayOut(ClassDef& cls, CheckContext& context);

// A field of a struct type takes the struct's size, so the struct lays out first (structs
// follow the classes in a unit). Reaching a struct again while it lays out means it contains
// itself; the field then takes no room.
int32_t SizeOfVariable(const VariableDef& variable, CheckContext& context) {
    if (!variable.type) return 0;
    ClassDef* inner = variable.type->kind == TypeKind::Struct ? variable.type->classDef : nullptr;
    if (inner && !inner->noSource && inner->templateParams.empty()) {
        if (inner->layoutState == 1) {
            context.ReportError(&variable, CheckContext::FormatDiagnostic("struct %s contains itself",
                                                                          GetSymbolName(inner->symbol)));
            return 0;
        }
        if (inner->layoutState == 0) {
            if (!inner->fieldsDeclared) DeclareFields(*inner, context);
            context.classStack.push_back(inner); // its static functions are checked as its own
            LayOut(*inner, context);
            context.classStack.pop_back();
        }
    }
    return variable.type->SizeOf();
}

// Fields sit at offsets of their natural alignment, so that the runtime's natives never read a
// string, reference or wide number at an odd address; a struct takes its widest field's.
int32_t AlignmentOf(const bpType& type, int32_t depth);

int32_t StructAlignment(const ClassDef& cls, int32_t depth) {
    if (cls.noSource) return cls.structSize >= 8 ? 8 : cls.structSize >= 4 ? 4 : 1;
    int32_t widest = 1;
    for (const auto& variable : cls.memberVariables)
        if (!variable->isStatic && variable->type && variable->type->classDef != &cls)
            widest = std::max(widest, AlignmentOf(*variable->type, depth + 1));
    return widest;
}

int32_t AlignmentOf(const bpType& type, int32_t depth) {
    if (type.kind == TypeKind::Struct)
        return type.classDef && depth < 16 ? StructAlignment(*type.classDef, depth) : 1;
    const int32_t size = type.SizeOf();
    return size >= 8 ? 8 : size >= 4 ? 4 : 1;
}

int32_t AlignedOffset(int32_t offset, const VariableDef& variable) {
    const int32_t alignment = variable.type ? AlignmentOf(*variable.type, 0) : 1;
    return (offset + alignment - 1) / alignment * alignment;
}

void CheckSpecialFunctions(ClassDef& cls, CheckContext& context) {
    if (cls.constructors) {
        for (FunctionDef* constructor : cls.constructors->functions) {
            constructor->ownerClass = &cls;
            constructor->Check(context);
        }
    }
    if (cls.destructor) {
        cls.destructor->ownerClass = &cls;
        cls.destructor->Check(context);
    }
}

void LayOutInterfaces(ClassDef& cls, int32_t& next) {
    size_t inherited = 0;
    if (cls.baseClass) {
        inherited = std::min(cls.baseClass->interfaces.size(), cls.interfaces.size());
        cls.interfaceTables.assign(cls.baseClass->interfaceTables.begin(),
                                   cls.baseClass->interfaceTables.begin() +
                                       std::min(inherited, cls.baseClass->interfaceTables.size()));
        cls.interfaceOffsets.assign(cls.baseClass->interfaceOffsets.begin(),
                                    cls.baseClass->interfaceOffsets.begin() +
                                        std::min(inherited, cls.baseClass->interfaceOffsets.size()));
    } else {
        cls.interfaceTables.clear();
        cls.interfaceOffsets.clear();
    }
    cls.interfaceTables.resize(inherited);
    cls.interfaceOffsets.resize(inherited);
    for (size_t j = inherited; j < cls.interfaces.size(); ++j) {
        const ClassDef& interface = *cls.interfaces[j];
        std::vector<FunctionDef*> table;
        if (interface.hasDestructorSlot) table.push_back(cls.destructor.get());
        table.resize(table.size() + interface.interfaceMethods.size(), nullptr);
        cls.interfaceTables.push_back(std::move(table));
        cls.interfaceOffsets.push_back(next);
        next += TablePointerSize;
    }
}

void CheckStaticFunction(ClassDef& cls, std::unique_ptr<FunctionDef>& function, int32_t role,
                         CheckContext& context) {
    if (!function) function = std::make_unique<FunctionDef>(&cls, role);
    function->ownerClass = &cls;
    ResolveSignature(*function, context);
    function->Check(context);
}

void LayOutStatics(ClassDef& cls, CheckContext& context) {
    cls.staticSize = 0;
    if (!cls.noSource) {
        for (auto& variable : cls.memberVariables) {
            if (!variable->isStatic) continue;
            const int32_t size = SizeOfVariable(*variable, context);
            variable->slot = AlignedOffset(cls.staticSize, *variable);
            cls.staticSize = variable->slot + size;
        }
    }
    if (cls.staticSize < 1) {
        if (cls.staticConstructor) {
            cls.staticConstructor->ownerClass = &cls;
            cls.staticConstructor->Check(context);
        }
        return;
    }
    cls.staticStorage = std::make_unique<uint8_t[]>(static_cast<size_t>(cls.staticSize)); // zero-filled
    CheckStaticFunction(cls, cls.staticConstructor, RoleStaticConstructor, context);
    CheckStaticFunction(cls, cls.staticDestructor, RoleStaticDestructor, context);
    for (auto& variable : cls.memberVariables)
        if (variable->isStatic && !cls.noSource)
            variable->staticAddress = cls.staticStorage.get() + variable->slot;
}

void LayOut(ClassDef& cls, CheckContext& context) {
    cls.layoutState = 1;
    int32_t next = cls.isStruct ? 0 : ObjectHeaderSize;
    if (cls.baseClass) {
        cls.baseClass->Check(context);
        if (!cls.isStruct) next = cls.baseClass->instanceSize;
    }
    LayOutInterfaces(cls, next);
    for (auto& variable : cls.memberVariables) {
        variable->ownerClass = &cls;
        if (variable->isStatic || variable->slot >= 0) continue;
        const int32_t size = SizeOfVariable(*variable, context);
        variable->slot = AlignedOffset(next, *variable);
        next = variable->slot + size;
    }
    if (cls.isStruct && !cls.noSource) {
        // Rounded to the struct's alignment, so that every element of an array of it stays aligned.
        const int32_t alignment = StructAlignment(cls, 0);
        next = (next + alignment - 1) / alignment * alignment;
        cls.structSize = next;
    }
    cls.instanceSize = next;
    cls.layoutState = 2;
    LayOutStatics(cls, context);
}

std::string NeedsOverride(int16_t member, int16_t owner) {
    return CheckContext::FormatDiagnostic("needs to override %s from %s", GetSymbolName(member),
                                          GetSymbolName(owner));
}

// The function of this class with the given name and function type, ignoring the receiver.
FunctionDef* FindImplementation(ClassDef& cls, int16_t symbol, const bpType& type, CheckContext& context) {
    INode* found = FindMember(&cls, symbol, &context);
    if (!found) return nullptr;
    if (found->nodeKind == NodeKind::OverloadNode)
        return FindSameSignature(static_cast<OverloadNode&>(*found), type);
    if (found->nodeKind != NodeKind::FunctionDef) return nullptr;
    auto* function = static_cast<FunctionDef*>(found);
    return function->signature.SameSignatureIgnoringThis(type) ? function : nullptr;
}

void CheckAbstractMembers(ClassDef& cls, CheckContext& context) {
    if (!cls.baseClass) return;
    for (auto& abstract : cls.baseClass->methods) {
        if (abstract->modifier != ModifierAbstract) continue;
        INode* found = FindMember(&cls, abstract->symbol, &context);
        bool implemented = false;
        if (found && found->nodeKind == NodeKind::OverloadNode) {
            // An overload set is an own member: even a built-in class must implement it.
            if (!FindSameSignature(static_cast<OverloadNode&>(*found), abstract->signature))
                context.ReportError(&cls, NeedsOverride(abstract->symbol, cls.baseClass->symbol));
            continue;
        }
        if (found && found->nodeKind == NodeKind::FunctionDef && found != abstract.get())
            implemented =
                static_cast<FunctionDef*>(found)->signature.SameSignatureIgnoringThis(abstract->signature);
        if (!implemented && !cls.noSource)
            context.ReportError(&cls, NeedsOverride(abstract->symbol, cls.baseClass->symbol));
    }
}

// The function of the base class that a method of this name and type would override.
FunctionDef* Overridden(ClassDef& base, const FunctionDef& method, CheckContext& context) {
    INode* found = FindMember(&base, method.symbol, &context);
    if (!found) return nullptr;
    if (found->nodeKind == NodeKind::OverloadNode)
        return FindSameSignature(static_cast<OverloadNode&>(*found), method.signature);
    return found->nodeKind == NodeKind::FunctionDef ? static_cast<FunctionDef*>(found) : nullptr;
}

void CheckOverride(ClassDef& cls, FunctionDef& method, CheckContext& context) {
    FunctionDef* overridden = Overridden(*cls.baseClass, method, context);
    if (overridden && (overridden->modifier == ModifierVirtual || overridden->modifier == ModifierAbstract)) {
        if (method.modifier == ModifierVirtual)
            context.ReportError(&method, "cannot be virtual, superclass already has a virtual function");
        else if (method.modifier == ModifierOverride)
            method.virtualSlot = overridden->virtualSlot;
        else
            context.ReportError(&method, "override is missing");
    } else if (method.modifier == ModifierOverride) {
        context.ReportError(&method, "no function found to override");
    }
}

void CheckMethods(ClassDef& cls, CheckContext& context) {
    // By index: checking may add methods (template functions made on first use).
    for (size_t i = 0; i < cls.methods.size(); ++i) {
        FunctionDef& method = *cls.methods[i];
        method.ownerClass = &cls;
        method.Check(context);
        if (cls.baseClass) CheckOverride(cls, method, context);
    }
}

void FillInterfaceTables(ClassDef& cls, CheckContext& context) {
    for (size_t j = 0; j < cls.interfaces.size() && j < cls.interfaceTables.size(); ++j) {
        const ClassDef& interface = *cls.interfaces[j];
        std::vector<FunctionDef*>& table = cls.interfaceTables[j];
        for (auto& method : interface.interfaceMethods) {
            FunctionDef* implementation = FindImplementation(cls, method->symbol, method->signature, context);
            if (!implementation) {
                context.ReportError(&cls, NeedsOverride(method->symbol, interface.symbol));
                continue;
            }
            if (method->slot >= 0 && static_cast<size_t>(method->slot) < table.size())
                table[method->slot] = implementation;
        }
    }
}

} // namespace

bool CheckClassDef(INode& node, CheckContext& context) {
    auto& cls = static_cast<ClassDef&>(node);
    if (!cls.fieldsDeclared) DeclareFields(cls, context);
    if (cls.isChecked) return true;
    cls.isChecked = 1;
    if (!cls.templateParams.empty()) return true;
    context.classStack.push_back(&cls);
    CheckSpecialFunctions(cls, context);
    if (cls.layoutState == 0) LayOut(cls, context);
    CheckAbstractMembers(cls, context);
    CheckMethods(cls, context);
    FillInterfaceTables(cls, context);
    for (auto& property : cls.fields) {
        property->ownerClass = &cls;
        property->Check(context);
    }
    BuildVirtualTable(cls, cls.virtualTable);
    context.classStack.pop_back();
    return true;
}
