// CodegenContext: the work that one class compilation gathers while code is generated: the
// classes and the functions that the generated code refers to and that must get code in the
// same module. While a context exists it is the current one, and the generator reports to it.
#pragma once

#include <vector>

class ClassDef;
class FunctionDef;
class VariableDef;

class CodegenContext {
public:
    CodegenContext();
    // The enclosing context, if any, becomes current again.
    ~CodegenContext();
    CodegenContext(const CodegenContext&) = delete;
    CodegenContext& operator=(const CodegenContext&) = delete;

    // Called by the generator; both do nothing while no class compilation runs (a unit
    // compiled as a whole needs no work lists). A call or reference of the function: a native adds nothing, a function the compiler made
    // for its class (constructor, destructor, ...) adds that class, any other the function.
    static void NoteReference(const FunctionDef& function);
    // An access of a static member variable adds its class.
    static void NoteStaticAccess(const VariableDef& variable);

    // Each at most once, in order of arrival (linear scans: the lists stay short).
    void AddClass(ClassDef* cls);
    void AddFunction(FunctionDef* function);

    std::vector<ClassDef*> classes;
    std::vector<FunctionDef*> functions;

private:
    CodegenContext* outer;
};
