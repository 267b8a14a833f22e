// The interpreter's call depth limit: deep recursion up to the limit runs, one call past it
// ends the outermost call with the kit's error instead of overflowing the machine stack.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// depth(n): n nested calls below the first, returning n.
MIR_item_t BuildDepth(MirTestKit& kit) {
  MIR_item_t proto = kit.Proto(MIR_T_I64, {MIR_T_I64});
  MIR_item_t depth = kit.Begin("depth", MIR_T_I64, {MIR_T_I64});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  MIR_label_t recurse = kit.NewLabel();
  kit.Emit(MIR_BGT, {kit.L(recurse), kit.R(1), kit.I(0)});
  kit.Emit(MIR_RET, {kit.I(0)});
  kit.Place(recurse);
  kit.Emit(MIR_SUB, {kit.R(r), kit.R(1), kit.I(1)});
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(depth), kit.R(r), kit.R(r)});
  kit.Emit(MIR_ADD, {kit.R(r), kit.R(r), kit.I(1)});
  kit.Emit(MIR_RET, {kit.R(r)});
  EXPECT_TRUE(kit.End());
  return depth;
}

TEST(MirCallDepth, InterpretedRecursionStopsAtTheLimitWithAnError) {
  MirTestKit kit;
  MIR_item_t depth = BuildDepth(kit);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  const int64_t limit = 1000;
  const struct {
    int64_t calls;
    bool ok;
  } cases[] = {{limit - 1, true}, {limit, false}, {10, true}, {1000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    MIR_val_t result = Val(-1);
    const MIR_val_t argument = Val(c.calls);
    EXPECT_EQ(MIR_interp_arr(kit.ctx, depth, &result, 1, &argument), c.ok);
    EXPECT_EQ(MIR_interp_depth(kit.ctx), 0u);
    if (c.ok) {
      EXPECT_EQ(result.i, c.calls);
      EXPECT_STREQ(MIR_get_error(kit.ctx), "");
    } else {
      EXPECT_EQ(std::string(MIR_get_error(kit.ctx)), "call depth limit of 1000 exceeded calling depth");
    }
  }
}

// The hook hears the error at the refused call, with every interpreted call below it still counted;
// one that returns leaves the call to fail as without it.
TEST(MirCallDepth, TheFailHookHearsTheErrorBeforeTheFramesBelowReturn) {
  MirTestKit kit;
  MIR_item_t depth = BuildDepth(kit);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  static size_t heardAt;
  static std::string heard;
  heardAt = 0;
  heard.clear();
  MIR_interp_set_fail_hook(kit.ctx, [](MIR_context_t ctx, const char* error) {
    heardAt = MIR_interp_depth(ctx);
    heard = error;
  });
  MIR_val_t result = Val(-1);
  const MIR_val_t argument = Val(5000);
  EXPECT_FALSE(MIR_interp_arr(kit.ctx, depth, &result, 1, &argument));
  MIR_interp_set_fail_hook(kit.ctx, nullptr);
  EXPECT_EQ(heardAt, 1000u);
  EXPECT_EQ(heard, "call depth limit of 1000 exceeded calling depth");
  EXPECT_EQ(std::string(MIR_get_error(kit.ctx)), heard);
  EXPECT_EQ(MIR_interp_depth(kit.ctx), 0u);
}

} // namespace
