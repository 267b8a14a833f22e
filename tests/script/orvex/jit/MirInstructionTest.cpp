// The instruction set on both back ends against the same operations compiled by the C++ compiler:
// wrap-around, shift counts, division corner cases, conversions, NaN compares, loads and stores.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using u64 = uint64_t;
// Keeps the low 32 bits and sign-extends them: 0x80000000 becomes -2147483648 and 0x1FFFFFFFF
// becomes -1. Taking the value unsigned lets the table pass sums and products that wrapped without
// signed overflow, which C++ leaves undefined.
int64_t S32(u64 v) { return int32_t(uint32_t(v)); }
// The zero and -1 divisors are taken out before a / b because C++ defines neither x / 0 nor
// INT64_MIN / -1. Negating in unsigned arithmetic gives INT64_MIN back for INT64_MIN. The 32-bit
// rows reuse this with widened halves: INT32_MIN by -1 gives 2147483648 here, and S32 folds that
// to INT32_MIN.
int64_t Div(int64_t a, int64_t b) { return b == 0 ? 0 : b == -1 ? int64_t(0 - u64(a)) : a / b; }
// The remainder by -1 is 0 for every dividend, and answering it without dividing avoids INT64_MIN
// % -1, which is undefined. Otherwise the sign follows the dividend, as in C++: -7 modulo 2 is -1.
int64_t Mod(int64_t a, int64_t b) { return b == 0 ? a : b == -1 ? 0 : a % b; }

// Pairs an opcode with the C++ function that says what it must yield. The comparison rows return 0
// or 1, which the compare-and-branch test reads again as "not taken" or "taken".
struct IntCase {
  MIR_insn_code_t code;
  // Receives both operands as whole 64-bit values even for 32-bit opcodes and does its own
  // narrowing, so stray upper halves are part of the test. For 0xFFFFFFFF and -1, MIR_EQ expects 0
  // and MIR_EQS expects 1.
  int64_t (*ref)(int64_t, int64_t);
};

// What the operations mean: 64-bit ops wrap; 32-bit ops work on the low halves and sign-extend
// their result; shift counts are taken modulo the width; x / 0 == 0, x % 0 == x, MIN / -1 == MIN.
const IntCase kBinary[] = {
    {MIR_ADD, [](int64_t a, int64_t b) { return int64_t(u64(a) + u64(b)); }},
    {MIR_ADDS, [](int64_t a, int64_t b) { return S32(u64(a) + u64(b)); }},
    {MIR_SUB, [](int64_t a, int64_t b) { return int64_t(u64(a) - u64(b)); }},
    {MIR_SUBS, [](int64_t a, int64_t b) { return S32(u64(a) - u64(b)); }},
    {MIR_MUL, [](int64_t a, int64_t b) { return int64_t(u64(a) * u64(b)); }},
    {MIR_MULS, [](int64_t a, int64_t b) { return S32(u64(a) * u64(b)); }},
    {MIR_DIV, [](int64_t a, int64_t b) { return Div(a, b); }},
    {MIR_DIVS, [](int64_t a, int64_t b) { return S32(u64(Div(int32_t(a), int32_t(b)))); }},
    {MIR_UDIV, [](int64_t a, int64_t b) { return b == 0 ? 0 : int64_t(u64(a) / u64(b)); }},
    {MIR_UDIVS, [](int64_t a, int64_t b) { return uint32_t(b) == 0 ? 0 : S32(uint32_t(a) / uint32_t(b)); }},
    {MIR_MOD, [](int64_t a, int64_t b) { return Mod(a, b); }},
    {MIR_MODS, [](int64_t a, int64_t b) { return S32(u64(Mod(int32_t(a), int32_t(b)))); }},
    {MIR_UMOD, [](int64_t a, int64_t b) { return b == 0 ? a : int64_t(u64(a) % u64(b)); }},
    {MIR_UMODS, [](int64_t a, int64_t b) { return S32(uint32_t(b) == 0 ? uint32_t(a) : uint32_t(a) % uint32_t(b)); }},
    {MIR_AND, [](int64_t a, int64_t b) { return a & b; }},
    {MIR_ANDS, [](int64_t a, int64_t b) { return S32(u64(a & b)); }},
    {MIR_OR, [](int64_t a, int64_t b) { return a | b; }},
    {MIR_ORS, [](int64_t a, int64_t b) { return S32(u64(a | b)); }},
    {MIR_XOR, [](int64_t a, int64_t b) { return a ^ b; }},
    {MIR_XORS, [](int64_t a, int64_t b) { return S32(u64(a ^ b)); }},
    {MIR_LSH, [](int64_t a, int64_t b) { return int64_t(u64(a) << (b & 63)); }},
    {MIR_LSHS, [](int64_t a, int64_t b) { return S32(uint32_t(a) << (b & 31)); }},
    {MIR_RSH, [](int64_t a, int64_t b) { return a >> (b & 63); }},
    {MIR_RSHS, [](int64_t a, int64_t b) { return int64_t(int32_t(a) >> (b & 31)); }},
    {MIR_URSH, [](int64_t a, int64_t b) { return int64_t(u64(a) >> (b & 63)); }},
    {MIR_URSHS, [](int64_t a, int64_t b) { return S32(uint32_t(a) >> (b & 31)); }},
    {MIR_EQ, [](int64_t a, int64_t b) { return int64_t(a == b); }},
    {MIR_EQS, [](int64_t a, int64_t b) { return int64_t(int32_t(a) == int32_t(b)); }},
    {MIR_NE, [](int64_t a, int64_t b) { return int64_t(a != b); }},
    {MIR_NES, [](int64_t a, int64_t b) { return int64_t(int32_t(a) != int32_t(b)); }},
    {MIR_LT, [](int64_t a, int64_t b) { return int64_t(a < b); }},
    {MIR_LTS, [](int64_t a, int64_t b) { return int64_t(int32_t(a) < int32_t(b)); }},
    {MIR_ULT, [](int64_t a, int64_t b) { return int64_t(u64(a) < u64(b)); }},
    {MIR_ULTS, [](int64_t a, int64_t b) { return int64_t(uint32_t(a) < uint32_t(b)); }},
    {MIR_LE, [](int64_t a, int64_t b) { return int64_t(a <= b); }},
    {MIR_LES, [](int64_t a, int64_t b) { return int64_t(int32_t(a) <= int32_t(b)); }},
    {MIR_ULE, [](int64_t a, int64_t b) { return int64_t(u64(a) <= u64(b)); }},
    {MIR_ULES, [](int64_t a, int64_t b) { return int64_t(uint32_t(a) <= uint32_t(b)); }},
    {MIR_GT, [](int64_t a, int64_t b) { return int64_t(a > b); }},
    {MIR_GTS, [](int64_t a, int64_t b) { return int64_t(int32_t(a) > int32_t(b)); }},
    {MIR_UGT, [](int64_t a, int64_t b) { return int64_t(u64(a) > u64(b)); }},
    {MIR_UGTS, [](int64_t a, int64_t b) { return int64_t(uint32_t(a) > uint32_t(b)); }},
    {MIR_GE, [](int64_t a, int64_t b) { return int64_t(a >= b); }},
    {MIR_GES, [](int64_t a, int64_t b) { return int64_t(int32_t(a) >= int32_t(b)); }},
    {MIR_UGE, [](int64_t a, int64_t b) { return int64_t(u64(a) >= u64(b)); }},
    {MIR_UGES, [](int64_t a, int64_t b) { return int64_t(uint32_t(a) >= uint32_t(b)); }},
};

// Twenty values, used as both operands, so a two-register function sees 400 pairs. 31 to 33 and 63
// to 65 sit around the shift widths: a count of 33 shifts a 32-bit value by 1, and 65 shifts a
// 64-bit value by 1. INT32_MIN and 0x80000000 share a low half and differ above it, which
// separates the 32-bit operations from the 64-bit ones.
const int64_t kInts[] = {0, 1, -1, 2, -7, 7, 31, 32, 33, 63, 64, 65, INT32_MIN, INT32_MAX, INT64_MIN, INT64_MAX,
                         0x1234567890LL, -0x80000001LL, 0xFFFFFFFFLL, 0x80000000LL};

// 0xFFFFFFFF is -1 to the 32-bit operations and positive to the others; 2^40 is 0 to them.
const int64_t kImmediates[] = {0, -1, 33, INT32_MIN, INT64_MIN, 0xFFFFFFFFLL, 2, 8, 1LL << 40};

// The fixture's parameter is the back end that runs the functions. GoogleTest constructs a new
// fixture for each test and parameter, so every run starts with its own kit and no function is
// carried from one test to the next.
class MirInstructionTest : public ::testing::TestWithParam<Backend> {
protected:
  // Tests build each function between Begin and End, link once after the last one, and only then
  // run. Parameters are registers 1, 2, 3 in order, and Reg hands out the numbers after them.
  MirTestKit kit;

  // Functions of three parameters, each a body that may jump to a label returning a given value,
  // each run with its arguments.
  struct Run {
    // The three arguments are passed on every run, so a case that ignores one gives it 0. The
    // wanted value is compared with the whole 64-bit result, which makes a missing sign extension
    // visible.
    int64_t first, second, third, want;
  };
  // One function and its runs. The expected results stand beside the body, because the runs are
  // chosen to take particular paths through it.
  struct BranchCase {
    const char* name;
    // A plain function pointer, so a body can capture nothing; what several bodies share has to be
    // static. A body should end in its own return or jump, since code that ran off its end would
    // fall into the return at the out label.
    void (*body)(MirTestKit&, MIR_label_t out);
    std::vector<Run> runs;
  };
  // Builds a function per case, links them together, then runs them on the fixture's back end. The
  // out value should be one that a body does not return by itself, or a wrong jump could not be
  // told from a right one. A failing ASSERT leaves only this helper, so callers make it their last
  // statement.
  void ExpectResults(const std::vector<BranchCase>& cases, std::initializer_list<MIR_type_t> params, int64_t out) {
    std::vector<MIR_item_t> items;
    for (const BranchCase& c : cases) {
      items.push_back(kit.Begin(c.name, MIR_T_I64, params));
      // The label exists before the body is emitted so that the body can jump forward to it, and
      // is placed after the body so that straight-line code does not meet it early.
      const MIR_label_t label = kit.NewLabel();
      c.body(kit, label);
      kit.Place(label);
      kit.Emit(MIR_RET, {kit.I(out)});
      ASSERT_TRUE(kit.End()) << c.name;
    }
    ASSERT_TRUE(kit.Link());
    // items and cases were filled in the same order, so one index serves both.
    for (size_t i = 0; i < cases.size(); ++i)
      for (const Run& r : cases[i].runs)
        EXPECT_EQ(kit.Run(GetParam(), items[i], {Val(r.first), Val(r.second), Val(r.third)}).i, r.want)
            << cases[i].name << " with " << r.first << ", " << r.second << ", " << r.third;
  }
};

// Builds 12 functions for each operation, three plus one per immediate, and compares each with the
// C++ reference. The functions reuse a handful of names; the runs go by the item that Begin
// returned, not by name.
TEST_P(MirInstructionTest, IntegerOperationsMatchTheCompiledReference) {
  // Four shapes per operation: registers, a result copied over its right operand, an immediate
  // right operand, memory operands.
  std::vector<MIR_item_t> regs, copied, mems;
  // Indexed first by operation and then by immediate, in the orders of kBinary and kImmediates.
  // The run loops below depend on both orders.
  std::vector<std::vector<MIR_item_t>> imms;
  for (const IntCase& c : kBinary) {
    regs.push_back(kit.Begin("r", MIR_T_I64, {MIR_T_I64, MIR_T_I64}));
    MIR_reg_t t = kit.Reg(MIR_T_I64);
    kit.Emit(c.code, {kit.R(t), kit.R(1), kit.R(2)});
    kit.Emit(MIR_RET, {kit.R(t)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    // The copy goes over register 2, which the operation has just read. If a back end computes
    // straight into that register, it must still read the right operand before overwriting it: 2 -
    // 7 has to stay -5 for subtraction, where the operands cannot be swapped.
    copied.push_back(kit.Begin("c", MIR_T_I64, {MIR_T_I64, MIR_T_I64}));
    t = kit.Reg(MIR_T_I64);
    kit.Emit(c.code, {kit.R(t), kit.R(1), kit.R(2)});
    kit.Emit(MIR_MOV, {kit.R(2), kit.R(t)});
    kit.Emit(MIR_RET, {kit.R(2)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    // The single parameter points to three 64-bit cells: operands at offsets 0 and 8, result at
    // 16. No operand of the operation is a register, so a back end has to load and store around it
    // or use memory forms.
    mems.push_back(kit.Begin("m", MIR_T_I64, {MIR_T_P}));
    t = kit.Reg(MIR_T_I64);
    kit.Emit(c.code, {kit.M(MIR_T_I64, 16, 1), kit.M(MIR_T_I64, 0, 1), kit.M(MIR_T_I64, 8, 1)});
    // Reads the result back from its cell, so the returned value shows that the store took place
    // as well as that the operation was right.
    kit.Emit(MIR_MOV, {kit.R(t), kit.M(MIR_T_I64, 16, 1)});
    kit.Emit(MIR_RET, {kit.R(t)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    // Opens this operation's row; the loop below appends to it through imms.back().
    imms.emplace_back();
    for (int64_t b : kImmediates) {
      imms.back().push_back(kit.Begin("i", MIR_T_I64, {MIR_T_I64}));
      kit.Emit(c.code, {kit.R(1), kit.R(1), kit.I(b)}); // the result overwrites an input
      kit.Emit(MIR_RET, {kit.R(1)});
      ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    }
  }
  // One link covers every function built above. It has to come after the last End and before the
  // first Run.
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  for (size_t k = 0; k < std::size(kBinary); ++k) {
    for (int64_t a : kInts) {
      for (int64_t b : kInts) {
        int64_t want = kBinary[k].ref(a, b);
        // ASSERT ends the test at the first mismatch, so a broken operation reports one failure
        // with its code and operands instead of one for each of the pairs.
        ASSERT_EQ(kit.Run(GetParam(), regs[k], {Val(a), Val(b)}).i, want) << "code " << kBinary[k].code << " " << a << ", " << b;
        ASSERT_EQ(kit.Run(GetParam(), copied[k], {Val(a), Val(b)}).i, want) << "code " << kBinary[k].code << " copied";
        // Rebuilt for every pair because the function writes into the third cell; a result left
        // from the previous pair could otherwise hide a store that did not happen.
        int64_t cells[3] = {a, b, 0};
        ASSERT_EQ(kit.Run(GetParam(), mems[k], {ValP(cells)}).i, want) << "code " << kBinary[k].code << " memory";
      }
      // The immediate is built into the function, so only the left operand varies here: 20 values
      // against 9 immediates for each operation.
      for (size_t j = 0; j < std::size(kImmediates); ++j)
        ASSERT_EQ(kit.Run(GetParam(), imms[k][j], {Val(a)}).i, kBinary[k].ref(a, kImmediates[j]))
            << "code " << kBinary[k].code << " " << a << " immediate " << kImmediates[j];
    }
  }
}

// Checks the branch form of the 20 comparisons against the same reference as their value form, so
// the two forms cannot disagree on any pair of kInts.
TEST_P(MirInstructionTest, CompareAndBranchFollowsTheComparison) {
  // The pointers lead into kBinary, which lives as long as the program, so they stay valid after
  // the building loop.
  std::vector<std::pair<MIR_item_t, const IntCase*>> funcs;
  for (const IntCase& c : kBinary) {
    // Relies on the opcode order: arithmetic, logic and shifts are numbered below MIR_EQ, and the
    // comparisons from MIR_EQ upwards. A comparison numbered below it would be skipped without a
    // failure.
    if (c.code < MIR_EQ) continue;
    MIR_item_t f = kit.Begin("b", MIR_T_I64, {MIR_T_I64, MIR_T_I64});
    MIR_label_t taken = kit.NewLabel();
    // Adding 43 to a comparison's opcode gives the branch with the same condition, which takes the
    // label first and then the two operands. This holds only while both groups of opcodes keep the
    // same order at that distance, so an opcode inserted between them changes the number here and
    // in the floating-point test.
    kit.Emit(MIR_insn_code_t(c.code + 43), {kit.L(taken), kit.R(1), kit.R(2)});
    // Falling through returns 0 and the jump returns 1, so the result can be compared directly
    // with the comparison's reference value.
    kit.Emit(MIR_RET, {kit.I(0)});
    kit.Place(taken);
    kit.Emit(MIR_RET, {kit.I(1)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    funcs.push_back({f, &c});
  }
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  for (auto& [f, c] : funcs)
    for (int64_t a : kInts)
      for (int64_t b : kInts) ASSERT_EQ(kit.Run(GetParam(), f, {Val(a), Val(b)}).i, c->ref(a, b)) << c->code;
}

// The one-operand counterpart of IntCase, with the reference again given the whole 64-bit input.
struct UnaryCase {
  MIR_insn_code_t code;
  int64_t (*ref)(int64_t);
};

// Narrow extensions must ignore everything above their width. For 0x1234567890 the low byte is
// 0x90, so MIR_EXT8 wants -112 and MIR_UEXT8 wants 144. Negation wraps at the minimum of its
// width: MIR_NEGS of INT32_MIN is INT32_MIN again.
TEST_P(MirInstructionTest, NegationAndExtensions) {
  const UnaryCase cases[] = {
      {MIR_NEG, [](int64_t a) { return int64_t(0 - u64(a)); }},
      {MIR_NEGS, [](int64_t a) { return S32(0 - u64(a)); }},
      {MIR_EXT8, [](int64_t a) { return int64_t(int8_t(a)); }},
      {MIR_EXT16, [](int64_t a) { return int64_t(int16_t(a)); }},
      {MIR_EXT32, [](int64_t a) { return int64_t(int32_t(a)); }},
      {MIR_UEXT8, [](int64_t a) { return int64_t(uint8_t(a)); }},
      {MIR_UEXT16, [](int64_t a) { return int64_t(uint16_t(a)); }},
      {MIR_UEXT32, [](int64_t a) { return int64_t(uint32_t(a)); }},
  };
  std::vector<MIR_item_t> funcs;
  for (const UnaryCase& c : cases) {
    funcs.push_back(kit.Begin("u", MIR_T_I64, {MIR_T_I64}));
    // The result goes to a new register, so the source and destination differ in these functions.
    MIR_reg_t t = kit.Reg(MIR_T_I64);
    kit.Emit(c.code, {kit.R(t), kit.R(1)});
    kit.Emit(MIR_RET, {kit.R(t)});
    ASSERT_TRUE(kit.End());
  }
  ASSERT_TRUE(kit.Link());
  for (size_t k = 0; k < funcs.size(); ++k)
    for (int64_t a : kInts) EXPECT_EQ(kit.Run(GetParam(), funcs[k], {Val(a)}).i, cases[k].ref(a)) << cases[k].code;
}

// Float to integer as the processor converts: NaN and values out of range give the minimum.
template <typename T> int64_t ToInt(T x) {
  // Written as a negated range test so that NaN, which fails every ordered comparison, takes the
  // minimum too. 2^63 is exact in float and double; the upper bound excludes it because INT64_MAX
  // is one less. So 9.3e18 gives INT64_MIN while 3e9 gives 3000000000. The cast below is defined
  // only for values inside this range.
  if (!(x >= T(-9223372036854775808.0) && x < T(9223372036854775808.0))) return INT64_MIN;
  return int64_t(x);
}

// Builds each operation in float and double, and the comparisons also as branches, then adds the
// conversions. The functions are linked together and run over 169 pairs of inputs.
TEST_P(MirInstructionTest, FloatingOperationsConversionsAndNaNCompares) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // 3e9 is beyond a 32-bit integer but within 64 bits, while 9.3e18 and 1e19 lie just outside 64
  // bits. With them come both zeros, both infinities and NaN.
  const float floats[] = {0.0f, -0.0f, 1.5f, -2.75f, 3e9f, -3e9f, 1e19f, -1e19f, 9.3e18f, -9.3e18f, nan, inf, -inf};
  // One double reference serves both widths; the float expectation is derived from it where the
  // results are checked.
  struct FCase {
    MIR_insn_code_t fcode, dcode;
    // Decides the result's type: a comparison yields an integer register holding 0 or 1,
    // arithmetic yields the operand type. Only comparisons get a branch function.
    bool compare;
    double (*ref)(double, double);
  };
  const FCase cases[] = {
      {MIR_FADD, MIR_DADD, false, [](double a, double b) { return a + b; }},
      {MIR_FSUB, MIR_DSUB, false, [](double a, double b) { return a - b; }},
      {MIR_FMUL, MIR_DMUL, false, [](double a, double b) { return a * b; }},
      {MIR_FDIV, MIR_DDIV, false, [](double a, double b) { return a / b; }},
      {MIR_FEQ, MIR_DEQ, true, [](double a, double b) { return double(a == b); }},
      {MIR_FNE, MIR_DNE, true, [](double a, double b) { return double(a != b); }},
      {MIR_FLT, MIR_DLT, true, [](double a, double b) { return double(a < b); }},
      {MIR_FLE, MIR_DLE, true, [](double a, double b) { return double(a <= b); }},
      {MIR_FGT, MIR_DGT, true, [](double a, double b) { return double(a > b); }},
      {MIR_FGE, MIR_DGE, true, [](double a, double b) { return double(a >= b); }},
  };
  // The functions of one row: value forms in float and double, then branch forms. The branch items
  // stay null for arithmetic, so they may be run only where compare is set.
  struct Built {
    MIR_item_t f, d, fb, db;
  };
  std::vector<Built> built;
  for (const FCase& c : cases) {
    // Value-initialised, which is what leaves the branch items null when the loop below skips
    // them.
    Built b{};
    for (bool dbl : {false, true}) {
      MIR_type_t t = dbl ? MIR_T_D : MIR_T_F;
      MIR_item_t f = kit.Begin("f", c.compare ? MIR_T_I64 : t, {t, t});
      MIR_reg_t r = kit.Reg(c.compare ? MIR_T_I64 : t);
      kit.Emit(dbl ? c.dcode : c.fcode, {kit.R(r), kit.R(1), kit.R(2)});
      kit.Emit(MIR_RET, {kit.R(r)});
      ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
      (dbl ? b.d : b.f) = f;
      // Arithmetic has no branch form; the opcode offset below makes sense for comparisons alone.
      if (!c.compare) continue;
      MIR_item_t fb = kit.Begin("fb", MIR_T_I64, {t, t});
      MIR_label_t taken = kit.NewLabel();
      // Uses the same distance of 43 between comparison and branch as the integer test. NaN
      // matters most here: less-than with a NaN operand must fall through, and not-equal must
      // jump, so a back end cannot simply invert the opposite condition.
      kit.Emit(MIR_insn_code_t((dbl ? c.dcode : c.fcode) + 43), {kit.L(taken), kit.R(1), kit.R(2)});
      kit.Emit(MIR_RET, {kit.I(0)});
      kit.Place(taken);
      kit.Emit(MIR_RET, {kit.I(1)});
      ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
      (dbl ? b.db : b.fb) = fb;
    }
    built.push_back(b);
  }
  MIR_item_t f2i = kit.Begin("f2i", MIR_T_I64, {MIR_T_F});
  // With one parameter in register 1, the register requested here is number 2, which is why the
  // return names it as 2. The next three conversion functions depend on the same numbering.
  kit.Emit(MIR_F2I, {kit.R(kit.Reg(MIR_T_I64)), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(2)});
  ASSERT_TRUE(kit.End());
  MIR_item_t d2i = kit.Begin("d2i", MIR_T_I64, {MIR_T_D});
  kit.Emit(MIR_D2I, {kit.R(kit.Reg(MIR_T_I64)), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(2)});
  ASSERT_TRUE(kit.End());
  MIR_item_t i2f = kit.Begin("i2f", MIR_T_F, {MIR_T_I64});
  kit.Emit(MIR_I2F, {kit.R(kit.Reg(MIR_T_F)), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(2)});
  ASSERT_TRUE(kit.End());
  MIR_item_t i2d = kit.Begin("i2d", MIR_T_D, {MIR_T_I64});
  kit.Emit(MIR_I2D, {kit.R(kit.Reg(MIR_T_D)), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(2)});
  ASSERT_TRUE(kit.End());
  // Chains conversions with negations and constants of both widths. For 1.5 the double becomes
  // -1.5, then -0.75; as a float it is negated to 0.75 and ends at 1.0.
  MIR_item_t roundTrip = kit.Begin("f2d2f", MIR_T_F, {MIR_T_F});
  MIR_reg_t dr = kit.Reg(MIR_T_D), fr = kit.Reg(MIR_T_F);
  kit.Emit(MIR_F2D, {kit.R(dr), kit.R(1)});
  kit.Emit(MIR_DNEG, {kit.R(dr), kit.R(dr)});
  kit.Emit(MIR_DMUL, {kit.R(dr), kit.R(dr), kit.D(0.5)});
  kit.Emit(MIR_D2F, {kit.R(fr), kit.R(dr)});
  kit.Emit(MIR_FNEG, {kit.R(fr), kit.R(fr)});
  kit.Emit(MIR_FADD, {kit.R(fr), kit.R(fr), kit.F(0.25f)});
  kit.Emit(MIR_RET, {kit.R(fr)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);

  // NaN equals nothing, itself included, so two NaNs are matched by hand. The == also accepts 0.0
  // for -0.0, so the sign of a zero result is not checked.
  auto same = [](double x, double y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
  for (size_t k = 0; k < built.size(); ++k) {
    for (float a : floats) {
      for (float b : floats) {
        const FCase& c = cases[k];
        // Rounding the double result once to float gives what a float operation gives, since
        // double has more than twice float's precision for add, subtract, multiply and divide.
        // Comparisons need no rounding, because float to double is exact.
        double wantF = c.compare ? c.ref(a, b) : double(float(c.ref(a, b)));
        MIR_val_t gotF = kit.Run(GetParam(), built[k].f, {ValF(a), ValF(b)});
        // A comparison's result is read from the integer member and an arithmetic one from the
        // float member; the union member has to match the type the function was built to return.
        EXPECT_TRUE(same(c.compare ? double(gotF.i) : double(gotF.f), wantF)) << c.fcode << " " << a << " " << b;
        // The factors give doubles that mostly have no exact float, so a double operation carried
        // out in float would show. They also part equal inputs: 1.5 and 1.5 become 1.65 and 1.35.
        double da = double(a) * 1.1, db = double(b) * 0.9;
        MIR_val_t gotD = kit.Run(GetParam(), built[k].d, {ValD(da), ValD(db)});
        EXPECT_TRUE(same(c.compare ? double(gotD.i) : gotD.d, c.ref(da, db))) << c.dcode << " " << da << " " << db;
        if (c.compare) {
          EXPECT_EQ(kit.Run(GetParam(), built[k].fb, {ValF(a), ValF(b)}).i, int64_t(c.ref(a, b))) << c.fcode;
          EXPECT_EQ(kit.Run(GetParam(), built[k].db, {ValD(da), ValD(db)}).i, int64_t(c.ref(da, db))) << c.dcode;
        }
      }
    }
  }
  for (float a : floats) {
    EXPECT_EQ(kit.Run(GetParam(), f2i, {ValF(a)}).i, ToInt(a)) << a;
    // Tripling keeps the special values special and gives fractions to truncate: 1.5 becomes 4.5
    // and must convert to 4, -2.75 becomes -8.25 and must convert to -8.
    EXPECT_EQ(kit.Run(GetParam(), d2i, {ValD(double(a) * 3)}).i, ToInt(double(a) * 3)) << a;
    EXPECT_TRUE(same(kit.Run(GetParam(), roundTrip, {ValF(a)}).f, -float(-double(a) * 0.5) + 0.25f)) << a;
  }
  for (int64_t a : kInts) {
    // Compared exactly, so the conversion must round once, straight from 64-bit integer to float.
    // INT64_MAX has no exact float and becomes 2^63.
    EXPECT_EQ(kit.Run(GetParam(), i2f, {Val(a)}).f, float(a));
    EXPECT_EQ(kit.Run(GetParam(), i2d, {Val(a)}).d, double(a));
  }
}

// Loads must fill the whole register from a narrow cell, and stores must touch only their own
// bytes. For each type there is a load, a register store and an immediate store.
TEST_P(MirInstructionTest, NarrowLoadsExtendAndStoresTruncate) {
  const MIR_type_t types[] = {MIR_T_I8, MIR_T_U8, MIR_T_I16, MIR_T_U16, MIR_T_I32, MIR_T_U32, MIR_T_I64, MIR_T_U64};
  // Parallel to types: the signed and unsigned forms of a width stand together, so each size
  // appears twice.
  const size_t sizes[] = {1, 1, 2, 2, 4, 4, 8, 8};
  std::vector<MIR_item_t> loads, stores, storesImm;
  for (MIR_type_t t : types) {
    loads.push_back(kit.Begin("ld", MIR_T_I64, {MIR_T_P, MIR_T_I64}));
    MIR_reg_t r = kit.Reg(MIR_T_I64);
    // The address is displacement 8 plus register 1 plus register 2 times 1, so the index argument
    // moves the read within the pattern.
    kit.Emit(MIR_MOV, {kit.R(r), kit.M(t, 8, 1, 2, 1)}); // base + index
    kit.Emit(MIR_RET, {kit.R(r)});
    ASSERT_TRUE(kit.End());
    // MIR_T_UNDEF as the result type marks a function without a result, and its MIR_RET takes no
    // operand.
    stores.push_back(kit.Begin("st", MIR_T_UNDEF, {MIR_T_P, MIR_T_I64}));
    kit.Emit(MIR_MOV, {kit.M(t, 8, 1), kit.R(2)});
    kit.Emit(MIR_RET, {});
    ASSERT_TRUE(kit.End());
    storesImm.push_back(kit.Begin("sti", MIR_T_UNDEF, {MIR_T_P}));
    // Index register 0 means no index here. The constant is negative, with 0x81 as its low byte,
    // so the 1-byte store writes 0x81 and the 8-byte store must fill its upper four bytes with
    // 0xFF.
    kit.Emit(MIR_MOV, {kit.M(t, 0, 1, 0, 1), kit.I(-0x1234567F)});
    kit.Emit(MIR_RET, {});
    ASSERT_TRUE(kit.End());
  }
  ASSERT_TRUE(kit.Link());
  // Every value read from it has its top bit set, so a sign extension and a zero extension differ.
  // The byte at 9 is 0x8A: -118 as MIR_T_I8 and 138 as MIR_T_U8.
  const uint8_t pattern[16] = {0x81, 0xF2, 0x83, 0x94, 0xA5, 0xB6, 0xC7, 0xD8, 0xE9, 0x8A, 0x9B, 0xAC, 0xBD, 0xCE, 0xDF, 0xF0};
  for (size_t k = 0; k < std::size(types); ++k) {
    int64_t want = 0;
    switch (types[k]) {
    case MIR_T_I8: want = int8_t(pattern[9]); break;
    case MIR_T_U8: want = pattern[9]; break;
    // Offset 9 is not aligned for the wider types. memcpy makes the reference read legal, while
    // the function under test does the unaligned load itself.
    case MIR_T_I16: { int16_t v; memcpy(&v, pattern + 9, 2); want = v; break; }
    case MIR_T_U16: { uint16_t v; memcpy(&v, pattern + 9, 2); want = v; break; }
    case MIR_T_I32: { int32_t v; memcpy(&v, pattern + 9, 4); want = v; break; }
    case MIR_T_U32: { uint32_t v; memcpy(&v, pattern + 9, 4); want = v; break; }
    // Covers both 8-byte types, where nothing is left to extend, so signed and unsigned expect the
    // same bits.
    default: memcpy(&want, pattern + 8, 8); break;
    }
    int64_t index = sizes[k] == 8 ? 0 : 1; // 8-byte loads read the aligned word at 8
    EXPECT_EQ(kit.Run(GetParam(), loads[k], {ValP(pattern), Val(index)}).i, want) << "load type " << int(types[k]);

    // The store goes to offset 8, leaving filler before it and, even for 8 bytes, eight bytes of
    // filler after it. Comparing the whole buffer catches a store that is too wide or misplaced.
    uint8_t buffer[24];
    memset(buffer, 0x5A, sizeof buffer);
    kit.Run(GetParam(), stores[k], {ValP(buffer), Val(int64_t(0x1122334455667788LL))});
    uint8_t expect[24];
    memset(expect, 0x5A, sizeof expect);
    const int64_t v = 0x1122334455667788LL;
    // Copying the first bytes of the 64-bit value takes its low end on a little-endian machine: a
    // 2-byte store expects 0x88 and then 0x77.
    memcpy(expect + 8, &v, sizes[k]);
    EXPECT_EQ(memcmp(buffer, expect, sizeof buffer), 0) << "store type " << int(types[k]);

    // Refilled because the register store above changed it; the immediate store writes at offset
    // 0.
    memset(buffer, 0x5A, sizeof buffer);
    kit.Run(GetParam(), storesImm[k], {ValP(buffer)});
    memset(expect, 0x5A, sizeof expect);
    const int64_t imm = -0x1234567F;
    memcpy(expect, &imm, sizes[k]);
    EXPECT_EQ(memcmp(buffer, expect, sizeof buffer), 0) << "immediate store type " << int(types[k]);
  }
}

// An operation into a temporary that is then copied on: the temporary still holds its value where
// any later path reads it (straight on, past a label, on one branch, round a loop, as an address),
// and a value made wider than 32 bits is extended again.
// A case after t := a + b, a 32-bit addition, with the pointer to the word 42 as the third argument.
struct ExtensionCase {
  // Passed to Begin as the function's name and printed when the case fails.
  const char* name;
  // t is the register under test and v a second one for the body's own use. In the two tests built
  // through RunExtensionCases t holds the 32-bit sum and register 3 the pointer; the parameter
  // test passes the parameter itself as t and has no pointer.
  void (*body)(MirTestKit& kit, MIR_reg_t t, MIR_reg_t v);
  // Compared as 64 bits: a result of -12 left unextended would read 4294967284 and fail.
  int64_t want;
};

// Runs each case on the back end; with copy, v := t comes before the case's body.
void RunExtensionCases(MirTestKit& kit, Backend backend, const std::vector<ExtensionCase>& cases, int64_t a, int64_t b,
                       bool copy) {
  // The functions get this word's address and run before this helper returns, so a local is
  // enough.
  const int64_t word = 42;
  std::vector<MIR_item_t> items;
  for (const ExtensionCase& c : cases) {
    items.push_back(kit.Begin(c.name, MIR_T_I64, {MIR_T_I64, MIR_T_I64, MIR_T_P}));
    // t is requested before v, since declarators are evaluated in order; with three parameters
    // they follow register 3.
    const MIR_reg_t t = kit.Reg(MIR_T_I64), v = kit.Reg(MIR_T_I64);
    kit.Emit(MIR_ADDS, {kit.R(t), kit.R(1), kit.R(2)});
    // Without the copy v holds nothing yet, so those cases' bodies must write v before reading it.
    if (copy) kit.Emit(MIR_MOV, {kit.R(v), kit.R(t)});
    c.body(kit, t, v);
    ASSERT_TRUE(kit.End()) << c.name;
  }
  ASSERT_TRUE(kit.Link());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(kit.Run(backend, items[i], {Val(a), Val(b), ValP(&word)}).i, cases[i].want) << cases[i].name;
}

// Here t and v both start as 12. A back end that computes the sum directly into v may drop t only
// where no later path reads it, and each case places that read somewhere else.
TEST_P(MirInstructionTest, ACopiedResultStaysReadableAndWideValuesAreExtendedAgain) {
  // With a = 5, b = 7.
  const std::vector<ExtensionCase> cases = {
      {"read straight on", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // The copy and the original are read by the same instruction: 12 + 12 is 24.
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 24},
      {"read past a label", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t on = k.NewLabel();
         k.Place(on);
         k.Emit(MIR_SUB, {k.R(v), k.R(t), k.I(1)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 11},
      {"read on one branch", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t other = k.NewLabel();
         // v is 12, so the branch is taken and t is returned unchanged. The path not taken
         // overwrites t, which must not count as the end of t's life on the other path.
         k.Emit(MIR_BNE, {k.L(other), k.R(v), k.I(0)});
         k.Emit(MIR_MOV, {k.R(t), k.I(0)});
         k.Emit(MIR_RET, {k.R(t)});
         k.Place(other);
         k.Emit(MIR_RET, {k.R(t)});
       }, 12},
      {"read round a loop", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t top = k.NewLabel(), done = k.NewLabel();
         k.Place(top);
         // v goes 12, 24, 36, 48 and leaves once above 40. t is read again in every round, so it
         // must survive the jump back.
         k.Emit(MIR_BGT, {k.L(done), k.R(v), k.I(40)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(t)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         k.Emit(MIR_RET, {k.R(v)});
       }, 48},
      {"read as an address", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // Adds t to the pointer and subtracts 12 again, which lands on the word holding 42. A
         // stale t would read another address.
         k.Emit(MIR_MOV, {k.R(v), k.M(MIR_T_I64, -12, 3, t, 1)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 42},
      {"written before any read", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // Here the sum in t really is dead after the copy, so skipping it is allowed, but the new
         // value must be the one added: 12 + 100 is 112.
         k.Emit(MIR_MOV, {k.R(t), k.I(100)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 112},
      {"made wide, then extended", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // The 64-bit addition takes t to 0x8000000B, outside the signed 32-bit range. The earlier
         // sum was already extended, but this value is not, so MIR_EXT32 must do its work and give
         // -2147483637.
         k.Emit(MIR_ADD, {k.R(t), k.R(t), k.I(0x7FFFFFFF)});
         k.Emit(MIR_EXT32, {k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, int64_t(int32_t(12u + 0x7FFFFFFFu))},
  };
  RunExtensionCases(kit, GetParam(), cases, 5, 7, true);
}

// A negative 32-bit result that the next instructions read through its low half alone, and that a
// later instruction reads whole: that read sees the sign extension.
TEST_P(MirInstructionTest, ANarrowResultReadNarrowlyIsExtendedWhereReadWhole) {
  // With a = -5, b = -7.
  const std::vector<ExtensionCase> cases = {
      {"compared, then added wide", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // t is -12. The branch reads its low half and skips the write of 0, then the 64-bit
         // addition reads all of it. Both the taken and the straight path reach the label, so t
         // must be extended on either.
         MIR_label_t on = k.NewLabel();
         k.Emit(MIR_BLTS, {k.L(on), k.R(t), k.I(0)});
         k.Emit(MIR_MOV, {k.R(t), k.I(0)});
         k.Place(on);
         k.Emit(MIR_ADD, {k.R(v), k.R(t), k.I(0)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -12},
      {"compared, then returned", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t) {
         MIR_label_t on = k.NewLabel();
         // The branch targets the instruction after it, so both ways lead to the return, and the
         // return is the first whole read of t.
         k.Emit(MIR_BGTS, {k.L(on), k.R(t), k.I(100)});
         k.Place(on);
         k.Emit(MIR_RET, {k.R(t)});
       }, -12},
      {"read by a 32-bit operation that is returned", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         k.Emit(MIR_SUBS, {k.R(v), k.R(t), k.I(1)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -13},
      {"compared, then copied", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // The comparison's 1 in v is overwritten by the copy at once; the result depends on the
         // copy taking t with its extension.
         k.Emit(MIR_NES, {k.R(v), k.R(t), k.I(3)});
         k.Emit(MIR_MOV, {k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -12},
      {"tested, then extended", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t on = k.NewLabel();
         // Tests only the low half, which says nothing about the upper one, so the later extension
         // cannot be left out unless t was extended before.
         k.Emit(MIR_BTS, {k.L(on), k.R(t)});
         k.Place(on);
         k.Emit(MIR_EXT32, {k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -12},
      {"added in a loop, then read as an address", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t top = k.NewLabel(), done = k.NewLabel();
         // Each round adds -12 and then 13, so v goes 0, 1, 2 and the loop ends after two rounds.
         // Inside it t is read only by 32-bit additions.
         k.Emit(MIR_MOV, {k.R(v), k.I(0)});
         k.Place(top);
         k.Emit(MIR_BGES, {k.L(done), k.R(v), k.I(2)});
         k.Emit(MIR_ADDS, {k.R(v), k.R(v), k.R(t)});
         k.Emit(MIR_ADDS, {k.R(v), k.R(v), k.I(13)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         // The address is the pointer plus t plus 12, which is the pointer itself when t is -12.
         // An unextended t would point 4 GiB past the word.
         k.Emit(MIR_MOV, {k.R(v), k.M(MIR_T_I64, 12, 3, t, 1)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 42},
  };
  RunExtensionCases(kit, GetParam(), cases, -5, -7, false);
}

// A 32-bit result whose high half only the next 32-bit operation could leave as it is, and
// registers that one of their writes leaves unextended: every value read as a whole is extended.
// A 32-bit parameter passed with a stray upper half: read narrowly it needs no extension, read
// whole (or through a copy read whole) it is the extension of its low half.
TEST_P(MirInstructionTest, AThirtyTwoBitParameterIsItsLowHalfWhereverItIsRead) {
  // The parameter p is -5 once its low half is extended; every expected value follows from that.
  const std::vector<ExtensionCase> cases = {
      {"read by 32-bit operations", [](MirTestKit& k, MIR_reg_t p, MIR_reg_t v) {
         // (-5 + 1) times -5 is 20. Both operations look at low halves only, so the stray upper
         // half may stay in p without harm.
         k.Emit(MIR_ADDS, {k.R(v), k.R(p), k.I(1)});
         k.Emit(MIR_MULS, {k.R(v), k.R(v), k.R(p)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 20},
      {"compared, then returned whole", [](MirTestKit& k, MIR_reg_t p, MIR_reg_t) {
         MIR_label_t on = k.NewLabel();
         k.Emit(MIR_BLTS, {k.L(on), k.R(p), k.I(0)});
         k.Place(on);
         k.Emit(MIR_RET, {k.R(p)});
       }, -5},
      {"added narrowly, then wide", [](MirTestKit& k, MIR_reg_t p, MIR_reg_t v) {
         // The first read of p is narrow and gives -4, the second is wide and needs the extension:
         // -4 + -5 is -9.
         k.Emit(MIR_ADDS, {k.R(v), k.R(p), k.I(1)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(p)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -9},
      {"copied, then read narrowly", [](MirTestKit& k, MIR_reg_t p, MIR_reg_t v) {
         k.Emit(MIR_MOV, {k.R(v), k.R(p)});
         k.Emit(MIR_SUBS, {k.R(v), k.R(v), k.I(2)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -7},
      {"copied, then read wide", [](MirTestKit& k, MIR_reg_t p, MIR_reg_t v) {
         // The wide read is of the copy, not of p, so the need for an extension has to be followed
         // through the move: -5 + 2 is -3.
         k.Emit(MIR_MOV, {k.R(v), k.R(p)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.I(2)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -3},
  };
  std::vector<MIR_item_t> items;
  for (const ExtensionCase& c : cases) {
    // The parameter's type is what makes its upper half meaningless; the test passes a full 64-bit
    // argument to show it.
    items.push_back(kit.Begin(c.name, MIR_T_I64, {MIR_T_I32}));
    // Hands the parameter's register, number 1, to the body in place of the computed t.
    c.body(kit, 1, kit.Reg(MIR_T_I64));
    ASSERT_TRUE(kit.End()) << c.name;
  }
  ASSERT_TRUE(kit.Link());
  const int64_t strayHigh = int64_t(0x12345678FFFFFFFBULL); // -5 in the low half
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(kit.Run(GetParam(), items[i], {Val(strayHigh)}).i, cases[i].want) << cases[i].name;
}

// The sum wraps to INT32_MIN, whose sign bit is set, so each whole read tells an extended value
// from a raw one. The bodies then pass it through masks, divisions, branches and joins.
TEST_P(MirInstructionTest, ThirtyTwoBitResultsAreExtendedWhereverTheirWholeIsRead) {
  struct Case {
    const char* name;
    void (*body)(MirTestKit& kit, MIR_reg_t t, MIR_reg_t v);
    int64_t want; // with a = INT32_MAX, b = 1: t = a + b in 32 bits, INT32_MIN
  };
  const Case cases[] = {
      {"masked by a negative mask", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // A mask with its sign bit set keeps the sign of t, so the result is negative and must
         // come back extended.
         k.Emit(MIR_ANDS, {k.R(v), k.R(t), k.I(-2)});
         k.Emit(MIR_RET, {k.R(v)});
       }, INT32_MIN},
      {"masked by a mask without the sign", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // t - 1 wraps to INT32_MAX, and the mask clears the sign and the low four bits. Without a
         // sign bit the zero-extended and sign-extended results are the same.
         k.Emit(MIR_SUBS, {k.R(t), k.R(t), k.I(1)});
         k.Emit(MIR_ANDS, {k.R(v), k.R(t), k.I(0x7FFFFFF0)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.I(0)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 0x7FFFFFF0},
      {"read by a 32-bit operation, then as a whole", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // t is read narrowly and then wide. The last addition is of two extended values and gives
         // -4294967296, which does not fit 32 bits.
         k.Emit(MIR_ADDS, {k.R(v), k.R(t), k.I(0)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(t)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 2 * int64_t(INT32_MIN)},
      {"compared by a 32-bit branch to where it is read as a whole", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         MIR_label_t negative = k.NewLabel();
         // INT32_MIN is negative, so the jump is taken and the whole read happens at the target,
         // away from the straight path where 0 is returned.
         k.Emit(MIR_BLTS, {k.L(negative), k.R(t), k.I(0)});
         k.Emit(MIR_RET, {k.I(0)});
         k.Place(negative);
         k.Emit(MIR_ADD, {k.R(v), k.R(t), k.I(0)});
         k.Emit(MIR_RET, {k.R(v)});
       }, INT32_MIN},
      {"kept in 32-bit operations, then extended", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         const MIR_reg_t w = k.Reg(MIR_T_I64);
         // Goes down to INT32_MAX and wraps up to INT32_MIN again, so the intermediate value has
         // another sign than the one finally extended.
         k.Emit(MIR_ADDS, {k.R(v), k.R(t), k.I(-1)});
         k.Emit(MIR_ADDS, {k.R(v), k.R(v), k.I(1)});
         k.Emit(MIR_EXT32, {k.R(w), k.R(v)});
         k.Emit(MIR_RET, {k.R(w)});
       }, INT32_MIN},
      {"divided by a constant", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         k.Emit(MIR_DIVS, {k.R(v), k.R(t), k.I(2)});
         k.Emit(MIR_RET, {k.R(v)});
       }, INT32_MIN / 2},
      {"divided by a register holding -1", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         const MIR_reg_t d = k.Reg(MIR_T_I64);
         // INT32_MIN / -1 must be INT32_MIN. The x86 signed division raises a fault on it, and the
         // divisor sits in a register, so the case has to be dealt with when the function runs.
         k.Emit(MIR_MOV, {k.R(d), k.I(-1)});
         k.Emit(MIR_DIVS, {k.R(v), k.R(t), k.R(d)});
         k.Emit(MIR_RET, {k.R(v)});
       }, INT32_MIN},
      {"taken modulo a register holding 0", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         const MIR_reg_t d = k.Reg(MIR_T_I64);
         // Modulo zero leaves the dividend, so the result is t itself and it too must be extended.
         k.Emit(MIR_MOV, {k.R(d), k.I(0)});
         k.Emit(MIR_MODS, {k.R(v), k.R(t), k.R(d)});
         k.Emit(MIR_RET, {k.R(v)});
       }, INT32_MIN},
      {"divided and taken modulo unsigned", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         const MIR_reg_t q = k.Reg(MIR_T_I64);
         // Unsigned, t is 2147483648: the quotient by 3 is 715827882 and the remainder 2, in total
         // 715827884. Dividing the sign-extended value would give a negative quotient.
         k.Emit(MIR_UDIVS, {k.R(q), k.R(t), k.I(3)});
         k.Emit(MIR_UMODS, {k.R(v), k.R(t), k.I(3)});
         k.Emit(MIR_ADD, {k.R(v), k.R(v), k.R(q)});
         k.Emit(MIR_RET, {k.R(v)});
       }, 0x80000000 / 3 + 0x80000000 % 3},
      {"copied from a wide value on one path", [](MirTestKit& k, MIR_reg_t t, MIR_reg_t v) {
         // With b = 1 the branch is not taken, and v becomes the 64-bit 4294967294, whose low half
         // is -2. The other way brings an already extended value to the join, so the extension
         // there is needed because of one way only.
         MIR_label_t join = k.NewLabel();
         k.Emit(MIR_MOV, {k.R(v), k.R(t)});
         k.Emit(MIR_BEQ, {k.L(join), k.R(2), k.I(0)});
         k.Emit(MIR_ADD, {k.R(t), k.R(1), k.R(1)});
         k.Emit(MIR_MOV, {k.R(v), k.R(t)});
         k.Place(join);
         k.Emit(MIR_EXT32, {k.R(v), k.R(v)});
         k.Emit(MIR_RET, {k.R(v)});
       }, -2},
  };
  std::vector<MIR_item_t> items;
  for (const Case& c : cases) {
    items.push_back(kit.Begin(c.name, MIR_T_I64, {MIR_T_I64, MIR_T_I64}));
    const MIR_reg_t t = kit.Reg(MIR_T_I64), v = kit.Reg(MIR_T_I64);
    kit.Emit(MIR_ADDS, {kit.R(t), kit.R(1), kit.R(2)});
    c.body(kit, t, v);
    ASSERT_TRUE(kit.End()) << c.name;
  }
  ASSERT_TRUE(kit.Link());
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(kit.Run(GetParam(), items[i], {Val(INT32_MAX), Val(1)}).i, cases[i].want) << cases[i].name;
}

// A loop whose every round starts with a test jumps out of it in the round where that test holds
// first: the first, when the loop changes nothing the test reads. Each function counts rounds up
// to r1 (in c) with a test of r2, which the loop may set to r3; the test's jump out returns 99.
TEST_P(MirInstructionTest, ALoopLeavesInTheFirstRoundItsTestOfWhatItNeverChangesHolds) {
  // Static because the bodies are function pointers and cannot capture. Each body calls open
  // first, which replaces all three for the function being built; otherwise they would still
  // belong to the previous function.
  static MIR_reg_t c;
  static MIR_label_t top, done;
  static auto open = [](MirTestKit& k) {
    c = k.Reg(MIR_T_I64);
    top = k.NewLabel();
    done = k.NewLabel();
    k.Emit(MIR_MOV, {k.R(c), k.I(0)});
  };
  static auto round = [](MirTestKit& k, MIR_label_t out) { // the header's test, then the test of r2
    k.Place(top);
    k.Emit(MIR_BGE, {k.L(done), k.R(c), k.R(1)});
    k.Emit(MIR_BEQ, {k.L(out), k.R(2), k.I(0)});
  };
  // Jumps back to the header and places the exit, where the count is returned. It comes last,
  // after round has placed top and used done.
  static auto close = [](MirTestKit& k) {
    k.Emit(MIR_JMP, {k.L(top)});
    k.Place(done);
    k.Emit(MIR_RET, {k.R(c)});
  };
  const std::vector<BranchCase> cases = {
      {"never changed", [](MirTestKit& k, MIR_label_t out) {
         // With r2 zero and r1 zero the answer is 0, not 99: the header's test comes first, so a
         // loop of no rounds does not reach the second test. Moving that test in front of the loop
         // must keep this.
         open(k);
         round(k, out);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         close(k);
       }, {{3, 5, 0, 3}, {3, 0, 0, 99}, {0, 0, 0, 0}}},
      {"changed in the loop", [](MirTestKit& k, MIR_label_t out) {
         // r2 starts as 5, so the first round passes. With r3 = 0 the second round finds r2 zero
         // and returns 99; with r3 = 7 all three rounds run.
         open(k);
         round(k, out);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         k.Emit(MIR_MOV, {k.R(2), k.R(3)});
         close(k);
       }, {{3, 5, 0, 99}, {3, 5, 7, 3}}},
      {"entered past its first test", [](MirTestKit& k, MIR_label_t out) {
         // A nonzero r3 jumps into the middle, so the first round skips both tests. With r2 = 0
         // the loop counts to 1, returns to the header and only then leaves with 99.
         const MIR_label_t inside = k.NewLabel();
         open(k);
         k.Emit(MIR_BNE, {k.L(inside), k.R(3), k.I(0)});
         round(k, out);
         k.Place(inside);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         close(k);
       }, {{3, 0, 1, 99}, {3, 5, 1, 3}}},
      {"entered by a jump to its header", [](MirTestKit& k, MIR_label_t out) {
         open(k);
         // The jump leads to the label right after it, so the loop is entered by a jump instead of
         // by falling in, and the results must be those of the plain loop.
         k.Emit(MIR_JMP, {k.L(top)});
         round(k, out);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         close(k);
       }, {{3, 0, 0, 99}, {3, 5, 0, 3}}},
      {"a test that jumps inside the loop", [](MirTestKit& k, MIR_label_t) {
         // This test jumps forward within the loop and not out of it, so it cannot be treated as
         // an exit. With r2 = 5 one round adds 11 and ends the loop; with r2 = 0 three rounds add
         // 1 each.
         const MIR_label_t skip = k.NewLabel();
         open(k);
         k.Place(top);
         k.Emit(MIR_BGE, {k.L(done), k.R(c), k.R(1)});
         k.Emit(MIR_BEQ, {k.L(skip), k.R(2), k.I(0)});
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(10)});
         k.Place(skip);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         close(k);
       }, {{3, 0, 0, 3}, {3, 5, 0, 11}}},
  };
  ExpectResults(cases, {MIR_T_I64, MIR_T_I64, MIR_T_I64}, 99);
}

// A test of registers that the straight path set to constants jumps or not as the values say;
// where a jump reaches it too, the registers are tested.
TEST_P(MirInstructionTest, ATestOfConstantsFollowsTheirValuesOnTheStraightPathOnly) {
  const std::vector<BranchCase> cases = {
      {"a loop's counter inside the loop", [](MirTestKit& k, MIR_label_t out) {
         // c is 0 on entry, but the jump back brings other values to the label. Taking c as 0
         // inside the loop would drop the second test and return 5; it must hold in the third
         // round, when c is 2.
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         const MIR_label_t top = k.NewLabel(), done = k.NewLabel();
         k.Emit(MIR_MOV, {k.R(c), k.I(0)});
         k.Place(top);
         k.Emit(MIR_BGE, {k.L(done), k.R(c), k.I(5)});
         k.Emit(MIR_BEQ, {k.L(out), k.R(c), k.I(2)});
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         k.Emit(MIR_RET, {k.R(c)});
       }, {{0, 0, 0, 99}}},
      {"a loop's first test taken", [](MirTestKit& k, MIR_label_t) {
         // The first test is known to hold for 0 < 3, yet the same branch must still fail later,
         // when c has reached 3.
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         const MIR_label_t top = k.NewLabel(), body = k.NewLabel(), done = k.NewLabel();
         k.Emit(MIR_MOV, {k.R(c), k.I(0)});
         k.Place(top);
         k.Emit(MIR_BLT, {k.L(body), k.R(c), k.I(3)});
         k.Emit(MIR_JMP, {k.L(done)});
         k.Place(body);
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.I(1)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         k.Emit(MIR_RET, {k.R(c)});
       }, {{0, 0, 0, 3}}},
      {"a label jumped to between", [](MirTestKit& k, MIR_label_t out) {
         // Two ways meet at the label: with r1 = 1 c is still 0 and the result is 0, with r1 = 0
         // it is 2 and the jump returns 99.
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         const MIR_label_t join = k.NewLabel();
         k.Emit(MIR_MOV, {k.R(c), k.I(0)});
         k.Emit(MIR_BNE, {k.L(join), k.R(1), k.I(0)});
         k.Emit(MIR_MOV, {k.R(c), k.I(2)});
         k.Place(join);
         k.Emit(MIR_BEQ, {k.L(out), k.R(c), k.I(2)});
         k.Emit(MIR_RET, {k.I(0)});
       }, {{1, 0, 0, 0}, {0, 0, 0, 99}}},
      {"always taken", [](MirTestKit& k, MIR_label_t out) {
         // Both operands are known and 7 > -7 holds, so the return of 0 is not reached.
         const MIR_reg_t c = k.Reg(MIR_T_I64), d = k.Reg(MIR_T_I64);
         k.Emit(MIR_MOV, {k.R(c), k.I(7)});
         k.Emit(MIR_MOV, {k.R(d), k.I(-7)});
         k.Emit(MIR_BGT, {k.L(out), k.R(c), k.R(d)});
         k.Emit(MIR_RET, {k.I(0)});
       }, {{0, 0, 0, 99}}},
      {"32 bits of a wide constant", [](MirTestKit& k, MIR_label_t out) {
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         // As 64 bits c is positive, so the first branch falls through. The second compares
         // 0xFFFFFFFF with 0xFFFFFFFE unsigned and falls through too. The third sees -1 < 0 and
         // jumps, so a constant must be cut to 32 bits for the narrow branches only.
         k.Emit(MIR_MOV, {k.R(c), k.I(0xFFFFFFFFLL)});
         k.Emit(MIR_BLT, {k.L(out), k.R(c), k.I(0)});
         k.Emit(MIR_UBLTS, {k.L(out), k.R(c), k.I(-2)});
         k.Emit(MIR_BLTS, {k.L(out), k.R(c), k.I(0)});
         k.Emit(MIR_RET, {k.I(0)});
       }, {{0, 0, 0, 99}}},
      {"a low half of zero", [](MirTestKit& k, MIR_label_t out) {
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         const MIR_label_t wide = k.NewLabel();
         // The low half of 2^32 is zero, so the 32-bit test does not jump, while the 64-bit test
         // does and returns 1.
         k.Emit(MIR_MOV, {k.R(c), k.I(1LL << 32)});
         k.Emit(MIR_BTS, {k.L(out), k.R(c)});
         k.Emit(MIR_BT, {k.L(wide), k.R(c)});
         k.Emit(MIR_RET, {k.I(0)});
         k.Place(wide);
         k.Emit(MIR_RET, {k.I(1)});
       }, {{0, 0, 0, 1}}},
      {"a jump to the next instruction", [](MirTestKit& k, MIR_label_t out) {
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         const MIR_label_t next = k.NewLabel();
         // The label has a single way in, the jump just before it, so c is still 5 there and the
         // result depends on r1 alone.
         k.Emit(MIR_MOV, {k.R(c), k.I(5)});
         k.Emit(MIR_JMP, {k.L(next)});
         k.Place(next);
         k.Emit(MIR_BEQ, {k.L(out), k.R(c), k.R(1)});
         k.Emit(MIR_RET, {k.I(0)});
       }, {{5, 0, 0, 99}, {4, 0, 0, 0}}},
      {"a constant changed before its test", [](MirTestKit& k, MIR_label_t out) {
         const MIR_reg_t c = k.Reg(MIR_T_I64);
         // The addition ends c's time as a constant: the test must follow r1, jumping for 0 and
         // returning 4 for 4.
         k.Emit(MIR_MOV, {k.R(c), k.I(0)});
         k.Emit(MIR_ADD, {k.R(c), k.R(c), k.R(1)});
         k.Emit(MIR_BEQ, {k.L(out), k.R(c), k.I(0)});
         k.Emit(MIR_RET, {k.R(c)});
       }, {{0, 0, 0, 99}, {4, 0, 0, 4}}},
  };
  ExpectResults(cases, {MIR_T_I64, MIR_T_I64, MIR_T_I64}, 99);
}

// A sum or difference written into another register while its operand stays in use, for
// immediates at both ends of the 32-bit range: the operand is taken away again from the result.
TEST_P(MirInstructionTest, AnImmediateAddedIntoAnotherRegisterKeepsItsOperand) {
  const MIR_insn_code_t codes[] = {MIR_ADD, MIR_SUB, MIR_ADDS, MIR_SUBS};
  // The two ends of the 32-bit range matter because negating INT32_MIN leaves it. Subtracting
  // INT32_MIN can therefore not be turned into adding its negation as a 32-bit immediate: 5 -
  // INT32_MIN must be 2147483653.
  const int64_t immediates[] = {1, -1, INT32_MAX, INT32_MIN};
  std::vector<MIR_item_t> items;
  for (MIR_insn_code_t code : codes)
    for (int64_t v : immediates) {
      items.push_back(kit.Begin("imm", MIR_T_I64, {MIR_T_I64}));
      const MIR_reg_t t = kit.Reg(MIR_T_I64);
      kit.Emit(code, {kit.R(t), kit.R(1), kit.I(v)});
      // Reads register 1 after the sum was formed, so it must still hold the operand. What remains
      // is the immediate or its negation, unless a 32-bit sum wrapped.
      kit.Emit(MIR_SUB, {kit.R(t), kit.R(t), kit.R(1)});
      kit.Emit(MIR_RET, {kit.R(t)});
      ASSERT_TRUE(kit.End());
    }
  ASSERT_TRUE(kit.Link());
  // Advances through items in the order they were built, so these nested loops must match the
  // building loops.
  size_t k = 0;
  for (MIR_insn_code_t code : codes)
    for (int64_t v : immediates) {
      const int64_t x = 5;
      const int64_t wide = code == MIR_ADD || code == MIR_ADDS ? x + v : x - v;
      // The narrow operations wrap before the operand is taken away: 5 + INT32_MAX becomes
      // -2147483644, and minus 5 that is -2147483649. The final subtraction is 64-bit, so the
      // result may lie outside 32 bits.
      const int64_t sum = code == MIR_ADDS || code == MIR_SUBS ? S32(u64(wide)) : wide;
      EXPECT_EQ(kit.Run(GetParam(), items[k++], {Val(x)}).i, sum - x) << code << " " << v;
    }
}

// A word of memory changed in place by an immediate or a register, and compared with an immediate.
TEST_P(MirInstructionTest, AWordChangesInPlaceAndComparesInMemory) {
  // The same cell is destination and left operand in three operations, which a back end may emit
  // as a single instruction on memory.
  MIR_item_t f = kit.Begin("inplace", MIR_T_I64, {MIR_T_P, MIR_T_I64});
  const MIR_label_t small = kit.NewLabel();
  kit.Emit(MIR_ADD, {kit.M(MIR_T_I64, 0, 1), kit.M(MIR_T_I64, 0, 1), kit.I(5)});
  kit.Emit(MIR_SUB, {kit.M(MIR_T_I64, 8, 1), kit.M(MIR_T_I64, 8, 1), kit.R(2)});
  // INT64_MIN needs all 64 bits, more than a 32-bit immediate can carry. It flips the sign bit
  // alone and leaves the 3 below it.
  kit.Emit(MIR_XOR, {kit.M(MIR_T_I64, 16, 1), kit.M(MIR_T_I64, 16, 1), kit.I(INT64_MIN)});
  // Must see the word as just changed. A start of 5 gives 10 and jumps, a start of 6 gives 11 and
  // falls through.
  kit.Emit(MIR_BLE, {kit.L(small), kit.M(MIR_T_I64, 0, 1), kit.I(10)});
  kit.Emit(MIR_RET, {kit.I(0)});
  kit.Place(small);
  kit.Emit(MIR_RET, {kit.I(1)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link());
  for (int64_t start : {5, 6}) {
    int64_t words[3] = {start, 100, 3};
    EXPECT_EQ(kit.Run(GetParam(), f, {ValP(words), Val(-7)}).i, start + 5 <= 10 ? 1 : 0) << start;
    EXPECT_EQ(words[0], start + 5);
    EXPECT_EQ(words[1], 107);
    EXPECT_EQ(words[2], 3 ^ INT64_MIN);
  }
}

// An addition of one to a 32-bit value wraps from the maximum to the minimum, unless a signed test
// of that value against a bound is passed on every way to it: only then can it not wrap. Each
// function takes the value (r1), a bound (r2) and another 32-bit value (r3).
TEST_P(MirInstructionTest, AnAdditionOfOneWrapsUnlessEveryWayToItPassedATestAgainstABound) {
  // Short names for the ends of the 32-bit range, held as 64 bits so that kMax + 3 below does not
  // overflow.
  constexpr int64_t kMax = INT32_MAX, kMin = INT32_MIN;
  const std::vector<BranchCase> cases = {
      {"below its bound", [](MirTestKit& k, MIR_label_t out) {
         // Past the test r1 is below some 32-bit value, so adding one cannot wrap. The last run's
         // bound has INT32_MIN as its low half: the test reads only that half, finds kMax not
         // below it and jumps out with -1.
         k.Emit(MIR_BGES, {k.L(out), k.R(1), k.R(2)});
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax - 1, kMax, 0, kMax}, {-5, 0, 0, -4}, {kMax, kMax, 0, -1}, {kMax, 0x180000000LL, 0, -1}}},
      {"below its bound, the bound tested first", [](MirTestKit& k, MIR_label_t out) {
         // States the same fact with the operands exchanged, in the test and in the addition,
         // where the 1 stands on the left.
         k.Emit(MIR_BLES, {k.L(out), k.R(2), k.R(1)});
         k.Emit(MIR_ADDS, {k.R(1), k.I(1), k.R(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax - 1, kMax, 0, kMax}, {-5, 0, 0, -4}, {kMax, kMax, 0, -1}}},
      {"the test jumping to it", [](MirTestKit& k, MIR_label_t) {
         // Taken, the test says that r1 is at least the bound, which allows kMax. The addition at
         // the label must therefore wrap to kMin, although the straight way into it is bounded.
         const MIR_label_t over = k.NewLabel();
         k.Emit(MIR_BGES, {k.L(over), k.R(1), k.R(2)});
         k.Emit(MIR_MOV, {k.R(3), k.I(0)});
         k.Place(over);
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax, 0, 0, kMin}, {-5, 0, 0, -4}}},
      {"a jump past the test into the way", [](MirTestKit& k, MIR_label_t out) {
         // With r3 = 1 the addition is reached without the test, so kMax must wrap. One untested
         // way is enough to lose the guarantee.
         const MIR_label_t inside = k.NewLabel();
         k.Emit(MIR_BNES, {k.L(inside), k.R(3), k.I(0)});
         k.Emit(MIR_BGES, {k.L(out), k.R(1), k.R(2)});
         k.Place(inside);
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax, 0, 1, kMin}, {kMax - 1, kMax, 0, kMax}}},
      {"written after the test", [](MirTestKit& k, MIR_label_t out) {
         // The test was about the old r1. The move puts kMax from r3 in its place, and the
         // addition wraps to kMin.
         k.Emit(MIR_BGES, {k.L(out), k.R(1), k.R(2)});
         k.Emit(MIR_MOV, {k.R(1), k.R(3)});
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{0, 5, kMax, kMin}}},
      {"a jump back from after the addition", [](MirTestKit& k, MIR_label_t out) {
         // The test stands outside the loop, so it covers the first addition only. r1 goes from
         // kMax - 1 to kMax, kMin and kMin + 1 while r3 counts to 3.
         const MIR_label_t again = k.NewLabel();
         k.Emit(MIR_BGES, {k.L(out), k.R(1), k.R(2)});
         k.Place(again);
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_ADDS, {k.R(3), k.R(3), k.I(1)});
         k.Emit(MIR_BLTS, {k.L(again), k.R(3), k.I(3)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax - 1, kMax, 0, kMin + 1}}},
      {"a test of all 64 bits", [](MirTestKit& k, MIR_label_t out) {
         // Being below a 64-bit bound does not put a value below the 32-bit maximum: kMax is less
         // than INT64_MAX, passes, and must wrap to kMin.
         k.Emit(MIR_BGE, {k.L(out), k.R(1), k.R(2)});
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax, INT64_MAX, 0, kMin}}},
      {"a loop counting to its bound", [](MirTestKit& k, MIR_label_t) {
         // Here the header tests r1 anew in every round, so its step is bounded. From -3 to 2
         // takes five rounds, and 2 + 5 gives 7.
         const MIR_label_t top = k.NewLabel(), done = k.NewLabel();
         k.Place(top);
         k.Emit(MIR_BGES, {k.L(done), k.R(1), k.R(2)});
         k.Emit(MIR_ADDS, {k.R(3), k.R(3), k.I(1)});
         k.Emit(MIR_ADDS, {k.R(1), k.R(1), k.I(1)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         // Reads both counters as 64 bits. After three rounds the first run wants kMax + 3, beyond
         // 32 bits, so neither a wrapped sum nor an unextended counter would pass.
         k.Emit(MIR_ADD, {k.R(1), k.R(1), k.R(3)});
         k.Emit(MIR_RET, {k.R(1)});
       }, {{kMax - 3, kMax, 0, kMax + 3}, {-3, 2, 0, 7}, {-3, -7, 0, -3}}},
  };
  // The value and the flag are 32-bit parameters, while the bound is 64-bit, so a run can give the
  // bound an upper half of its own.
  ExpectResults(cases, {MIR_T_I32, MIR_T_I64, MIR_T_I32}, -1);
}

// A test of a register against zero jumps whenever it is zero, unless every way to it showed the
// register not zero: a way that did not test it, a write since the test, the test's own jump when
// zero, a loop changing the register before it comes round again. Each function takes a value
// (r1), another value (r2) and a flag (r3); the second test's jump returns 9.
TEST_P(MirInstructionTest, ATestAgainstZeroJumpsUnlessEveryWayToItShowedTheRegisterNotZero) {
  const std::vector<BranchCase> cases = {
      {"tested twice", [](MirTestKit& k, MIR_label_t zero) {
         // After the first test falls through, the second cannot jump. At the label the register
         // is known to be zero, so MIR_BF must jump and return 9. The run with 2^40 has a zero low
         // half and still counts as not zero.
         const MIR_label_t first = k.NewLabel();
         k.Emit(MIR_BEQ, {k.L(first), k.R(1), k.I(0)});
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(1)});
         k.Place(first);
         k.Emit(MIR_BF, {k.L(zero), k.R(1)});
         k.Emit(MIR_RET, {k.I(2)});
       }, {{5, 0, 0, 1}, {0, 0, 0, 9}, {int64_t(1) << 40, 0, 0, 1}}},
      {"shown not zero by a jump", [](MirTestKit& k, MIR_label_t zero) {
         // The proof comes from a taken jump: the label is reached only when r1 is not zero. Zero
         // returns 5 before getting there.
         const MIR_label_t set = k.NewLabel();
         k.Emit(MIR_BT, {k.L(set), k.R(1)});
         k.Emit(MIR_RET, {k.I(5)});
         k.Place(set);
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(1)});
       }, {{5, 0, 0, 1}, {0, 0, 0, 5}}},
      {"written since", [](MirTestKit& k, MIR_label_t zero) {
         // The move replaces what the first test showed. With r2 = 0 the second test must jump,
         // with r2 = 3 it must not.
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_MOV, {k.R(1), k.R(2)});
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(1)});
       }, {{5, 0, 0, 9}, {5, 3, 0, 1}}},
      {"a way that did not test it", [](MirTestKit& k, MIR_label_t zero) {
         // With r3 = 1 the first test is skipped, so r1 may still be zero at the label. The second
         // test must stay, though the straight way had settled the question.
         const MIR_label_t joined = k.NewLabel();
         k.Emit(MIR_BNE, {k.L(joined), k.R(3), k.I(0)});
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Place(joined);
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(1)});
       }, {{0, 0, 1, 9}, {5, 0, 1, 1}}},
      {"the test's own jump", [](MirTestKit& k, MIR_label_t zero) {
         // Follows the opposite way from a shown register: the jump was taken because r1 is zero,
         // so the test at the label must jump as well.
         const MIR_label_t isZero = k.NewLabel();
         k.Emit(MIR_BEQ, {k.L(isZero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(1)});
         k.Place(isZero);
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Emit(MIR_RET, {k.I(2)});
       }, {{0, 0, 0, 9}, {5, 0, 0, 1}}},
      {"a loop changing it", [](MirTestKit& k, MIR_label_t zero) {
         // The test before the loop speaks for the first round only, as r1 is replaced by r2 at
         // the end of a round. With r2 = 0 the second round stops at once with n = 1; with r2 = 7
         // the count ends it at 3.
         const MIR_label_t top = k.NewLabel(), done = k.NewLabel();
         const MIR_reg_t n = k.Reg(MIR_T_I64);
         k.Emit(MIR_MOV, {k.R(n), k.I(0)});
         k.Emit(MIR_BEQ, {k.L(zero), k.R(1), k.I(0)});
         k.Place(top);
         k.Emit(MIR_BEQ, {k.L(done), k.R(1), k.I(0)});
         k.Emit(MIR_ADD, {k.R(n), k.R(n), k.I(1)});
         k.Emit(MIR_BGE, {k.L(done), k.R(n), k.I(3)});
         k.Emit(MIR_MOV, {k.R(1), k.R(2)});
         k.Emit(MIR_JMP, {k.L(top)});
         k.Place(done);
         k.Emit(MIR_RET, {k.R(n)});
       }, {{5, 0, 0, 1}, {5, 7, 0, 3}}},
  };
  ExpectResults(cases, {MIR_T_I64, MIR_T_I64, MIR_T_I64}, 9);
}

// Runs each TEST_P of the fixture once per back end. The lambda turns the parameter into the
// suffix of the test's name, so a failure report says which back end it was.
INSTANTIATE_TEST_SUITE_P(Backends, MirInstructionTest, ::testing::Values(Backend::Interp, Backend::Native),
                         [](const auto& info) { return info.param == Backend::Native ? "Native" : "Interp"; });

} // namespace
