// ClassDef: a class, struct or interface, written in source or registered by the built-in
// library, with the member maps, layout and interface tables that the passes build up.
#pragma once

#include <memory>

#include "script/orvex/compiler/INode.h"
#include "script/orvex/compiler/SymbolMap.h"

class FieldDef;
class FunctionDef;
class FunctionNode;
class IFieldDef;
class IFunctionDef;
class OverloadNode;
class VariableDef;
struct HierarchyRecord;
struct RuntimeClassRecord;
struct SourceToken;
struct TypeLocator;

// Run-time functions of a struct's values.
using StructReleaseFunction = void (*)(void* value);
using StructAssignFunction = void (*)(void* destination, const void* source);
using StructCloneFunction = void (*)(void* destination, const void* source);
// The built-in library's description of a native class: its method table, whose word in front
// holds the class's type locator. Slot 0 is the destructor, then the methods in order.
struct NativeMemberRecord {
    void* const* table = nullptr;
};
using NativeMemberProvider = NativeMemberRecord* (*)(); // the caller frees the record

class ClassDef : public INode {
public:
    explicit ClassDef(const SourceSpan& span);
    ClassDef();
    ~ClassDef() override;

    // Byte offset of the interface's method-table pointer in an object of this class; 0 for the
    // class itself or an interface it does not implement.
    int32_t InterfaceOffset(const ClassDef* interfaceClass) const;

    // Generates the code of this checked class and of every class and function that code pulls
    // in, finishes them as one module, links the class and then the pulled-in classes, and
    // records the functions for stack traces. A class template or a class without source is
    // passed over. False when code could not be made (the module is dropped, nothing linked), with
    // the reason in reason when given. Defined by the script runtime (script/orvex/runtime).
    bool CompileAndLink(std::string* reason = nullptr);

    int16_t symbol = 0;
    uint8_t isSealed = 0;
    uint8_t isChecked = 0;
    uint8_t layoutState = 0; // 0 not laid out, 1 laying out, 2 laid out
    uint8_t hierarchyResolved = 0;
    uint8_t fieldsDeclared = 0;
    uint8_t noSource = 0; // no script source: a built-in library class
    uint8_t isInterface = 0;
    uint8_t hasDestructorSlot = 0; // interfaces: the method table starts with the destructor
    ClassDef* templateOrigin = nullptr;
    TypeList templateArgs;
    ClassDef* baseClass = nullptr;
    int32_t slotCount = 0;
    int32_t instanceSize = 0;
    int32_t staticSize = 0;
    std::unique_ptr<uint8_t[]> staticStorage; // staticSize bytes of static member variables
    std::vector<FunctionDef*> virtualTable;
    std::vector<int32_t> interfaceOffsets;                  // same index as interfaces
    std::vector<std::vector<FunctionDef*>> interfaceTables; // same index as interfaces
    std::vector<ClassDef*> interfaces;
    std::vector<std::unique_ptr<IFunctionDef>> interfaceMethods;
    std::vector<std::unique_ptr<IFieldDef>> interfaceProperties;
    std::vector<std::unique_ptr<FieldDef>> fields;
    std::vector<std::unique_ptr<VariableDef>> memberVariables;
    std::vector<std::unique_ptr<FunctionDef>> methods;
    std::vector<FunctionDef*> newNameFunctions;
    std::unique_ptr<OverloadNode> constructors;
    std::unique_ptr<FunctionDef> destructor;
    std::unique_ptr<FunctionDef> staticConstructor;
    std::unique_ptr<FunctionDef> staticDestructor;
    TypeList bases; // as written
    SymbolList templateParams;
    std::vector<FunctionNode*> lambdas;
    SymbolMap<INode*> members; // own and inherited members, not owned
    // Sets made for members; their functions belong to methods.
    std::vector<std::unique_ptr<OverloadNode>> ownedOverloads;
    std::vector<std::unique_ptr<uint8_t[]>> ownedRecords;
    RuntimeClassRecord* runtimeClass = nullptr;
    HierarchyRecord* hierarchyRecord = nullptr;
    std::vector<TypeLocator*> typeLocators; // the class's, then one per interface
    // Method-table blocks: a header word for the type locator, then the slots.
    std::vector<std::unique_ptr<void*[]>> runtimeTables;
    std::vector<std::shared_ptr<void>> nativeThunks; // records of the thunks made for its functions
    uint8_t isStruct = 0;
    uint8_t derivesFromPObject = 0;
    uint8_t isArrayClass = 0;
    uint8_t isGenerated = 0;
    NativeMemberProvider nativeMemberTable = nullptr;
    StructReleaseFunction structRelease = nullptr;
    StructAssignFunction structAssign = nullptr;
    StructCloneFunction structClone = nullptr;
    int32_t structSize = 0;
    bpType elementType; // for an array class
    // Functions linked as stand-ins, whose code is made at the first call of one of them.
    std::vector<FunctionDef*> codeAtFirstCall;
    // The token list of the unit that declared the class, for line numbers in generated code.
    const std::vector<SourceToken>* sourceTokens = nullptr;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};
