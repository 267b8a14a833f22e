// The current class compilation's work lists.
#include "script/orvex/codegen/CodegenContext.h"

#include <algorithm>

#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

// Compilation runs on the main thread only.
CodegenContext* current = nullptr;

} // namespace

// Contexts nest as a stack: each remembers the one it displaces, so they have to be destroyed in
// the reverse order of their making.
CodegenContext::CodegenContext() : outer(current) {
    current = this;
}

CodegenContext::~CodegenContext() {
    current = outer;
}

void CodegenContext::NoteReference(const FunctionDef& function) {
    if (current == nullptr || function.nativeAddress != 0) return;
    // The const is cast away because the work lists hold modifiable pointers.
    auto& target = const_cast<FunctionDef&>(function);
    if (function.role >= RoleConstructor)
        current->AddClass(target.ownerClass);
    else
        current->AddFunction(&target);
}

void CodegenContext::NoteStaticAccess(const VariableDef& variable) {
    if (current != nullptr) current->AddClass(variable.ownerClass);
}

void CodegenContext::AddClass(ClassDef* cls) {
    // A null class is skipped here, so NoteReference and NoteStaticAccess can pass on an
    // ownerClass without testing it first.
    if (cls != nullptr && std::find(classes.begin(), classes.end(), cls) == classes.end())
        classes.push_back(cls);
}

void CodegenContext::AddFunction(FunctionDef* function) {
    if (function != nullptr && std::find(functions.begin(), functions.end(), function) == functions.end())
        functions.push_back(function);
}
