// FunctionDef: a function, method, constructor, destructor, static constructor or destructor,
// template function or native function.
#pragma once

#include "script/orvex/compiler/DebugVariable.h"
#include "script/orvex/compiler/INode.h"

class bpParam;
class ClassDef;
class VarDefNode;
struct MIR_item;
struct SourceToken;
struct StateMachineInfo;

enum FunctionRole : int32_t {
    RoleNative = -2,
    RoleFunction = -1,
    RoleConstructor = 0,
    RoleDestructor = 1,
    RoleStaticConstructor = 2,
    RoleStaticDestructor = 3,
    RoleStructClone = 4,
};

enum FunctionModifier : uint8_t {
    ModifierNone = 0,
    ModifierVirtual = 1,
    ModifierOverride = 2,
    ModifierAbstract = 3
};

class FunctionDef : public INode {
public:
    explicit FunctionDef(const SourceSpan& span);
    // Filled by the precompiled-unit reader.
    FunctionDef();
    // The special functions that the passes make.
    FunctionDef(ClassDef* ownerClass, int32_t role);
    // Made methods (Assign, Clone, accessors) and built-in methods.
    FunctionDef(int16_t symbol, const bpType& type);
    // Built-in native functions.
    FunctionDef(int16_t symbol, uint64_t nativeAddress, const bpType& type);
    ~FunctionDef() override;

    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    struct Initializer {
        int16_t symbol;
        std::vector<std::unique_ptr<INode>> args;
    };

    int16_t symbol = 0;
    std::vector<std::unique_ptr<bpParam>> params; // a method's first is the implicit "this"
    std::vector<Initializer> initializers;        // ":" base(args), member(args)
    SymbolList templateParams;
    int32_t virtualSlot = -1;
    std::unique_ptr<VarDefNode> thisLocal;
    int32_t role = RoleFunction;
    uint64_t nativeAddress = 0; // below 3000: an instruction code emitted in place of a call
    uint8_t modifier = ModifierNone;
    uint8_t isStatic = 0;
    uint8_t isChecked = 0;
    int32_t extraArgument = -1;
    uint8_t takesEnumeration = 0; // a native of enum: the EnumDef called through follows the arguments
    std::unique_ptr<INode> body;
    std::unique_ptr<INode> generatedBody; // the body as written, once body holds the lowered form
    bpType returnType;
    bpType signature; // parameter types, then the return type
    // A native's signature, made once: 1 when it resolves alike in every unit, 2 when not, 0 until
    // an access first asks.
    uint8_t signatureAlike = 0;
    ClassDef* ownerClass = nullptr;
    uint8_t hasStates = 0;
    uint8_t isLowered = 0;
    ClassDef* closureClass = nullptr;
    std::shared_ptr<StateMachineInfo> stateMachine; // set by the lowering, shared with the dispatch method
    MIR_item* codeItem = nullptr;                   // the generated function, in the JIT session
    void* codeAddress = nullptr;        // its entry once linked: machine code, or a way into the interpreter
    uint8_t hasRun = 0;                 // static constructors run once
    MIR_item* allocatingItem = nullptr; // a reference class constructor's allocating variant
    void* allocatingAddress = nullptr;
    // Recorded when its code is generated: parameters, then locals in order of definition.
    std::vector<DebugVariable> debugVariables;
    // The data object of the game script that defines the function; table -1 for none.
    int32_t scriptTable = -1;
    int32_t scriptId = -1;
    // The token list of the unit whose code holds the function (for line numbers in generated
    // code) when that is not its owner class's: extension methods and borrowed instances.
    const std::vector<SourceToken>* sourceTokens = nullptr;

    // Calls a parameterless compiled function under a script guard; its 64-bit result, or 0 when
    // a runtime failure ended the call. Defined by the script runtime (script/orvex/runtime).
    int64_t Run();
    // Calls a parameterless allocating constructor under a script guard: the new object, or
    // null when a runtime failure ended the call.
    void* New();
    // A plain function pointer native code can call with the function's native arguments (the
    // receiver first, then a string result's address, then the parameters): the receiver is moved
    // back by adjustment bytes (an interface part's offset), then the function runs as machine
    // code (compiled) or interpreted. Its record lives with owner. Null past 30 arguments.
    void* MakeNativeThunk(int32_t adjustment, bool compiled, ClassDef& owner);

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};
