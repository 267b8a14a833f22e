// Calls on both back ends: many mixed arguments, narrow results with garbage above them, targets
// in registers, integer addresses and forwards across modules, and natives calling back.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

// Callees that leave garbage above a narrow result, and a caller that passes garbage above a
// narrow argument: the compiler never does this on purpose, so they are written in assembly.
extern "C" int8_t MirTestGarbageI8();
// The low 32 bits are 0x8abcdef0, negative as an int32_t, while the upper half holds unrelated
// bits that a caller must not read as part of the result.
extern "C" int32_t MirTestGarbageI32();
// Enters fn with -123 (0x85) in the low byte of the first argument register and -10 (0xfffffff6)
// in the low half of the second, garbage above both. It jumps rather than calls, so fn returns
// straight to the C caller with its own rax and an unchanged stack layout.
extern "C" int64_t MirTestCallWithGarbage(void* fn);
extern "C" int64_t MirTestRawArgs(int8_t a, int32_t b); // returns rdi + rsi as the registers hold them
// AT&T syntax under the System V x86-64 convention: rdi and rsi carry the first two integer
// arguments, rax the target or the result. The bodies leave the stack pointer alone.
asm(R"(
  .text
  .globl MirTestRawArgs
MirTestRawArgs:
  lea (%rdi, %rsi), %rax
  ret
  .text
  .globl MirTestGarbageI8
MirTestGarbageI8:
  movabs $0x12345678abcdef85, %rax
  ret
  .globl MirTestGarbageI32
MirTestGarbageI32:
  movabs $0x123456788abcdef0, %rax
  ret
  .globl MirTestCallWithGarbage
MirTestCallWithGarbage:
  mov %rdi, %rax
  movabs $0x7777777700000085, %rdi
  movabs $0x66666666fffffff6, %rsi
  jmp *%rax
)");

namespace {

// 8 integer and 9 floating arguments, interleaved, so some of each go on the stack.
double Mixed17(int8_t a, double b, int32_t c, float d, int64_t e, double f, int16_t g, float h, int64_t i, double j,
               int64_t k, float l, int64_t m, double n, float o, double p, int64_t q) {
  // Each parameter has its own weight, its position counted from 1, so arguments that arrive
  // swapped or in the wrong register change the sum.
  return a * 1.0 + b * 2 + c * 3 + d * 4 + double(e) * 5 + f * 6 + g * 7 + h * 8 + double(i) * 9 + j * 10 +
         double(k) * 11 + l * 12 + double(m) * 13 + n * 14 + o * 15 + p * 16 + double(q) * 17;
}

// 7 integer and 9 floating arguments: the 7th integer and the 9th float are on the stack.
double Mixed16(int64_t a, float b, int64_t c, double d, int64_t e, float f, int64_t g, double h, int64_t i, float j,
               int64_t k, double l, float m, double n, float o, double p) {
  return double(a) + b * 2 + double(c) * 3 + d * 4 + double(e) * 5 + f * 6 + double(g) * 7 + h * 8 + double(i) * 9 +
         j * 10 + double(k) * 11 + l * 12 + m * 13 + n * 14 + o * 15 + p * 16;
}

// The weight of 10 tells the two callbacks apart: a result of the first that is lost or
// overwritten by the second shows up in the total.
int64_t Apply(int64_t (*fn)(int64_t), int64_t x) { return fn(x) * 10 + fn(x + 1); }

// Handed to Link to supply the addresses of imported names; a name not listed here yields null, so
// a new import in these tests needs a line here.
void* Resolve(const char* name) {
  if (!strcmp(name, "Apply")) return reinterpret_cast<void*>(&Apply);
  if (!strcmp(name, "Mixed17")) return reinterpret_cast<void*>(&Mixed17);
  return nullptr;
}

// Must repeat the parameter list of Mixed17 type for type. The prototype and the generated sum17
// are both built from it, and no compiler check ties it to the C++ signature.
const MIR_type_t k17[] = {MIR_T_I8, MIR_T_D, MIR_T_I32, MIR_T_F, MIR_T_I64, MIR_T_D, MIR_T_I16, MIR_T_F, MIR_T_I64,
                          MIR_T_D,  MIR_T_I64, MIR_T_F, MIR_T_I64, MIR_T_D, MIR_T_F, MIR_T_D, MIR_T_I64};
// The same contract with Mixed16, whose address is called through a prototype built from this
// table.
const MIR_type_t k16[] = {MIR_T_I64, MIR_T_F, MIR_T_I64, MIR_T_D, MIR_T_I64, MIR_T_F, MIR_T_I64, MIR_T_D,
                          MIR_T_I64, MIR_T_F, MIR_T_I64, MIR_T_D, MIR_T_F,   MIR_T_D, MIR_T_F,   MIR_T_D};

// Every TEST_P below runs once per back end, and GoogleTest builds a new fixture for each run, so
// no item or linked module carries over between them.
class MirCallTest : public ::testing::TestWithParam<Backend> {
protected:
  MirTestKit kit;

  // Pushes the k-th argument of a signature as an operand: integers k - 100 (negative, so
  // extension shows), floats k + 0.5.
  MIR_op_t Arg(MIR_type_t t, int k) {
    // Halves are exact in both float and double, so widening adds no rounding error and the sums
    // can be compared with those computed in C++.
    if (t == MIR_T_F) return kit.F(float(k) + 0.5f);
    if (t == MIR_T_D) return kit.D(double(k) + 0.5);
    return kit.I(k - 100);
  }
};

// One caller makes three calls: to the imported Mixed17, to the generated sum16 and to Mixed16 by
// address. It folds them into a single double, so one comparison covers all three; sum16 is then
// also called from C++.
TEST_P(MirCallTest, ManyMixedArgumentsReachNativeAndGeneratedCallees) {
  // A generated callee with 16 parameters that sums them like Mixed16.
  std::vector<MIR_type_t> params(std::begin(k16), std::end(k16));
  MIR_item_t sum16 = kit.Begin("sum16", MIR_T_D, params);
  MIR_reg_t acc = kit.Reg(MIR_T_D), tmp = kit.Reg(MIR_T_D);
  kit.Emit(MIR_DMOV, {kit.R(acc), kit.D(0)});
  for (size_t k = 0; k < params.size(); ++k) {
    // Parameters occupy registers 1 to n in order, so parameter k, counted from 0, is register k +
    // 1.
    MIR_reg_t p = MIR_reg_t(k + 1);
    // All terms are added up as doubles, so float and integer parameters are converted first; the
    // weight k + 1 then matches the C++ formula.
    if (params[k] == MIR_T_F) kit.Emit(MIR_F2D, {kit.R(tmp), kit.R(p)});
    else if (params[k] == MIR_T_D) kit.Emit(MIR_DMOV, {kit.R(tmp), kit.R(p)});
    else kit.Emit(MIR_I2D, {kit.R(tmp), kit.R(p)});
    kit.Emit(MIR_DMUL, {kit.R(tmp), kit.R(tmp), kit.D(double(k + 1))});
    kit.Emit(MIR_DADD, {kit.R(acc), kit.R(acc), kit.R(tmp)});
  }
  kit.Emit(MIR_RET, {kit.R(acc)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);

  MIR_item_t proto17 = kit.Proto(MIR_T_D, std::vector<MIR_type_t>(std::begin(k17), std::end(k17)));
  MIR_item_t proto16 = kit.Proto(MIR_T_D, params);
  MIR_item_t caller = kit.Begin("caller", MIR_T_D, {});
  MIR_item_t mixed17 = MIR_new_import(kit.ctx, "Mixed17");
  MIR_reg_t r17 = kit.Reg(MIR_T_D), r16 = kit.Reg(MIR_T_D), n16 = kit.Reg(MIR_T_D);
  // Operands of a call go in the order prototype, target, result register, arguments. With 17
  // arguments that makes 20, so the instruction is built from an array and its length.
  std::vector<MIR_op_t> call17 = {kit.Ref(proto17), kit.Ref(mixed17), kit.R(r17)};
  for (int k = 0; k < 17; ++k) call17.push_back(Arg(k17[k], k));
  MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, call17.size(), call17.data()));
  std::vector<MIR_op_t> call16 = {kit.Ref(proto16), kit.Ref(sum16), kit.R(r16)};
  for (int k = 0; k < 16; ++k) call16.push_back(Arg(k16[k], k));
  MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, call16.size(), call16.data()));
  // Only the target and the result register differ from the call to sum16; the argument operands
  // are the same, so the two results must be equal.
  std::vector<MIR_op_t> native16 = call16;
  native16[1] = kit.I(int64_t(&Mixed16)); // a native called through an integer address
  native16[2] = kit.R(n16);
  MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, native16.size(), native16.data()));
  kit.Emit(MIR_DSUB, {kit.R(r16), kit.R(r16), kit.R(n16)}); // 0 when both agree
  // Enlarges a disagreement between sum16 and Mixed16 so that it cannot vanish in the rounding of
  // the total; when they agree it adds 0 and r17 stays as it was.
  kit.Emit(MIR_DMUL, {kit.R(r16), kit.R(r16), kit.D(1e6)});
  kit.Emit(MIR_DADD, {kit.R(r17), kit.R(r17), kit.R(r16)});
  kit.Emit(MIR_RET, {kit.R(r17)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  ASSERT_TRUE(kit.Link(Resolve)) << MIR_get_error(kit.ctx);

  // These literals spell out what Arg produces: position 0 is 0 - 100 = -100, position 1 is 1.5,
  // position 2 is -98, position 16 is -84. A change to Arg has to be made here too.
  double want = Mixed17(-100, 1.5, -98, 3.5f, -96, 5.5, -94, 7.5f, -92, 9.5, -90, 11.5f, -88, 13.5, 14.5f, 15.5, -84);
  EXPECT_DOUBLE_EQ(kit.Run(GetParam(), caller, {}).d, want);
  // C calling the generated (or interpreted) 16-parameter function directly.
  auto fn = reinterpret_cast<decltype(&Mixed16)>(kit.Entry(GetParam(), sum16));
  EXPECT_DOUBLE_EQ(fn(-100, 1.5f, -98, 3.5, -96, 5.5f, -94, 7.5, -92, 9.5f, -90, 11.5, 12.5f, 13.5, 14.5f, 15.5),
                   Mixed16(-100, 1.5f, -98, 3.5, -96, 5.5f, -94, 7.5, -92, 9.5f, -90, 11.5, 12.5f, 13.5, 14.5f, 15.5));
}

// The same function is called by item reference, through a register that holds its address, and
// from C++ through its entry pointer.
TEST_P(MirCallTest, FunctionsWithSeventeenParametersAreCallableEveryWay) {
  // sum17 computes what Mixed17 computes, from its 17 parameters.
  std::vector<MIR_type_t> params(std::begin(k17), std::end(k17));
  MIR_item_t sum17 = kit.Begin("sum17", MIR_T_D, params);
  MIR_reg_t acc = kit.Reg(MIR_T_D), tmp = kit.Reg(MIR_T_D);
  kit.Emit(MIR_DMOV, {kit.R(acc), kit.D(0)});
  for (size_t k = 0; k < params.size(); ++k) {
    MIR_reg_t p = MIR_reg_t(k + 1);
    if (params[k] == MIR_T_F) kit.Emit(MIR_F2D, {kit.R(tmp), kit.R(p)});
    else if (params[k] == MIR_T_D) kit.Emit(MIR_DMOV, {kit.R(tmp), kit.R(p)});
    else kit.Emit(MIR_I2D, {kit.R(tmp), kit.R(p)});
    kit.Emit(MIR_DMUL, {kit.R(tmp), kit.R(tmp), kit.D(double(k + 1))});
    kit.Emit(MIR_DADD, {kit.R(acc), kit.R(acc), kit.R(tmp)});
  }
  kit.Emit(MIR_RET, {kit.R(acc)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  MIR_item_t proto = kit.Proto(MIR_T_D, params);
  MIR_item_t caller = kit.Begin("caller17", MIR_T_D, {});
  MIR_reg_t direct = kit.Reg(MIR_T_D), viaValue = kit.Reg(MIR_T_D), fp = kit.Reg(MIR_T_I64);
  std::vector<MIR_op_t> call = {kit.Ref(proto), kit.Ref(sum17), kit.R(direct)};
  for (int k = 0; k < 17; ++k) call.push_back(Arg(k17[k], k));
  MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, call.size(), call.data()));
  kit.Emit(MIR_MOV, {kit.R(fp), kit.Ref(sum17)});
  // The operand vector is reused: replacing the target and the result register gives the second
  // call the same prototype and arguments.
  call[1] = kit.R(fp);
  call[2] = kit.R(viaValue);
  MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, call.size(), call.data()));
  kit.Emit(MIR_DADD, {kit.R(direct), kit.R(direct), kit.R(viaValue)});
  kit.Emit(MIR_RET, {kit.R(direct)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);

  double want = Mixed17(-100, 1.5, -98, 3.5f, -96, 5.5, -94, 7.5f, -92, 9.5, -90, 11.5f, -88, 13.5, 14.5f, 15.5, -84);
  // The caller returns the sum of the direct call and the call through the register, hence twice
  // the value.
  EXPECT_DOUBLE_EQ(kit.Run(GetParam(), caller, {}).d, 2 * want);
  auto fn = reinterpret_cast<decltype(&Mixed17)>(kit.Entry(GetParam(), sum17));
  ASSERT_NE(fn, nullptr) << MIR_get_error(kit.ctx);
  EXPECT_DOUBLE_EQ(fn(-100, 1.5, -98, 3.5f, -96, 5.5, -94, 7.5f, -92, 9.5, -90, 11.5f, -88, 13.5, 14.5f, 15.5, -84), want);
}

// Covers both directions of a call: what comes back from a narrow callee, what a narrow parameter
// receives, and what is handed to a narrow argument.
TEST_P(MirCallTest, NarrowResultsAndParametersAreExtended) {
  MIR_item_t i8 = kit.Proto(MIR_T_I8, {}), i32 = kit.Proto(MIR_T_I32, {});
  MIR_item_t results = kit.Begin("results", MIR_T_I64, {});
  MIR_reg_t a = kit.Reg(MIR_T_I64), b = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(i8), kit.I(int64_t(&MirTestGarbageI8)), kit.R(a)});
  kit.Emit(MIR_CALL, {kit.Ref(i32), kit.I(int64_t(&MirTestGarbageI32)), kit.R(b)});
  kit.Emit(MIR_ADD, {kit.R(a), kit.R(a), kit.R(b)});
  kit.Emit(MIR_RET, {kit.R(a)});
  ASSERT_TRUE(kit.End());
  // Adds the two parameters with a 64-bit ADD, so bits left above the I8 or the I32 would end up
  // in the result.
  MIR_item_t params = kit.Begin("params", MIR_T_I64, {MIR_T_I8, MIR_T_I32});
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.R(2)});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  MIR_item_t raw = kit.Proto(MIR_T_I64, {MIR_T_I8, MIR_T_I32});
  // Takes full 64-bit values and passes them on through a prototype with I8 and I32 parameters, so
  // the narrowing has to happen at the call.
  MIR_item_t args = kit.Begin("args", MIR_T_I64, {MIR_T_I64, MIR_T_I64});
  MIR_reg_t sum = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(raw), kit.I(int64_t(&MirTestRawArgs)), kit.R(sum), kit.R(1), kit.R(2)});
  kit.Emit(MIR_RET, {kit.R(sum)});
  ASSERT_TRUE(kit.End());
  // A narrow result of generated code is extended too: its caller in C may read all 64 bits.
  MIR_item_t narrowRet = kit.Begin("narrowRet", MIR_T_I32, {MIR_T_I64});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link());

  // 0x85 must become -123, not 133, and 0x8abcdef0 must become a negative number; the sum is taken
  // in 64 bits, so zero extension of either one fails.
  EXPECT_EQ(kit.Run(GetParam(), results, {}).i, int64_t(-123) + int32_t(0x8abcdef0));
  EXPECT_EQ(MirTestCallWithGarbage(kit.Entry(GetParam(), params)), -123 - 10);
  // Narrow arguments leave extended to the whole register: some callees rely on it.
  EXPECT_EQ(kit.Run(GetParam(), args, {Val(0x7700000000000185LL), Val(0x1234567880000000LL)}).i,
            int64_t(-123) + int64_t(INT32_MIN));
  // The pointer type deliberately returns int64_t although the function is declared I32, so that
  // the whole result register is compared.
  auto ret = reinterpret_cast<int64_t (*)(int64_t)>(kit.Entry(GetParam(), narrowRet));
  EXPECT_EQ(ret(0x1234567880000000LL), int64_t(INT32_MIN));
}

TEST_P(MirCallTest, TargetsInRegistersAddressesAndForwardsAcrossModules) {
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_I64});
  MIR_item_t twice = kit.Begin("twice", MIR_T_I64, {MIR_T_I64});
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  MIR_item_t table = MIR_new_bss(kit.ctx, "table", 16);
  // Linking here closes the first module; the items created after it belong to the next one, and
  // the address of "twice" can be taken as a constant below.
  ASSERT_TRUE(kit.Link());

  // Module 2 reaches "twice" and "table" only by name.
  MIR_item_t fwd = MIR_new_forward(kit.ctx, "twice");
  MIR_item_t tableFwd = MIR_new_forward(kit.ctx, "table");
  MIR_item_t callAll = kit.Begin("callAll", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t fp = kit.Reg(MIR_T_I64), t = kit.Reg(MIR_T_I64), sum = kit.Reg(MIR_T_I64), tab = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(fwd), kit.R(sum), kit.R(1)});          // forward: 2x
  kit.Emit(MIR_MOV, {kit.R(tab), kit.Ref(tableFwd)});
  // Offset 8 is the second pointer-sized slot of the 16-byte table, so the write also checks that
  // an offset is applied to the forwarded address.
  kit.Emit(MIR_MOV, {kit.M(MIR_T_P, 8, tab), kit.Ref(fwd)});                          // function address into memory
  kit.Emit(MIR_MOV, {kit.R(fp), kit.M(MIR_T_P, 8, tab)});
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.R(fp), kit.R(t), kit.R(sum)});              // register: 4x
  kit.Emit(MIR_ADD, {kit.R(sum), kit.R(sum), kit.R(t)});                              // 6x
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.I(int64_t(MIR_item_addr(kit.ctx, twice))), kit.R(t), kit.R(1)}); // 2x
  kit.Emit(MIR_ADD, {kit.R(sum), kit.R(sum), kit.R(t)});                              // 8x
  kit.Emit(MIR_RET, {kit.R(sum)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  if (GetParam() == Backend::Native) {
    // The address of "twice" was put into callAll before this code is generated, so the call by
    // integer address must still reach the function afterwards. For x = 5 the sum goes 10, 30, 40.
    ASSERT_NE(MIR_gen(kit.ctx, twice, nullptr, nullptr), nullptr);
  }
  EXPECT_EQ(kit.Run(GetParam(), callAll, {Val(5)}).i, 40);
  // A forward stands for the item itself: both names must give one address, not a second block of
  // storage.
  EXPECT_EQ(MIR_item_addr(kit.ctx, tableFwd), MIR_item_addr(kit.ctx, table));
}

TEST_P(MirCallTest, NativesCallBackIntoGeneratedAndInterpretedCode) {
  MIR_item_t inc = kit.Begin("inc", MIR_T_I64, {MIR_T_I64});
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(1)});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_P, MIR_T_I64});
  MIR_item_t apply = MIR_new_import(kit.ctx, "Apply");
  MIR_item_t outer = kit.Begin("outer", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  // The reference to inc is passed as a plain pointer, which Apply calls like a C function. On the
  // interpreter this re-enters interpreted code from inside a native call.
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(apply), kit.R(r), kit.Ref(inc), kit.R(1)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link(Resolve));
  // inc(4) is 5 and inc(5) is 6, so Apply returns 5 * 10 + 6 = 56.
  EXPECT_EQ(kit.Run(GetParam(), outer, {Val(4)}).i, 5 * 10 + 6);
}

// The frame pattern of the code generator: an alloca inserted before the first instruction once
// the first slot is needed, its size rewritten as the frame grows; lines recorded per instruction.
TEST_P(MirCallTest, FrameAllocaInsertedFirstAndResizedLater) {
  MIR_item_t f = kit.Begin("frame", MIR_T_I64, {MIR_T_I64});
  MIR_set_curr_line(kit.ctx, f, 5);
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_ADD, {kit.R(r), kit.R(1), kit.I(1)});
  MIR_reg_t fp = kit.Reg(MIR_T_I64);
  MIR_insn_t first = MIR_new_insn(kit.ctx, MIR_ADD, kit.R(r), kit.R(r), kit.I(0)); // stands for the body so far
  MIR_append_insn(kit.ctx, f, first);
  MIR_set_curr_line(kit.ctx, f, 0);
  MIR_insn_t alloca = MIR_new_insn(kit.ctx, MIR_ALLOCA, kit.R(fp), kit.I(8));
  // The alloca is created late but has to execute before the stores below, which use fp as their
  // base address.
  MIR_insert_insn_before(kit.ctx, f, first, alloca);
  MIR_set_curr_line(kit.ctx, f, 7);
  kit.Emit(MIR_MOV, {kit.M(MIR_T_I64, 0, fp), kit.R(r)});
  kit.Emit(MIR_MOV, {kit.M(MIR_T_I32, 8, fp), kit.I(-2)}); // a second slot: the frame grows to 16
  // Operand 0 of the alloca is its result and operand 1 its size. The second slot lies at offset
  // 8, outside the 8 bytes first asked for, so the size must be raised before the function is
  // finished.
  MIR_insn_set_op(kit.ctx, alloca, 1, kit.I(16));
  kit.Emit(MIR_ADD, {kit.R(r), kit.M(MIR_T_I64, 0, fp), kit.M(MIR_T_I32, 8, fp)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  ASSERT_TRUE(kit.Link());
  // 41 + 1 = 42 goes to the first slot and -2 to the second; the I32 load must sign-extend for the
  // sum to be 40.
  EXPECT_EQ(kit.Run(GetParam(), f, {Val(41)}).i, 40);
  // The alloca keeps the 0 that was current when it was made, and the earlier instruction keeps
  // its 5, although the current line has moved on to 7.
  EXPECT_EQ(MIR_insn_line(alloca), 0);
  EXPECT_EQ(MIR_insn_line(first), 5);
}


INSTANTIATE_TEST_SUITE_P(Backends, MirCallTest, ::testing::Values(Backend::Interp, Backend::Native),
                         [](const auto& info) { return info.param == Backend::Native ? "Native" : "Interp"; });

} // namespace
