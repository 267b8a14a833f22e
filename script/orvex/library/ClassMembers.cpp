/*
 * Builds native methods and properties from C++ function pointers and script types and attaches
 * them to a ClassDef.
 */
#include "script/orvex/library/ClassMembers.h"

#include <memory>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/NativeMembers.h"

bpType ClassType(const ClassDef& cls) {
    return bpType(TypeKind::Class, false, cls.symbol);
}

void AddClassMethod(ClassDef& cls, const char* name, void* native, const bpType& result,
                    const std::vector<bpType>& params, bool isStatic) {
    // The receiver is typed as the class itself; a static function passes null in its place and so
    // has no receiver.
    const bpType self = ClassType(cls);
    AddNativeMethod(cls, name, reinterpret_cast<uint64_t>(native), isStatic ? nullptr : &self, result,
                    params);
}

void AddClassProperty(ClassDef& cls, const char* name, const bpType& type, void* getter, void* setter,
                      int32_t boundArgument) {
    // No search is made for a property of the same name, so a second call with that name appends a
    // second field. The class owns the field once it is moved into fields, while ownerClass only
    // points back.
    auto property = std::make_unique<FieldDef>(NoSpan);
    property->ownerClass = &cls;
    property->symbol = InternSymbol(name);
    property->type = type;
    property->nativeGetter = getter;
    property->nativeSetter = setter;
    property->isReadOnly = setter ? 0 : 1;
    property->extraArgument = boundArgument;
    cls.fields.push_back(std::move(property));
}
