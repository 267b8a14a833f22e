#include "script/orvex/library/ClassMembers.h"

#include <memory>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

bpType ClassType(const ClassDef& cls) {
    return bpType(TypeKind::Class, false, cls.symbol);
}

void AddClassMethod(ClassDef& cls, const char* name, void* native, const bpType& result,
                    const std::vector<bpType>& params, bool isStatic) {
    auto f = std::make_unique<FunctionDef>(NoSpan);
    f->symbol = InternSymbol(name);
    f->nativeAddress = reinterpret_cast<uint64_t>(native);
    f->ownerClass = &cls;
    f->isStatic = isStatic ? 1 : 0;
    if (!isStatic) f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), ClassType(cls)));
    for (size_t i = 0; i < params.size(); ++i) {
        const char parameterName[2] = {static_cast<char>('a' + i), 0};
        f->params.push_back(std::make_unique<bpParam>(InternSymbol(parameterName), params[i]));
    }
    f->returnType = result;
    f->signature = bpType(TypeKind::FuncPtr);
    for (const auto& param : f->params)
        f->signature.typeArgs.push_back(param->type);
    f->signature.typeArgs.push_back(f->returnType);
    cls.methods.push_back(std::move(f));
}

void AddClassProperty(ClassDef& cls, const char* name, const bpType& type, void* getter, void* setter,
                      int32_t boundArgument) {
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
