#include "script/orvex/codegen/InterfaceGenerator.h"

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// receiver - offset, then the implementation with the other arguments; its result returned.
MIR_item_t AdjustingEntry(const FunctionDef& implementation, int32_t offset, const std::string& name) {
    MirSession& session = MirSession::Get();
    const std::vector<MIR_type_t> args = FunctionParameterTypes(implementation);
    const MIR_type_t result = FunctionResultType(implementation);
    MIR_item_t item = NewMirFunction(name, result, args);
    CodeBuilder builder(session, item, implementation.returnType, nullptr);
    const MIR_reg_t self = builder.NewRegister(MIR_T_I64, "self");
    // Register 1 is the incoming receiver. If the interface part lies at offset 16, the reference
    // is object + 16, and subtracting 16 gives the object's start.
    builder.Emit(MIR_SUB, builder.Reg(self), builder.Reg(1), builder.Int(offset));
    // A virtual implementation is reached through the object's own table: a derived class that
    // overrides it shares its base's interface part.
    const bool isVirtual = implementation.virtualSlot > 0 && implementation.modifier != ModifierNone;
    std::vector<MIR_op_t> ops{isVirtual
                                  ? TableEntry(builder, builder.Reg(self), implementation.virtualSlot)
                                  : MIR_new_ref_op(session.Context(), FunctionReference(implementation))};
    MIR_op_t value{};
    if (result != MIR_T_UNDEF) {
        value = builder.Reg(builder.NewRegister(
            MirRegTypeOf(implementation.returnType.kind, implementation.returnType.isRef), "result"));
        ops.push_back(value);
    }
    ops.push_back(builder.Reg(self));
    // The receiver was replaced above, so copying starts at the second parameter. A hidden result
    // address is one of these and passes through unchanged.
    for (size_t i = 1; i < args.size(); ++i)
        ops.push_back(builder.Reg(static_cast<MIR_reg_t>(i + 1)));
    builder.EmitCall(FunctionPrototype(implementation), ops);
    builder.Append(result == MIR_T_UNDEF ? MIR_new_ret_insn(session.Context(), 0)
                                         : MIR_new_ret_insn(session.Context(), 1, value));
    // The function is still open here; GenerateInterfaceEntries finishes it and reports any error.
    return item;
}

} // namespace

bool GenerateInterfaceEntries(ClassDef& cls, std::string& error, bool standIns) {
    MirSession& session = MirSession::Get();
    for (size_t j = 0; j < cls.interfaceTables.size() && j + 1 < cls.runtimeTables.size(); ++j) {
        const int32_t offset = j < cls.interfaceOffsets.size() ? cls.interfaceOffsets[j] : 0;
        void** table = cls.runtimeTables[j + 1].get() + 1;
        for (size_t slot = 0; slot < cls.interfaceTables[j].size(); ++slot) {
            FunctionDef* implementation = cls.interfaceTables[j][slot];
            // A slot without an implementation, or with one that takes no receiver, is left as it
            // is.
            if (!implementation || implementation->params.empty()) continue;
            const std::string name = std::string(GetSymbolName(cls.symbol)) +
                                     "::" + GetSymbolName(cls.interfaces[j]->symbol) + "#" +
                                     std::to_string(slot);
            MIR_item_t item = nullptr;
            if (standIns) {
                item = StandInLike(*implementation, name, error);
                if (!item) return false;
            } else {
                item = AdjustingEntry(*implementation, offset, name);
                if (!MIR_finish_func(session.Context())) {
                    error = name + ": " + MIR_get_error(session.Context());
                    return false;
                }
            }
            // The null says that the entry belongs to no FunctionDef.
            session.AddToBatch(nullptr, item, false);
            session.AddTableSlot(&table[slot], item);
        }
    }
    return true;
}
