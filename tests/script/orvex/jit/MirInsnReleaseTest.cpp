// Instructions released once a module's machine code is placed: modules made and released again
// and again hold no more than the first did, small functions stay for later modules to write in
// place of their calls, and every function still runs on both back ends.

#include "script/orvex/jit/MirInternal.h"
#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// add(a, b): small, kept for later callers. sum(n): add(s, i) for i below n, a loop that is not.
struct Summing {
  MIR_item_t add;
  MIR_item_t sum;
};

Summing AddSumming(MirTestKit& kit) {
  Summing made{};
  made.add = kit.Begin("add", MIR_T_I64, {MIR_T_I64, MIR_T_I64});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_ADD, {kit.R(r), kit.R(1), kit.R(2)});
  kit.Emit(MIR_RET, {kit.R(r)});
  EXPECT_TRUE(kit.End());
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_I64, MIR_T_I64});
  made.sum = kit.Begin("sum", MIR_T_I64, {MIR_T_I64});
  MIR_set_curr_line(kit.ctx, made.sum, 3);
  MIR_reg_t s = kit.Reg(MIR_T_I64), i = kit.Reg(MIR_T_I64);
  MIR_label_t loop = kit.NewLabel(), done = kit.NewLabel();
  kit.Emit(MIR_MOV, {kit.R(s), kit.I(0)});
  kit.Emit(MIR_MOV, {kit.R(i), kit.I(0)});
  kit.Place(loop);
  MIR_set_curr_line(kit.ctx, made.sum, 4);
  kit.Emit(MIR_BGE, {kit.L(done), kit.R(i), kit.R(1)});
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(made.add), kit.R(s), kit.R(s), kit.R(i)});
  kit.Emit(MIR_ADD, {kit.R(i), kit.R(i), kit.I(1)});
  kit.Emit(MIR_JMP, {kit.L(loop)});
  kit.Place(done);
  kit.Emit(MIR_RET, {kit.R(s)});
  EXPECT_TRUE(kit.End());
  return made;
}

// user(x): add(x, 1) of the newest module that defines add.
MIR_item_t AddUser(MirTestKit& kit) {
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_I64, MIR_T_I64});
  MIR_item_t user = kit.Begin("user", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(MIR_new_forward(kit.ctx, "add")), kit.R(r), kit.R(1), kit.I(1)});
  kit.Emit(MIR_RET, {kit.R(r)});
  EXPECT_TRUE(kit.End());
  return user;
}

TEST(MirInsnReleaseTest, ModulesMadeAndReleasedAgainHoldNoMoreThanTheFirst) {
  MirTestKit kit;
  std::vector<size_t> held;
  for (int round = 0; round < 8; ++round) {
    const Summing summing = AddSumming(kit);
    ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    const MIR_module_t made = kit.Linked();
    ASSERT_NE(MIR_gen(kit.ctx, summing.sum, nullptr, nullptr), nullptr) << MIR_get_error(kit.ctx);
    MIR_release_insns(kit.ctx, made);
    for (Backend backend : {Backend::Native, Backend::Interp}) EXPECT_EQ(kit.Run(backend, summing.sum, {Val(10)}).i, 45);

    // A later module writes the kept add in place of its call, or interprets it.
    const MIR_item_t user = AddUser(kit);
    ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    for (Backend backend : {Backend::Interp, Backend::Native}) EXPECT_EQ(kit.Run(backend, user, {Val(4)}).i, 5);
    MIR_release_insns(kit.ctx, kit.Linked());
    EXPECT_EQ(kit.Run(Backend::Interp, user, {Val(6)}).i, 7);
    held.push_back(MIR_insns_held(kit.ctx));
  }
  for (size_t round = 1; round < held.size(); ++round) EXPECT_EQ(held[round], held[0]) << "round " << round;
}

// A module of a few functions holds room for few instructions: a game links a module of stand-ins
// per class, and a block's room is memory the process touches when the block is made. A large
// module's blocks grow to their full size.
TEST(MirInsnReleaseTest, AModuleHoldsRoomInProportionToItsInstructions) {
  MirTestKit kit;
  const size_t before = MIR_insns_held(kit.ctx);
  AddSumming(kit); // 12 instructions
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  const size_t small = MIR_insns_held(kit.ctx) - before;
  EXPECT_GE(small, 12u);
  EXPECT_LE(small, 24u);
  kit.Begin("long", MIR_T_I64, {MIR_T_I64});
  for (int k = 0; k < 5000; ++k) kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(k)});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  const size_t large = MIR_insns_held(kit.ctx) - before - small;
  EXPECT_GE(large, 5001u);
  EXPECT_LE(large, 5001u + 256u);
}

int lineCalls = 0;
void CountLine(MIR_context_t, uint16_t) { ++lineCalls; }

// A function the interpreter decoded before its release goes on being interpreted (line hooks and
// all); one it never ran runs as its machine code, which reports no lines.
TEST(MirInsnReleaseTest, TheInterpreterRunsAReleasedFunctionAsBeforeOrAsItsCode) {
  MirTestKit kit;
  const Summing first = AddSumming(kit);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  const MIR_module_t firstModule = kit.Linked();
  EXPECT_EQ(kit.Run(Backend::Interp, first.sum, {Val(5)}).i, 10);
  const Summing second = AddSumming(kit);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  for (MIR_item_t sum : {first.sum, second.sum}) ASSERT_NE(MIR_gen(kit.ctx, sum, nullptr, nullptr), nullptr);
  MIR_release_insns(kit.ctx, firstModule);
  MIR_release_insns(kit.ctx, kit.Linked());
  MIR_interp_set_line_hook(kit.ctx, CountLine);
  const struct {
    MIR_item_t sum;
    bool reportsLines;
  } cases[] = {{first.sum, true}, {second.sum, false}};
  for (const auto& c : cases) {
    lineCalls = 0;
    EXPECT_EQ(kit.Run(Backend::Interp, c.sum, {Val(5)}).i, 10);
    EXPECT_EQ(lineCalls > 0, c.reportsLines);
  }
  MIR_interp_set_line_hook(kit.ctx, nullptr);
}

// A released function the interpreter finds no executable memory to call the code of fails the
// interpreted call with the error, heard by the hook with the callers below still counted, rather
// than handing its caller a result it never made.
TEST(MirInsnReleaseTest, AReleasedFunctionWithoutExecutableMemoryToCallItFailsTheCall) {
  MirTestKit kit;
  const Summing summing = AddSumming(kit);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  ASSERT_NE(MIR_gen(kit.ctx, summing.sum, nullptr, nullptr), nullptr) << MIR_get_error(kit.ctx);
  MIR_release_insns(kit.ctx, kit.Linked());
  // caller(x): sum(x) + 1
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_I64});
  MIR_item_t caller = kit.Begin("caller", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(MIR_new_forward(kit.ctx, "sum")), kit.R(r), kit.R(1)});
  kit.Emit(MIR_ADD, {kit.R(r), kit.R(r), kit.I(1)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  ASSERT_EQ(kit.Run(Backend::Interp, caller, {Val(5)}).i, 11);

  for (auto& made : kit.ctx->ffCalls) made.second = nullptr; // as if no executable memory had held them
  static size_t heardAt;
  MIR_interp_set_fail_hook(kit.ctx, [](MIR_context_t ctx, const char*) { heardAt = MIR_interp_depth(ctx); });
  const struct {
    MIR_item_t called;
    size_t depthHeard;
  } cases[] = {{caller, 1}, {summing.sum, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(MIR_item_name(c.called));
    heardAt = 99;
    MIR_val_t result = Val(-1);
    const MIR_val_t argument = Val(5);
    EXPECT_FALSE(MIR_interp_arr(kit.ctx, c.called, &result, 1, &argument));
    EXPECT_EQ(std::string(MIR_get_error(kit.ctx)), "code generation failed: no executable memory");
    EXPECT_EQ(heardAt, c.depthHeard);
    EXPECT_EQ(MIR_interp_depth(kit.ctx), 0u);
  }
  MIR_interp_set_fail_hook(kit.ctx, nullptr);
}

} // namespace
