// The generator's frame and names: frame words reused after a scope, prototypes shared by name, a
// statement's value computed into the register it is copied to.
#include <gtest/gtest.h>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/jit/MirInternal.h"

namespace {

// A builder on a throw-away function; the module holding it is dropped afterwards.
struct ProbeFunction {
    explicit ProbeFunction(const char* name)
        : session(MirSession::Get()), function(MakeFunction(session, name)),
          builder(session, function, VoidType, nullptr) {}
    ~ProbeFunction() {
        builder.Append(MIR_new_ret_insn(session.Context(), 0));
        MIR_finish_func(session.Context());
        session.AbandonModule();
    }
    static MIR_item_t MakeFunction(MirSession& session, const char* name) {
        MIR_type_t none = MIR_T_UNDEF;
        return MIR_new_func_arr(session.Context(), name, 0, &none, 0, nullptr);
    }
    MirSession& session;
    MIR_item_t function;
    CodeBuilder builder;
};

TEST(CodeBuilder, FrameMemoryOfAnEndedScopeIsReused) {
    ProbeFunction probe("frame_probe");
    CodeBuilder& builder = probe.builder;
    builder.BeginScope();
    EXPECT_EQ(builder.AllocFrameSlot(8, false), 0);
    EXPECT_EQ(builder.AllocFrameSlot(4, true), 8); // outlives the scope
    builder.EndScope();
    EXPECT_EQ(builder.AllocFrameSlot(8, false), 0);
    EXPECT_EQ(builder.FrameSize(), 12);
    // One-byte values take whole words and never share one.
    const int32_t a = builder.AllocFrameSlot(1, false);
    const int32_t b = builder.AllocFrameSlot(1, false);
    EXPECT_GE(std::abs(a - b), 4);
}

TEST(CodeBuilder, TemporariesReturnToThePoolAfterTheirStatement) {
    ProbeFunction probe("temp_probe");
    CodeBuilder& builder = probe.builder;
    builder.BeginStatement();
    const MIR_reg_t first = builder.NewTemp(MIR_T_I64, "t");
    builder.EndStatement();
    builder.BeginStatement();
    EXPECT_EQ(builder.NewTemp(MIR_T_I64, "t"), first);
    EXPECT_NE(builder.NewTemp(MIR_T_I64, "t"), first);
    builder.EndStatement();
}

size_t InstructionCount(MIR_item_t function) {
    size_t n = 0;
    for (MIR_insn* i = function->func->first; i; i = i->next)
        ++n;
    return n;
}

size_t CallCount(MIR_item_t function) {
    size_t n = 0;
    for (MIR_insn* i = function->func->first; i; i = i->next)
        n += i->code == MIR_CALL;
    return n;
}

TEST(CodeBuilder, KeepingNullOrAnOwnedTemporaryCountsNothing) {
    ProbeFunction probe("keep_probe");
    CodeBuilder& builder = probe.builder;
    builder.BeginStatement();
    const size_t start = InstructionCount(probe.function);
    builder.Keep(builder.Int(0), false);
    EXPECT_EQ(InstructionCount(probe.function), start);
    const MIR_op_t owned = builder.Reg(builder.NewOwnedTemp());
    const size_t made = InstructionCount(probe.function);
    builder.Keep(owned, false);
    EXPECT_EQ(InstructionCount(probe.function), made); // the reference is taken over
    builder.EndStatement();
    EXPECT_EQ(CallCount(probe.function), 0u); // and not released at the statement's end
    // A reference that is not owned is counted up.
    const MIR_reg_t variable = builder.NewRegister(MIR_T_I64, "var");
    builder.Keep(builder.Reg(variable), false);
    EXPECT_GT(InstructionCount(probe.function), made);
    EXPECT_EQ(CallCount(probe.function), 0u);
    // An owned temporary nobody keeps is released once, at its statement's end.
    builder.BeginStatement();
    builder.NewOwnedTemp();
    builder.EndStatement();
    EXPECT_EQ(CallCount(probe.function), 1u);
}

// Only the statement's own temporary, just written by an integer operation, is computed into the
// register instead: a variable, a temporary of an enclosing statement (read after this one), or
// a value a copy or a load made stays where it is, for the copy into the register.
TEST(CodeBuilder, AStatementsValueIsComputedIntoTheRegisterItIsCopiedTo) {
    enum class Value { Temporary, OuterTemporary, Variable };
    const struct {
        const char* name;
        Value value;
        MIR_insn_code_t code;
        bool intoRegister;
    } cases[] = {
        {"sum", Value::Temporary, MIR_ADDS, true},
        {"quotient", Value::Temporary, MIR_DIVS, true},
        {"shift", Value::Temporary, MIR_URSH, true},
        {"copy", Value::Temporary, MIR_MOV, false},
        {"float sum", Value::Temporary, MIR_DADD, false},
        {"outer temporary", Value::OuterTemporary, MIR_ADDS, false},
        {"variable", Value::Variable, MIR_ADDS, false},
    };
    for (const auto& c : cases) {
        ProbeFunction probe("fold_probe");
        CodeBuilder& builder = probe.builder;
        const MIR_reg_t target = builder.NewRegister(MIR_T_I64, "var");
        const MIR_reg_t source = builder.NewRegister(c.code == MIR_DADD ? MIR_T_D : MIR_T_I64, "var");
        builder.BeginStatement();
        const MIR_reg_t outer = builder.NewTemp(MIR_T_I64, "t");
        builder.BeginStatement();
        const MIR_reg_t value = c.value == Value::Variable         ? source
                                : c.value == Value::OuterTemporary ? outer
                                : c.code == MIR_DADD ? builder.NewTemp(MIR_T_D, "t") : builder.NewTemp(MIR_T_I64, "t");
        if (c.code == MIR_MOV)
            builder.Emit(MIR_MOV, builder.Reg(value), builder.Reg(source));
        else
            builder.Emit(c.code, builder.Reg(value), builder.Reg(source), c.code == MIR_DADD ? builder.Reg(source) : builder.Int(3));
        MIR_insn* computed = probe.function->func->last;
        builder.result = builder.Reg(value);
        EXPECT_EQ(builder.ComputeResultInto(builder.Reg(target)), c.intoRegister) << c.name;
        EXPECT_EQ(computed->ops[0].u.reg, c.intoRegister ? target : value) << c.name;
        EXPECT_EQ(builder.result.u.reg, c.intoRegister ? target : value) << c.name;
        EXPECT_EQ(probe.function->func->last, computed) << c.name; // nothing appended
        builder.EndStatement();
        builder.EndStatement();
    }
}

TEST(CodeBuilder, PrototypesAreNamedByTheirTypesAndSharedAcrossModules) {
    EXPECT_EQ(PrototypeName(MIR_T_UNDEF, {MIR_T_P, MIR_T_P, MIR_T_I32}, true), "proto_ppi_s");
    EXPECT_EQ(PrototypeName(MIR_T_D, {MIR_T_F, MIR_T_I64, MIR_T_I8}, false), "protodflb");
    MirSession& session = MirSession::Get();
    MIR_item_t proto = session.Prototype("protoiii", MIR_T_I32, {MIR_T_I32, MIR_T_I32});
    session.AbandonModule();
    EXPECT_EQ(session.Prototype("protoiii", MIR_T_I32, {MIR_T_I32, MIR_T_I32}), proto);
}

} // namespace
