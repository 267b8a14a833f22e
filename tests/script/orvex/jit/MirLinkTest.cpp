// Modules, linking and its errors: every failure is returned to the caller with a message, and
// the context stays usable afterwards.

#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int64_t Seven() { return 7; }
// Any name but Seven gives null, and that null is what turns the import of Unknown below into a
// link error.
void* Resolve(const char* name) { return std::string(name) == "Seven" ? reinterpret_cast<void*>(&Seven) : nullptr; }

// Adds name(), which calls target with no arguments and returns its result. The new function stays
// in kit.func, where tests pick it up. A failed ASSERT_TRUE here ends this helper only, not the
// test that called it.
void AddCaller(MirTestKit& kit, const char* name, MIR_item_t target) {
  MIR_item_t proto = kit.Proto(MIR_T_I64, {});
  kit.Begin(name, MIR_T_I64, {});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(target), kit.R(r)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End());
}

TEST(MirLinkTest, UndefinedForwardAndUnknownImportAreErrors) {
  MirTestKit kit;
  AddCaller(kit, "a", MIR_new_forward(kit.ctx, "nowhere"));
  EXPECT_FALSE(kit.Link(Resolve));
  EXPECT_EQ(std::string(MIR_get_error(kit.ctx)), "forward of undefined item nowhere");

  AddCaller(kit, "b", MIR_new_import(kit.ctx, "Unknown"));
  // The failed link above already opened a fresh module, so the error expected here concerns b
  // alone and no longer mentions nowhere.
  EXPECT_FALSE(kit.Link(Resolve));
  EXPECT_EQ(std::string(MIR_get_error(kit.ctx)), "import of undefined item Unknown");

  // The context goes on: a good module links and runs, and the failed ones stay out of reach.
  MIR_item_t good = kit.Begin("good", MIR_T_I64, {});
  MIR_item_t proto = kit.Proto(MIR_T_I64, {});
  MIR_reg_t r = kit.Reg(MIR_T_I64);
  kit.Emit(MIR_CALL, {kit.Ref(proto), kit.Ref(MIR_new_import(kit.ctx, "Seven")), kit.R(r)});
  kit.Emit(MIR_RET, {kit.R(r)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link(Resolve)) << MIR_get_error(kit.ctx);
  // A link that succeeds leaves an empty message, not the one from the failure before it.
  EXPECT_STREQ(MIR_get_error(kit.ctx), "");
  EXPECT_EQ(kit.Run(Backend::Native, good, {}).i, 7);
  MIR_val_t result;
  ASSERT_TRUE(MIR_interp(kit.ctx, good, &result, 0));
  EXPECT_EQ(result.i, 7);
  // Function a was finished without error, but its module failed to link, so a forward to its name
  // must find nothing.
  AddCaller(kit, "c", MIR_new_forward(kit.ctx, "a"));
  EXPECT_FALSE(kit.Link(Resolve));
}

// Adds name() returning value. The checks are EXPECT because ASSERT can't be used in a function
// that returns a value.
MIR_item_t AddConstant(MirTestKit& kit, const char* name, int64_t value) {
  MIR_item_t f = kit.Begin(name, MIR_T_I64, {});
  kit.Emit(MIR_RET, {kit.I(value)});
  EXPECT_TRUE(kit.End());
  return f;
}

// A forward reaches its own module's definition first, else the newest loaded module's (a
// reloaded unit replaces the one it reloads); a module that failed to link is passed over.
TEST(MirLinkTest, AForwardReachesItsOwnDefinitionElseTheNewestLoadedOne) {
  MirTestKit kit;
  AddConstant(kit, "k", 1);
  ASSERT_TRUE(kit.Link());
  AddConstant(kit, "k", 2);
  ASSERT_TRUE(kit.Link());
  // This k shares a module with broken, whose forward fails the link. The value 3 must therefore
  // never show up: newest has to get 2, from the last module that linked.
  AddConstant(kit, "k", 3);
  AddCaller(kit, "broken", MIR_new_forward(kit.ctx, "nowhere"));
  EXPECT_FALSE(kit.Link());
  AddCaller(kit, "newest", MIR_new_forward(kit.ctx, "k"));
  MIR_item_t newest = kit.func;
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  // The forward comes before the definition of k in the same module, so the order within a module
  // must not matter.
  AddCaller(kit, "own", MIR_new_forward(kit.ctx, "k"));
  MIR_item_t own = kit.func;
  AddConstant(kit, "k", 4);
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  // Both functions run after the module with k = 4 is loaded. That newest still returns 2 shows
  // its forward was bound when its own module was linked, not when it is called.
  for (Backend backend : {Backend::Interp, Backend::Native}) {
    EXPECT_EQ(kit.Run(backend, newest, {}).i, 2);
    EXPECT_EQ(kit.Run(backend, own, {}).i, 4);
  }
}

TEST(MirLinkTest, MalformedFunctionsFailToFinishAndTheirModuleFailsToLoad) {
  MirTestKit kit;
  kit.Begin("bad", MIR_T_I64, {MIR_T_I64});
  kit.Emit(MIR_ADD, {kit.R(1), kit.R(1)}); // one operand short
  kit.Emit(MIR_RET, {kit.R(1)});
  EXPECT_FALSE(kit.End());
  EXPECT_NE(std::string(MIR_get_error(kit.ctx)).find("wrong operand count"), std::string::npos);
  // The failure seen by End stays with the module, and the link error names the function. Link
  // also opens a fresh module for the cases below.
  EXPECT_FALSE(kit.Link());
  EXPECT_NE(std::string(MIR_get_error(kit.ctx)).find("bad"), std::string::npos);

  const struct {
    const char* what;
    std::vector<MIR_op_t> ops;
  } bad[] = {
      {"register of a wrong type", {kit.R(1), kit.R(1), kit.F(1.0f)}},
      {"immediate as a result", {kit.I(1), kit.R(1), kit.R(1)}},
      {"register out of range", {kit.R(9), kit.R(1), kit.R(1)}},
  };
  for (const auto& b : bad) {
    kit.Begin("bad2", MIR_T_I64, {MIR_T_I64});
    // The operands come from a vector, which Emit can't take as it wants an initializer list, so
    // the instruction is built directly.
    MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_ADD, b.ops.size(), b.ops.data()));
    kit.Emit(MIR_RET, {kit.R(1)});
    EXPECT_FALSE(kit.End()) << b.what;
  }
  // The label is made but never placed, so the jump has no target.
  kit.Begin("unplaced", MIR_T_UNDEF, {});
  kit.Emit(MIR_JMP, {kit.L(kit.NewLabel())});
  EXPECT_FALSE(kit.End());
}

TEST(MirLinkTest, GeneratedCodeReportsItsRangeAndBlocksAreZeroed) {
  MirTestKit kit;
  MIR_item_t bss = MIR_new_bss(kit.ctx, "block", 64);
  MIR_item_t f = kit.Begin("f", MIR_T_I64, {});
  kit.Emit(MIR_RET, {kit.I(1)});
  ASSERT_TRUE(kit.End());
  MIR_item_t g = kit.Begin("g", MIR_T_I64, {});
  kit.Emit(MIR_RET, {kit.I(2)});
  ASSERT_TRUE(kit.End());
  ASSERT_TRUE(kit.Link());
  MIR_gen_init(kit.ctx);
  MIR_gen_set_optimize_level(kit.ctx, 2);
  void *fStart = nullptr, *gStart = nullptr;
  size_t fLen = 0, gLen = 0;
  void* fCode = MIR_gen(kit.ctx, f, &fStart, &fLen);
  void* gCode = MIR_gen(kit.ctx, g, &gStart, &gLen);
  MIR_gen_finish(kit.ctx);
  EXPECT_EQ(fCode, fStart);
  EXPECT_EQ(gCode, gStart);
  EXPECT_GT(fLen, 0u);
  EXPECT_GT(gLen, 0u);
  // The ranges are half open and may lie in either order: code at 0 of length 16 and code starting
  // at 16 don't overlap.
  EXPECT_TRUE(static_cast<char*>(fStart) + fLen <= gStart || static_cast<char*>(gStart) + gLen <= fStart);
  // The call comes after MIR_gen_finish, so generated code has to outlive the generator.
  EXPECT_EQ(reinterpret_cast<int64_t (*)()>(gCode)(), 2);
  const char* block = static_cast<const char*>(MIR_item_addr(kit.ctx, bss));
  ASSERT_NE(block, nullptr);
  // The explicit length makes all 64 bytes count; without it the string would end at the first
  // zero.
  EXPECT_EQ(std::string(block, 64), std::string(64, '\0'));
  EXPECT_EQ(MIR_get_api_version(), 0.1);
}

} // namespace
