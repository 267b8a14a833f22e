// Declaration records beside classes and functions: parameters, captures, overload sets,
// properties, member variables, interface members, enums and extensions.
#pragma once

#include <string>

#include "script/orvex/compiler/INode.h"

class ClassDef;
class FunctionDef;
class IntNode;

class bpParam : public INode {
public:
    bpParam(int16_t symbol, const bpType& type, const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    bpType type;
    int16_t symbol;
};

// One capture of a function literal.
class bpCapture : public INode {
public:
    bpCapture(int16_t symbol, bool hasModifier, int32_t referenceKind, const SourceSpan& span = NoSpan);
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    bpType type;
    int16_t symbol;
    INode* source = nullptr; // the captured local's owner or declaring node
    uint8_t hasModifier;     // written with a modifier or a trailing "!"
    int32_t sourceIndex = -1;
    int32_t index = -1;
    int32_t referenceKind; // 0 strong, 1 "unowned", 2 "weak"
};

// Overloaded functions, newest first: a chooser taking the first fitting one finds the one
// added last.
class OverloadNode : public INode {
public:
    OverloadNode();
    explicit OverloadNode(FunctionDef* function);
    ~OverloadNode() override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    // Inserts at the front; a function already in the set is not added again.
    void AddFunction(FunctionDef* function);

    // Owned; a class's member-map sets empty the list before they are deleted, since their
    // functions belong to the class.
    std::vector<FunctionDef*> functions;
    FunctionDef* chosen = nullptr;
    bpType type;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A property.
class FieldDef : public INode {
public:
    explicit FieldDef(const SourceSpan& span = NoSpan);
    ~FieldDef() override;
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    ClassDef* ownerClass = nullptr;
    uint8_t isInstance = 1;
    bpType type;
    int16_t symbol = 0;
    std::unique_ptr<FunctionDef> getter;
    std::unique_ptr<FunctionDef> setter;
    std::unique_ptr<INode> init;
    void* nativeGetter = nullptr; // a native property has no accessor functions
    void* nativeSetter = nullptr;
    uint8_t isVirtual = 0;
    uint8_t isOverride = 0;
    uint8_t isStatic = 0;
    uint8_t isAutoProperty = 0;
    uint8_t isReadOnly = 0;
    int32_t extraArgument = -1;
    int32_t virtualSlot = -1; // the getter; the setter takes the next slot

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// A member variable.
class VariableDef : public INode {
public:
    VariableDef(int16_t symbol, std::unique_ptr<bpType> type, int32_t slot);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    ClassDef* ownerClass = nullptr;
    std::unique_ptr<bpType> type; // null when inferred from init
    int16_t symbol;
    std::unique_ptr<INode> init;
    uint8_t isStatic = 0;
    uint8_t isOutlet = 0;
    int32_t slot; // byte offset; negative while not laid out
    void* staticAddress = nullptr;
    uint8_t isBackingVariable = 0; // storage of an auto-property
    int32_t referenceKind = 0;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// An interface property.
class IFieldDef : public INode {
public:
    explicit IFieldDef(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int16_t symbol = 0;
    bpType type;
    uint8_t isReadOnly = 0;
    int32_t slot = -1;
};

// An interface method.
class IFunctionDef : public INode {
public:
    IFunctionDef(int16_t symbol, const bpType& returnType);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int16_t symbol;
    std::vector<std::unique_ptr<bpParam>> params;
    bpType returnType;
    bpType signature;
    int32_t slot = -1;

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

class EnumDef : public INode {
public:
    explicit EnumDef(const SourceSpan& span = NoSpan);
    ~EnumDef() override;

    struct Value {
        std::string name;
        int32_t value;
        std::unique_ptr<IntNode> node; // what member access to the constant resolves to
    };
    int16_t symbol = 0;
    std::vector<Value> values;
};

// An "extension" block.
class ExtensionDef : public INode {
public:
    explicit ExtensionDef(const SourceSpan& declSpan = NoSpan);
    ~ExtensionDef() override;

    SourceSpan declSpan;
    std::string typeName;
    std::vector<std::unique_ptr<FunctionDef>> methods;
    std::vector<std::string> templateParamNames;
};
