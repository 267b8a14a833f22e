// Leaving generated and interpreted frames by a long jump from a native back to a guard, as the
// runtime does with failing scripts, again and again, without growth of memory or stack.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <tuple>
#include <vector>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

jmp_buf g_guard;
uintptr_t g_failStack; // stack address seen by the failing native

size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

void Fail(int64_t code) {
  g_failStack = uintptr_t(__builtin_frame_address(0)); // the machine stack, also when locals live elsewhere
  longjmp(g_guard, int(code));
}

// The guard: 0 when the call came back, else the value of the long jump.
int Guarded(int64_t (*entry)(int64_t)) {
  int result = setjmp(g_guard);
  if (result == 0) entry(3);
  return result;
}

void* Resolve(const char* name) { return std::string(name) == "Fail" ? reinterpret_cast<void*>(&Fail) : nullptr; }

class MirLongJumpTest : public ::testing::TestWithParam<Backend> {};

TEST_P(MirLongJumpTest, HundredThousandJumpsBackToAGuardLeakNothing) {
  MirTestKit kit;
  // deep(n): a frame with an alloca block, recursing n times, then calling Fail(n + 7).
  MIR_item_t failProto = kit.Proto(MIR_T_UNDEF, {MIR_T_I64});
  MIR_item_t deepProto = kit.Proto(MIR_T_I64, {MIR_T_I64});
  MIR_item_t fail = MIR_new_import(kit.ctx, "Fail");
  MIR_item_t deep = kit.Begin("deep", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t block = kit.Reg(MIR_T_I64), r = kit.Reg(MIR_T_I64);
  MIR_label_t recurse = kit.NewLabel();
  kit.Emit(MIR_ALLOCA, {kit.R(block), kit.I(256)});
  kit.Emit(MIR_MOV, {kit.M(MIR_T_I64, 248, block), kit.R(1)});
  kit.Emit(MIR_BGT, {kit.L(recurse), kit.R(1), kit.I(0)});
  kit.Emit(MIR_CALL, {kit.Ref(failProto), kit.Ref(fail), kit.I(7)});
  kit.Emit(MIR_RET, {kit.I(-1)});
  kit.Place(recurse);
  kit.Emit(MIR_SUB, {kit.R(r), kit.R(1), kit.I(1)});
  kit.Emit(MIR_CALL, {kit.Ref(deepProto), kit.Ref(deep), kit.R(r), kit.R(r)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  ASSERT_TRUE(kit.Link(Resolve)) << MIR_get_error(kit.ctx);
  auto entry = reinterpret_cast<int64_t (*)(int64_t)>(kit.Entry(GetParam(), deep));

  size_t depth = MIR_interp_depth(kit.ctx);
  uintptr_t firstStack = 0;
  size_t allocated = 0;
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(Guarded(entry), 7);
    MIR_interp_unwind(kit.ctx, depth); // what the runtime's guard does after a failure
    if (i == 100) {
      firstStack = g_failStack;
      allocated = AllocatedBytes();
    }
  }
  EXPECT_EQ(g_failStack, firstStack);
  EXPECT_LE(AllocatedBytes(), allocated + 4096);
  EXPECT_EQ(MIR_interp_depth(kit.ctx), depth);
  // Re-entry after the jumps works normally.
  MIR_item_t id = kit.Begin("id", MIR_T_I64, {MIR_T_I64});
  kit.Emit(MIR_RET, {kit.R(1)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link(Resolve));
  EXPECT_EQ(kit.Run(GetParam(), id, {Val(42)}).i, 42);
}

TEST(MirInterpreterStackTest, RecordsFunctionsAndTheLinesOfTheirCalls) {
  MirTestKit kit;
  struct Seen {
    size_t depth = 0;
    MIR_item_t funcs[2] = {};
    uint16_t lines[2] = {};
  };
  static Seen seen;
  static MIR_context_t ctx = kit.ctx;
  auto probe = +[]() {
    seen.depth = MIR_interp_depth(ctx);
    for (size_t i = 0; i < 2; ++i) MIR_interp_frame(ctx, i, &seen.funcs[i], &seen.lines[i]);
  };
  MIR_item_t proto = kit.Proto(MIR_T_UNDEF, {});
  MIR_item_t inner = kit.Begin("inner", MIR_T_UNDEF, {});
  MIR_set_curr_line(kit.ctx, inner, 20);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.I(int64_t(probe))});
  kit.Emit(MIR_RET, {});
  ASSERT_TRUE(kit.End());
  MIR_item_t outer = kit.Begin("outer", MIR_T_UNDEF, {});
  MIR_set_curr_line(kit.ctx, outer, 10);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(inner)});
  MIR_set_curr_line(kit.ctx, outer, 11);
  kit.Emit(MIR_RET, {});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link());
  kit.Run(Backend::Interp, outer, {});
  EXPECT_EQ(seen.depth, 2u);
  EXPECT_EQ(seen.funcs[0], outer);
  EXPECT_EQ(seen.lines[0], 10);
  EXPECT_EQ(seen.funcs[1], inner);
  EXPECT_EQ(seen.lines[1], 20);
  EXPECT_EQ(MIR_interp_depth(kit.ctx), 0u);
}

// The hook sees each change of line within a call, a loop back to an earlier line included,
// with the depth, the callers' lines and each call's registers.
TEST(MirInterpreterStackTest, TheLineHookReportsEveryChangeOfLineInACall) {
  MirTestKit kit;
  struct Event {
    uint16_t line;
    size_t depth;
    uint16_t callerLine;
    int64_t firstRegister;
  };
  static std::vector<Event> events;
  events.clear();
  MIR_item_t proto = kit.Proto(MIR_T_UNDEF, {MIR_T_I64});
  MIR_item_t inner = kit.Begin("inner", MIR_T_UNDEF, {MIR_T_I64});
  MIR_set_curr_line(kit.ctx, inner, 20);
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(1)});
  kit.Emit(MIR_RET, {});
  ASSERT_TRUE(kit.End());
  MIR_item_t outer = kit.Begin("outer", MIR_T_UNDEF, {MIR_T_I64});
  MIR_label_t again = kit.NewLabel();
  MIR_set_curr_line(kit.ctx, outer, 10);
  kit.Emit(MIR_MOV, {kit.R(1), kit.I(2)});
  kit.Place(again);
  MIR_set_curr_line(kit.ctx, outer, 11);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(inner), kit.R(1)});
  kit.Emit(MIR_SUB, {kit.R(1), kit.R(1), kit.I(1)});
  MIR_set_curr_line(kit.ctx, outer, 12);
  kit.Emit(MIR_BNE, {kit.L(again), kit.R(1), kit.I(0)});
  MIR_set_curr_line(kit.ctx, outer, 0);
  kit.Emit(MIR_RET, {});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link());
  MIR_interp_set_line_hook(kit.ctx, [](MIR_context_t ctx, uint16_t line) {
    const size_t depth = MIR_interp_depth(ctx);
    MIR_item_t func = nullptr;
    uint16_t callerLine = 0;
    if (depth > 1) MIR_interp_frame(ctx, depth - 2, &func, &callerLine);
    events.push_back({line, depth, callerLine, MIR_interp_frame_regs(ctx, depth - 1)[0].i});
  });
  kit.Run(Backend::Interp, outer, {Val(0)});
  MIR_interp_set_line_hook(kit.ctx, nullptr);
  const std::vector<std::tuple<uint16_t, size_t, uint16_t, int64_t>> expected = {
      {10, 1, 0, 0}, {11, 1, 0, 2}, {20, 2, 11, 2}, {12, 1, 0, 1}, {11, 1, 0, 1},
      {20, 2, 11, 1}, {12, 1, 0, 0}, {0, 1, 0, 0}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::make_tuple(events[i].line, events[i].depth, events[i].callerLine, events[i].firstRegister),
              expected[i]);
  }
  // Without the hook nothing is reported.
  kit.Run(Backend::Interp, outer, {Val(0)});
  EXPECT_EQ(events.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, MirLongJumpTest, ::testing::Values(Backend::Interp, Backend::Native),
                         [](const auto& info) { return info.param == Backend::Native ? "Native" : "Interp"; });

} // namespace
