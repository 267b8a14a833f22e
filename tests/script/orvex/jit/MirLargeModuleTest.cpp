// A module large enough that its functions are written on several threads: calls between them
// forwards and backwards, an address taken, a callee taking its arguments in a block and a small
// callee written in place, all giving what one writer gives; and of its faults, early or late in
// it, the first reported as the module's, as one writer reports it, leaving it without code.

#include "script/orvex/jit/MirSlices.h"
#include "tests/script/orvex/jit/MirTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kChain = 160; // about 40 instructions each: several writers' shares
constexpr int kRounds = 12;
constexpr int kWide = 17;   // parameters of the block-convention callee
constexpr int64_t kFrame = 0xF0000000;

// What chain function i gives for x: its rounds, plus what the one before it gives.
uint64_t ChainValue(int i, uint64_t x) {
  uint64_t r = x;
  for (int k = 0; k < kRounds; ++k) r = ((r * 3) + uint64_t(i)) ^ uint64_t(k + 1);
  return i > 0 ? r + ChainValue(i - 1, x) : r;
}

class MirLargeModuleTest : public ::testing::TestWithParam<Backend> {
protected:
  MirTestKit kit;
  MIR_item_t proto1 = nullptr, protoWide = nullptr;
  std::vector<MIR_item_t> chain;
  MIR_item_t top = nullptr, wide = nullptr, small = nullptr;

  // A function asking for a frame larger than the machine allows.
  void Faulty(const char* name, int64_t frameSize) {
    kit.Begin(name, MIR_T_I64, {});
    MIR_reg_t frame = kit.Reg(MIR_T_I64);
    kit.Emit(MIR_ALLOCA, {kit.R(frame), kit.I(frameSize)});
    kit.Emit(MIR_MOV, {kit.M(MIR_T_I64, 0, frame), kit.I(1)});
    kit.Emit(MIR_RET, {kit.R(frame)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
  }

  // A fault's place (after that link of the chain; after the module's last function for kChain)
  // and the frame size asked for.
  struct Fault {
    int after;
    int64_t frame;
  };

  // top(x) = chain[last](x) + chain[middle](x) through its address + wide(1..17) + small(x); then
  // the chain, each link calling the one before it; then wide and small; faulty functions among
  // them. The module is the current one, linked unless told not to; a context may hold several such.
  void Build(const std::vector<Fault>& faults = {}, bool link = true) {
    chain.clear();
    auto faultsAfter = [&](int after) {
      for (const Fault& f : faults)
        if (f.after == after) Faulty(("faulty" + std::to_string(after)).c_str(), f.frame);
    };
    proto1 = kit.Proto(MIR_T_I64, {MIR_T_I64});
    protoWide = kit.Proto(MIR_T_I64, std::vector<MIR_type_t>(kWide, MIR_T_I64));
    std::vector<MIR_item_t> forwards;
    for (int i = 0; i < kChain; ++i) forwards.push_back(MIR_new_forward(kit.ctx, ("chain" + std::to_string(i)).c_str()));
    MIR_item_t wideForward = MIR_new_forward(kit.ctx, "wide");
    MIR_item_t smallForward = MIR_new_forward(kit.ctx, "small");

    top = kit.Begin("top", MIR_T_I64, {MIR_T_I64});
    MIR_reg_t sum = kit.Reg(MIR_T_I64), t = kit.Reg(MIR_T_I64), fp = kit.Reg(MIR_T_I64);
    kit.Emit(MIR_CALL, {kit.Ref(proto1), kit.Ref(forwards[kChain - 1]), kit.R(sum), kit.R(1)});
    kit.Emit(MIR_MOV, {kit.R(fp), kit.Ref(forwards[kChain / 2])});
    kit.Emit(MIR_CALL, {kit.Ref(proto1), kit.R(fp), kit.R(t), kit.R(1)});
    kit.Emit(MIR_ADD, {kit.R(sum), kit.R(sum), kit.R(t)});
    std::vector<MIR_op_t> call = {kit.Ref(protoWide), kit.Ref(wideForward), kit.R(t)};
    for (int k = 1; k <= kWide; ++k) call.push_back(kit.I(k));
    MIR_append_insn(kit.ctx, kit.func, MIR_new_insn_arr(kit.ctx, MIR_CALL, call.size(), call.data()));
    kit.Emit(MIR_ADD, {kit.R(sum), kit.R(sum), kit.R(t)});
    kit.Emit(MIR_CALL, {kit.Ref(proto1), kit.Ref(smallForward), kit.R(t), kit.R(1)});
    kit.Emit(MIR_ADD, {kit.R(sum), kit.R(sum), kit.R(t)});
    kit.Emit(MIR_RET, {kit.R(sum)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);

    for (int i = 0; i < kChain; ++i) {
      chain.push_back(kit.Begin("chain" + std::to_string(i), MIR_T_I64, {MIR_T_I64}));
      MIR_reg_t r = kit.Reg(MIR_T_I64), before = kit.Reg(MIR_T_I64);
      kit.Emit(MIR_MOV, {kit.R(r), kit.R(1)});
      for (int k = 0; k < kRounds; ++k) {
        kit.Emit(MIR_MUL, {kit.R(r), kit.R(r), kit.I(3)});
        kit.Emit(MIR_ADD, {kit.R(r), kit.R(r), kit.I(i)});
        kit.Emit(MIR_XOR, {kit.R(r), kit.R(r), kit.I(k + 1)});
      }
      if (i > 0) {
        kit.Emit(MIR_CALL, {kit.Ref(proto1), kit.Ref(forwards[i - 1]), kit.R(before), kit.R(1)});
        kit.Emit(MIR_ADD, {kit.R(r), kit.R(r), kit.R(before)});
      }
      kit.Emit(MIR_RET, {kit.R(r)});
      ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
      faultsAfter(i);
    }

    wide = kit.Begin("wide", MIR_T_I64, std::vector<MIR_type_t>(kWide, MIR_T_I64));
    MIR_reg_t acc = kit.Reg(MIR_T_I64);
    kit.Emit(MIR_MOV, {kit.R(acc), kit.I(0)});
    for (int k = 1; k <= kWide; ++k) {
      kit.Emit(MIR_MUL, {kit.R(acc), kit.R(acc), kit.I(2)});
      kit.Emit(MIR_ADD, {kit.R(acc), kit.R(acc), kit.R(MIR_reg_t(k))});
    }
    kit.Emit(MIR_RET, {kit.R(acc)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);

    small = kit.Begin("small", MIR_T_I64, {MIR_T_I64});
    kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(7)});
    kit.Emit(MIR_RET, {kit.R(1)});
    ASSERT_TRUE(kit.End()) << MIR_get_error(kit.ctx);
    faultsAfter(kChain);
    if (link) {
      ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    }
  }

  uint64_t TopValue(uint64_t x) const {
    uint64_t wideValue = 0;
    for (int k = 1; k <= kWide; ++k) wideValue = wideValue * 2 + uint64_t(k);
    return ChainValue(kChain - 1, x) + ChainValue(kChain / 2, x) + wideValue + x + 7;
  }
};

TEST_P(MirLargeModuleTest, CallsBetweenAllItsFunctionsGiveWhatOneWriterGives) {
  Build();
  for (uint64_t x : {uint64_t(0), uint64_t(5), uint64_t(1) << 40})
    EXPECT_EQ(uint64_t(kit.Run(GetParam(), top, {Val(int64_t(x))}).i), TopValue(x)) << x;
  for (int i : {0, kChain / 3, kChain - 1})
    EXPECT_EQ(uint64_t(kit.Run(GetParam(), chain[size_t(i)], {Val(9)}).i), ChainValue(i, 9)) << i;
}

TEST_P(MirLargeModuleTest, TheFirstFaultInFunctionOrderIsTheModulesAndLeavesItWithoutCode) {
  if (GetParam() == Backend::Interp) GTEST_SKIP() << "faults of the native back end";
  const int64_t other = kFrame + 0x1000000;
  const struct {
    std::vector<Fault> faults;
    int64_t reported; // the frame of the fault reported
  } cases[] = {
      {{{kChain, kFrame}}, kFrame},                           // in the last function
      {{{kChain / 4, kFrame}, {kChain, other}}, kFrame},     // an early one and a late one
      {{{kChain / 4, other}, {kChain, kFrame}}, other},
      {{{kChain - 1, other}, {kChain, kFrame}}, other},      // two late ones
  };
  for (const auto& c : cases) {
    // The reported fault in a module of its own, which one writer writes.
    Faulty("alone", c.reported);
    MIR_item_t alone = kit.func;
    ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
    EXPECT_EQ(MIR_gen(kit.ctx, alone, nullptr, nullptr), nullptr);
    const std::string error = MIR_get_error(kit.ctx);
    EXPECT_EQ(error.rfind("code generation failed: ", 0), 0u) << error;

    Build(c.faults);
    void* start = nullptr;
    size_t length = 0;
    EXPECT_EQ(MIR_gen(kit.ctx, top, &start, &length), nullptr);
    EXPECT_EQ(MIR_get_error(kit.ctx), error);
    EXPECT_EQ(start, nullptr);
    // Asked again, the module is written again and fails the same way: nothing was kept of it.
    EXPECT_EQ(MIR_gen(kit.ctx, chain[0], nullptr, nullptr), nullptr);
    EXPECT_EQ(MIR_get_error(kit.ctx), error);
  }
}

// A module written in the background while the next one is built: its code is what it is written
// at once, a fault of it is reported by the next call for code (a start of the next module's
// writing, or the code of any function) as MIR_gen reports it, and the next module is written.
TEST_P(MirLargeModuleTest, AModuleWrittenWhileTheNextIsBuiltGivesWhatItGivesWrittenAtOnce) {
  if (GetParam() == Backend::Interp) GTEST_SKIP() << "the native back end's writers";
  Faulty("alone", kFrame);
  MIR_item_t alone = kit.func;
  ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
  EXPECT_EQ(MIR_gen(kit.ctx, alone, nullptr, nullptr), nullptr);
  const std::string fault = MIR_get_error(kit.ctx);

  for (bool faulty : {false, true}) {
    for (bool askedByStart : {false, true}) {
      Build(faulty ? std::vector<Fault>{{kChain / 4, kFrame}} : std::vector<Fault>{});
      MIR_item_t first = top;
      if (askedByStart) Build(); // the next module linked before the first is written
      ASSERT_TRUE(MIR_gen_start(kit.ctx, first->module)) << MIR_get_error(kit.ctx);
      if (askedByStart) {
        EXPECT_EQ(MIR_gen_start(kit.ctx, top->module), !faulty);
        EXPECT_EQ(MIR_get_error(kit.ctx), faulty ? fault : "");
      } else {
        Build({}, false); // while the first is written
      }
      void* code = MIR_gen(kit.ctx, first, nullptr, nullptr);
      EXPECT_EQ(code == nullptr, faulty) << faulty << askedByStart;
      if (faulty) EXPECT_EQ(MIR_get_error(kit.ctx), fault);
      else EXPECT_EQ(uint64_t(kit.Run(GetParam(), first, {Val(5)}).i), TopValue(5));
      if (!askedByStart) {
        ASSERT_TRUE(kit.Link()) << MIR_get_error(kit.ctx);
      }
      ASSERT_NE(MIR_gen(kit.ctx, top, nullptr, nullptr), nullptr) << MIR_get_error(kit.ctx);
      EXPECT_EQ(uint64_t(kit.Run(GetParam(), top, {Val(9)}).i), TopValue(9)) << faulty << askedByStart;
    }
  }
}

// The runs: contiguous, of about equal numbers of instructions, one for a small module or a single
// thread, and never more than the threads nor more than make each worth a thread.
TEST(MirSliceStartsTest, RunsAreContiguousAndBalanced) {
  MirTestKit kit;
  auto function = [&](int insns) {
    MIR_item_t f = kit.Begin("f", MIR_T_I64, {MIR_T_I64});
    for (int k = 1; k < insns; ++k) kit.Emit(MIR_ADD, {kit.R(1), kit.R(1), kit.I(1)});
    kit.Emit(MIR_RET, {kit.R(1)});
    EXPECT_TRUE(kit.End());
    return f;
  };
  std::vector<MIR_item_t> many(40), few(4), eight(8), uneven;
  for (MIR_item_t& f : many) f = function(100);
  for (MIR_item_t& f : few) f = function(100);
  for (MIR_item_t& f : eight) f = function(100);
  for (int n : {3000, 100, 100, 100, 2900, 100}) uneven.push_back(function(n));
  const struct {
    const std::vector<MIR_item_t>* order;
    size_t threads;
    std::vector<size_t> starts;
  } cases[] = {
      {&many, 4, {0, 10, 20, 30}}, {&many, 3, {0, 14, 27}}, {&many, 1, {0}}, {&many, 0, {0}},
      {&few, 4, {0}},           // 400 instructions: not worth a second thread
      {&eight, 4, {0, 4}},      // 800: worth two
      {&uneven, 2, {0, 3}},     // halves by instructions (3,200 and 3,100), not by functions
      {&uneven, 4, {0, 1, 3, 5}},  // no run waits for one longer than the longest function
  };
  for (const auto& c : cases)
    EXPECT_EQ(MirSliceStarts(*c.order, c.threads), c.starts) << c.order->size() << " functions, " << c.threads;
}

INSTANTIATE_TEST_SUITE_P(Backends, MirLargeModuleTest, ::testing::Values(Backend::Interp, Backend::Native),
                         [](const auto& info) { return info.param == Backend::Native ? "Native" : "Interp"; });

} // namespace
