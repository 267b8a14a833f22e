// Random programs run on both back ends must agree: integer, 32-bit, floating and memory
// operations over a few registers, with forward branches and a bounded loop.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each of these takes a destination and two sources. The sources are not filtered, so a zero
// divisor or a shift count above 63 can occur and both back ends must treat it alike.
const MIR_insn_code_t kIntOps[] = {MIR_ADD,  MIR_ADDS, MIR_SUB,  MIR_SUBS, MIR_MUL,  MIR_MULS,  MIR_DIV,  MIR_DIVS,
                                   MIR_UDIV, MIR_MOD,  MIR_MODS, MIR_UMODS, MIR_AND, MIR_ORS,   MIR_XOR,  MIR_XORS,
                                   MIR_LSH,  MIR_LSHS, MIR_RSH,  MIR_RSHS, MIR_URSH, MIR_URSHS, MIR_EQ,   MIR_LTS,
                                   MIR_ULE,  MIR_GES,  MIR_NE,   MIR_GT};
const MIR_insn_code_t kBranches[] = {MIR_BEQ, MIR_BNES, MIR_BLT, MIR_UBLT, MIR_BLES, MIR_BGT, MIR_UBGES, MIR_BGE};
// Used for loads and stores alike, so a slot written with one width may be read back with another
// width or signedness.
const MIR_type_t kMemTypes[] = {MIR_T_I8, MIR_T_U8, MIR_T_I16, MIR_T_U16, MIR_T_I32, MIR_T_U32, MIR_T_I64};
const MIR_insn_code_t kUnary[] = {MIR_NEG, MIR_NEGS, MIR_EXT8, MIR_EXT16, MIR_EXT32, MIR_UEXT8, MIR_UEXT16, MIR_UEXT32};
const MIR_insn_code_t kFloatOps[] = {MIR_FADD, MIR_FSUB, MIR_FMUL, MIR_FDIV};

// Builds one random function of four integer parameters over 6 integer and 2 double registers
// and a 64-byte frame block; it returns a mix of all registers.
MIR_item_t RandomProgram(MirTestKit& kit, std::mt19937_64& rng, int index, MIR_item_t helper, MIR_item_t helperProto) {
  // Gives 0 to n - 1 and uses up one number of the generator; n must not be 0.
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  MIR_item_t f = kit.Begin("fuzz" + std::to_string(index), MIR_T_I64, {MIR_T_I64, MIR_T_I64, MIR_T_I64, MIR_T_I64});
  std::vector<MIR_reg_t> ints = {1, 2, 3, 4, kit.Reg(MIR_T_I64), kit.Reg(MIR_T_I64)};
  MIR_reg_t d1 = kit.Reg(MIR_T_D), d2 = kit.Reg(MIR_T_D), block = kit.Reg(MIR_T_I64), count = kit.Reg(MIR_T_I64);
  MIR_reg_t f1 = kit.Reg(MIR_T_F);
  kit.Emit(MIR_FMOV, {kit.R(f1), kit.F(0.75f)});
  kit.Emit(MIR_ALLOCA, {kit.R(block), kit.I(64)});
  // Fills all 64 bytes, since a load from an unwritten slot could differ between the back ends
  // without either being wrong.
  for (int k = 0; k < 8; ++k) kit.Emit(MIR_MOV, {kit.M(MIR_T_I64, k * 8, block), kit.I(int64_t(rng()))});
  kit.Emit(MIR_MOV, {kit.R(ints[4]), kit.I(int64_t(rng()))});
  kit.Emit(MIR_MOV, {kit.R(ints[5]), kit.I(int64_t(rng() % 100) - 50)});
  kit.Emit(MIR_DMOV, {kit.R(d1), kit.D(1.25)});
  kit.Emit(MIR_DMOV, {kit.R(d2), kit.D(-3.5)});
  // The counter is kept out of ints, so no random instruction can overwrite it and the loop ends
  // after three rounds.
  kit.Emit(MIR_MOV, {kit.R(count), kit.I(3)});
  MIR_label_t loop = kit.NewLabel();
  kit.Place(loop);
  auto reg = [&]() { return kit.R(ints[pick(ints.size())]); };
  auto src = [&]() -> MIR_op_t {
    switch (pick(4)) {
    // The arithmetic shift by 0 to 63 spreads the constants over all magnitudes, from full 64-bit
    // values down to 0 and -1.
    case 0: return kit.I(int64_t(rng()) >> pick(64));
    // Offsets are 0, 8, up to 56, so even an 8-byte access stays inside the block.
    case 1: return kit.M(kMemTypes[pick(std::size(kMemTypes))], int64_t(pick(8) * 8), block);
    default: return reg();
    }
  };
  std::vector<MIR_label_t> pending;
  for (int n = 0; n < 40; ++n) {
    // Six values have a case of their own; the other 8 of 14 fall to the default, a two-source
    // integer operation.
    switch (pick(14)) {
    case 10: // a unary operation
      kit.Emit(kUnary[pick(std::size(kUnary))], {reg(), src()});
      break;
    case 11: // through float and back
      kit.Emit(MIR_I2F, {kit.R(f1), reg()});
      // The constant runs from -3 to 3 and includes 0, so a division can give infinity or NaN,
      // which F2I must convert the same way on both sides.
      kit.Emit(kFloatOps[pick(std::size(kFloatOps))], {kit.R(f1), kit.R(f1), kit.F(float(pick(7)) - 3.0f)});
      if (pick(2)) kit.Emit(MIR_FNEG, {kit.R(f1), kit.R(f1)});
      kit.Emit(MIR_F2I, {reg(), kit.R(f1)});
      break;
    case 12: // a call with narrow argument and result
      kit.Emit(MIR_CALL, {kit.Ref(helperProto), kit.Ref(helper), reg(), src(), src()});
      break;
    case 0: { // forward branch over a few instructions
      MIR_label_t l = kit.NewLabel();
      // The label is placed only after the branch, so control can only move forward and the
      // counted loop stays the only one.
      kit.Emit(kBranches[pick(std::size(kBranches))], {kit.L(l), reg(), src()});
      pending.push_back(l);
      break;
    }
    case 1: // store with a random width
      kit.Emit(MIR_MOV, {kit.M(kMemTypes[pick(std::size(kMemTypes))], int64_t(pick(8) * 8), block), src()});
      break;
    case 2: // through double and back
      kit.Emit(MIR_I2D, {kit.R(d2), reg()});
      kit.Emit(pick(2) ? MIR_DADD : MIR_DMUL, {kit.R(d1), kit.R(d1), kit.R(d2)});
      kit.Emit(MIR_D2I, {reg(), kit.R(d1)});
      break;
    default:
      kit.Emit(kIntOps[pick(std::size(kIntOps))], {reg(), src(), src()});
      break;
    }
    // Closes the newest open branch with a chance of one in three after each step, possibly right
    // behind the branch itself.
    if (!pending.empty() && pick(3) == 0) {
      kit.Place(pending.back());
      pending.pop_back();
    }
  }
  // Every label used needs a place. Putting the rest before the decrement means that no branch can
  // skip the loop counter.
  for (MIR_label_t l : pending) kit.Place(l);
  kit.Emit(MIR_SUB, {kit.R(count), kit.R(count), kit.I(1)});
  kit.Emit(MIR_BGT, {kit.L(loop), kit.R(count), kit.I(0)});
  MIR_reg_t out = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_MOV, {kit.R(out), kit.M(MIR_T_I64, 0, block)});
  for (MIR_reg_t r : ints) {
    // Multiplying before each XOR makes the result depend on which register holds a value, not
    // just on the set of values.
    kit.Emit(MIR_MUL, {kit.R(out), kit.R(out), kit.I(31)});
    kit.Emit(MIR_XOR, {kit.R(out), kit.R(out), kit.R(r)});
  }
  kit.Emit(MIR_RET, {kit.R(out)});
  // The function is still open here; the caller must end it before beginning the next.
  return f;
}

TEST(MirFuzzTest, InterpreterAndNativeCodeAgreeOnRandomPrograms) {
  // The fixed seed makes a failing program number and run repeatable.
  std::mt19937_64 rng(20261217);
  MirTestKit kit;
  // helper(a: I32, b: I8) -> I32: a * 3 + b
  MIR_item_t helperProto = kit.Proto(MIR_T_I32, {MIR_T_I32, MIR_T_I8});
  MIR_item_t helper = kit.Begin("helper", MIR_T_I32, {MIR_T_I32, MIR_T_I8});
  kit.Emit(MIR_MULS, {kit.R(1), kit.R(1), kit.I(3)});
  // A 64-bit ADD may leave the 32-bit range, so the I32 result has to be narrowed on return.
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.R(2)});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  std::vector<MIR_item_t> funcs;
  for (int i = 0; i < 300; ++i) {
    funcs.push_back(RandomProgram(kit, rng, i, helper, helperProto));
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  }
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  for (size_t i = 0; i < funcs.size(); ++i) {
    for (int run = 0; run < 4; ++run) {
      std::vector<MIR_val_t> args;
      // Run 0 passes the small values -2, -1, 0 and 1; the later runs pass random ones of varied
      // size.
      for (int k = 0; k < 4; ++k) args.push_back(Val(run == 0 ? k - 2 : int64_t(rng()) >> (rng() % 64)));
      ASSERT_EQ(kit.Run(Backend::Interp, funcs[i], args).i, kit.Run(Backend::Native, funcs[i], args).i)
          << "program " << i << " run " << run;
    }
  }
}

} // namespace
