// Built-in operations emitted inline: one instruction for the operators of the primitive kinds,
// and short sequences for the engine's own codes (short-circuit logic, in-place increments,
// complements, float remainders). Integer division and remainder check the divisor first: a zero
// divisor fails the script call; the minimum value divided by -1 wraps.
#include <cmath>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

// These codes share FunctionDef's nativeAddress with MIR's own instruction codes. They must
// therefore stay above every MIR code and below the limit of 2000 in IsIntrinsic.
enum PseudoCode : uint64_t {
    LowWord = 1001,
    Complement32 = 1002,
    Increment32 = 1003,
    Decrement32 = 1004,
    LogicalAnd = 1005,
    LogicalOr = 1006,
    LogicalNot = 1007,
    Increment64 = 1008,
    Decrement64 = 1009,
    FloatRemainder = 1010,
    DoubleRemainder = 1011,
    NoOperation = 1012, // the operand is the result
};

// A plain function gives the generated code a single address to call, which the overloaded
// std::fmod does not.
float FloatRemainderOf(float a, float b) {
    return std::fmod(a, b);
}
double DoubleRemainderOf(double a, double b) {
    return std::fmod(a, b);
}

// An operation's operand values in order, held in place: a receiver and two arguments at most.
struct Operands {
    static constexpr size_t kMost = 3;
    MIR_op_t values[kMost];
    size_t count = 0;
    size_t size() const { return count; }
    const MIR_op_t& operator[](size_t k) const { return values[k]; }
};

bool IsDivision(uint64_t code) {
    return code == MIR_DIV || code == MIR_DIVS || code == MIR_MOD || code == MIR_MODS || code == MIR_UDIV ||
           code == MIR_UDIVS || code == MIR_UMOD || code == MIR_UMODS;
}

// An operand beyond the parameters gets the void type, which GenerateOperands takes as "no
// expected type".
const bpType& ParamType(const FunctionDef& function, size_t i) {
    return i < function.params.size() ? function.params[i]->type : VoidType;
}

void EmitDivisorCheck(CodeBuilder& builder, MIR_op_t divisor) {
    // A constant 0 still gets the branch, so such a division fails when it runs and not when it is
    // compiled.
    if (divisor.mode == MIR_OP_INT && divisor.u.i != 0) return; // a constant divisor other than 0
    builder.EmitFailureBranch(MIR_BEQ, divisor, builder.Int(0), builder.session.Prototype("proto_", MIR_T_UNDEF, {}),
                              {MIR_new_ref_op(builder.context, builder.session.Import("divisioncheck_fail"))});
}

// dest = code(operands...), with the divisor check for integer division.
void EmitOperation(CodeBuilder& builder, uint64_t code, MIR_op_t dest, const Operands& operands) {
    MIR_context_t ctx = builder.context;
    switch (code) {
    case LowWord:
        builder.Emit(MIR_EXT32, dest, operands[0]);
        return;
    case NoOperation:
        builder.Emit(MIR_MOV, dest, operands[0]);
        return;
    case Complement32:
        // Flipping all 32 bits gives -x - 1, so 5 becomes -6.
        builder.Emit(MIR_XORS, dest, operands[0], builder.Int(-1));
        return;
    case LogicalNot:
        builder.Emit(MIR_EQ, dest, operands[0], builder.Int(0));
        return;
    case Increment32:
        builder.Emit(MIR_ADDS, dest, operands[0], builder.Int(1));
        return;
    case Decrement32:
        builder.Emit(MIR_SUBS, dest, operands[0], builder.Int(1));
        return;
    case Increment64:
        builder.Emit(MIR_ADD, dest, operands[0], builder.Int(1));
        return;
    case Decrement64:
        builder.Emit(MIR_SUB, dest, operands[0], builder.Int(1));
        return;
    case FloatRemainder:
    case DoubleRemainder: {
        const bool isFloat = code == FloatRemainder;
        void* routine = isFloat ? reinterpret_cast<void*>(&FloatRemainderOf)
                                : reinterpret_cast<void*>(&DoubleRemainderOf);
        const MIR_type_t t = isFloat ? MIR_T_F : MIR_T_D;
        const char* name = isFloat ? "fmodf" : "fmod";
        // The routine is registered under its name before Import asks for that name just below.
        builder.session.SetRuntimeImport(name, routine);
        MIR_item_t proto = builder.session.Prototype(isFloat ? "protofff" : "protoddd", t, {t, t});
        builder.EmitCall(proto,
                         {MIR_new_ref_op(ctx, builder.session.Import(name)), dest, operands[0], operands[1]});
        return;
    }
    default:
        break;
    }
    // Any code not handled above is taken to be a MIR instruction with one or two operands. For a
    // division the check must be emitted first, on the second operand, which is the divisor.
    const auto insn = static_cast<MIR_insn_code_t>(code);
    if (IsDivision(code)) EmitDivisorCheck(builder, operands[1]);
    if (operands.size() == 1)
        builder.Emit(insn, dest, operands[0]);
    else
        builder.Emit(insn, dest, operands[0], operands[1]);
}

// The operands' values in order; a receiver declared by reference is read from its place.
bool GenerateOperands(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function, INode* receiver,
                      bool inPlace, Place& place, Operands& values) {
    // The list of arguments lies apart from the nodes: it is fetched while the receiver is generated.
    __builtin_prefetch(call.args.data());
    // With a receiver, operand 0 is the receiver and args[0] becomes operand 1. This matches the
    // parameter list, where the receiver is params[0].
    const size_t first = receiver ? 1 : 0;
    const size_t count = first + call.args.size();
    // Checked before anything is stored, since values has room for kMost entries only.
    if (count > Operands::kMost) {
        builder.error = "operation with more than three operands";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        INode& operand = i < first ? *receiver : *call.args[i - first];
        if (i == 0 && inPlace) {
            // The place is worked out once and kept for the caller, which writes the result back
            // through it. The operand's expression, with any side effects, is therefore not
            // evaluated a second time.
            if (!FindPlace(builder, operand, place)) return false;
            ReadPlace(builder, place);
            ResultToRegister(builder, place.kind);
        } else {
            const bpType& want = ParamType(function, i);
            const bpType* expected = want.kind == TypeKind::Void ? nullptr : &want;
            // An integer constant past the first operand stays an immediate of the instruction.
            if (!GenerateExpression(builder, operand, expected)) return false;
            const bpType* type = expected ? expected : operand.GetType();
            // The first operand always goes into a register. A later constant keeps the mode
            // MIR_OP_INT, which is also how EmitDivisorCheck recognises a constant divisor.
            if (i == 0 || builder.result.mode != MIR_OP_INT)
                ResultToRegister(builder, type ? type->kind : TypeKind::Void);
        }
        values.values[values.count++] = builder.result;
    }
    if (values.count == 0) {
        builder.error = "operation without operands";
        return false;
    }
    return true;
}

bool IsComparison(uint64_t code) {
    // The range covers MIR's comparisons, but a few reserved codes lie between them and have to be
    // left out.
    return code >= MIR_EQ && code <= MIR_DGE && code != MIR_RESERVED_72 && code != MIR_RESERVED_77 &&
           code != MIR_RESERVED_84 && code != MIR_RESERVED_91 && code != MIR_RESERVED_98;
}

// The comparison true exactly when `code` is false; none for the float orderings (NaN).
MIR_insn_code_t Negation(MIR_insn_code_t code) {
    // Float equality can be negated because exactly one of == and != holds, even for NaN. With a
    // NaN operand both a < b and a >= b are false, so the orderings fall to the default.
    switch (code) {
    case MIR_EQ: return MIR_NE;
    case MIR_EQS: return MIR_NES;
    case MIR_FEQ: return MIR_FNE;
    case MIR_DEQ: return MIR_DNE;
    case MIR_NE: return MIR_EQ;
    case MIR_NES: return MIR_EQS;
    case MIR_FNE: return MIR_FEQ;
    case MIR_DNE: return MIR_DEQ;
    case MIR_LT: return MIR_GE;
    case MIR_LTS: return MIR_GES;
    case MIR_ULT: return MIR_UGE;
    case MIR_ULTS: return MIR_UGES;
    case MIR_LE: return MIR_GT;
    case MIR_LES: return MIR_GTS;
    case MIR_ULE: return MIR_UGT;
    case MIR_ULES: return MIR_UGTS;
    case MIR_GT: return MIR_LE;
    case MIR_GTS: return MIR_LES;
    case MIR_UGT: return MIR_ULE;
    case MIR_UGTS: return MIR_ULES;
    case MIR_GE: return MIR_LT;
    case MIR_GES: return MIR_LTS;
    case MIR_UGE: return MIR_ULT;
    case MIR_UGES: return MIR_ULTS;
    default: return MIR_INSN_BOUND;
    }
}

} // namespace

MIR_insn_code_t ComparisonBranch(const FunctionDef& function, bool jumpWhen) {
    // MIR_INSN_BOUND means that no single compare-and-branch will do. For a signed a < b with
    // jumpWhen false, MIR_LT is negated to MIR_GE and the result is the branch taken when a >= b.
    if (!IsIntrinsic(function) || !IsComparison(function.nativeAddress)) return MIR_INSN_BOUND;
    const auto code = static_cast<MIR_insn_code_t>(function.nativeAddress);
    const MIR_insn_code_t decided = jumpWhen ? code : Negation(code);
    // Each compare-and-branch is its comparison's code + 43.
    return decided == MIR_INSN_BOUND ? decided : static_cast<MIR_insn_code_t>(decided + 43);
}

bool GenerateComparisonBranch(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function,
                              INode* receiver, MIR_insn_code_t branch, MIR_label_t label) {
    // Comparisons change nothing in place, so this stays unused and is here only to satisfy
    // GenerateOperands.
    Place place;
    Operands values;
    if (!GenerateOperands(builder, call, function, receiver, false, place, values)) return false;
    if (values.size() != 2) return builder.Fail(call, "comparison without two operands");
    builder.Emit(branch, builder.LabelOp(label), values[0], values[1]);
    return true;
}

// One field serves two purposes: 0 means nothing is set, 1 to 1999 is an operation code, and
// larger values are not operations.
bool IsIntrinsic(const FunctionDef& function) {
    return function.nativeAddress != 0 && function.nativeAddress < 2000;
}

bool GenerateIntrinsicCall(CodeBuilder& builder, FunctionCallNode& call, const FunctionDef& function,
                           INode* receiver) {
    const uint64_t code = function.nativeAddress;
    if (code == LogicalAnd || code == LogicalOr) {
        const MIR_reg_t reg = builder.NewTemp(MIR_T_I64, "logic");
        MIR_label_t done = builder.NewLabel();
        // The register starts at 0 and becomes 1 only if the branch to done is not taken. For a &&
        // b with a false, control jumps past b and the register keeps 0.
        builder.Emit(MIR_MOV, builder.Reg(reg), builder.Int(0));
        if (!GenerateBranch(builder, call, done, false)) return false;
        builder.Emit(MIR_MOV, builder.Reg(reg), builder.Int(1));
        builder.PlaceLabel(done);
        builder.result = builder.Reg(reg);
        return true;
    }
    // A receiver declared by reference is changed in place (increments, compound assignments).
    const bool inPlace = receiver && ParamType(function, 0).isRef;
    Place place;
    Operands values;
    if (!GenerateOperands(builder, call, function, receiver, inPlace, place, values)) return false;
    // An in-place operation takes its kind from the place that was read, not from the declared
    // return type.
    const TypeKind resultKind = inPlace ? place.kind : function.returnType.kind;
    const MIR_op_t dest = builder.Reg(builder.NewTemp(MirRegTypeOf(resultKind, false), "op"));
    EmitOperation(builder, code, dest, values);
    builder.result = dest;
    // The result is set before this line because WritePlace is handed only the place. When nobody
    // reads the value, ComputeIntoPlace is tried first, and if it succeeds the separate write is
    // skipped.
    if (inPlace && !(&call == builder.unreadValue && ComputeIntoPlace(builder, place))) WritePlace(builder, place);
    return true;
}
